// Tab completion and "did you mean", both read off the options --help shows.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "cli/nearest_word.h"
#include "tests/cli/cli_runner.h"

namespace skarnet::cli {
namespace {

// Splits as std::getline does: the newline that ends the text adds no empty last entry, and an
// empty text gives no entries, so a completion that prints nothing compares equal to an empty word
// list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One slip is near enough, such as a missing letter (mach) or two swapped (mtach). The refused
// words bound this from the other side: ma is three letters short of match, and matchmaker runs
// five past it.
TEST(NearestWord, SuggestsOnlyWhatIsNearEnough) {
  const std::vector<std::string> commands = {"parse", "match", "curve", "batch", "convert"};
  const struct {
    const char* typed;
    const char* meant;  // null: nothing near enough
  } cases[] = {
      {"mach", "match"},    {"mtach", "match"},     {"crve", "curve"}, {"pasre", "parse"},
      {"convrt", "convert"}, {"batc", "batch"},     {"fight", nullptr}, {"x", nullptr},
      {"ma", nullptr},      {"matchmaker", nullptr}, {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto meant = NearestWord(c.typed, commands);
    if (c.meant == nullptr) {
      // The failure text is evaluated only when the check fails, which is when meant holds a word,
      // so the dereference does not meet an empty optional.
      EXPECT_FALSE(meant.has_value()) << *meant;
    } else {
      EXPECT_EQ(meant.value_or("(none)"), c.meant);
    }
  }
  EXPECT_EQ(EditDistance("seed", "sede"), 1);  // a swap of neighbours is one edit
  EXPECT_EQ(EditDistance("", "abc"), 3);
}

// A suggested command stays on the error's own line, while a suggested option takes a second line.
// With no option near --bogus, the first line stands alone.
TEST(DidYouMean, MistypedCommandsAndOptions) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"mach"}, "skarnet-cli: unknown command 'mach'; did you mean 'match'?\n"},
      {{"fight"}, "skarnet-cli: unknown command 'fight'; run skarnet-cli --help\n"},
      {{"match", "--seeed", "4"},
       "skarnet-cli: The following argument was not expected: --seeed\nskarnet-cli: did you mean --seed?\n"},
      {{"curve", "--ranegd"},
       "skarnet-cli: The following argument was not expected: --ranegd\nskarnet-cli: did you mean --ranged?\n"},
      {{"parse", "--bogus"}, "skarnet-cli: The following argument was not expected: --bogus\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    const CliResult r = RunCliWith(c.args);
    EXPECT_EQ(r.code, kExitUsage);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

// An empty last word is a place where nothing is typed yet; a partial one keeps the words it
// begins, so level 2 gives 2 and 20. Whole vectors are compared, so the order of the words counts
// too.
TEST(Completion, WordsForEachPlace) {
  const struct {
    std::vector<std::string> typed;  // after the program's name; the last is being completed
    std::vector<std::string> words;
  } cases[] = {
      {{""}, {"parse", "match", "curve", "batch", "odds", "convert"}},
      {{"c"}, {"curve", "convert"}},
      {{"--v"}, {"--version"}},
      {{"match", "--s"}, {"--seed"}},
      {{"match", "-m", "3", "--r"}, {"--ranged"}},
      {{"batch", "--th"}, {"--threads"}},
      {{"odds", "--p"}, {"--party"}},
      {{"parse", "--fighter", "1"}, {"1", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19"}},
      {{"odds", "--level", "2"}, {"2", "20"}},
      {{"curve", "--targeting", ""}, {"spread", "focus"}},
      {{"match", "--seed", ""}, {}},  // a number of the user's own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.typed));
    std::vector<std::string> args = {"--complete"};
    args.insert(args.end(), c.typed.begin(), c.typed.end());
    const CliResult r = RunCliWith(args);
    // Having nothing to offer, as after --seed, is still a success.
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Lines(r.out), c.words);
  }
  // Every option --help shows for match is offered.
  const std::vector<std::string> all = Lines(RunCliWith({"--complete", "match", ""}).out);
  // Only presence is checked, so extra options or another order pass. An option added to match is
  // covered once it is added here too.
  for (const char* option : {"--help", "--monsters", "-m", "--combats", "-c", "--ranged", "--convert", "--seed",
                             "--threads", "--exact", "--json", "--details", "--quiet", "--fighters", "--level",
                             "--party", "--targeting"}) {
    EXPECT_NE(std::find(all.begin(), all.end(), option), all.end()) << option;
  }
}

}  // namespace
}  // namespace skarnet::cli

/*
 * Checks that convert rewrites a stat block as the one-line form, and that --convert lets the
 * search commands take the same text directly. The converted line goes to standard output and each
 * change to standard error, so the tests compare the two streams apart, mostly as whole strings.
 * The expected refusal and the expected list of changes are shared: the tests of --convert look
 * for the same words that convert itself prints. A search on converted text is checked by running
 * it again, with the same seed, on the line already converted.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/cli/cli_runner.h"
#include "tests/support/stat_blocks.h"

namespace skarnet::cli {
namespace {

using test::kCaveBruteFull;
using test::kCaveBruteLine;
using test::kOgre;

// Why text that is no stat block is refused.
constexpr const char* kNoStatBlock =
    "cannot convert: no armour class, hit points or attacks were found: the text is neither a "
    "one-line stat block, nor the full layout with rows such as \"Hit Dice:\" and \"Armor "
    "Class:\", nor the newer layout with \"AC\", \"hp\" and \"Melee\" lines";

// What convert says on standard error about kCaveBruteFull.
constexpr const char* kCaveBruteChanges =
    "skarnet-cli: change at byte 33: read \"5d8+15 (37 hp)\", wrote \"hp 37\": The hit points in "
    "the parentheses after the hit dice are written after their own key, hp.\n"
    "skarnet-cli: change at byte 60: read \"\xE2\x80\x93\", wrote \"-\": The en dash (U+2013) is "
    "written as -, the only minus sign or range the reader takes. It was met 3 times.\n"
    "skarnet-cli: change at byte 72: read \"30 ft. (6 squares)\", wrote \"Spd 30\": Only the "
    "first speed's number is kept: the reader takes a number after Spd, with no unit and no "
    "second speed.\n"
    "skarnet-cli: change at byte 189: left out \"Greatclub +9 melee (2d8+9)\": The full attack is "
    "written rather than this single attack: a monster in a fight of several rounds makes its "
    "full attack.\n"
    "skarnet-cli: change at byte 242: left out \"melee\": The words melee, ranged and touch after "
    "a bonus are left out: they sort the attacks into the melee group and the ranged group after "
    "\", or \", which is how the one-line form tells them apart. The same at 2 more places.\n"
    "skarnet-cli: change at byte 256: read \"and\", wrote \",\": \"and\" between attacks is "
    "written as \", \", the only separator the reader takes.\n";

// The text may come from standard input, with or without the dash, or as an argument, and gives
// the same line and changes each way. --quiet silences the changes but leaves the line. A block
// already in the one-line form comes back as it was, with nothing reported.
TEST(ConvertCommand, PrintsTheLineAndItsChanges) {
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string err;  // the whole of standard error
  } cases[] = {
      {{"convert"}, kCaveBruteFull, std::string(kCaveBruteLine) + "\n", kCaveBruteChanges},
      {{"convert", "-"}, kCaveBruteFull, std::string(kCaveBruteLine) + "\n", kCaveBruteChanges},
      {{"convert", kCaveBruteFull}, "", std::string(kCaveBruteLine) + "\n", kCaveBruteChanges},
      {{"convert", "--quiet"}, kCaveBruteFull, std::string(kCaveBruteLine) + "\n", ""},
      {{"convert"}, std::string(kOgre) + "\n", std::string(kOgre) + "\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CliResult r = RunCliWith(c.args, c.input);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

// The position counts bytes from 0: in "Rat: AC 14; 4 hp" the 4 is at 12. The rat's CR, AL and
// Init also move ahead of AC, yet the list of changes holds just the rewritten hit points; the
// layout's "tidied" is what tells such a line from one left alone.
TEST(ConvertCommand, JsonHoldsTheLineTheLayoutAndTheChanges) {
  const struct {
    const char* text;
    nlohmann::json expected;
  } cases[] = {
      {kOgre, {{"line", kOgre}, {"layout", "one-line"}, {"changes", nlohmann::json::array()}}},
      {"Rat: AC 14; 4 hp; Init +2; CR 1; AL N; Spd 15; Atk bite +2 (1d3), or sling +1 (1d2)",
       {{"line",
         "Rat: CR 1; AL N; Init +2; AC 14; hp 4; Spd 15; Atk bite +2 (1d3), or sling +1 (1d2)"},
        {"layout", "one-line, tidied"},
        {"changes",
         {{{"at", 12},
           {"read", "4 hp"},
           {"wrote", "hp 4"},
           {"why", "The number stood before its key; the reader takes it only after the key."}}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const CliResult r = RunCliWith({"convert", "--json", c.text});
    EXPECT_EQ(r.code, 0) << r.err;
    // With --json the changes travel inside the object, so standard error stays empty even for the
    // rat, which has one.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(nlohmann::json::parse(r.out), c.expected);
  }
}

// A text that cannot be converted gives kExitFailure, a bad command line kExitUsage. The two
// --column cases show the border: 0 is outside the option's range of 1 to 1000, while 2 is a valid
// option that this one-monster table cannot meet.
TEST(ConvertCommand, RefusalsAndUsageErrorsSayWhyInOneLine) {
  const struct {
    std::vector<std::string> args;
    std::string input;
    int code;
    std::string err;  // the whole of standard error
  } cases[] = {
      {{"convert"},
       "Cave Brute\nLarge giant, chaotic evil\nArmor Class 11 (hide armor)\n"
       "Hit Points 59 (7d10 + 21)\n",
       kExitFailure,
       "skarnet-cli: cannot convert: this is a stat block of another rules system (it has \"Hit "
       "Points 59\"): the reference fighters follow the rules of the one-line form's edition, with "
       "iterative attacks and confirmed criticals, so such a monster cannot be matched fairly\n"},
      {{"convert", "The ogre swings its club."},
       "",
       kExitFailure,
       std::string("skarnet-cli: ") + kNoStatBlock + "\n"},
      {{"convert"}, "", kExitFailure, "skarnet-cli: cannot convert: the text is empty\n"},
      {{"convert", "--column", "2", "-"},
       kCaveBruteFull,
       kExitFailure,
       "skarnet-cli: cannot convert: there is no monster in column 2: the table holds 1\n"},
      {{"convert", "--column", "0", "x"},
       "",
       kExitUsage,
       "skarnet-cli: --column: Value 0 not in range 1 to 1000\n"},
      {{"convert", "a", "b"},
       "",
       kExitUsage,
       "skarnet-cli: The following argument was not expected: b\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CliResult r = RunCliWith(c.args, c.input);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.err, c.err);
    // A refusal leaves standard output empty, so a caller that pipes it on gets no partial line.
    EXPECT_EQ(r.out, "");
  }
}

// --convert runs match, curve and batch on the line convert writes; the
// changes come first on standard error, as the reading notes do.
TEST(ConvertOption, CommandsRunOnTheConvertedLine) {
  for (const char* command : {"match", "curve"}) {
    SCOPED_TRACE(command);
    // Both runs share the seed and the number of combats, so equal output means that the fight was
    // read the same from either text.
    const CliResult converted =
        RunCliWith({command, "--convert", "--json", "--seed", "3", "-c", "500"}, kCaveBruteFull);
    const CliResult direct =
        RunCliWith({command, "--json", "--seed", "3", "-c", "500", kCaveBruteLine});
    EXPECT_EQ(converted.code, 0) << converted.err;
    EXPECT_EQ(converted.out, direct.out);
    EXPECT_EQ(converted.err, std::string(kCaveBruteChanges) + direct.err);
    // --quiet drops the list of changes but not the reason for a refusal.
    const CliResult refused = RunCliWith({command, "--convert", "--quiet", "The ogre swings."});
    EXPECT_EQ(refused.code, kExitFailure);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, std::string("skarnet-cli: ") + kNoStatBlock + "\n");
  }

  // Batch converts line by line: the goblin needs "29 hp" turned round and a comma before "or",
  // and the second line is no stat block. That refusal becomes an entry in the output, and the
  // exit code is still 0.
  const CliResult batch =
      RunCliWith({"batch", "--convert", "--json", "--seed", "3", "-c", "500", "-"},
                 "Goblin: AC 15; 29 hp; Atk morningstar +2 (1d8) or javelin +3 (1d6)\n"
                 "The ogre swings.\n");
  const CliResult goblin =
      RunCliWith({"match", "--json", "--seed", "3", "-c", "500",
                  "Goblin: AC 15; hp 29; Atk morningstar +2 (1d8), or javelin +3 (1d6)"});
  EXPECT_EQ(batch.code, 0) << batch.err;
  // Batch prints one JSON object a line, so the output is cut at the first newline and each half
  // is parsed alone.
  const std::size_t eol = batch.out.find('\n');
  const auto first = nlohmann::json::parse(batch.out.substr(0, eol));
  // Only the level is compared, which leaves the other fields of a batch entry free to differ from
  // those of match.
  EXPECT_EQ(first["level"], nlohmann::json::parse(goblin.out)["level"]);
  // Lines are numbered from 1, and the error is the bare reason, without the program's name that
  // standard error puts before it.
  EXPECT_EQ(nlohmann::json::parse(batch.out.substr(eol + 1)),
            (nlohmann::json{{"line", 2}, {"error", kNoStatBlock}}));
}

}  // namespace
}  // namespace skarnet::cli

/*
 * Runs the batch command in process on a small made-up input and checks what it prints. The same
 * input, fed in place of the file "-", serves the JSON, CSV and table checks, so the line numbers
 * they expect all follow from how it is put together. The JSON answers are held against those of
 * the match command for the same stat block and options, so no combat result is written down for
 * them. Refused arguments and an input without stat blocks come last.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"
#include "tests/support/stat_blocks.h"

namespace skarnet::cli {
namespace {

const std::vector<std::string> kLines = {
    test::kOgre,
    "Troll: AC 16; HD 6d8+36; Atk 2 claws +9 (1d6+6), bite +4 (1d6+3)",
    "Goblin: AC 15; HD 1d8+1; Atk morningstar +2 (1d6), or javelin +3 (1d4)",
    "Ettin : CR 6 ; AC 18 ; 65 hp ; Atk morningstar +12/+7 (2d6+6)",
};

std::string File() {
  std::string file = "# a comment\n\n";
  for (const std::string& line : kLines) file += line + "\r\n";
  // The length is given because a plain literal would end at its NUL: 3 letters, the NUL, 4
  // letters and the newline make 9.
  file += std::string("bad\0line\n", 9);
  return file;
}

std::vector<nlohmann::json> JsonLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The seed is fixed, so one thread and three must give equal rows in equal order, and each row
// must equal a match run on that line alone.
TEST(BatchCommand, SameAsMatchWhateverTheThreads) {
  for (const char* group : {"--ranged", "-m"}) {
    SCOPED_TRACE(group);
    std::vector<std::string> common = {"--seed", "11", "-c", "1500", group};
    // Unlike --ranged, -m takes a value, which has to follow it directly.
    if (std::string(group) == "-m") common.push_back("3");
    auto run = [&](const char* threads) {
      std::vector<std::string> args = {"batch", "--json", "--threads", threads, "-"};
      args.insert(args.end(), common.begin(), common.end());
      const CliResult r = RunCliWith(args, File());
      EXPECT_EQ(r.code, 0) << r.err;
      return JsonLines(r.out);
    };
    const auto one = run("1");
    const auto three = run("3");
    EXPECT_EQ(one, three);
    // One row for each stat block and one for the bad line; the comment and the blank line give
    // none.
    ASSERT_EQ(one.size(), kLines.size() + 1);
    for (std::size_t i = 0; i < kLines.size(); ++i) {
      SCOPED_TRACE(kLines[i]);
      EXPECT_EQ(one[i]["line"], i + 3);
      std::vector<std::string> args = {"match", "--json", "--quiet", kLines[i]};
      args.insert(args.end(), common.begin(), common.end());
      const auto match = nlohmann::json::parse(RunCliWith(args).out);
      EXPECT_EQ(one[i]["level"], match["level"]);
      EXPECT_EQ(one[i]["answer"], match["answer"]);
      for (const auto& m : match["measurements"]) {
        for (const char* end : {"low", "high"}) {
          // The row holds just its low and high levels, so match's other measurements are passed
          // over.
          if (m["level"] == one[i][end]["level"]) {
            EXPECT_EQ(one[i][end]["winPercentage"], m["winPercentage"]);
          }
        }
      }
    }
    EXPECT_EQ(one.back()["line"], 7);
    EXPECT_NE(one.back()["error"].get<std::string>().find("not text"), std::string::npos);
  }
}

TEST(BatchCommand, CsvAndTableShapes) {
  const CliResult csv = RunCliWith({"batch", "--csv", "--seed", "2", "-c", "500", "-"}, File());
  ASSERT_EQ(csv.code, 0) << csv.err;
  std::istringstream in(csv.out);
  std::vector<std::string> rows;
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  // The header, four stat blocks and the bad line: 6 rows.
  ASSERT_EQ(rows.size(), kLines.size() + 2);
  EXPECT_EQ(rows[0],
            "line,name,level,answer,low_level,low_win_percentage,high_level,high_win_percentage,notes,error");
  EXPECT_EQ(rows[1].rfind("3,Ogre,", 0), 0u) << rows[1];
  EXPECT_NE(rows[1].find(",Fighter Level "), std::string::npos);
  EXPECT_EQ(rows[4].rfind("6,Ettin ,0,Fighter Level Under 1,1,100,1,100,", 0), 0u) << rows[4];
  EXPECT_EQ(rows.back(), "7,,,,,,,,,not text: the line holds control or NUL bytes");
  // Nine commas part the ten columns, also in the error row, whose middle fields are empty.
  for (const std::string& row : rows) EXPECT_EQ(std::count(row.begin(), row.end(), ','), 9) << row;

  const CliResult table = RunCliWith({"batch", "--seed", "2", "-c", "500", "-"}, File());
  EXPECT_NE(table.out.find("    3  Ogre "), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("    7  skipped: not text"), std::string::npos) << table.out;
}

TEST(BatchCommand, Errors) {
  const struct {
    std::vector<std::string> args;
    int code;
    const char* err;  // the whole of standard error
  } cases[] = {
      {{"batch"}, 2, "skarnet-cli: FILE is required\n"},
      {{"batch", "/no/such/file"}, 1, "skarnet-cli: cannot read /no/such/file: No such file or directory\n"},
      {{"batch", "--threads", "0", "-"}, 2, "skarnet-cli: --threads: Value 0 not in range 1 to 1024\n"},
      {{"batch", "--json", "--csv", "-"}, 2, "skarnet-cli: --json excludes --csv\n"},
      {{"batch", "-c", "x", "-"}, 2,
       "skarnet-cli: --combats: 'x' is not a whole number from -2147483647 to 2147483647\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CliResult r = RunCliWith(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(RunCliWith({"batch", "--json", "-"}, "# nothing\n\n").out, "");
}

}  // namespace
}  // namespace skarnet::cli

// --encounter: groups read from a file, each a line, fought as one encounter.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "cli/encounter_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/stat_blocks.h"

namespace skarnet::cli {
namespace {

using test::kOgre;

// A block that reads without notes, so a group of these must show an empty notes list.
constexpr const char* kKobold = "Kobold: Init +1; AC 15; HD 1d8; hp 4; Spd 30; Atk spear +1 (1d6-1/x3), or sling +3 (1d3)";

// A number counts monsters only when an x or a multiplication sign follows it: "12 Kobolds" is one
// monster with that name. A group of 0 is kept, not dropped. A refusal returns no groups at all,
// even when earlier lines were good, and its line number counts comments and blank lines. The
// count 3000000000 does not fit an int and is refused, not wrapped.
TEST(EncounterFile, ReadsGroupsAndRefusesWithTheLine) {
  const struct {
    const char* why;
    std::string text;
    std::vector<MonsterGroup> groups;
    std::string error;  // the whole of it
  } cases[] = {
      {"counts with x and the multiplication sign, comments and blank lines",
       "# the ogre and her kobolds\n\n1 x Ogre: AC 16\r\n  4 \xC3\x97 Kobold: AC 15  \n",
       {{"Ogre: AC 16", 1}, {"Kobold: AC 15", 4}},
       ""},
      {"a line with no count is one monster; a count may be 0",
       "Ogre: AC 16\n0 X Kobold: AC 15\n12 Kobolds: AC 15\n",
       {{"Ogre: AC 16", 1}, {"Kobold: AC 15", 0}, {"12 Kobolds: AC 15", 1}},
       ""},
      {"no stat block after the count", "Ogre: AC 16\n2 x   \n", {}, "line 2: no stat block follows \"2 x\""},
      {"a count past an int", "3000000000 x Ogre: AC 16", {}, "line 1: the count 3000000000 is more than 2147483647"},
      {"nothing but comments", "# none\n\n", {},
       "the file holds no groups: write one a line, such as 4 x Kobold: AC 15; ..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const FightFile file = ParseEncounterFile(c.text);
    EXPECT_EQ(file.groups, c.groups);
    // The reason is empty when the file was read, so this one comparison covers success and
    // refusal.
    EXPECT_EQ(file.refusal.Reason(), c.error);
  }
}

// The file already holds the stat blocks and their counts, so giving either again on the command
// line is a usage error, not an override.
TEST(EncounterOption, UsageErrorsSayWhy) {
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"match", "--encounter", "-", kOgre},
       "skarnet-cli: --encounter: the file names every group, so it takes no STATBLOCK\n"},
      {{"curve", "--encounter", "-", "-m", "3"},
       "skarnet-cli: --encounter: the file gives each group its count, so it takes no -m\n"},
  };
  for (const auto& c : cases) {
    // The file itself is sound, so the extra argument is the one thing that can be refused.
    const CliResult r = RunCliWith(c.args, std::string("1 x ") + kOgre + "\n");
    EXPECT_EQ(r.code, kExitUsage);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // A fault inside the file is kExitFailure, not a usage error. The message names the file as it
  // was typed, here the dash, and then the line.
  const CliResult bad = RunCliWith({"match", "--encounter", "-"}, "2 x\n");
  EXPECT_EQ(bad.code, kExitFailure);
  EXPECT_EQ(bad.err, "skarnet-cli: -: line 1: no stat block follows \"2 x\"\n");
}

// A file of one group answers as the stat block with -m does, byte for byte.
TEST(EncounterOption, OneGroupIsTheMonsterCount) {
  for (const char* command : {"match", "curve"}) {
    SCOPED_TRACE(command);
    // The file's one line has no newline at its end and must be read all the same.
    const CliResult group =
        RunCliWith({command, "--json", "--seed", "5", "-c", "2000", "--encounter", "-"}, std::string("2 x ") + kOgre);
    const CliResult count = RunCliWith({command, "--json", "--seed", "5", "-c", "2000", "-m", "2", kOgre});
    ASSERT_EQ(group.code, 0) << group.err;
    nlohmann::json a = nlohmann::json::parse(group.out);
    const nlohmann::json b = nlohmann::json::parse(count.out);
    // The check is fatal, so the indexing below does not run on a list of another size.
    ASSERT_EQ(a["groups"].size(), 1u);
    EXPECT_EQ(a["groups"][0]["count"], 2);
    EXPECT_EQ(a["groups"][0]["name"], "Ogre");
    // The groups list is what --encounter adds to the answer. Once it is removed the two objects
    // must be equal, which also shows that the run with -m prints no such list.
    a.erase("groups");
    EXPECT_EQ(a, b);
  }
}

TEST(EncounterOption, NamesEachGroupsNotesAndListsTheGroups) {
  // The rat's "3 hp" has its number before the key, where the reader does not take it, so the
  // third group is the one expected to bring a note.
  const std::string file = std::string("1 x ") + kOgre + "\n4 x " + kKobold + "\n2 x Rat: AC 14; 3 hp; Atk bite +2 (1d3)\n";
  const CliResult r = RunCliWith({"match", "--json", "--seed", "1", "-c", "500", "--encounter", "-"}, file);
  ASSERT_EQ(r.code, 0) << r.err;
  // With several groups, a note's byte position means little alone, so the message first gives the
  // group's number, counted from 1, and its name.
  EXPECT_NE(r.err.find("skarnet-cli: group 3 (Rat): note at byte "), std::string::npos) << r.err;
  const nlohmann::json out = nlohmann::json::parse(r.out);
  ASSERT_EQ(out["groups"].size(), 3u);
  EXPECT_EQ(out["groups"][1]["name"], "Kobold");
  EXPECT_EQ(out["groups"][1]["count"], 4);
  EXPECT_TRUE(out["groups"][1]["notes"].empty());
  EXPECT_FALSE(out["groups"][2]["notes"].empty());

}

// Several kinds have exact odds too; beyond the budget --exact refuses and
// --exact=auto simulates.
TEST(EncounterOption, WorksOutSeveralKindsExactly) {
  const std::string file = std::string("1 x ") + kOgre + "\n4 x " + kKobold + "\n";
  const CliResult r = RunCliWith({"curve", "--exact", "--json", "--encounter", "-"}, file);
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json out = nlohmann::json::parse(r.out);
  EXPECT_EQ(out["exact"], true);
  ASSERT_EQ(out["levels"].size(), 20u);
  for (const nlohmann::json& level : out["levels"]) {
    const double p = level["probability"];
    EXPECT_TRUE(p >= 0 && p <= 1) << level;
  }
  // The ends of the curve must fall on either side of one half, so an even match lies between
  // them. The bounds are loose on purpose of the check: the exact values are not fixed here.
  EXPECT_LT(out["levels"][0]["probability"], 0.5);
  EXPECT_GT(out["levels"][19]["probability"], 0.5);
  EXPECT_EQ(out["groups"].size(), 2u);

  // 100000 hit points put the exact computation over its time budget, while a simulation of 500
  // combats still finishes.
  const std::string tank = file + "Tank: AC 10; hp 100000; Atk slap +10 (1d4)\n";
  const CliResult refused = RunCliWith({"match", "--exact", "--quiet", "--encounter", "-"}, tank);
  EXPECT_EQ(refused.code, kExitFailure);
  // The text is matched up to the estimated time, so the figure itself is not fixed.
  EXPECT_NE(refused.err.find("exact odds refused at level 20: it would take about"), std::string::npos) << refused.err;
  const CliResult automatic = RunCliWith({"match", "--exact=auto", "--quiet", "-c", "500", "--encounter", "-"}, tank);
  EXPECT_EQ(automatic.code, 0) << automatic.err;
}

// A fight file's party and settings stand for the flags: the same fight
// given either way answers byte for byte, and a flag given says otherwise.
TEST(EncounterOption, AFightFileIsTheSameFightAsItsFlags) {
  const std::string ogres = std::string("2 x ") + kOgre + "\n";
  // This ends inside [settings], so a line appended to it, such as "fighters: 2" in the first
  // case, is one more setting.
  const std::string settings = "[settings]\nreach: ranged\ntargeting: focus\ncombats: 2000\nseed: 5\n";
  const std::vector<std::string> ogreFlags = {"-m", "2", kOgre};
  // Each case pairs a file with the flags that should mean the same. Where the flags given win,
  // the other side names neither --melee nor spread, so those must be what match uses by default.
  // A party on the command line replaces the file's party alone: the file's settings still apply.
  const struct {
    const char* why;
    std::vector<std::string> withFile;  // read with --encounter - from file
    std::string file;
    std::vector<std::string> withFlags;
  } cases[] = {
      {"every setting", {"match"}, ogres + settings + "fighters: 2\n",
       {"match", "--ranged", "--targeting", "focus", "-c", "2000", "--seed", "5", "--fighters", "2"}},
      {"the flags given win", {"match", "--melee", "--seed", "6", "-c", "1000", "--targeting", "spread"},
       ogres + settings, {"match", "--seed", "6", "-c", "1000"}},
      {"the party of the file", {"odds"}, ogres + "[party]\n3 x Fighter 5\n" + settings,
       {"odds", "--fighters", "3", "--level", "5", "--ranged", "--targeting", "focus", "-c", "2000", "--seed", "5"}},
      {"the party's count search", {"match"}, ogres + "[party]\n2 x Fighter 4\n[settings]\nseed: 3\ncombats: 500\n",
       {"match", "--fighters", "2", "--level", "4", "--seed", "3", "-c", "500"}},
      {"a party on the command line wins", {"odds", "--fighters", "1", "--level", "9"},
       ogres + "[party]\n3 x Fighter 5\n" + settings,
       {"odds", "--fighters", "1", "--level", "9", "--ranged", "--targeting", "focus", "-c", "2000", "--seed", "5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<std::string> fileArgs = c.withFile;
    fileArgs.insert(fileArgs.end(), {"--quiet", "--encounter", "-"});
    std::vector<std::string> flagArgs = c.withFlags;
    flagArgs.push_back("--quiet");
    // The two ogres go on the command line here, while the other run gets them from the file on
    // standard input.
    flagArgs.insert(flagArgs.end(), ogreFlags.begin(), ogreFlags.end());
    const CliResult file = RunCliWith(fileArgs, c.file);
    const CliResult flags = RunCliWith(flagArgs);
    ASSERT_EQ(file.code, 0) << file.err;
    EXPECT_EQ(file.out, flags.out);
    EXPECT_EQ(file.err, flags.err);
  }
}

TEST(EncounterOption, AFightFilesPartyIsReadOrLeftOutAndSaysWhy) {
  const std::string ogres = std::string("2 x ") + kOgre + "\n";
  const struct {
    std::vector<std::string> args;
    std::string file;
    int code;
    std::string err;  // the whole of it
  } cases[] = {
      {{"curve", "-c", "100"}, ogres + "[party]\nFighter 5\n", 0,
       "skarnet-cli: -: this command plays reference fighters, so the file's [party] is left out\n"},
      {{"odds"}, ogres + "[party]\n\n# who\n2 x Fighter 25\n", kExitFailure,
       "skarnet-cli: -: line 5: \"Fighter 25\": a reference fighter's level is from 1 to 20\n"},
      {{"odds"}, ogres, kExitFailure,
       "skarnet-cli: name the party: --party FILE, --fighters K --level N, or [party] in the --encounter file\n"},
      {{"match"}, ogres + "[settings]\nseed: 5\nseed: 6\n", kExitFailure, "skarnet-cli: -: line 4: seed is set twice\n"},
      {{"match", "--ranged", "--melee"}, ogres, kExitUsage,
       "skarnet-cli: --ranged excludes --melee\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--quiet", "--encounter", "-"});
    const CliResult r = RunCliWith(args, c.file);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(r.err, c.err);
  }
}

// A change is reported by its line in the file, whereas a reading note gives the group's number
// and name.
TEST(EncounterOption, ConvertsEachGroup) {
  const std::string file = "2 x Goblin: AC 15; 29 hp; Atk morningstar +2 (1d8) or javelin +3 (1d6)\n";
  const CliResult r = RunCliWith({"match", "--convert", "-c", "200", "--encounter", "-"}, file);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("skarnet-cli: line 1: change at byte "), std::string::npos) << r.err;
}

}  // namespace
}  // namespace skarnet::cli

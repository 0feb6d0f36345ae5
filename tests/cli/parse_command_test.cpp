/*
 * Checks how the parse command reports its reading of a stat block, given as an argument or on
 * standard input, or of a built-in fighter. ParseJson runs the command, requires a clean single
 * line of JSON and returns it parsed, so the tests that use it look only at fields. The others
 * compare the readable summary, the help text and the usage errors as text. Odd stat blocks are
 * not errors here: they succeed with status 0, and the tests pin down the values that come out.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "skarnet_version.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/stat_blocks.h"

namespace skarnet::cli {
namespace {

using test::kOgre;

// Uses EXPECT and not ASSERT because googletest's fatal checks cannot be used in a function that
// returns a value. A failed check is therefore recorded and the output is parsed all the same,
// which throws if it is not JSON.
nlohmann::json ParseJson(const std::vector<std::string>& args, const std::string& input = "") {
  const CliResult r = RunCliWith(args, input);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.back(), '\n');
  EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line of JSON";
  return nlohmann::json::parse(r.out);
}

// The whole object is compared, so adding, dropping or renaming a field fails this test. HP is 0
// because the hit points come from the hit dice, 4d8+8. The same object must come back whichever
// way the text arrives: a Windows line ending or a second line on standard input changes nothing.
TEST(ParseCommand, OgreAsJson) {
  const nlohmann::json expected = nlohmann::json::parse(R"({
    "name": "Ogre",
    "hitDice": {"count": 4, "sides": 8, "bonus": 8},
    "attr": {"CR": 0, "AC": 16, "HP": 0, "SR": 0, "AL": 13, "INIT": -1, "SPD": 30, "SZ": 0},
    "melee": [{"name": "huge greatclub", "hasCount": false, "count": 1, "bonus": 8,
               "critThreshold": 20, "critMultiplier": 2,
               "damage": {"count": 2, "sides": 6, "bonus": 7}}],
    "ranged": [{"name": "large javelin", "hasCount": false, "count": 1, "bonus": 1,
                "critThreshold": 20, "critMultiplier": 2,
                "damage": {"count": 1, "sides": 8, "bonus": 5}}],
    "notes": []})");
  EXPECT_EQ(ParseJson({"parse", "--json", kOgre}), expected);
  EXPECT_EQ(ParseJson({"parse", "--json"}, std::string(kOgre) + "\r\n"), expected);
  EXPECT_EQ(ParseJson({"parse", "--json", "-"}, std::string(kOgre) + "\nsecond line"), expected);
}

// These values follow from how the text is scanned. After \"HD 5\" the next number found is the 30
// of the speed, which becomes the die's sides. Dice numbers wrap as signed bytes: 200 - 256 = -56
// and 300 - 256 = 44. A count before an attack leaves the space in front of its name, and the spit
// attack is listed twice, as the second melee attack and as the first ranged one.
TEST(ParseCommand, JsonFieldsForEdgeCases) {
  const struct {
    const char* text;
    const char* pointer;  // a JSON pointer into the output
    nlohmann::json value;
  } cases[] = {
      {"X: HD 5; Spd 30", "/hitDice", {{"count", 5}, {"sides", 30}, {"bonus", 0}}},
      {"X: HD 1d200+300", "/hitDice", {{"count", 1}, {"sides", -56}, {"bonus", 44}}},
      {"X: Atk 2 claws +5 (1d4+3)", "/melee/0/name", " claws"},
      {"X: Atk 2 claws +5 (1d4+3)", "/melee/0/hasCount", true},
      {"X: Atk bite +5 (1d6 plus poison, DC 14), or spit +2 (1d4)", "/melee/1/bonus", 2},
      {"X: Atk bite +5 (1d6 plus poison, DC 14), or spit +2 (1d4)", "/ranged/0/name", "spit"},
      {"X: AL CG", "/attr/AL", 3},
      {"X: hp 12", "/attr/HP", 12},
      {"\xff\xfe: AC 3", "/name", "\xef\xbf\xbd\xef\xbf\xbd"},  // invalid UTF-8 becomes U+FFFD
      {"", "/melee", nlohmann::json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const nlohmann::json j = ParseJson({"parse", "--json", c.text});
    EXPECT_EQ(j.at(nlohmann::json::json_pointer(c.pointer)), c.value);
  }
}

TEST(ParseCommand, ReadingNotes) {
  // The note points at byte 23, counted from 0, where the misplaced 65 begins, and its hint
  // contains the order that would be read, \"hp 65\".
  const auto j = ParseJson({"parse", "--json", "Ettin : CR 6 ; AC 18 ; 65 hp ; Init +3 ; Atk club +12 (2d6+6)"});
  ASSERT_FALSE(j["notes"].empty());
  EXPECT_EQ(j["notes"][0]["at"], 23);
  EXPECT_NE(j["notes"][0]["hint"].get<std::string>().find("hp 65"), std::string::npos);
  // The literal is split after the en dash because a hex escape takes every hex digit that
  // follows: joined, \\x93 and 1 would be read as one escape too large for a char.
  const CliResult text = RunCliWith({"parse", "X: Init \xe2\x80\x93" "1; hp 5"});
  EXPECT_NE(text.out.find("Notes:\n  note at byte "), std::string::npos) << text.out;
}

TEST(ParseCommand, BuiltInFighter) {
  const nlohmann::json j = ParseJson({"parse", "--json", "--fighter", "16"});
  EXPECT_EQ(j["name"], "Ftr16");
  EXPECT_EQ(j["attr"]["AC"], 30);
  EXPECT_EQ(j["melee"][0]["count"], 4);
  EXPECT_EQ(j["ranged"][0]["critMultiplier"], 3);
}

TEST(ParseCommand, ReadableSummary) {
  // The full text is fixed here, including the defaults that are spelled out for an attack that
  // states none: one attack, threat 20 and x2.
  const CliResult r = RunCliWith({"parse", kOgre});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "Name: \"Ogre\"\n"
            "AC: 16\n"
            "HP: from the hit dice\n"
            "Hit dice: 4d8+8 (rolled for each monster, replacing HP)\n"
            "Melee: 1 attack per round\n"
            "  \"huge greatclub\": 1 attack at +8, damage 2d6+7, threat 20, x2\n"
            "Ranged: 1 attack per round\n"
            "  \"large javelin\": 1 attack at +1, damage 1d8+5, threat 20, x2\n");

  // Four attacks are listed from +33 down in steps of 5. This fighter has fixed hit points and no
  // hit dice, the opposite of the Ogre above.
  const CliResult f = RunCliWith({"parse", "--fighter", "20"});
  EXPECT_NE(f.out.find("\"bastard sword\": 4 attacks at +33/+28/+23/+18, damage 1d10+14, "
                       "threat 17-20, x2"),
            std::string::npos)
      << f.out;
  EXPECT_NE(f.out.find("Hit dice: 0 (none; HP stands)"), std::string::npos) << f.out;

  // A huge count is summarised rather than listed.
  const CliResult big = RunCliWith({"parse", "X: Atk 2000000000 bites +1 (1d4)"});
  // Only the first eight bonuses are written out, then dots, so the length of the line does not
  // grow with the count.
  EXPECT_NE(big.out.find("2000000000 attacks at +1/+1/+1/+1/+1/+1/+1/+1/..."), std::string::npos)
      << big.out;
}

// The release the version's text names first: the version's first two numbers.
std::string ReleaseOf(const std::string& version) { return version.substr(0, version.find('.', version.find('.') + 1)); }

TEST(ParseCommand, HelpAndVersion) {
  const struct {
    std::vector<std::string> args;
    std::string line;  // a whole line of the output
  } cases[] = {
      {{"--version"}, "Skarnet Version " + ReleaseOf(kSkarnetVersion) + " (" + kSkarnetVersion + ")"},
      {{"--help"}, "  parse                       Show how a stat block is read, as the simulation reads it"},
      {{"parse", "--help"}, "  --fighter LEVEL             Parse the built-in reference fighter of this level instead"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CliResult r = RunCliWith(c.args);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    // A newline is put in front of the output so that its first line can match as a whole line
    // too; without it, the --version case could not be found.
    EXPECT_NE(("\n" + r.out).find("\n" + c.line + "\n"), std::string::npos) << r.out;
  }
}

// Every case must give status 2, one line on standard error and nothing on standard output, even
// when --json was asked for. A fighter level that is no number gets the same range message as one
// that is too high or too low.
TEST(ParseCommand, UsageErrorsSayWhatIsWrongInOneLine) {
  const struct {
    std::vector<std::string> args;
    const char* err;  // the whole of standard error
  } cases[] = {
      {{}, "skarnet-cli: A subcommand is required\n"},
      {{"fight"}, "skarnet-cli: unknown command 'fight'; run skarnet-cli --help\n"},
      {{"parse", "--fighter", "21", "--json"}, "skarnet-cli: --fighter: Value 21 not in range 1 to 20\n"},
      {{"parse", "--fighter", "0"}, "skarnet-cli: --fighter: Value 0 not in range 1 to 20\n"},
      {{"parse", "--fighter", "seven"}, "skarnet-cli: --fighter: Value seven not in range 1 to 20\n"},
      {{"parse", "--fighter", "3", "X: AC 1"}, "skarnet-cli: STATBLOCK excludes --fighter\n"},
      {{"parse", "--bogus"}, "skarnet-cli: The following argument was not expected: --bogus\n"},
      {{"parse", "a", "b"}, "skarnet-cli: The following argument was not expected: b\n"},
  };
  for (const auto& c : cases) {
    // The first case has no arguments at all, so front and back elements are read only when there
    // are some.
    const std::string joined = c.args.empty() ? "(none)" : c.args[0] + " ... " + c.args.back();
    SCOPED_TRACE(joined);
    const CliResult r = RunCliWith(c.args);
    EXPECT_EQ(r.code, kExitUsage);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

TEST(ParseCommand, OddInput) {
  // A closed or empty standard input is an empty stat block; a NUL ends the text.
  EXPECT_EQ(ParseJson({"parse", "--json"})["name"], "");
  // The length 18 is needed: 10 characters, the NUL and 7 more. Built from the literal alone, the
  // string would end at the NUL and the second AC would not be sent. The answer 13 shows that it
  // is sent but not read.
  EXPECT_EQ(ParseJson({"parse", "--json"}, std::string("Orc: AC 13\0; AC 20", 18))["attr"]["AC"],
            13);
  // An attack name of two million letters must neither fail nor hide the bonus that follows it.
  const std::string huge = "Blob: AC 5; Atk " + std::string(2'000'000, 'a') + " +1 (1d4)";
  EXPECT_EQ(ParseJson({"parse", "--json"}, huge)["melee"][0]["bonus"], 1);
}

}  // namespace
}  // namespace skarnet::cli

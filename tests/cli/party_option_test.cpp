// A party of heroes on the command line: --fighters, --targeting, --party
// and its file, the odds command, the count search and the book's
// encounter level.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "cli/party_file.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/stat_blocks.h"

namespace skarnet::cli {
namespace {

using test::kOgre;

// This hero's hit points are rolled from hit dice, which is what leaves the party in the odds test
// without exact odds.
constexpr const char* kCleric = "Cleric: AC 18; HD 6d8+6; Atk mace +6 (1d8+2)";
// States a CR, which the book's encounter level is worked out from.
constexpr const char* kOgreCr3 = "Ogre: CR 3; AC 16; HD 4d8+8; Atk greatclub +8 (2d6+7)";

// A group holds a stat block, a level and a count. For a reference fighter the text is empty and
// the level is set; for any other hero the level is 0 and the text is kept. A line without a count
// means one hero, and the count may be followed by x or by the multiplication sign. Only the word
// Fighter and a number name a reference fighter: \"Fighters 5\" is kept as a stat block.
TEST(PartyFile, ReadsHeroesAndRefusesWithTheLine) {
  const struct {
    const char* why;
    std::string text;
    std::vector<HeroGroup> heroes;
    std::string error;  // the whole of it
  } cases[] = {
      {"reference fighters and heroes of their own, in party order",
       "# the party\n2 x Fighter 5\n1 \xC3\x97 Cleric: AC 18; HD 6d8+6\nFighter 20\n",
       {{"", 5, 2}, {"Cleric: AC 18; HD 6d8+6", 0, 1}, {"", 20, 1}},
       ""},
      {"a hero named Fighter is a stat block", "1 x Fighter: AC 15; hp 10\n1 x Fighters 5\n",
       {{"Fighter: AC 15; hp 10", 0, 1}, {"Fighters 5", 0, 1}}, ""},
      {"a level past the table", "1 x Fighter 5\n2 x Fighter 21\n", {},
       "line 2: \"Fighter 21\": a reference fighter's level is from 1 to 20"},
      {"level 0", "Fighter 0", {}, "line 1: \"Fighter 0\": a reference fighter's level is from 1 to 20"},
      {"no stat block after the count", "2 x\n", {}, "line 1: no stat block follows \"2 x\""},
      {"nothing but comments", "# none\n", {},
       "the file holds no heroes: write one a line, such as 4 x Fighter 5 or 1 x Cleric: AC 18; ..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const PartyFile file = ParsePartyFile(c.text);
    EXPECT_EQ(file.heroes, c.heroes);
    EXPECT_EQ(file.refusal.Reason(), c.error);
  }
}

// Each command runs twice, once as it stands and once with --fighters 1 placed right after the
// command's name. Both runs must agree in output and notes, so a party of one has to take the same
// dice in the same order as the plain search.
TEST(PartyOption, OneFighterIsTodaysOutputByteForByte) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"match", "--seed", "3", "-m", "2", "--json", "--details", kOgre},
           {"match", "--seed", "3", "--targeting", "focus", "-m", "2", kOgre},
           {"curve", "--seed", "3", "-c", "2000", "--json", kOgre},
           {"match", "--exact", "-m", "2", "--json", kOgre},
       }) {
    SCOPED_TRACE(args.front() + " " + args[2]);
    std::vector<std::string> withOne = args;
    withOne.insert(withOne.begin() + 1, {"--fighters", "1"});
    const CliResult today = RunCliWith(args);
    const CliResult one = RunCliWith(withOne);
    EXPECT_EQ(today.code, 0) << today.err;
    // Times aside, which --details prints.
    const auto timeless = [](nlohmann::json j) {
      // Times differ from run to run, so they are removed from the top level and from each
      // measurement before the comparison. Curve output has no measurements, hence the check for
      // the key.
      if (j.is_object()) j.erase("seconds");
      if (j.contains("measurements")) {
        for (auto& m : j["measurements"]) m.erase("seconds");
      }
      return j;
    };
    // JSON is compared by its values after the times are removed; plain text has none in these
    // cases and is compared as it is.
    if (today.out.front() == '{') {
      EXPECT_EQ(timeless(nlohmann::json::parse(one.out)), timeless(nlohmann::json::parse(today.out)));
    } else {
      EXPECT_EQ(one.out, today.out);
    }
    EXPECT_EQ(one.err, today.err);
  }
}

TEST(PartyOption, AnswersForAPartyOfFighters) {
  const CliResult r = RunCliWith({"match", "--quiet", "--fighters", "4", "--seed", "1", "-m", "3", kOgreCr3});
  EXPECT_EQ(r.code, 0) << r.err;
  // rfind with position 0 can match only at the very start, so this checks how the output begins.
  // The level itself is left open.
  EXPECT_EQ(r.out.rfind("Even Match For:\nParty of 4 Fighters, Level ", 0), 0u) << r.out;
  // The book's encounter level of two CR 3 Ogres is 5.
  const CliResult json = RunCliWith({"match", "--quiet", "--json", "--seed", "1", "-m", "2", kOgreCr3});
  EXPECT_EQ(nlohmann::json::parse(json.out)["encounterLevel"], 5);
  // Doubling the number of equal monsters adds 2 to the level: one CR 3 Ogre is 3, two are 5 and
  // four are 7.
  const CliResult details = RunCliWith({"match", "--quiet", "--details", "--seed", "1", "-m", "4", kOgreCr3});
  EXPECT_NE(details.out.find("\nBook encounter level 7 (4 \xC3\x97 CR 3)\n"), std::string::npos) << details.out;
  // A group without a CR leaves no level, and --details says which.
  const std::string encounter = std::string("2 x ") + kOgreCr3 + "\n3 x Wolf: AC 14; HD 2d8+4; Atk bite +3 (1d6+1)\n";
  const CliResult unrated = RunCliWith({"match", "--quiet", "--json", "--seed", "1", "--encounter", "-"}, encounter);
  // The key is left out altogether, not set to null, so a reader has to test whether it is there.
  // Groups are numbered from 1 in the reason given below.
  EXPECT_FALSE(nlohmann::json::parse(unrated.out).contains("encounterLevel")) << unrated.out;
  const CliResult why = RunCliWith({"match", "--quiet", "--details", "--seed", "1", "--encounter", "-"}, encounter);
  EXPECT_NE(why.out.find("\nNo book encounter level: group 2 (Wolf) states no CR\n"), std::string::npos) << why.out;
}

// How many Ogres one fifth-level fighter takes on, worked out exactly: he
// beats one (77.1%) and not two.
TEST(PartyOption, CountsWhatAPartyTakesOn) {
  // With --level the party is fixed and the number of monsters is what is searched for, so the
  // answer is a count and not a level. No seed is needed, as nothing is rolled.
  const CliResult exact = RunCliWith({"match", "--quiet", "--exact", "--fighters", "1", "--level", "5", kOgre});
  EXPECT_EQ(exact.code, 0) << exact.err;
  EXPECT_EQ(exact.out, "Even Match For The Party:\n1 Ogre\n");
  const CliResult json =
      RunCliWith({"match", "--quiet", "--json", "--exact", "--fighters", "1", "--level", "5", kOgre});
  const auto j = nlohmann::json::parse(json.out);
  EXPECT_EQ(j["evenCount"], 1);
  EXPECT_EQ(j["over"], false);
  std::vector<int> counts;
  for (const auto& m : j["measurements"]) counts.push_back(m["count"]);
  // The search goes upwards and stops at the first count the party loses to: 1 is won, 2 is lost,
  // so the answer is 1.
  EXPECT_EQ(counts, (std::vector<int>{1, 2}));
  // A party file of its own, simulated: the answer is a count of Ogres.
  const CliResult party = RunCliWith({"match", "--quiet", "--seed", "2", "--party", "-", kOgre},
                                     "4 x Fighter 5\n1 x Cleric: AC 18; HD 6d8+6; Atk mace +6 (1d8+2)\n");
  EXPECT_EQ(party.code, 0) << party.err;
  EXPECT_EQ(party.out.rfind("Even Match For The Party:\n", 0), 0u) << party.out;
  EXPECT_NE(party.out.find(" Ogres\n"), std::string::npos) << party.out;
  // Exact odds that give out part-way (four heroes against four Ogres) leave
  // the whole count to the simulation, which answers as if never asked.
  const CliResult simulated = RunCliWith({"match", "--quiet", "--seed", "1", "--fighters", "4", "--level", "5", kOgre});
  const CliResult fellBack =
      RunCliWith({"match", "--seed", "1", "--exact=auto", "--fighters", "4", "--level", "5", kOgre});
  EXPECT_EQ(fellBack.code, 0) << fellBack.err;
  // Counts already worked out exactly must be thrown away at the refusal. Keeping them, or letting
  // them use up dice, could give an answer other than the plain simulation's. The reason appears
  // only in the run without --quiet.
  EXPECT_EQ(fellBack.out, simulated.out);
  EXPECT_NE(simulated.out, "Even Match For The Party:\n0 Ogres\n");
  EXPECT_NE(fellBack.err.find("exact odds refused at 4 monsters: "), std::string::npos) << fellBack.err;
}

// Here -c is the number of combats played for the one fight, not shared out among levels as in
// match: 3000 asked for are 3000 played. The probability is a fraction from 0 to 1, the wins
// divided by that number.
TEST(PartyOption, OddsOfAParty) {
  const CliResult r = RunCliWith({"odds", "--quiet", "--json", "--seed", "4", "-c", "3000", "--party", "-", "-m", "2",
                                  kOgre},
                                 std::string("2 x Fighter 3\n1 x ") + kCleric + "\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  for (const char* key : {"probability", "wins", "combats", "interval", "meanRounds", "heroFallen"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  EXPECT_EQ(j["combats"], 3000);
  EXPECT_DOUBLE_EQ(j["probability"].get<double>(), j["wins"].get<double>() / 3000);
  EXPECT_FALSE(j.contains("exactProbability")) << "a hero's rolled hit points have no exact odds";
  // One reference fighter's odds come with the exact odds beside them.
  const CliResult one = RunCliWith({"odds", "--quiet", "--fighters", "1", "--level", "5", "-m", "2", "--seed", "4",
                                    kOgre});
  // The exact figure does not depend on the seed or on the number of combats, so it can be checked
  // to its last digit.
  EXPECT_NE(one.out.find("Exact odds: the party wins 23.7447%\n"), std::string::npos) << one.out;
}

TEST(PartyOption, UsageErrorsSayWhy) {
  // Status 2 is for a command line that makes no sense, status 1 for a party that is refused once
  // read. The two meet at --fighters: 101 is outside the option's range and gives 2, while 0 is
  // inside it and is refused later, as an empty party, with 1.
  const struct {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      {{"odds", kOgre}, 2, "skarnet-cli: odds: name the party: --party FILE, or --fighters K --level N\n"},
      {{"match", "--party", "-", "--fighters", "2", kOgre}, 2,
       "skarnet-cli: --party: the file names every hero, so it takes no --fighters or --level\n"},
      {{"match", "--level", "0", "--fighters", "2", kOgre}, 2,
       "skarnet-cli: --level: a reference fighter's level is from 1 to 20\n"},
      {{"match", "--fighters", "101", kOgre}, 2,
       "skarnet-cli: --fighters: 101 is too large: expected a whole number from 0 to 100\n"},
      {{"match", "--targeting", "mob", kOgre}, 2, "skarnet-cli: --targeting: mob not in {spread,focus}\n"},
      // curve measures every level: it has no --level.
      {{"curve", "--level", "5"}, 2, "skarnet-cli: The following argument was not expected: --level\n"},
      {{"match", "--quiet", "--fighters", "0", kOgre}, 1, "skarnet-cli: no hero to fight: the party is empty\n"},
      {{"odds", "--quiet", "--party", "-", kOgre}, 1,
       "skarnet-cli: -: line 1: \"Fighter 30\": a reference fighter's level is from 1 to 20\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    // Every case gets the same bad party file on standard input. With --party and --fighters
    // together, the clash of options must be reported and not the file's level 30, so the options
    // are checked before the file's contents. Only the last case gets as far as the file's error,
    // which names the file, here -, and the line.
    const CliResult r = RunCliWith(c.args, "Fighter 30\n");
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
}  // namespace skarnet::cli

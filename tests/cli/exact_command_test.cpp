/*
 * Runs match, curve and batch with --exact, which computes win probabilities instead of sampling
 * them, and with --exact=auto, which simulates what would take too long. The ogre is cheap enough
 * to be computed; the tank's 100000 hit points put it over the budget of 50 ms, so it stands for
 * the refused fight. Plain runs serve as the reference: an automatic run that falls back must give
 * the answer of a simulation with the same seed. The last tests cover the exact verdict that a
 * simulated search shows beside its own, and batches that mix both kinds of line.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "sim/exact/exact_encounter.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/stat_blocks.h"

namespace skarnet::cli {
namespace {

using test::kOgre;

// Computing it exactly would take seconds: a refusal.
constexpr const char* kTank = "Tank: AC 10; hp 100000; Atk slap +10 (1d4), or sling +0 (1)";
// The search measures level 1, then 20; the curve goes up from level 1.
constexpr const char* kTankRefusal =
    "exact odds refused at level 20: it would take about 6.4 s here, over the budget of 50 ms (1 monster of up "
    "to 100000 hit points, each followed for up to 1199 rounds, and a fighter who can outlast up to 3336 "
    "monster-rounds of attacks)";
// Match goes from level 1 straight to 20 and is refused there, while the climbing curve is first
// refused at 16. The weaker fighter needs up to 1594 rounds rather than 1199, hence the longer
// estimate.
constexpr const char* kTankCurveRefusal =
    "exact odds refused at level 16: it would take about 8.6 s here, over the budget of 50 ms (1 monster of up "
    "to 100000 hit points, each followed for up to 1594 rounds, and a fighter who can outlast up to 2658 "
    "monster-rounds of attacks)";

TEST(ExactOption, AnswersAsASimulatedSearchWould) {
  const struct {
    std::vector<std::string> args;
    int code;
    std::string out, err;  // the whole of each
  } cases[] = {
      {{"match", "--exact", kOgre}, 0, "Even Match For:\nFighter Level 3\n", ""},
      {{"match", "--exact=auto", kOgre}, 0, "Even Match For:\nFighter Level 3\n", ""},
      // Levels 5 and 6 win 23.74% and 77.12%: 27 points from 50 each, a tie, which goes up.
      {{"match", "--exact", "-m", "2", kOgre}, 0, "Even Match For:\nFighter Level 6\n", ""},
      {{"match", "--exact", "-m", "0", kOgre}, 0, "Even Match For:\nFighter Level Under 1\n", ""},
      {{"match", "--exact", "--quiet", kTank}, kExitFailure, "", std::string("skarnet-cli: ") + kTankRefusal + "\n"},
      {{"curve", "--exact", "--quiet", kTank}, kExitFailure, "",
       std::string("skarnet-cli: ") + kTankCurveRefusal + "\n"},
      {{"match", "--exact=bogus", kOgre}, kExitUsage, "", "skarnet-cli: --exact: bogus not in {on,auto}\n"},
  };
  for (const auto& c : cases) {
    // Each case needs at least three arguments, since the trace reads the second and third.
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    const CliResult r = RunCliWith(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

// The help shows the option as it is typed, not as CLI11 marks a flag that
// gives a value of its own ("--exact{on} [=auto]").
TEST(ExactOption, HelpShowsTheOptionAsItIsTyped) {
  for (const char* command : {"match", "curve", "batch"}) {
    SCOPED_TRACE(command);
    const CliResult r = RunCliWith({command, "--help"});
    EXPECT_EQ(r.code, 0);
    // The newline at the front ties the match to the start of a help line, and the run of spaces
    // fixes the column of the description.
    EXPECT_NE(r.out.find("\n  --exact[=auto]              Compute each level's win probability exactly"),
              std::string::npos)
        << r.out;
  }
}

TEST(ExactOption, AutoSimulatesWhatIsRefused) {
  for (const auto& [command, refusal] : {std::pair{"match", kTankRefusal}, std::pair{"curve", kTankCurveRefusal}}) {
    SCOPED_TRACE(command);
    const CliResult simulated = RunCliWith({command, "--quiet", "--json", "--seed", "3", "-c", "500", kTank});
    const CliResult automatic =
        RunCliWith({command, "--exact=auto", "--quiet", "--json", "--seed", "3", "-c", "500", kTank});
    EXPECT_EQ(automatic.code, 0);
    // The refusal is printed even with --quiet, so the user learns that the odds are not exact.
    EXPECT_EQ(automatic.err, std::string("skarnet-cli: ") + refusal + "; simulating instead\n");
    auto json = nlohmann::json::parse(automatic.out);
    EXPECT_EQ(json["exact"], false);
    // The key appears because --exact was given, and the plain simulation has none. Without it,
    // the same seed and number of combats must give the same object.
    json.erase("exact");
    EXPECT_EQ(json, nlohmann::json::parse(simulated.out));
  }
}

TEST(ExactOption, MatchAndCurveShowTheSameOdds) {
  const CliResult match = RunCliWith({"match", "--exact", "--json", "-m", "2", kOgre});
  const CliResult curve = RunCliWith({"curve", "--exact", "--json", "-m", "2", kOgre});
  ASSERT_EQ(match.code, 0) << match.err;
  ASSERT_EQ(curve.code, 0) << curve.err;
  const auto m = nlohmann::json::parse(match.out);
  const auto c = nlohmann::json::parse(curve.out);
  EXPECT_EQ(m["exact"], true);
  EXPECT_EQ(c["exact"], true);
  EXPECT_EQ(m["level"], 6);
  // No combats are fought, so neither a number of combats nor a count of wins is reported.
  EXPECT_FALSE(m.contains("combatsPerLevel"));
  ASSERT_EQ(c["levels"].size(), 20u);
  std::vector<int> order;
  for (const auto& e : m["measurements"]) {
    order.push_back(e["level"]);
    // The curve lists its levels from 1 up, so level N is at index N - 1. Whole entries are
    // compared, not just the probabilities.
    EXPECT_EQ(c["levels"][int(e["level"]) - 1], e);
    EXPECT_FALSE(e.contains("wins"));
    // The percentage is cut, not rounded: 23.7447 gives 23. With 77.1247 cut to 77, levels 5 and 6
    // are each 27 points from 50, which makes the tie.
    EXPECT_EQ(e["winPercentage"], int(e["probability"].get<double>() * 100));
  }
  // After both ends, the search halves the gap and rounds down: 1 and 20 give 10, 1 and 10 give 5,
  // 5 and 10 give 7, 5 and 7 give 6. Levels 5 and 6 are neighbours, so it stops.
  EXPECT_EQ(order, (std::vector<int>{1, 20, 10, 5, 7, 6}));
}

TEST(ExactOption, CurveShowsFourDecimalsOfPercent) {
  const CliResult r = RunCliWith({"curve", "--exact", "-m", "2", kOgre});
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream lines(r.out);
  std::vector<std::string> table;
  for (std::string line; std::getline(lines, line);) table.push_back(line);
  // One heading, twenty levels and two lines of verdict make 23, so table[N] is the row of level
  // N. The bar has one mark for each full two percent: 23.7447 gives 11 and 0.0120 gives none.
  ASSERT_EQ(table.size(), 23u);
  EXPECT_EQ(table[0], "Level        Win%");
  EXPECT_EQ(table[1], "    1      0.0120% |");
  EXPECT_EQ(table[5], "    5     23.7447% |###########");
  EXPECT_EQ(table[6], "    6     77.1247% |######################################  <- even match");
  EXPECT_EQ(table[22], "Fighter Level 6");
}

TEST(ExactOption, SimulatedSearchesGiveTheExactVerdictAndTheSameAdvice) {
  // Two seeds whose searches fall either side of the close call: the exact
  // verdict and the advice that settles it are the same on every run.
  const std::string besides =
      "Too close to call at 200 combats per level: a search gives the exact answer, Fighter Level 6, 51.2% of the "
      "time. About 320,755 combats would give it at least 95% of the time.\n"
      "Exact odds: Fighter Level 6 (level 5 wins 23.7%, level 6 wins 77.1%)\n";
  // The answers hang on the random draws of these seeds. If the drawing changes, pick two seeds
  // that still disagree, or the test no longer shows that the advice is independent of the answer.
  const struct {
    const char* seed;
    const char* answer;
  } cases[] = {
      {"4", "Fighter Level 6\n"},
      {"7", "Fighter Level 5\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    const CliResult r = RunCliWith({"match", "--details", "--quiet", "-m", "2", "-c", "1000", "--seed", c.seed, kOgre});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(besides + "Even Match For:\n" + c.answer), std::string::npos) << r.out;
    const auto j = nlohmann::json::parse(
        RunCliWith({"match", "--json", "--quiet", "-m", "2", "-c", "1000", "--seed", c.seed, kOgre}).out);
    // This stays 6 even for seed 7, whose simulated answer is level 5.
    EXPECT_EQ(j["exactLevel"], 6);
  }
  const CliResult exact = RunCliWith({"match", "--exact", "--details", kOgre});
  // The match stops before the error bound, so its size is not fixed.
  EXPECT_NE(exact.out.find("Level 3: 37.3037% exactly, to within "), std::string::npos) << exact.out;
}

TEST(ExactOption, BatchLinesSayWhetherTheyAreExact) {
  const std::string file = std::string(kOgre) + "\n" + kTank + "\n";
  const CliResult on = RunCliWith({"batch", "--json", "--exact", "-"}, file);
  // One refused line makes the whole batch fail, yet the ogre's answer is still printed, and the
  // refusal takes the second line's place in the output.
  EXPECT_EQ(on.code, kExitFailure);
  EXPECT_EQ(on.err, std::string("skarnet-cli: line 2: ") + kTankRefusal + "\n");
  std::istringstream onLines(on.out);
  std::string first, second;
  std::getline(onLines, first);
  std::getline(onLines, second);
  EXPECT_EQ(nlohmann::json::parse(first)["exact"], true);
  EXPECT_EQ(nlohmann::json::parse(first)["level"], 3);
  EXPECT_EQ(nlohmann::json::parse(second), (nlohmann::json{{"line", 2}, {"error", kTankRefusal}}));

  const CliResult automatic = RunCliWith({"batch", "--json", "--exact=auto", "--seed", "2", "-c", "500", "-"}, file);
  EXPECT_EQ(automatic.code, 0);
  EXPECT_EQ(automatic.err, std::string("skarnet-cli: line 2: ") + kTankRefusal + "; simulating instead\n");
  std::istringstream autoLines(automatic.out);
  std::getline(autoLines, first);
  std::getline(autoLines, second);
  // The flag belongs to the line, not to the run: the ogre is computed and the tank simulated in
  // the same batch.
  EXPECT_EQ(nlohmann::json::parse(first)["exact"], true);
  EXPECT_EQ(nlohmann::json::parse(second)["exact"], false);
  // No seed is needed, because only the absence of the key is checked.
  std::istringstream simulated(RunCliWith({"batch", "--json", "-c", "500", "-"}, file).out);
  std::getline(simulated, first);
  EXPECT_FALSE(nlohmann::json::parse(first).contains("exact"));
}

}  // namespace
}  // namespace skarnet::cli

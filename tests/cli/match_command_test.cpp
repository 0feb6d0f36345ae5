/*
 * Runs match and curve through RunCliWith and checks exit status, standard output and standard
 * error separately. Where a result depends on dice, a fixed seed makes it repeatable, and several
 * tests compare two runs with each other instead of with stored numbers: one thread against
 * several, or a curve against the search it should agree with. JSON output is parsed so that its
 * fields can be checked against one another. The last tests cover the limits on the options, on
 * the machine's memory and on the length of printed decimals.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "sim/search_fit.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/stat_blocks.h"

namespace skarnet::cli {
namespace {

using test::kOgre;

// The two ends of the scale, where no level from 1 to 20 is the answer: no monsters at all gives
// Under 1, and a wall that no level beats gives Over 20. The first case runs without --quiet and
// still expects an empty standard error.
TEST(MatchCommand, PrintsTheAnswerAsTheWindowShowsIt) {
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"match", "-m", "0", kOgre}, "Even Match For:\nFighter Level Under 1\n"},
      {{"match", "--quiet", "--seed", "1", "Wall: AC 200; hp 2000000; Atk slam +100 (10d10+100)"},
       "Even Match For:\nFighter Level Over 20\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CliResult r = RunCliWith(c.args);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

// The fight's own checks, in the window's order and words: status 1, the
// reason on standard error and nothing else, before any batch is played.
TEST(MatchCommand, RefusesWhatTheWindowRefuses) {
  // The order of the checks shows in the cases: an empty stat block is reported even with -c 4,
  // too few for one combat on each of five parts, and a negative count is refused the same way
  // with --exact. The last case is over the limit by a factor of 40: 2,000 combats times
  // 2,000,000,000 monsters is 4,000,000,000,000 rolls against 100,000,000,000 allowed.
  const struct {
    std::vector<std::string> args;
    std::string err;  // the whole of standard error
  } cases[] = {
      {{"match", "--quiet", "hello"},
       "skarnet-cli: no monster to fight: no armour class, hit points or attacks were found in the text\n"},
      {{"match", "--quiet", "-c", "4", ""}, "skarnet-cli: no monster to fight: the stat block is empty\n"},
      {{"curve", "--quiet", "   "}, "skarnet-cli: no monster to fight: the stat block is empty\n"},
      {{"match", "-c", "-5", kOgre}, "skarnet-cli: the number of combats must be 0 or more, not -5\n"},
      {{"match", "--exact", "-c", "-5", kOgre}, "skarnet-cli: the number of combats must be 0 or more, not -5\n"},
      {{"match", "-m", "2000000000", kOgre},
       "skarnet-cli: too long to simulate: each level's 2,000 combats against 2,000,000,000 monsters would roll "
       "hit points 4,000,000,000,000 times, and a level may take at most 100,000,000,000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    const CliResult r = RunCliWith(c.args);
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // An encounter file's groups are refused only when none holds a monster.
  const CliResult mixed = RunCliWith({"match", "--quiet", "--seed", "1", "--encounter", "-"},
                                     std::string("1 x hello\n2 x ") + kOgre + "\n");
  EXPECT_EQ(mixed.code, 0) << mixed.err;
}

// The whole output is compared, so anything that varies between runs would break this. That is why
// the JSON run leaves out --details, which adds the time taken.
TEST(MatchCommand, SeedRepeatsTheRunExactly) {
  const std::vector<std::string> args = {"match", "--seed", "42", "-m", "3", "-c", "2000", kOgre};
  const CliResult first = RunCliWith(args);
  EXPECT_EQ(first.code, 0);
  EXPECT_EQ(RunCliWith(args).out, first.out);
  const std::vector<std::string> json = {"match", "--json", "--seed", "42", "-c", "500", "--ranged", kOgre};
  EXPECT_EQ(RunCliWith(json).out, RunCliWith(json).out);
}

// 40,000 combats a level: three chunks of a batch, played side by side or not.
TEST(MatchCommand, ThreadsChangeNoByte) {
  for (const char* command : {"match", "curve"}) {
    SCOPED_TRACE(command);
    // Only the thread count differs between the runs. The seed fixes the dice, and without
    // --details no times are printed, so the outputs can be compared byte for byte.
    auto run = [&](const char* threads) {
      return RunCliWith({command, "--json", "--seed", "8", "-c", "200000", "-m", "2", "--threads", threads, kOgre});
    };
    const CliResult one = run("1");
    EXPECT_EQ(one.code, 0) << one.err;
    EXPECT_EQ(run("2").out, one.out);
    EXPECT_EQ(run("3").out, one.out);
  }
}

// A level gets a fifth of the combats asked for: -c 1000 gives 200. The search measures both ends
// first, then the middle rounded down: 1, 20, then 10. Halving what is left until two neighbouring
// levels remain takes three or four more measurements, hence six or seven in all.
TEST(MatchCommand, JsonListsTheMeasurementsInSearchOrder) {
  const CliResult r = RunCliWith({"match", "--json", "--seed", "7", "-c", "1000", kOgre});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["combatsPerLevel"], 200);
  // The answer text is rebuilt from this number, so seed 7 has to end on a level in the table, not
  // on Under 1 or Over 20.
  const int level = j["level"];
  EXPECT_EQ(j["answer"], "Even Match For:\nFighter Level " + std::to_string(level));
  const auto& m = j["measurements"];
  ASSERT_GE(m.size(), 6u);
  ASSERT_LE(m.size(), 7u);
  EXPECT_EQ(m[0]["level"], 1);
  EXPECT_EQ(m[1]["level"], 20);
  EXPECT_EQ(m[2]["level"], 10);
  for (const auto& e : m) {
    EXPECT_EQ(e["combats"], 200);
    // The percentage is a whole number rounded down, while the interval is compared with the exact
    // share. With 33 wins of 200, winPercentage is 3300 / 200 = 16 and the interval must contain
    // 33 / 2.0 = 16.5.
    EXPECT_EQ(e["winPercentage"], int(e["wins"]) * 100 / 200);
    EXPECT_LE(e["interval"][0].get<double>(), int(e["wins"]) / 2.0);
    EXPECT_GE(e["interval"][1].get<double>(), int(e["wins"]) / 2.0);
  }
}

// A level's result must depend on the seed and the level, not on when the level is played: level
// 10 is third in the search but tenth in the curve, and both must report the same wins. Drawing
// one stream of dice across levels would break this. Both melee and ranged fights are tried.
TEST(CurveCommand, LevelsEqualTheSearchsMeasurements) {
  for (const bool ranged : {false, true}) {
    SCOPED_TRACE(ranged);
    std::vector<std::string> options = {"--json", "--seed", "5", "-m", "2", "-c", "800", kOgre};
    if (ranged) options.insert(options.begin(), "--ranged");
    std::vector<std::string> match = options, curve = options;
    match.insert(match.begin(), "match");
    curve.insert(curve.begin(), "curve");
    const auto m = nlohmann::json::parse(RunCliWith(match).out);
    const auto c = nlohmann::json::parse(RunCliWith(curve).out);
    EXPECT_EQ(c["combatsPerLevel"], 160);
    ASSERT_EQ(c["levels"].size(), 20u);
    for (int level = 1; level <= 20; ++level) EXPECT_EQ(c["levels"][level - 1]["level"], level);
    for (const auto& e : m["measurements"]) {
      // This is a copy, so erasing from it leaves the curve's own data whole. meanRounds is the
      // one field that curve has and the search's measurement lacks; it is checked first and then
      // removed, so that the rest can be compared as a whole.
      auto level = c["levels"][int(e["level"]) - 1];
      EXPECT_GT(level["meanRounds"], 0.0);
      level.erase("meanRounds");
      EXPECT_EQ(level, e);
    }
  }
}

// Reading notes go to standard error and --quiet drops them, while the answer on standard output
// stays the same. Bytes are counted from 0: byte 23 of this text is the 6 of \"65 hp\", the number
// that stands before its label instead of after it.
TEST(MatchCommand, NotesAndDetails) {
  const std::string ettin =
      "Ettin : CR 6 ; AC 18 ; 65 hp ; Init +3 ; Spd 40 ; Atk morningstar +12/+7 (2d6+6), or javelin +5 (1d8+6)";
  const CliResult noted = RunCliWith({"match", "--seed", "1", "-c", "50", ettin});
  EXPECT_EQ(noted.out, "Even Match For:\nFighter Level Under 1\n") << "the answer lines stay as they are";
  EXPECT_NE(noted.err.find("note at byte 23: \" hp \" is followed by no number"), std::string::npos)
      << noted.err;
  EXPECT_EQ(RunCliWith({"match", "--quiet", "--seed", "1", "-c", "50", ettin}).err, "");
  EXPECT_EQ(RunCliWith({"curve", "--seed", "1", "-c", "50", kOgre}).err, "") << "the Ogre reads cleanly";

  const CliResult details = RunCliWith({"match", "--details", "--seed", "4", "-m", "2", kOgre});
  EXPECT_NE(details.out.find("Level 1: "), std::string::npos) << details.out;
  EXPECT_TRUE(details.out.find(" combats/s\n") != std::string::npos || details.out.find(" under 1 ms\n") != std::string::npos)
      << "each level's time, or that it was too short to time";
  // No -c is given, so this is the default of 2,000 combats per level. The estimate of 320,755
  // below follows from the results of seed 4, so a change to the dice or to the order of draws
  // changes it.
  EXPECT_NE(details.out.find("Too close to call at 2,000 combats per level"), std::string::npos) << details.out;
  EXPECT_NE(details.out.find("About 320,755 combats would give it at least 95% of the time."), std::string::npos);
  // The answer still comes last, after the details. Its two lines are 16 characters each with
  // their newlines, hence 32; an answer with a two-digit level would need 33.
  EXPECT_EQ(details.out.substr(details.out.size() - 32), "Even Match For:\nFighter Level 6\n");

  // Times appear in JSON only with --details, both for the whole run and for each measurement. The
  // curve below runs without it and must have no seconds, yet it still gives meanRounds.
  const auto j = nlohmann::json::parse(RunCliWith({"match", "--json", "--details", "--seed", "4", kOgre}).out);
  EXPECT_TRUE(j.contains("seconds"));
  EXPECT_TRUE(j["measurements"][0].contains("seconds"));
  const auto c = nlohmann::json::parse(RunCliWith({"curve", "--json", "--seed", "4", "-c", "100", kOgre}).out);
  EXPECT_FALSE(c.contains("seconds"));
  EXPECT_GT(c["levels"][0]["meanRounds"].get<double>(), 0.0);
}

// The marked row is checked against what match answers for the same seed and combats, so the table
// and the search cannot disagree. The curve's output must also contain match's answer text.
TEST(CurveCommand, TableMarksTheEvenMatch) {
  const CliResult r = RunCliWith({"curve", "--seed", "3", "-c", "1000", kOgre});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto m = nlohmann::json::parse(RunCliWith({"match", "--json", "--seed", "3", "-c", "1000", kOgre}).out);
  const int level = m["level"];
  const std::string marked = "<- even match";
  const std::size_t at = r.out.find(marked);
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(marked, at + 1), std::string::npos) << "marked once";
  // Goes back from the mark to the start of its row; if there were no earlier newline, npos + 1
  // wraps to 0, the start of the text. The level is in the first five characters, and stoi skips
  // the spaces that pad it.
  const std::size_t lineStart = r.out.rfind('\n', at) + 1;
  EXPECT_EQ(std::stoi(r.out.substr(lineStart, 5)), level);
  EXPECT_NE(r.out.find(std::string(m["answer"]) + "\n"), std::string::npos);
}

TEST(SimulationOptions, CountsAreWholeNumbers) {
  // The end of a message, shared by two wordings: \"is not\" for text that is no number of the
  // allowed form, and \"is too large: expected\" for digits beyond the range.
  constexpr const char* kIntRange = "a whole number from 0 to 2147483647\n";
  // Combats take a sign, so that below 0 the fight refuses them as the window does.
  constexpr const char* kSignedRange = "a whole number from -2147483647 to 2147483647\n";
  constexpr const char* kOrc = "Orc: AC 13; hp 6; Atk axe +4 (1d12+3)";
  // Bad values end with status 2 before any fight. The limits are tried from both sides: seed
  // 4294967295 is taken and 4294967296 is not. Size is judged by value and not by the number of
  // digits, so 24 zeros are simply 0, and -0 is accepted for the combats.
  const struct {
    std::vector<std::string> args;
    int code;
    std::string err;  // the whole of standard error
  } cases[] = {
      {{"match", "-m", "-1", "X"}, 2, std::string("skarnet-cli: --monsters: '-1' is not ") + kIntRange},
      {{"match", "-m", "abc", "X"}, 2, std::string("skarnet-cli: --monsters: 'abc' is not ") + kIntRange},
      {{"match", "-m", "", "X"}, 2, std::string("skarnet-cli: --monsters: '' is not ") + kIntRange},
      {{"match", "-m", "1.5", "X"}, 2, std::string("skarnet-cli: --monsters: '1.5' is not ") + kIntRange},
      {{"match", "-m", "0x10", "X"}, 2, std::string("skarnet-cli: --monsters: '0x10' is not ") + kIntRange},
      {{"match", "-m", "2147483648", "X"}, 2,
       std::string("skarnet-cli: --monsters: 2147483648 is too large: expected ") + kIntRange},
      {{"match", "-m", "99999999999999999999999", "X"}, 2,
       std::string("skarnet-cli: --monsters: 99999999999999999999999 is too large: expected ") + kIntRange},
      {{"curve", "-c", "+5", "X"}, 2, std::string("skarnet-cli: --combats: '+5' is not ") + kSignedRange},
      {{"curve", "-c", "--5", "X"}, 2, std::string("skarnet-cli: --combats: '--5' is not ") + kSignedRange},
      {{"curve", "-c", "-2147483648", "X"}, 2,
       std::string("skarnet-cli: --combats: -2147483648 is too large: expected ") + kSignedRange},
      {{"curve", "-c", "-0", "--seed", "1", kOrc}, 0, ""},
      {{"match", "--seed", "4294967296", "X"}, 2,
       "skarnet-cli: --seed: 4294967296 is too large: expected a whole number from 0 to 4294967295\n"},
      {{"match", "--seed", "-1", "X"}, 2,
       "skarnet-cli: --seed: '-1' is not a whole number from 0 to 4294967295\n"},
      {{"match", "-m"}, 2, "skarnet-cli: --monsters: 1 required TEXT missing\n"},
      {{"match", "-m", "0", "-c", "0", "--seed", "4294967295", kOrc}, 0, ""},
      {{"match", "-m", "000000000000000000000000", kOrc}, 0, ""},
  };
  for (const auto& c : cases) {
    // The case that gives -m without a value has only two arguments, so the third is read only
    // when there is one.
    SCOPED_TRACE(c.args[1] + " " + (c.args.size() > 2 ? c.args[2] : ""));
    const CliResult r = RunCliWith(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    if (c.code != 0) {
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(r.out, "");
    }
  }
}

// A search too big for this machine's memory is refused before it starts, as
// a clear failure of its own: match and curve end with status 1, batch skips
// the line and goes on. One thread: each further one needs the monsters' hit
// points again. One combat a level, so that it is not too long to simulate.
TEST(SimulationOptions, RefusesASearchTooBigForTheMachine) {
  // Makes the program see a machine of 64 MiB, which is 0.0625 GiB and prints as 0.1. The 0.4 GiB
  // needed is about four bytes for each of the 100,000,000 monsters.
  const ScopedPhysicalMemory memory(64 << 20);
  const char* const refusal =
      "too big for this machine's memory: the search needs 0.4 GiB and the machine has 0.1 GiB";
  for (const char* command : {"match", "curve"}) {
    SCOPED_TRACE(command);
    const CliResult r = RunCliWith({command, "--quiet", "--threads", "1", "-c", "5", "-m", "100000000", kOgre});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_EQ(r.err, std::string("skarnet-cli: ") + refusal + "\n");
    EXPECT_EQ(r.out, "");
  }
  // In batch the same refusal becomes that line's result on standard output, with the line number,
  // and the command still ends with status 0.
  const CliResult batch =
      RunCliWith({"batch", "--json", "--threads", "1", "-c", "5", "-m", "100000000", "-"}, std::string(kOgre) + "\n");
  EXPECT_EQ(batch.code, 0);
  EXPECT_EQ(nlohmann::json::parse(batch.out), (nlohmann::json{{"line", 1}, {"error", refusal}}));
}

TEST(MatchCommand, JsonNumbersAreTheirRoundedDecimals) {
  // Intervals are percent to two decimals and print as such, never as the
  // nearest double's full expansion (1.9100000000000001).
  const CliResult r = RunCliWith({"match", "--json", "--details", "--seed", "4", "-c", "500", kOgre});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto j = nlohmann::json::parse(r.out);
  for (const auto& m : j["measurements"]) {
    for (const auto& bound : m["interval"]) {
      const double v = bound.get<double>();
      // Compares the printed forms, so a value with more than two decimals fails: 12.345 would
      // print differently from its rounded self. The length check below allows five characters,
      // enough for 99.99 as well as 100.0.
      EXPECT_EQ(bound.dump(), nlohmann::json(std::round(v * 100) / 100).dump());
      EXPECT_LE(bound.dump().size(), 5u) << bound.dump();  // 100.0 at the most
    }
    EXPECT_LE(m["seconds"].dump().size(), 8u) << m["seconds"].dump();  // 0.012345
  }
}

}  // namespace
}  // namespace skarnet::cli

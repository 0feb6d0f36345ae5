/*
 * Prints the answer of an even-match search, or of a count search when the party is fixed.
 * RunMatchCommand passes PrintMatch to RunFightCommand, which calls it for an answered run only.
 * PrintMatch chooses among three printers, each of which reads its measurements from the fight and
 * its verdict from the outcome. In each of them JSON is written and returned first; otherwise the
 * details come before the answer, which is the last line on standard output.
 */
#include "cli/match_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>
#include <vector>

#include "cli/encounter_file.h"
#include "cli/fight_command.h"
#include "cli/json_output.h"
#include "cli/measurement.h"
#include "cli/party_file.h"

namespace skarnet::cli {

namespace {

// The search on exact odds, shown as a simulated one is.
int PrintExactMatch(const Fight& fight, const FightOutcome& outcome, const SimulationOptions& options, CliIo& io) {
  // Dereferenced untested, because PrintMatch comes here only when outcome.exact is set. The
  // levels are listed as the curve holds them, with no sorting.
  const ExactCurve& search = *fight.Exact();
  if (options.json) {
    Json list = Json::array();
    for (const ExactMeasurement& m : search.levels) list.push_back(ExactMeasurementToJson(m, options.details));
    Json out = {{"level", outcome.match.level},
                {"answer", EvenMatchAnswer(outcome.match.level, fight.Inputs().fighters)},
                {"exact", true},
                {"measurements", list}};
    if (!options.encounter.empty()) out["groups"] = GroupsToJson(fight.Inputs().groups);
    if (options.details) out["seconds"] = RoundToDecimals(search.Seconds(), kSecondsDecimals);
    AddEncounterLevel(out, fight.Inputs());
    io.out << DumpJson(out) << "\n";
    return 0;
  }
  // Without --details the output is the answer alone, one line that a script can read as it is.
  if (options.details) {
    for (const ExactMeasurement& m : search.levels) io.out << DescribeExactMeasurement(m) << "\n";
    PrintEncounterLevel(io.out, fight.Inputs());
  }
  io.out << EvenMatchAnswer(outcome.match.level, fight.Inputs().fighters) << "\n";
  return 0;
}

// The simulated search: its levels in the order it measured them, the
// close-call advice and the exact verdict beside it.
int PrintSimulatedMatch(const Fight& fight, const FightOutcome& outcome, const SimulationOptions& options,
                        CliIo& io) {
  const std::vector<Measurement> measured = fight.Charted();
  double seconds = 0;
  // Added up from the levels' own times, and shown only in JSON with --details.
  for (const Measurement& m : measured) seconds += m.seconds;
  const std::string advice = fight.CloseCallAdvice();
  if (options.json) {
    Json list = Json::array();
    for (const Measurement& m : measured) list.push_back(MeasurementToJson(m, false, options.details));
    Json out = {{"level", outcome.match.level},
                {"answer", EvenMatchAnswer(outcome.match.level, fight.Inputs().fighters)},
                {"combatsPerLevel", fight.Inputs().CombatsPerLevel()},
                {"measurements", list}};
    // Exact odds can stand beside a simulated answer, but they may be absent or not Known. The key
    // is then left out, so a reader must take a missing exactLevel as no verdict, not as a level
    // of 0.
    if (const ExactCurve* exact = fight.Exact(); exact != nullptr && exact->Known()) {
      out["exactLevel"] = exact->verdict.level;
    }
    if (options.details) {
      out["seconds"] = RoundToDecimals(seconds, kSecondsDecimals);
      // Written even when there is no advice, as an empty string, whereas the text output leaves
      // the line out.
      out["tooClose"] = advice;
    }
    if (options.exact != ExactMode::kOff) out["exact"] = false;  // refused and simulated instead
    if (!options.encounter.empty()) out["groups"] = GroupsToJson(fight.Inputs().groups);
    AddEncounterLevel(out, fight.Inputs());
    io.out << DumpJson(out) << "\n";
    return 0;
  }
  if (options.details) {
    for (const Measurement& m : measured) io.out << DescribeMeasurement(m) << "\n";
    if (!advice.empty()) io.out << advice << "\n";
    // The verdict may be empty too, and is tested so that no blank line is printed.
    if (const std::string verdict = fight.ExactVerdictText(); !verdict.empty()) io.out << verdict << "\n";
    PrintEncounterLevel(io.out, fight.Inputs());
  }
  io.out << EvenMatchAnswer(outcome.match.level, fight.Inputs().fighters) << "\n";
  return 0;
}

// The count search: how many of the monster the fixed party takes on.
int PrintCount(const Fight& fight, const FightOutcome& outcome, const SimulationOptions& options, CliIo& io) {
  const std::string name = fight.Reading().monster.name;
  const std::string answer = EvenCountAnswer(outcome.count, name);
  const std::vector<Measurement> measured = fight.Charted();
  if (options.json) {
    Json list = Json::array();
    // In a count search the level field of a measurement carries the number of monsters, which is
    // why m.level is written as "count" below.
    for (const Measurement& m : measured) {
      // After an exact count just the count and the percentage are given, leaving out the other
      // simulation figures and the --details that would go with them.
      Json j = outcome.exact ? Json{{"count", m.level}, {"winPercentage", m.result.winPercentage}}
                             : MeasurementToJson(m, false, options.details);
      if (!outcome.exact) {
        // The shared JSON shape calls the number a level, so that key is replaced. The JSON type
        // keeps insertion order, so "count" comes last in a simulated entry but first in an exact
        // one.
        j.erase("level");
        j["count"] = m.level;
      }
      list.push_back(j);
    }
    // Unlike the level searches, this object states "exact" in both cases, whether or not the flag
    // was given.
    Json out = {{"evenCount", outcome.count.count}, {"over", outcome.count.over}, {"answer", answer},
                {"exact", outcome.exact}, {"measurements", list}, {"party", PartyToJson(fight.Inputs().party)}};
    AddEncounterLevel(out, fight.Inputs());
    io.out << DumpJson(out) << "\n";
    return 0;
  }
  if (options.details) {
    for (const Measurement& m : measured) io.out << DescribeCount(m, outcome.exact) << "\n";
    PrintEncounterLevel(io.out, fight.Inputs());
  }
  io.out << answer << "\n";
  return 0;
}

int PrintMatch(const Fight& fight, const FightOutcome& outcome, const SimulationOptions& options, CliIo& io) {
  // The party is tested before outcome.exact because a count can be exact as well, and its answer
  // lies in outcome.count rather than outcome.match. The test must agree with the one by which
  // RunFightCommand chooses the count search.
  if (fight.Inputs().FixedParty()) return PrintCount(fight, outcome, options, io);
  return outcome.exact ? PrintExactMatch(fight, outcome, options, io)
                       : PrintSimulatedMatch(fight, outcome, options, io);
}

}  // namespace

std::function<int(CliIo&)> SetupMatchCommand(CLI::App& sub) {
  // The returned callback shares ownership, so the fields CLI11 was bound to still exist when the
  // line is parsed and the command runs.
  auto options = std::make_shared<SimulationOptions>();
  AddSimulationOptions(sub, *options, true, PartyOptions::kFixedParty);
  return [options](CliIo& io) { return RunMatchCommand(*options, io); };
}

int RunMatchCommand(const SimulationOptions& options, CliIo& io) {
  // A fixed party needs no kind of its own here: kSearch covers both searches, and the inputs
  // decide between them.
  return RunFightCommand(options, io, FightKind::kSearch, PrintMatch);
}

}  // namespace skarnet::cli

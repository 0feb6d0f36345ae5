/*
 * Sets up the options for playing a fixed party against an encounter, then hands the run to
 * RunFightCommand with PrintOdds as its printer. The printer draws on two independent sources, the
 * simulated measurement and the exact curve, and shows whichever the fight holds. Text and JSON
 * follow the same pattern, except that JSON also repeats the party and the encounter.
 */
#include "cli/odds_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <ostream>

#include "cli/encounter_file.h"
#include "cli/fight_command.h"
#include "cli/json_output.h"
#include "cli/measurement.h"
#include "cli/party_file.h"
#include "sim/confidence.h"
#include "sim/count_text.h"

namespace skarnet::cli {

namespace {

// With no combats the share is 0 instead of a division by zero.
double Share(long long part, long long whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

Json OddsToJson(const Fight& fight, const SimulationOptions& options) {
  Json out = Json::object();
  const ExactCurve* exact = fight.Exact();
  // levels.front() is read further down only when this holds, so a curve without a verdict is
  // treated like no curve.
  const bool exactKnown = exact != nullptr && exact->HasVerdict();
  if (const Measurement* m = fight.CurrentOdds()) {
    const BatchResult& r = m->result;
    const Interval i = WilsonInterval(r.wins, r.combats);
    out["probability"] = Share(r.wins, r.combats);
    out["wins"] = r.wins;
    out["combats"] = r.combats;
    out["interval"] = {RoundToDecimals(i.low * 100, 2), RoundToDecimals(i.high * 100, 2)};
    out["meanRounds"] = RoundToDecimals(MeanRounds(r), 2);
    out["heroFallen"] = Share(r.heroFallen, r.combats);
    if (options.details) out["seconds"] = RoundToDecimals(m->seconds, kSecondsDecimals);
  } else if (exactKnown) {
    // Nothing was simulated, so "probability" takes the exact value, and the keys that count
    // combats are left out.
    out["probability"] = exact->levels.front().odds.probability;
  }
  if (exactKnown) out["exactProbability"] = exact->levels.front().odds.probability;
  out["party"] = PartyToJson(fight.Inputs().party);
  AddEncounterLevel(out, fight.Inputs());
  if (!options.encounter.empty()) out["groups"] = GroupsToJson(fight.Inputs().groups);
  return out;
}

int PrintOdds(const Fight& fight, const FightOutcome&, const SimulationOptions& options, CliIo& io) {
  if (options.json) {
    io.out << DumpJson(OddsToJson(fight, options)) << "\n";
    return 0;
  }
  if (const Measurement* m = fight.CurrentOdds()) {
    for (const std::string& line : DescribePartyOdds(m->result)) io.out << line << "\n";
  }
  const ExactCurve* exact = fight.Exact();
  if (exact != nullptr && exact->HasVerdict()) {
    io.out << "Exact odds: the party wins " << PercentOf(exact->levels.front().odds.probability) << "\n";
  }
  if (options.details) PrintEncounterLevel(io.out, fight.Inputs());
  return 0;
}

}  // namespace

std::function<int(CliIo&)> SetupOddsCommand(CLI::App& sub) {
  // The options are shared because CLI11 fills them while parsing and the returned function reads
  // them later, both after this function has returned.
  auto options = std::make_shared<SimulationOptions>();
  options->needsParty = true;
  AddSimulationOptions(sub, *options, true, PartyOptions::kFixedParty, [options] {
    // An --encounter file passes here because its [party] may name the heroes. PrepareInputs
    // checks that once the file is read, which is what needsParty asks for.
    if (options->party.empty() && options->level == 0 && options->encounter.empty()) {
      throw CLI::ValidationError("odds", "name the party: --party FILE, or --fighters K --level N");
    }
  });
  return [options](CliIo& io) { return RunOddsCommand(*options, io); };
}

int RunOddsCommand(const SimulationOptions& options, CliIo& io) {
  return RunFightCommand(options, io, FightKind::kOdds, PrintOdds);
}

}  // namespace skarnet::cli

#include "cli/fight_command.h"

#include <ostream>

#include "cli/cli_app.h"
#include "cli/terminal_progress.h"
#include "sim/encounter_level.h"

namespace skarnet::cli {

std::string RefusalLine(const FightOutcome& outcome, const std::string& where) {
  if (!outcome.Answered() && !outcome.cancelled) return "skarnet-cli: " + where + outcome.reason.Reason() + "\n";
  if (outcome.exactFellBack.Refused()) {
    return "skarnet-cli: " + where + outcome.exactFellBack.Reason() + "; simulating instead\n";
  }
  return {};
}

namespace {

// The run the command asks for, with a progress bar on a terminal.
FightOutcome Play(Fight& fight, FightKind kind, const SimulationOptions& options, CliIo& io) {
  const bool counts = kind == FightKind::kSearch && fight.Inputs().FixedParty();
  const bool exact = options.exact != ExactMode::kOff;
  const char* label = counts ? "Counting" : kind == FightKind::kSearch ? "Searching" : kind == FightKind::kOdds ? "Playing"
                      : exact ? "Computing" : "Measuring";
  const int full = counts ? kCountSearchSteps : kind == FightKind::kSearch ? kProgressFull
                   : kind == FightKind::kOdds ? 1 : kMaxFighterLevel;
  TerminalProgress progress(io.err, io.errIsTerminal, label, full);
  const StatusTicker ticker(progress, fight.Watch());
  FightRun how;
  how.progress = &progress;
  // The exact odds stand beside a simulated answer whenever they come within budget.
  how.exact = ExactUseOf(options.exact, kind == FightKind::kEveryLevel || counts ? ExactUse::kOff : ExactUse::kBeside);
  if (counts) return fight.RunCount(how);
  if (kind == FightKind::kOdds) return fight.RunOdds(how);
  return kind == FightKind::kSearch ? fight.Run(how) : fight.RunEveryLevel(how);
}

}  // namespace

void AddEncounterLevel(Json& out, const FightInputs& inputs) {
  const EncounterLevel el = BookEncounterLevel(inputs.groups);
  if (el.level) out["encounterLevel"] = *el.level;
}

void PrintEncounterLevel(std::ostream& out, const FightInputs& inputs) {
  // Why there is none only matters where some group states a CR.
  const EncounterLevel el = BookEncounterLevel(inputs.groups);
  if (el.level || el.anyRated) out << el.Text() << "\n";
}

int RunFightCommand(const SimulationOptions& options, CliIo& io, FightKind kind, const FightPrinter& print) {
  const std::optional<FightInputs> inputs = PrepareInputs(options, io);
  if (!inputs) return kExitFailure;
  Fight fight;
  fight.SetInputs(*inputs);
  fight.Watch().Follow(io.interrupt);
  const FightOutcome outcome = Play(fight, kind, options, io);
  // Stopping the work is not a refusal: the command says nothing more.
  if (outcome.cancelled || io.Interrupted()) return kExitInterrupted;
  io.err << RefusalLine(outcome);
  if (!outcome.Answered()) return kExitFailure;
  return print(fight, outcome, options, io);
}

}  // namespace skarnet::cli

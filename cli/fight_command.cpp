#include "cli/fight_command.h"

#include <ostream>

#include "cli/cli_app.h"
#include "cli/terminal_progress.h"

namespace skarnet::cli {

std::string RefusalLine(const FightOutcome& outcome, const std::string& where) {
  if (!outcome.Answered() && !outcome.cancelled) return "skarnet-cli: " + where + outcome.reason.Reason() + "\n";
  if (outcome.exactFellBack.Refused()) {
    return "skarnet-cli: " + where + outcome.exactFellBack.Reason() + "; simulating instead\n";
  }
  return {};
}

int RunFightCommand(const SimulationOptions& options, CliIo& io, FightKind kind, const FightPrinter& print) {
  const std::optional<FightInputs> inputs = PrepareInputs(options, io);
  if (!inputs) return kExitFailure;
  Fight fight;
  fight.SetInputs(*inputs);
  fight.Watch().Follow(io.interrupt);
  FightRun how;
  FightOutcome outcome;
  {
    const bool search = kind == FightKind::kSearch;
    const bool exact = options.exact != ExactMode::kOff;
    TerminalProgress progress(io.err, io.errIsTerminal,
                              search ? "Searching" : exact ? "Computing" : "Measuring",
                              search ? kProgressFull : kMaxFighterLevel);
    const StatusTicker ticker(progress, fight.Watch());
    how.progress = &progress;
    // The exact verdict stands beside a simulated answer whenever it comes within budget.
    how.exact = ExactUseOf(options.exact, search ? ExactUse::kBeside : ExactUse::kOff);
    outcome = search ? fight.Run(how) : fight.RunEveryLevel(how);
  }
  // Stopping the work is not a refusal: the command says nothing more.
  if (outcome.cancelled || io.Interrupted()) return kExitInterrupted;
  io.err << RefusalLine(outcome);
  if (!outcome.Answered()) return kExitFailure;
  return print(fight, outcome, options, io);
}

}  // namespace skarnet::cli

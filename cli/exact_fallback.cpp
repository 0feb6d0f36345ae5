/*
 * Decides whether a command shows exact odds, simulates or stops, and gives the exit status for
 * the outcomes that stop it.
 */
#include "cli/exact_fallback.h"

#include <ostream>

#include "cli/cli_app.h"

namespace skarnet::cli {

ExactOutcome TryExactOdds(ExactMode mode, const std::function<Refusal()>& compute, const SearchCancel* interrupt,
                          std::ostream& err, const std::string& where) {
  if (mode == ExactMode::kOff) return ExactOutcome::kSimulate;
  // The interrupt is looked at before this result, since work cut short may come back with or
  // without a reason and neither says anything about the odds.
  const Refusal refusal = compute();
  // Stopping the work is not a refusal: the command says nothing more.
  if (interrupt != nullptr && interrupt->Cancelled()) return ExactOutcome::kInterrupted;
  if (!refusal.Refused()) return ExactOutcome::kExact;
  const bool simulate = mode == ExactMode::kAuto;
  err << "skarnet-cli: " << where << refusal.Reason() << (simulate ? "; simulating instead" : "") << "\n";
  return simulate ? ExactOutcome::kSimulate : ExactOutcome::kRefused;
}

int ExitStatusOf(ExactOutcome outcome) {
  return outcome == ExactOutcome::kInterrupted ? kExitInterrupted : kExitFailure;
}

}  // namespace skarnet::cli

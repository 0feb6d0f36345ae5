#pragma once
// What --exact and --exact=auto do when the exact odds are refused, one rule
// for match, curve and batch: --exact fails, --exact=auto says so and
// simulates instead.

#include <functional>
#include <iosfwd>
#include <string>

#include "cli/exact_search.h"
#include "engine/refusal.h"
#include "sim/search_cancel.h"

namespace skarnet::cli {

// Where a command goes after trying the exact odds.
enum class ExactOutcome {
  kSimulate,     // not asked for, or refused under --exact=auto: simulate
  kExact,        // computed: show them
  kRefused,      // refused under --exact: the command fails
  kInterrupted,  // Ctrl+C stopped the computing: the command ends at once
};

// Runs compute when mode asks for exact odds; compute works them out and
// returns why they were refused, or nothing when they were not. A refusal is said
// on err as "skarnet-cli: " + where + the reason, with "; simulating
// instead" under --exact=auto; nothing is said once interrupt is cancelled.
// where names the part of the input refused ("line 3: "), or is empty.
ExactOutcome TryExactOdds(ExactMode mode, const std::function<Refusal()>& compute, const SearchCancel* interrupt,
                          std::ostream& err, const std::string& where = "");

// The exit status of a command that ends at this outcome: kRefused and
// kInterrupted only.
int ExitStatusOf(ExactOutcome outcome);

}  // namespace skarnet::cli

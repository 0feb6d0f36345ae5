#pragma once
// --exact and --exact=auto, on match, curve and batch: the exact odds in
// place of simulation, failing when they are refused, or (auto) simulating
// then. The odds and their refusal are the core's (fight/exact_curve.h).

#include "fight/fight_outcome.h"

namespace CLI {
class App;
}

namespace skarnet::cli {

enum class ExactMode { kOff, kOn, kAuto };

// Adds --exact[=auto] to a command.
void AddExactOption(CLI::App& sub, ExactMode& mode);

// How a run uses the exact odds under mode; withoutFlag when it is off.
ExactUse ExactUseOf(ExactMode mode, ExactUse withoutFlag);

}  // namespace skarnet::cli

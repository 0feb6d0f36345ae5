#pragma once
// A measured level (sim/level_measurement.h) as the command line prints it: its
// JSON and its seconds to the microsecond.

#include <string>

#include "cli/json_output.h"
#include "sim/level_measurement.h"

namespace skarnet::cli {

// Seconds are printed to the microsecond: finer is noise.
constexpr int kSecondsDecimals = 6;

// v rounded to that many decimals, as the nearest double to that decimal.
double RoundToDecimals(double v, int decimals);

// level, wins, combats, winPercentage and interval (percent); with withRounds
// also meanRounds, and with withTime seconds. Time is left out unless asked
// for, so that runs with a seed print the same bytes.
Json MeasurementToJson(const Measurement& m, bool withRounds, bool withTime);

}  // namespace skarnet::cli

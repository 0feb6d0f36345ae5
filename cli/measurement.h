#pragma once
// A measured level (sim/level_measurement.h) and a level's exact odds
// (fight/exact_curve.h) as the command line prints them: their JSON, their
// lines with --details, and seconds to the microsecond.

#include <string>

#include "cli/json_output.h"
#include "fight/exact_curve.h"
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

// A probability as percent with four decimals: "48.1234%".
std::string PercentOf(double probability);

// {"level", "probability", "unresolved", "winPercentage"} and, withTime, "seconds".
Json ExactMeasurementToJson(const ExactMeasurement& m, bool withTime);

// "Level 10: 48.1234% exactly, to within 4e-15, in 0.04 ms"
std::string DescribeExactMeasurement(const ExactMeasurement& m);

}  // namespace skarnet::cli

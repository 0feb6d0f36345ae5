#pragma once
// A measured level (level_measurement.h) as the command line prints it: its
// JSON, its seconds to the microsecond, and the close-call advice worded
// with the -c option that would settle it.

#include <string>

#include "json_output.h"
#include "level_measurement.h"

namespace skarnet::cli {

// Seconds are printed to the microsecond: finer is noise.
constexpr int kSecondsDecimals = 6;

// v rounded to that many decimals, as the nearest double to that decimal.
double RoundToDecimals(double v, int decimals);

// level, wins, combats, winPercentage and interval (percent); with withRounds
// also meanRounds, and with withTime seconds. Time is left out unless asked
// for, so that runs with a seed print the same bytes.
Json MeasurementToJson(const Measurement& m, bool withRounds, bool withTime);

// CloseCallAdvice with "About -c 64000 would settle it."
std::string CloseCallAdvice(const EvenMatch& match, const Measurement& low, const Measurement& high);

}  // namespace skarnet::cli

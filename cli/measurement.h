#pragma once
// One measured level as the command line reports it: the batch's figures, how
// long it took, and how sure its percentage is.

#include <string>

#include "even_match.h"
#include "json_output.h"

namespace skarnet::cli {

struct Measurement {
  int level = 0;
  BatchResult result;
  double seconds = 0.0;
};

// Seconds are printed to the microsecond: finer is noise.
constexpr int kSecondsDecimals = 6;

// v rounded to that many decimals, as the nearest double to that decimal.
double RoundToDecimals(double v, int decimals);

// Plays the request's batch for a level and times it.
Measurement MeasureTimed(const MatchRequest& request, int level);

// level, wins, combats, winPercentage and interval (percent); with withRounds
// also meanRounds, and with withTime seconds. Time is left out unless asked
// for, so that runs with a seed print the same bytes.
Json MeasurementToJson(const Measurement& m, bool withRounds, bool withTime);

// "Level 10: 48% (46.1-50.3%) of 2000 combats in 0.41 ms, 4.90 M combats/s"
std::string DescribeMeasurement(const Measurement& m);

// The mean rounds a combat of the batch lasted.
double MeanRounds(const BatchResult& r);

// "The call between level 9 (48%) and level 10 (53%) is too close at 2000
// combats per level ... -c 64000 would settle it." or empty when it is not close.
std::string CloseCallAdvice(const EvenMatch& match, const Measurement& low, const Measurement& high);

}  // namespace skarnet::cli

#pragma once
// A level's batch as a test scripts it: the request's combats, won at the
// given percentage, for the window tests that drive the core's measurement
// seam instead of playing combats.

#include "sim/level_measurement.h"

inline skarnet::Measurement ScriptedMeasurement(const skarnet::MatchRequest& request, int level, int percentage) {
  skarnet::Measurement m{level, {}, 0.0};
  m.result.combats = request.combatsPerLevel;
  m.result.winPercentage = percentage;
  m.result.wins = static_cast<int>(static_cast<long long>(percentage) * m.result.combats / 100);
  return m;
}

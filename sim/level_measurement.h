#pragma once
// One measured level as people are shown it, wherever they look: the batch's
// figures, how long it took, how sure its percentage is, and whether the
// search's answer over such measurements is too close to call. Used by the
// command line and the window alike; how a caller names its "more combats"
// setting is the caller's.

#include <array>
#include <functional>
#include <string>

#include "confidence.h"
#include "even_match.h"

namespace skarnet {

struct Measurement {
  int level = 0;
  BatchResult result;
  double seconds = 0.0;
};

// Plays the request's batch for a level and times it.
Measurement MeasureTimed(const MatchRequest& request, int level);

// Levels 1 to 20 at index 1 to 20 (index 0 unused), each measured as
// MeasureTimed does, stepping progress after each.
using MeasuredCurve = std::array<Measurement, kMaxFighterLevel + 1>;
MeasuredCurve MeasureEveryLevel(const MatchRequest& request, SearchProgress& progress);

// "Level 10: 48% (46.1-50.3%) of 2000 combats in 0.41 ms, 4.90 M combats/s"
std::string DescribeMeasurement(const Measurement& m);

// The mean rounds a combat of the batch lasted.
double MeanRounds(const BatchResult& r);

// Whether the search's answer could have gone the other way at these
// measurements' combats (low and high are match.low and match.high).
CloseCall SearchCloseCall(const EvenMatch& match, const Measurement& low, const Measurement& high);

// "The call between level 9 (48%) and level 10 (53%) is too close at 2000
// combats per level ... About <settleWith(64000)> would settle it." or empty
// when it is not close. settleWith names the combat count to enter.
std::string CloseCallAdvice(const EvenMatch& match, const Measurement& low, const Measurement& high,
                            const std::function<std::string(long long combatCount)>& settleWith);

}  // namespace skarnet

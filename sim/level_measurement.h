#pragma once
// One measured level as people are shown it, wherever they look: the batch's
// figures, how long it took, how sure its percentage is, and whether the
// search's answer over such measurements is too close to call. Used by the
// command line and the window alike; how a caller names its "more combats"
// setting is the caller's.

#include <array>
#include <string>
#include <vector>

#include "sim/confidence.h"
#include "sim/even_match.h"

namespace skarnet {

struct Measurement {
  int level = 0;
  BatchResult result;
  double seconds = 0.0;
};

// PlayLevelBatch, timed.
Measurement PlayTimedBatch(const MatchRequest& request, int level);

// Levels 1 to 20 at index 1 to 20 (index 0 unused).
using MeasuredCurve = std::array<Measurement, kMaxFighterLevel + 1>;

// "Level 10: 48.2% (46.1-50.3%), counted as 48%, of 2000 combats in 0.41 ms,
// 4.90 M combats/s": the share won with one decimal inside its 95% interval,
// and the truncated percentage the search decides by. A batch that took
// under a millisecond says so, with no speed: the clock cannot time it.
std::string DescribeMeasurement(const Measurement& m);

// A count search's measurement: "Count 4: 62.0% (59.9-64.1%), counted as
// 62%, of 2000 combats in 0.41 ms, ...", or "Count 4: 62% exactly".
std::string DescribeCount(const Measurement& m, bool exact);

// A fixed party's odds over a batch: "62.0% (59.9-64.1%)", the share won
// inside its 95% interval.
std::string PartyWinShare(const BatchResult& r);
// The same at length, a line each: "The party wins 62.0% (59.9-64.1%) of
// 2,000 combats", "A combat lasts 3.4 rounds on average", "A hero falls in
// 12.0% of them".
std::vector<std::string> DescribePartyOdds(const BatchResult& r);

// The mean rounds a combat of the batch lasted.
double MeanRounds(const BatchResult& r);

// Whether the search's answer could have gone the other way at these
// measurements' combats (low and high are match.low and match.high).
CloseCall SearchCloseCall(const EvenMatch& match, const Measurement& low, const Measurement& high);

}  // namespace skarnet

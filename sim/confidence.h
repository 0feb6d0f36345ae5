#pragma once
// How sure a measured win percentage is: the 95% Wilson interval of wins out
// of combats, and whether an answer of the search could have gone the other
// way at this number of combats, with how many would settle it. Statistics
// about a measurement only; nothing here changes a result.

#include <functional>

namespace skarnet {

struct Interval {
  double low = 0.0;   // fractions of 1
  double high = 1.0;
};

// The 95% Wilson score interval; [0, 1] when there are no combats.
Interval WilsonInterval(long long wins, long long combats);

struct CloseCall {
  bool tooClose = false;
  // Combats per level at which, at the same win rates, the call would no
  // longer be in doubt; 0 when more combats cannot settle it (a dead heat).
  long long combatsToSettle = 0;
};

// The final pair of a search, both levels measured with `combats` combats:
// too close when their distances from 50% could swap within their intervals.
CloseCall PairCloseCall(long long lowWins, long long highWins, long long combats);

// Level 1 above 50% (answer Under 1) or level 20 below it (Over 20): too close
// when the level's interval reaches across 50%.
CloseCall EndCloseCall(long long wins, long long combats);

// The same calls for levels whose win rates are known (exact odds): whether a
// batch of `combats` at these rates would be too close, and what would settle it.
CloseCall PairCloseCallAt(double lowRate, double highRate, long long combats);
CloseCall EndCloseCallAt(double rate, long long combats);

// The least combats per level, from `from` up to kMostCombatsPerLevel, at
// which inDoubt turns false, found by doubling and then halving: inDoubt is
// false at the answer and, when the answer exceeds `from`, true one below it.
// 0 when even the most combats leave it in doubt.
long long LeastSettling(long long from, const std::function<bool(long long combats)>& inDoubt);

}  // namespace skarnet

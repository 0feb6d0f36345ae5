/*
 * Turns win counts into 95% intervals and asks whether those intervals leave an answer open. The
 * calls that take counts reduce them to rates, and the rates are then tested at the given number
 * of combats. A clear result ends there. For a doubtful one, a tie in the rates themselves gives
 * 0, and anything else goes to the doubling and halving search, which repeats the same test with
 * larger counts.
 */
#include "sim/confidence.h"

#include <algorithm>
#include <cmath>

#include "sim/combat_shares.h"

namespace skarnet {

namespace {

constexpr double kZ = 1.959963984540054;  // two-sided 95%

// The distances from one half that a rate within the interval can have.
Interval DistancesFromHalf(const Interval& i) {
  const double toLow = std::abs(i.low - 0.5), toHigh = std::abs(i.high - 0.5);
  // An interval that spans one half can have distance 0: 0.45 to 0.58 gives 0 to 0.08, while 0.55
  // to 0.65 gives 0.05 to 0.15.
  const double nearest = (i.low <= 0.5 && i.high >= 0.5) ? 0.0 : std::min(toLow, toHigh);
  return {nearest, std::max(toLow, toHigh)};
}

bool PairInDoubt(double a, double b, long long n) {
  const Interval da = DistancesFromHalf(WilsonInterval(std::llround(a * n), n));
  const Interval db = DistancesFromHalf(WilsonInterval(std::llround(b * n), n));
  return std::max(da.low, db.low) <= std::min(da.high, db.high);
}

bool EndInDoubt(double p, long long n) {
  const Interval i = WilsonInterval(std::llround(p * n), n);
  return i.low <= 0.5 && i.high >= 0.5;
}

}  // namespace

long long LeastSettling(long long from, const std::function<bool(long long combats)>& inDoubt) {
  long long high = std::max(1LL, from);
  while (inDoubt(high)) {
    // The cap itself has been tried by now, so 0 means that even it left doubt.
    if (high >= kMostCombatsPerLevel) return 0;
    high = std::min(kMostCombatsPerLevel, high * 2);
  }
  long long low = std::max(1LL, from);
  if (!inDoubt(low)) return low;
  // Throughout the loop low is in doubt and high is not, so once they are neighbours high is the
  // answer.
  while (high - low > 1) {
    const long long mid = low + (high - low) / 2;
    (inDoubt(mid) ? low : high) = mid;
  }
  return high;
}

Interval WilsonInterval(long long wins, long long combats) {
  if (combats <= 0) return {};
  const double n = static_cast<double>(combats);
  // Keeps p * (1 - p) from going negative under the square root when wins lies outside 0 to
  // combats.
  const double p = std::clamp(static_cast<double>(wins) / n, 0.0, 1.0);
  const double z2 = kZ * kZ;
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

CloseCall PairCloseCall(long long lowWins, long long highWins, long long combats) {
  if (combats <= 0) return {true, 0};
  return PairCloseCallAt(static_cast<double>(lowWins) / combats, static_cast<double>(highWins) / combats, combats);
}

CloseCall PairCloseCallAt(double a, double b, long long combats) {
  if (combats <= 0) return {true, 0};
  if (!PairInDoubt(a, b, combats)) return {};
  // Rates of 0.4 and 0.6 are equally far from one half, so more combats cannot separate them; the
  // tolerance absorbs floating-point error.
  if (std::abs(std::abs(0.5 - a) - std::abs(b - 0.5)) < 1e-12) return {true, 0};
  return {true, LeastSettling(combats, [&](long long n) { return PairInDoubt(a, b, n); })};
}

CloseCall EndCloseCall(long long wins, long long combats) {
  if (combats <= 0) return {true, 0};
  return EndCloseCallAt(static_cast<double>(wins) / combats, combats);
}

CloseCall EndCloseCallAt(double p, long long combats) {
  if (combats <= 0) return {true, 0};
  if (!EndInDoubt(p, combats)) return {};
  if (std::abs(p - 0.5) < 1e-12) return {true, 0};
  return {true, LeastSettling(combats, [&](long long n) { return EndInDoubt(p, n); })};
}

}  // namespace skarnet

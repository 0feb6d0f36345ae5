#include "sim/search_odds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "sim/confidence.h"
#include "sim/search_progress.h"

namespace skarnet {

namespace {

constexpr int kPercentages = 101;
using PercentageOdds = std::array<double, kPercentages>;

// Binomial terms this far below the likeliest one lie some 9.6 standard
// deviations out; dropping them changes no probability that is compared
// with kSettledOdds, and stopping there keeps the work to O(sqrt(n)).
constexpr double kNegligibleTerm = 1e-20;

// Rates tried along each measured level's interval when estimating advice.
constexpr int kGridPoints = 5;

// The fewest wins whose wins x 100 / n truncates to at least k.
long long FirstWinsFor(int k, long long n) { return (k * n + 99) / 100; }

// The binomial's terms walk outward from the mode by the ratio of neighbours,
// so no factorial or power is ever formed; each lands on the percentage its
// wins truncate to, relative to the mode's term of 1, until they are
// negligible. Buckets narrower than one win (n below 100) may be skipped.
void AddTermsAbove(double rate, long long mode, long long n, PercentageOdds& odds) {
  const double up = rate / (1 - rate);
  int k = static_cast<int>(mode * 100 / n);
  long long next = FirstWinsFor(k + 1, n);
  double term = 1.0, left = static_cast<double>(n - mode), won = static_cast<double>(mode + 1);
  for (long long w = mode + 1; w <= n; ++w, left -= 1, won += 1) {
    term *= left * up / won;
    if (term < kNegligibleTerm) return;
    while (w >= next) next = FirstWinsFor(++k + 1, n);
    odds[k] += term;
  }
}

void AddTermsBelow(double rate, long long mode, long long n, PercentageOdds& odds) {
  const double down = (1 - rate) / rate;
  int k = static_cast<int>(mode * 100 / n);
  long long first = FirstWinsFor(k, n);
  double term = 1.0, won = static_cast<double>(mode), left = static_cast<double>(n - mode + 1);
  for (long long w = mode - 1; w >= 0; --w, won -= 1, left += 1) {
    term *= won * down / left;
    if (term < kNegligibleTerm) return;
    while (w < first) first = FirstWinsFor(--k, n);
    odds[k] += term;
  }
}

// The distribution of the batch's truncated percentage, as PlayBatch forms it.
PercentageOdds TruncatedPercentageOdds(double rate, long long n) {
  PercentageOdds odds{};
  if (rate <= 0 || rate >= 1) {
    odds[rate <= 0 ? 0 : 100] = 1.0;
    return odds;
  }
  const long long mode = std::min(n, static_cast<long long>(std::floor(static_cast<double>(n + 1) * rate)));
  odds[static_cast<std::size_t>(mode * 100 / n)] = 1.0;
  AddTermsAbove(rate, mode, n, odds);
  AddTermsBelow(rate, mode, n, odds);
  const double total = std::accumulate(odds.begin(), odds.end(), 0.0);
  for (double& p : odds) p /= total;
  return odds;
}

double Share(const PercentageOdds& odds, int from, int to) {
  return std::accumulate(odds.begin() + from, odds.begin() + to + 1, 0.0);
}

// The search's paths, each level's percentage drawn once. A path's weight
// holds the odds of every level it left behind; the two levels it still
// stands between keep their conditions open until they are left behind or
// the final pair is chosen from them, which reads their percentages again.
class SearchTree {
 public:
  SearchTree(const LevelRates& rates, long long n) {
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      levels_[level] = TruncatedPercentageOdds(rates[level], n);
    }
  }

  AnswerOdds Answers() {
    answers_ = {};
    answers_[kUnderOne] = Share(levels_[kMinFighterLevel], HighestLow(kMinFighterLevel) + 1, 100);
    answers_[kOverTwenty] = StaysLow(kMinFighterLevel) * Share(levels_[kMaxFighterLevel], 0, 49);
    Bisect(kMinFighterLevel, kMaxFighterLevel, 1.0);
    return answers_;
  }

 private:
  // Level 1 ends the search above 50%, so it stays the low end at 50%
  // itself; a bisected level becomes the high end there.
  static int HighestLow(int level) { return level == kMinFighterLevel ? 50 : 49; }

  double StaysLow(int level) const { return Share(levels_[level], 0, HighestLow(level)); }
  double StaysHigh(int level) const { return Share(levels_[level], 50, 100); }

  void Bisect(int low, int high, double weight) {
    if (weight == 0.0) return;
    if (high - low == 1) return Choose(low, high, weight);
    const int mid = (low + high) / 2;
    Bisect(low, mid, weight * StaysHigh(high));
    Bisect(mid, high, weight * StaysLow(low));
  }

  void Choose(int low, int high, double weight) {
    for (int a = 0; a <= HighestLow(low); ++a) {
      for (int b = 50; b <= 100; ++b) {
        const int answer = std::abs(a - 50) < std::abs(b - 50) ? low : high;
        answers_[answer] += weight * levels_[low][a] * levels_[high][b];
      }
    }
  }

  std::array<PercentageOdds, kMaxFighterLevel + 1> levels_{};
  AnswerOdds answers_{};
};

// A rate's percentage as a batch truncates it. A rate on a whole percent that
// a double holds a hair below may land one lower; that only matters where the
// two percentages give different verdicts, and there no count settles either.
int PercentageOf(double rate) { return std::clamp(static_cast<int>(std::floor(rate * 100)), 0, 100); }

// The whole curve around a search's final pair: the levels below it never
// win, those above it always do, so only the pair can sway the answer.
template <class Value>
std::array<Value, kMaxFighterLevel + 1> AroundPair(const EvenMatch& match, Value low, Value high, Value never,
                                                   Value always) {
  std::array<Value, kMaxFighterLevel + 1> curve{};
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
    curve[level] = level < match.low ? never : level == match.low ? low : level == match.high ? high : always;
  }
  return curve;
}

int PairVerdict(const EvenMatch& match, double lowRate, double highRate) {
  return SearchVerdict(AroundPair(match, PercentageOf(lowRate), PercentageOf(highRate), 0, 100));
}

long long SettleAround(const EvenMatch& match, double lowRate, double highRate) {
  return CombatsToSettle(AroundPair(match, lowRate, highRate, 0.0, 1.0), PairVerdict(match, lowRate, highRate));
}

// Whether rates within the ranges deserve different verdicts. Where two
// meet, a rate on their boundary splits its percentage between them at any
// count, so no count settles it.
bool VerdictsDiffer(const EvenMatch& match, const Interval& low, const Interval& high) {
  const int verdict = PairVerdict(match, low.low, high.low);
  for (int a = PercentageOf(low.low); a <= PercentageOf(low.high); ++a) {
    for (int b = PercentageOf(high.low); b <= PercentageOf(high.high); ++b) {
      if (SearchVerdict(AroundPair(match, a, b, 0, 100)) != verdict) return true;
    }
  }
  return false;
}

double Along(const Interval& range, int point) {
  return range.low + (range.high - range.low) * point / (kGridPoints - 1);
}

}  // namespace

AnswerOdds SearchAnswerOdds(const LevelRates& rates, long long combatsPerLevel) {
  return SearchTree(rates, std::max(1LL, combatsPerLevel)).Answers();
}

int SearchVerdict(const LevelPercentages& percentages) {
  SilentProgress progress;
  return SearchEvenMatch([&](int level) { return percentages[level]; }, progress).level;
}

long long CombatsToSettle(const LevelRates& rates, int verdict) {
  if (verdict < kUnderOne || verdict > kOverTwenty) return 0;
  return LeastSettling(1, [&](long long n) { return SearchAnswerOdds(rates, n)[verdict] < kSettledOdds; });
}

SettleEstimate EstimateCombatsToSettle(const EvenMatch& match, long long lowWins, long long highWins,
                                       long long combats) {
  if (combats <= 0) return {};
  // Under 1 and Over 20 rest on one level: the second range holds one rate.
  const bool oneLevel = match.low == match.high;
  const Interval lowRange = WilsonInterval(lowWins, combats);
  const Interval highRange = oneLevel ? Interval{0.0, 0.0} : WilsonInterval(highWins, combats);
  const double n = static_cast<double>(combats);
  SettleEstimate estimate;
  estimate.likely = SettleAround(match, static_cast<double>(lowWins) / n, static_cast<double>(highWins) / n);
  bool unsettled = estimate.likely == 0;
  estimate.fewest = estimate.most = estimate.likely;
  for (int i = 0; i < kGridPoints; ++i) {
    for (int j = 0; j < (oneLevel ? 1 : kGridPoints); ++j) {
      const long long count = SettleAround(match, Along(lowRange, i), Along(highRange, j));
      unsettled = unsettled || count == 0;
      if (count == 0) continue;
      estimate.fewest = estimate.fewest == 0 ? count : std::min(estimate.fewest, count);
      estimate.most = std::max(estimate.most, count);
    }
  }
  if (unsettled || VerdictsDiffer(match, lowRange, highRange)) estimate.most = 0;
  return estimate;
}

}  // namespace skarnet

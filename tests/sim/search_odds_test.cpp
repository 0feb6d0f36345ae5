/*
 * Holds the computed odds of the even-match search to three independent references: a full
 * enumeration of small batches, a summed binomial for large ones, and real seeded searches. Curve
 * turns a function of the level into the win rates that both SearchAnswerOdds and CombatsToSettle
 * take. The checks build on one another: counts from CombatsToSettle are judged by the odds
 * SearchAnswerOdds gives for them, and the ranges of EstimateCombatsToSettle by counts from
 * CombatsToSettle.
 */
#include "sim/search_odds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

#include "sim/confidence.h"
#include "sim/exact/exact_encounter.h"
#include "tests/support/scoped_seed.h"
#include "tests/support/stat_blocks.h"

namespace skarnet {
namespace {

using test::kCaveBruteLine;
using test::kOgre;
using test::ScopedSeed;

// Entries outside the fighter levels keep the zero of the initialiser.
LevelRates Curve(const std::function<double(int level)>& rate) {
  LevelRates rates{};
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) rates[level] = rate(level);
  return rates;
}

// A logistic curve: 1 / (1 + e^0.3) is about 0.43 at level 7 and 1 / (1 + e^-0.7) about 0.67 at
// level 8. Level 7 lies nearer one half, so the verdict is 7.
LevelRates RisingNearSeven() {
  return Curve([](int l) { return 1 / (1 + std::exp(7.3 - l)); });
}

// Level 1 decides alone: every other level always wins.
LevelRates LevelOneAlone(double rate) {
  return Curve([&](int l) { return l == 1 ? rate : 1.0; });
}

// The product builds the binomial coefficient so that each intermediate value is a whole number:
// for 2 wins in 5 it is 4, then 4 * 5 / 2 = 10. Rates of exactly 0 or 1 work too, because pow(0,
// 0) is 1.
double BinomialOdds(int n, int wins, double p) {
  double ways = 1;
  for (int i = 1; i <= wins; ++i) ways = ways * (n - wins + i) / i;
  return ways * std::pow(p, wins) * std::pow(1 - p, n - wins);
}

// Every way the real search's batches can fall at n combats per level: each
// run takes the next sequence of wins, in the order the search asks for
// levels, like an odometer whose length the search itself decides.
AnswerOdds EnumeratedAnswerOdds(const LevelRates& rates, int n) {
  AnswerOdds odds{};
  std::vector<int> wins;
  do {
    std::size_t asked = 0;
    double weight = 1;
    SilentProgress bar;
    const int answer = SearchEvenMatch(
                           [&](int level) {
                             // A level asked for beyond the known digits starts at no wins. The
                             // earlier digits are replayed, so the search must ask for the same
                             // levels after the same percentages.
                             if (asked == wins.size()) wins.push_back(0);
                             const int w = wins[asked++];
                             // The batches are independent, so the odds of a run are the product
                             // of their binomial odds.
                             weight *= BinomialOdds(n, w, rates[level]);
                             return w * 100 / n;
                           },
                           bar)
                           .level;
    odds[answer] += weight;
    while (!wins.empty() && wins.back() == n) wins.pop_back();
    // Digits already at n are dropped and the one before them steps up: at n = 1, wins of 0, 1, 1
    // become a single 1, and the next run appends what the search asks for after it. Once every
    // digit was n, nothing is left and the loop ends.
    if (!wins.empty()) ++wins.back();
  } while (!wins.empty());
  return odds;
}

// The number of sequences grows as a power of n + 1, which limits n to small counts. The third
// curve falls from 8 / 11 at level 1 to 0 at level 9 and climbs to 1 at level 20, so the odds must
// also hold for rates that do not rise with the level.
TEST(SearchAnswerOdds, MatchesEveryWayTheBatchesCanFall) {
  const struct {
    const char* what;
    LevelRates rates;
  } cases[] = {
      {"rising through one half near level 7", RisingNearSeven()},
      {"a coin at every level", Curve([](int) { return 0.5; })},
      {"falling and rising again", Curve([](int l) { return std::abs(l - 9) / 11.0; })},
      {"certain but for one level", Curve([](int l) { return l < 12 ? 0.0 : l == 12 ? 0.51 : 1.0; })},
  };
  for (const auto& c : cases) {
    for (int n = 1; n <= 5; ++n) {
      SCOPED_TRACE(::testing::Message() << c.what << ", " << n << " combats per level");
      const AnswerOdds expected = EnumeratedAnswerOdds(c.rates, n);
      const AnswerOdds odds = SearchAnswerOdds(c.rates, n);
      for (int answer = kUnderOne; answer <= kOverTwenty; ++answer) {
        EXPECT_NEAR(odds[answer], expected[answer], 1e-12) << "answer " << answer;
      }
      EXPECT_NEAR(std::accumulate(odds.begin(), odds.end(), 0.0), 1.0, 1e-12);
    }
  }
}

// Nothing is left to chance here, so the odds are compared exactly, without a tolerance, even at
// 20,000,000 combats. In the third case levels 12 and 13 both lie 50 points from one half, and the
// higher one is the answer.
TEST(SearchAnswerOdds, CertainRatesGiveOneAnswer) {
  const struct {
    const char* what;
    LevelRates rates;
    int answer;
  } cases[] = {
      {"every level wins", Curve([](int) { return 1.0; }), kUnderOne},
      {"no level wins", Curve([](int) { return 0.0; }), kOverTwenty},
      {"0% against 100%: a tie goes up", Curve([](int l) { return l < 13 ? 0.0 : 1.0; }), 13},
  };
  for (const auto& c : cases) {
    for (long long n : {1LL, 7LL, 20'000'000LL}) {
      SCOPED_TRACE(::testing::Message() << c.what << ", " << n << " combats per level");
      AnswerOdds certain{};
      certain[c.answer] = 1.0;
      EXPECT_EQ(SearchAnswerOdds(c.rates, n), certain);
      // A single combat already shows 0% or 100%, so the smallest possible count settles it.
      EXPECT_EQ(CombatsToSettle(c.rates, c.answer), 1);
    }
  }
}

// When level 1 decides alone, above 50% it is Under 1, at 0% the pair (1, 2)
// ties and gives 2, else 1. The reference sums every binomial term, each
// from logarithms of factorials.
TEST(SearchAnswerOdds, LargeCountsAgreeWithTheWholeBinomial) {
  // At 0.5102 the mean of 510,200 wins lies only 200 above the 51% threshold, with a standard
  // deviation near 500, so two answers keep real weight. At 0.51 the mean is on the threshold
  // itself.
  const struct {
    double rate;
    long long n;
  } cases[] = {{0.5102, 1'000'000}, {0.51, 1'000'000}, {0.5, 999'999}, {0.0000013, 1'000'000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rate << " at " << c.n << " combats per level");
    AnswerOdds expected{};
    for (long long w = 0; w <= c.n; ++w) {
      const double n = static_cast<double>(c.n), k = static_cast<double>(w);
      // Factorials of a million overflow a double, their logarithms do not. log1p keeps the digits
      // of a tiny rate that 1 - rate would round away.
      const double log = std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1) +
                         k * std::log(c.rate) + (n - k) * std::log1p(-c.rate);
      // Rounded down: 509,999 wins of 1,000,000 show as 50% and give 1, while 510,000 show as 51%
      // and give Under 1.
      const long long percentage = w * 100 / c.n;
      expected[percentage > 50 ? kUnderOne : percentage == 0 ? 2 : 1] += std::exp(log);
    }
    const AnswerOdds odds = SearchAnswerOdds(LevelOneAlone(c.rate), c.n);
    for (int answer : {kUnderOne, 1, 2}) EXPECT_NEAR(odds[answer], expected[answer], 1e-8) << answer;
  }
}

// A count that is not positive means that no number of combats settles the verdict. At exactly 51%
// the odds of Under 1 tend to one half however many combats are played.
TEST(CombatsToSettle, LeastCountThatReachesTheOdds) {
  const struct {
    const char* what;
    LevelRates rates;
    int verdict;
    bool settles;
  } cases[] = {
      {"rising through one half near level 7", RisingNearSeven(), 7, true},
      {"level 1 a little above 51%", LevelOneAlone(0.5102), kUnderOne, true},
      {"level 1 on 51% itself: a dead heat", LevelOneAlone(0.51), kUnderOne, false},
      {"a verdict the rates never give", Curve([](int l) { return l < 13 ? 0.0 : 1.0; }), 12, false},
      {"no such answer", Curve([](int) { return 0.5; }), kOverTwenty + 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const long long n = CombatsToSettle(c.rates, c.verdict);
    EXPECT_EQ(n > 0, c.settles) << n;
    // A count of 1 has no smaller one to compare with, and an unsettled verdict has no odds to
    // look up.
    if (n <= 1) continue;
    EXPECT_GE(SearchAnswerOdds(c.rates, n)[c.verdict], kSettledOdds) << n;
    EXPECT_LT(SearchAnswerOdds(c.rates, n - 1)[c.verdict], kSettledOdds) << n;
  }
}

// The count that settles one pair of rates, the levels outside the pair
// decided as the estimate takes them.
long long SettleAt(const EvenMatch& match, double lowRate, double highRate) {
  // A match on a single level has low equal to high. The test for low comes first, so highRate
  // goes unused there.
  const auto rate = [&](int l) {
    return l < match.low ? 0.0 : l == match.low ? lowRate : l == match.high ? highRate : 1.0;
  };
  LevelPercentages percentages{};
  for (int l = kMinFighterLevel; l <= kMaxFighterLevel; ++l) percentages[l] = static_cast<int>(rate(l) * 100);
  // The verdict comes from these rates and not from match.level, because a corner of the intervals
  // can tip the answer to the other level.
  return CombatsToSettle(Curve(rate), SearchVerdict(percentages));
}

// An estimate of 0 stands for no finite count. 474 and 1542 wins of 2000 show as 23% and 77%, both
// 27 points from one half, so the tie goes up to 6. At 24% the lower level would be nearer and
// win, so the intervals contain a dead heat and most has no bound.
TEST(EstimateCombatsToSettle, RangesOverTheIntervals) {
  const struct {
    const char* what;
    EvenMatch match;
    long long lowWins, highWins, combats;
    bool likelySettles, anySettles, mostBounded;
  } cases[] = {
      {"two Ogres, 23.7% against 77.1%", {6, 5, 6, 23, 77}, 474, 1542, 2000, true, true, false},
      {"30% against 90%: clear at any rate within reach", {5, 5, 6, 30, 90}, 600, 1800, 2000, true, true, true},
      {"10% against 65%: the high level decides", {6, 5, 6, 10, 65}, 200, 1300, 2000, true, true, true},
      {"level 1 at 51.5%", {kUnderOne, 1, 1, 51, 51}, 1030, 0, 2000, true, true, false},
      {"level 1 on 51% itself", {kUnderOne, 1, 1, 51, 51}, 1020, 0, 2000, false, true, false},
      {"level 20 at 40%", {kOverTwenty, 20, 20, 40, 40}, 800, 0, 2000, true, true, true},
      {"nothing measured", {kUnderOne, 1, 1, 0, 0}, 0, 0, 0, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SettleEstimate e = EstimateCombatsToSettle(c.match, c.lowWins, c.highWins, c.combats);
    EXPECT_EQ(e.likely > 0, c.likelySettles) << e.likely;
    EXPECT_EQ(e.fewest > 0, c.anySettles) << e.fewest;
    EXPECT_EQ(e.most > 0, c.mostBounded) << e.most;
    // On 51% itself likely is 0 while fewest is not, so the order holds only when likely is
    // finite.
    if (e.likely > 0) {
      EXPECT_LE(e.fewest, e.likely);
    }
    if (e.most == 0) continue;
    EXPECT_LE(e.likely, e.most);
    // The rates at the intervals' corners need counts within the range.
    const Interval low = WilsonInterval(c.lowWins, c.combats), high = WilsonInterval(c.highWins, c.combats);
    for (const double a : {low.low, low.high}) {
      for (const double b : {high.low, high.high}) {
        SCOPED_TRACE(::testing::Message() << a << " and " << b);
        const long long n = SettleAt(c.match, a, b);
        EXPECT_GE(n, e.fewest);
        EXPECT_LE(n, e.most);
      }
    }
  }
}

struct ExactCurve {
  LevelRates rates{};
  int verdict = kUnderOne;
};

ExactCurve ExactCurveOf(const MatchRequest& request) {
  ExactCurve curve;
  LevelPercentages percentages{};
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
    const ExactOdds odds = ExactOddsAt(request, level);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_FALSE(odds.Refused()) << odds.refusal.Reason();
    // Half of the unresolved probability counts as won, which leaves the rate wrong by at most
    // that half.
    curve.rates[level] = odds.probability + odds.unresolved / 2;
    percentages[level] = odds.WinPercentage();
  }
  curve.verdict = SearchVerdict(percentages);
  return curve;
}

// The share of searches, seeded 1..searches, that give the verdict.
double SimulatedShare(MatchRequest request, long long combatsPerLevel, int verdict, int searches) {
  request.combatsPerLevel = static_cast<int>(combatsPerLevel);
  int right = 0;
  for (int seed = 1; seed <= searches; ++seed) {
    // Seeded once per search, outside measure, so that the levels of one search do not all start
    // from the same dice.
    const ScopedSeed fixed(static_cast<std::uint32_t>(seed));
    SilentProgress bar;
    const auto measure = [&](int level) { return PlayLevelBatch(request, level).winPercentage; };
    right += SearchEvenMatch(measure, bar).level == verdict ? 1 : 0;
  }
  return static_cast<double>(right) / searches;
}

TEST(CombatsToSettle, TwoOgresHaveAFiniteAdvice) {
  const ExactCurve curve = ExactCurveOf({{{kOgre, 2}}, Reach::kMelee, 1});
  EXPECT_EQ(curve.verdict, 6);
  const long long n = CombatsToSettle(curve.rates, curve.verdict);
  EXPECT_GT(n, 2000);
  RecordProperty("combatsPerLevel", std::to_string(n));
}

// Real searches give the verdict as often as the odds say: at the advised
// count that is at least kSettledOdds, at a sixteenth of it clearly less.
// The odds at the advised count lie just above kSettledOdds, so the share of
// a few hundred searches is held to them rather than to that bound.
TEST(CombatsToSettle, RealSearchesAtTheAdvisedCount) {
  const MatchRequest request{{{kCaveBruteLine, 2}}, Reach::kMelee, 1};
  const ExactCurve curve = ExactCurveOf(request);
  const long long advised = CombatsToSettle(curve.rates, curve.verdict);
  // Above 16, a sixteenth of the count is still at least one combat per level.
  ASSERT_GT(advised, 16);
  constexpr int kSearches = 300;
  const struct {
    long long combatsPerLevel;
    bool settled;
  } cases[] = {{advised, true}, {advised / 16, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.combatsPerLevel << " combats per level");
    const double odds = SearchAnswerOdds(curve.rates, c.combatsPerLevel)[curve.verdict];
    const double share = SimulatedShare(request, c.combatsPerLevel, curve.verdict, kSearches);
    // Four standard errors of a share of 300 searches: for odds of 0.95 that is 4 * sqrt(0.95 *
    // 0.05 / 300), about 0.05.
    EXPECT_NEAR(share, odds, 4 * std::sqrt(odds * (1 - odds) / kSearches));
    if (c.settled) {
      EXPECT_GE(odds, kSettledOdds);
    } else {
      EXPECT_LT(share, 0.85);
    }
    // The count is part of the key, so the second case does not overwrite the first.
    RecordProperty("share" + std::to_string(c.combatsPerLevel), std::to_string(share));
  }
}

}  // namespace
}  // namespace skarnet

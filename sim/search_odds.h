#pragma once
// How likely the even-match search is to give each answer when every level
// has a known win rate, and how many combats per level make it give the
// answer those rates deserve. Each level's batch is a binomial draw whose
// truncated percentage steers the bisection, so the odds follow the search's
// own rule rather than distances from 50%. The same rates always get the
// same advice; measured rates get a range as wide as their uncertainty.

#include <array>

#include "sim/even_match.h"
#include "sim/fighter_table.h"

namespace skarnet {

// Win rates of levels 1..20 at their own index; index 0 is unused.
using LevelRates = std::array<double, kMaxFighterLevel + 1>;
// Truncated win percentages of levels 1..20, indexed the same way.
using LevelPercentages = std::array<int, kMaxFighterLevel + 1>;
// The probability of each answer, kUnderOne..kOverTwenty, at its own index.
using AnswerOdds = std::array<double, kOverTwenty + 1>;

// How sure the search must be of its verdict to count as settled.
constexpr double kSettledOdds = 0.95;

// The odds of each answer of SearchEvenMatch when each level it measures
// wins Binomial(combatsPerLevel, rate) of its batch, independently of the
// others. Exact up to terms below 1e-20 of a level's likeliest one; its work
// grows with the square root of combatsPerLevel (at least 1).
AnswerOdds SearchAnswerOdds(const LevelRates& rates, long long combatsPerLevel);

// The answer the search gives when every level measures exactly these
// percentages: the verdict that a perfect measurement deserves.
int SearchVerdict(const LevelPercentages& percentages);

// The least combats per level, 1..kMostCombatsPerLevel, at which the search
// over levels of these rates gives `verdict` with at least kSettledOdds; 0
// when none does, as when a rate sits on the percent boundary that decides.
// The odds are not monotone in the count, so a count above the answer may
// fall short again; the answer itself always reaches them.
long long CombatsToSettle(const LevelRates& rates, int verdict);

// Combats per level that settle a measured search: at the measured rates,
// and the fewest and most over rates within their 95% Wilson intervals.
// 0 means no count settles it: for `most`, that some rate within the
// intervals cannot be settled.
struct SettleEstimate {
  long long likely = 0;
  long long fewest = 0;
  long long most = 0;
};

// The advice for a search that ended as `match`, from the wins of its final
// pair (for Under 1 and Over 20 low and high are one level, and highWins is
// not read) out of `combats` each. The levels outside the pair are taken as
// decided: those below it never win, those above it always do.
SettleEstimate EstimateCombatsToSettle(const EvenMatch& match, long long lowWins, long long highWins,
                                       long long combats);

}  // namespace skarnet

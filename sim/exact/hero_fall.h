#pragma once
// How long one hero of a party stands under the monsters' rounds of attacks
// dealt to him: the chance that so many monster-rounds of each kind of
// monster deal him less than his hit points. Each monster-round is drawn on
// its own, so that chance depends only on how many of each kind he has
// taken, never on when or in what order; a party's exact odds carry those
// counts instead of his damage, which keeps their state small.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "sim/exact/distribution.h"
#include "sim/exact/survival_curve.h"

namespace skarnet {

class HeroFall {
 public:
  // rounds: one monster's round of attacks against him, a Distribution a
  // kind (whole numbers from 0 up, at least one kind); hitPoints >= 1.
  HeroFall(const std::vector<Distribution>& rounds, std::int64_t hitPoints);

  // P(he stands after counts[g] monster-rounds of kind g, for every kind);
  // it never rises as a count grows.
  double At(const std::int32_t* counts);

  // Arithmetic steps done so far, a map's look-up counted as a few hundred.
  double Work() const { return work_; }
  // Rough arithmetic steps for asking it up to `draws` monster-rounds of any kind.
  static double Work(const std::vector<Distribution>& rounds, std::int64_t hitPoints, double draws);

 private:
  // The odds of n monster-rounds of kind g, below his hit points only.
  const std::vector<double>& SumOf(std::size_t g, std::int32_t n);

  // One kind: the survival curve itself, the cheapest.
  std::optional<SurvivalCurve> one_;
  std::int64_t hitPoints_;
  std::vector<std::vector<double>> rounds_;              // by kind, below his hit points
  std::vector<std::vector<std::vector<double>>> sums_;   // [kind][n]
  std::map<std::vector<std::int32_t>, double> asked_;    // several kinds: what At gave
  std::vector<double> acc_, next_;
  double work_ = 0;
};

}  // namespace skarnet

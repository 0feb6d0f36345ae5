#pragma once
// How long a running total stays below a threshold when every step adds an
// independent draw of the same odds: the chance that the fighter still stands
// after n monster-rounds of attacks, or that a monster still stands after n of
// the fighter's rounds, worked out exactly and only as far as they are asked
// for. TailBound bounds the same chances cheaply, before any of this is done.

#include <cstdint>
#include <vector>

#include "sim/exact/distribution.h"

namespace skarnet {

class SurvivalCurve {
 public:
  // step holds whole numbers from 0 up; threshold >= 1.
  SurvivalCurve(const Distribution& step, std::int64_t threshold);

  // P(sum of n draws of step < threshold); it never rises with n.
  double At(std::int64_t n);

  // Rough arithmetic steps for working the curve out as far as `draws`.
  static double Work(const Distribution& step, std::int64_t threshold, double draws);

 private:
  void AddStays();

  // A sum stays below the threshold only through its few draws above 0, so
  // each draw is "0" or "a positive draw": the chance after n draws is the
  // sum over k of P(k of the n draws are positive) x stays_[k].
  double zero_ = 0;
  double positiveMass_ = 0;
  std::vector<double> positive_;  // P(draw = x | x > 0) for x below the threshold
  std::size_t most_ = 0;          // the largest such x
  std::vector<double> stays_;     // P(k positive draws sum below the threshold), while above 0
  bool staysEnded_ = false;
  std::vector<double> sum_, next_;  // the odds of the sum of stays_.size() - 1 positive draws
  std::vector<double> ways_;        // P(k of the draws so far are positive)
  std::vector<double> curve_;
};

}  // namespace skarnet

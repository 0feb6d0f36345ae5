#pragma once
// A cheap, safe bound on how long a running total of independent draws stays
// below a threshold (a Chernoff bound): enough to weigh the work of the exact
// odds before doing it, never a number below the true one. The exact chances
// are SurvivalCurve's.

#include <cstdint>
#include <vector>

#include "sim/exact/distribution.h"

namespace skarnet {

inline constexpr std::int64_t kNeverFalls = INT64_C(1) << 60;

class TailBound {
 public:
  // step holds whole numbers from 0 up; threshold >= 1.
  TailBound(const Distribution& step, std::int64_t threshold);

  // A number of draws after which P(sum < threshold) is at most epsilon;
  // kNeverFalls when the step is always 0.
  std::int64_t DrawsToFall(double epsilon) const;

  // The same for the chance that this total and another, each drawing once
  // a step, both stay below their thresholds.
  std::int64_t DrawsToFall(const TailBound& other, double epsilon) const;

 private:
  // For each theta of a coarse grid, P(sum of n < threshold) is at most
  // exp(reach - n x rate): reach = theta (threshold - 1), rate = -ln E[exp(-theta draw)].
  std::vector<double> reach_, rate_;
};

}  // namespace skarnet

#include "sim/exact/tail_bound.h"

#include <algorithm>
#include <cmath>

namespace skarnet {

namespace {

// A little room for rounding keeps the bound safe.
std::int64_t Draws(double bound) {
  return bound >= static_cast<double>(kNeverFalls) ? kNeverFalls
                                                   : static_cast<std::int64_t>(std::ceil(bound * 1.001)) + 1;
}

}  // namespace

TailBound::TailBound(const Distribution& step, std::int64_t threshold) {
  const auto most = static_cast<double>(std::max<std::int64_t>(threshold, 1) - 1);
  const auto first = static_cast<double>(std::max<std::int64_t>(step.First(), 0));
  // A grid of thetas a factor 4 apart is close enough for a bound.
  for (double theta = 1e-7; theta < 20; theta *= 4) {
    // 1 - E[exp(-theta x)], with 1 - exp(-theta x) built up without cancellation.
    const double ratio = std::exp(-theta), step1 = -std::expm1(-theta);
    double power = std::exp(-theta * first), lost = -std::expm1(-theta * first), drop = 0;
    for (const double m : step.Masses()) {
      drop += m * lost;
      lost += power * step1;
      power *= ratio;
    }
    reach_.push_back(theta * most);
    rate_.push_back(-std::log1p(-std::min(drop, 1.0)));
  }
}

std::int64_t TailBound::DrawsToFall(double epsilon) const {
  const double logOneOverEpsilon = std::log(1 / epsilon);
  double best = static_cast<double>(kNeverFalls);
  for (std::size_t i = 0; i < rate_.size(); ++i) {
    if (rate_[i] > 0) best = std::min(best, (reach_[i] + logOneOverEpsilon) / rate_[i]);
  }
  return Draws(best);
}

std::int64_t TailBound::DrawsToFall(const TailBound& other, double epsilon) const {
  // The two bounds multiply, each with its own theta.
  const double logOneOverEpsilon = std::log(1 / epsilon);
  double best = static_cast<double>(kNeverFalls);
  for (std::size_t i = 0; i < rate_.size(); ++i) {
    for (std::size_t j = 0; j < other.rate_.size(); ++j) {
      const double rate = rate_[i] + other.rate_[j];
      if (rate > 0) best = std::min(best, (reach_[i] + other.reach_[j] + logOneOverEpsilon) / rate);
    }
  }
  return Draws(best);
}

}  // namespace skarnet

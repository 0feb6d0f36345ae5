/*
 * Extends a cached curve one draw at a time, as far as At is asked to go. AddStays convolves one
 * more positive draw into sum_ and records the mass still below the threshold. At mixes those
 * chances by the binomial odds in ways_, so stays_ must grow before ways_ does.
 */
#include "sim/exact/survival_curve.h"

#include <algorithm>

namespace skarnet {

SurvivalCurve::SurvivalCurve(const Distribution& step, std::int64_t threshold)
    : zero_(step.At(0)), positive_(static_cast<std::size_t>(std::max<std::int64_t>(threshold, 1)), 0.0) {
  for (std::int64_t x = std::max<std::int64_t>(step.First(), 1); x <= step.Last(); ++x) {
    positiveMass_ += step.At(x);
    if (x < threshold) positive_[static_cast<std::size_t>(x)] = step.At(x);
  }
  // A step that is always 0 leaves every sum at 0, below the threshold.
  if (positiveMass_ > 0) {
    // The divisor includes draws at or above the threshold, so positive_ may sum to less than 1;
    // the shortfall is the chance that one positive draw ends it.
    for (double& p : positive_) p /= positiveMass_;
  }
  most_ = static_cast<std::size_t>(std::clamp<std::int64_t>(step.Last(), 0, threshold - 1));
  stays_ = {1.0};
  sum_.assign(positive_.size(), 0.0);
  sum_[0] = 1.0;
  next_ = sum_;
  ways_ = {1.0};
  curve_ = {1.0};
}

void SurvivalCurve::AddStays() {
  const std::size_t below = positive_.size();
  std::fill(next_.begin(), next_.end(), 0.0);
  for (std::size_t v = 0; v < below; ++v) {
    if (sum_[v] == 0) continue;
    const std::size_t last = std::min(below - 1 - v, most_);
    for (std::size_t x = 1; x <= last; ++x) next_[v + x] += sum_[v] * positive_[x];
  }
  double total = 0;
  for (const double p : next_) total += p;
  // Positive draws add at least 1 each: with threshold 3, a third one always brings the total here
  // to 0.
  if (total <= 0) {
    staysEnded_ = true;
    return;
  }
  stays_.push_back(total);
  sum_.swap(next_);
}

double SurvivalCurve::At(std::int64_t n) {
  while (static_cast<std::int64_t>(curve_.size()) <= n) {
    const std::size_t draws = curve_.size();
    if (!staysEnded_ && stays_.size() <= draws) AddStays();
    // A newly counted k was out of reach of the draws before this one: 0.
    ways_.resize(stays_.size(), 0.0);
    const std::size_t top = std::min(draws, ways_.size() - 1);
    // Going downward keeps ways_[k - 1] at its value from before this draw.
    for (std::size_t k = top; k > 0; --k) ways_[k] = ways_[k] * zero_ + ways_[k - 1] * positiveMass_;
    ways_[0] *= zero_;
    double chance = 0;
    // For a step of 0 or 1, each half the time, and threshold 2, two draws give 0.25 + 0.5 = 0.75.
    for (std::size_t k = 0; k <= top; ++k) chance += ways_[k] * stays_[k];
    curve_.push_back(chance);
  }
  return curve_[static_cast<std::size_t>(n)];
}

double SurvivalCurve::Work(const Distribution& step, std::int64_t threshold, double draws) {
  const double below = static_cast<double>(std::max<std::int64_t>(threshold, 1));
  const double width = std::min(below, static_cast<double>(step.Last()) + 1);
  const double positives = std::min(below, draws);
  return positives * below * width + draws * positives + below;
}

}  // namespace skarnet

#pragma once
// The exact odds of a whole-number quantity, such as one damage roll, one
// attack, a monster's hit points or a round's damage: the probability of each
// value from First() to Last(). Sums take a cap that stands for "this much or
// more", because damage past what fells a target changes nothing, so the
// arrays stay as short as the target's hit points. It holds only what the
// exact odds need; it is not a general probability library.

#include <cstdint>
#include <utility>
#include <vector>

namespace skarnet {

class Distribution {
 public:
  // No mass at all.
  Distribution() = default;

  static Distribution Point(std::int64_t value);

  // weight x each distribution, summed: the odds of a choice between them.
  static Distribution Mixture(const std::vector<std::pair<double, const Distribution*>>& parts);

  std::int64_t First() const { return first_; }
  std::int64_t Last() const { return first_ + static_cast<std::int64_t>(p_.size()) - 1; }
  bool Empty() const { return p_.empty(); }
  double At(std::int64_t value) const;
  const std::vector<double>& Masses() const { return p_; }
  double Total() const;

  // Values below floor become floor and values at or above cap become cap (floor <= cap).
  Distribution Clamped(std::int64_t floor, std::int64_t cap) const;

  // Every value moved by amount.
  Distribution Shifted(std::int64_t amount) const;

  // The sum of independent draws of a and b; sums at or above cap become cap.
  static Distribution SumCapped(const Distribution& a, const Distribution& b, std::int64_t cap);

  // The sum of n independent draws (n >= 0; 0 gives the point 0), capped as
  // SumCapped; O(log n) sums.
  Distribution SumOfDrawsCapped(std::int64_t n, std::int64_t cap) const;

  // Adds count dice of `faces` equally likely faces 1..faces, each counting
  // max(1, face + shift) as a hit die does; sums at or above cap become cap.
  // A die costs one pass over the values whatever the number of faces.
  Distribution PlusDice(int count, int faces, int shift, std::int64_t cap) const;

  // Leading and trailing values with no mass dropped.
  void Trim();

 private:
  Distribution(std::int64_t first, std::vector<double> p) : first_(first), p_(std::move(p)) {}

  std::int64_t first_ = 0;
  std::vector<double> p_;
};

}  // namespace skarnet

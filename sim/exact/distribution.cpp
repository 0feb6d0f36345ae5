/*
 * Combines probability tables in which entry i of p_ holds the mass of the value first_ + i, so
 * each operation works out the new first value and length, then adds masses at offsets from it.
 * Masses are not rescaled: a table that totals less than 1 keeps its shortfall, and a sum of two
 * has the product of their totals. SumOfDrawsCapped builds on SumCapped, while PlusDice has its
 * own faster pass for equally likely faces. Both cap partway, which matches capping once at the
 * end as long as what is added later is not negative.
 */
#include "sim/exact/distribution.h"

#include <algorithm>
#include <cmath>

namespace skarnet {

Distribution Distribution::Point(std::int64_t value) { return Distribution(value, {1.0}); }

// The first pass finds the range that the parts span, the second adds each part at its offset in
// it. Parts of zero weight or without mass are left out of both, so they cannot widen the array.
Distribution Distribution::Mixture(const std::vector<std::pair<double, const Distribution*>>& parts) {
  std::int64_t first = 0, last = -1;
  for (const auto& [weight, d] : parts) {
    if (weight == 0 || d->Empty()) continue;
    if (last < first) {
      first = d->First();
      last = d->Last();
    } else {
      first = std::min(first, d->First());
      last = std::max(last, d->Last());
    }
  }
  if (last < first) return {};
  std::vector<double> p(static_cast<std::size_t>(last - first + 1), 0.0);
  for (const auto& [weight, d] : parts) {
    if (weight == 0 || d->Empty()) continue;
    const std::size_t offset = static_cast<std::size_t>(d->First() - first);
    for (std::size_t i = 0; i < d->p_.size(); ++i) p[offset + i] += weight * d->p_[i];
  }
  return Distribution(first, std::move(p));
}

double Distribution::At(std::int64_t value) const {
  if (p_.empty() || value < First() || value > Last()) return 0.0;
  return p_[static_cast<std::size_t>(value - first_)];
}

double Distribution::Total() const {
  double total = 0;
  for (const double m : p_) total += m;
  return total;
}

Distribution Distribution::Clamped(std::int64_t floor, std::int64_t cap) const {
  if (p_.empty()) return {};
  const std::int64_t lo = std::clamp(First(), floor, cap), hi = std::clamp(Last(), floor, cap);
  // If neither end moves, no value between them does.
  if (lo == First() && hi == Last()) return *this;
  std::vector<double> p(static_cast<std::size_t>(hi - lo + 1), 0.0);
  for (std::size_t i = 0; i < p_.size(); ++i) {
    const std::int64_t v = std::clamp(first_ + static_cast<std::int64_t>(i), floor, cap);
    // Several values can land on one end, hence the addition: 0..4 clamped to 1..3 puts the masses
    // of 0 and 1 together, and those of 3 and 4.
    p[static_cast<std::size_t>(v - lo)] += p_[i];
  }
  return Distribution(lo, std::move(p));
}

Distribution Distribution::Shifted(std::int64_t amount) const { return Distribution(first_ + amount, p_); }

Distribution Distribution::SumCapped(const Distribution& a, const Distribution& b, std::int64_t cap) {
  if (a.Empty() || b.Empty()) return {};
  const Distribution& outer = a.p_.size() <= b.p_.size() ? a : b;
  const Distribution& inner = &outer == &a ? b : a;
  const std::int64_t first = a.First() + b.First();
  // Every sum reaches the cap here. This must come before the array is sized, since last would be
  // less than first when first is past the cap.
  if (first >= cap) return Distribution(cap, {a.Total() * b.Total()});

  const std::int64_t last = std::min(cap, a.Last() + b.Last());
  std::vector<double> p(static_cast<std::size_t>(last - first + 1), 0.0);
  // tail[j]: the inner mass from index j on, for the sums that reach the cap.
  std::vector<double> tail(inner.p_.size() + 1, 0.0);
  for (std::size_t j = inner.p_.size(); j-- > 0;) tail[j] = tail[j + 1] + inner.p_[j];

  const auto innerSize = static_cast<std::int64_t>(inner.p_.size());
  for (std::size_t i = 0; i < outer.p_.size(); ++i) {
    const double m = outer.p_[i];
    if (m == 0) continue;
    const std::int64_t base = first + static_cast<std::int64_t>(i);  // the sum at inner index 0
    // With cap 10, base 7 and 6 inner values, below is 3: the sums 7, 8 and 9 get their own
    // entries, and tail[3] adds the other three to the cap's entry in one step. That entry is
    // p.back(), because a sum that reaches the cap makes last equal to it.
    const std::int64_t below = std::clamp<std::int64_t>(cap - base, 0, innerSize);  // inner indices under the cap
    double* out = p.data() + i;
    const double* in = inner.p_.data();
    for (std::int64_t j = 0; j < below; ++j) out[j] += m * in[j];
    if (below < innerSize) p.back() += m * tail[static_cast<std::size_t>(below)];
  }
  return Distribution(first, std::move(p));
}

Distribution Distribution::SumOfDrawsCapped(std::int64_t n, std::int64_t cap) const {
  Distribution result = Point(0).Clamped(0, std::max<std::int64_t>(cap, 0));
  Distribution power = *this;
  // Takes n bit by bit, with power holding the sum of 1, 2, 4... draws: for n = 5, result takes
  // the 1 and the 4. The doubling after the highest bit is skipped as nothing would use it.
  while (n > 0) {
    if (n & 1) result = SumCapped(result, power, cap);
    n >>= 1;
    if (n > 0) power = SumCapped(power, power, cap);
  }
  return result;
}

Distribution Distribution::PlusDice(int count, int faces, int shift, std::int64_t cap) const {
  if (p_.empty() || count <= 0) return *this;
  // Faces up to 1 - shift count 1; the rest count face + shift, from low to high.
  const int ones = std::clamp(1 - shift, 0, faces);
  // For 8 faces and shift -2, faces 1 to 3 count 1 and the others count low = 2 to high = 6, so
  // oneShare is 3/8.
  const std::int64_t low = static_cast<std::int64_t>(ones) + 1 + shift;
  const std::int64_t high = static_cast<std::int64_t>(faces) + shift;
  const std::int64_t top = std::max<std::int64_t>(1, ones < faces ? high : 1);
  const double share = 1.0 / faces, oneShare = ones * share;

  // Two buffers, reused die after die: values first .. first + size - 1.
  std::int64_t first = first_;
  std::vector<double> in = p_, out;
  in.reserve(in.size() + static_cast<std::size_t>(count) * static_cast<std::size_t>(top));
  out.reserve(in.capacity());
  for (int die = 0; die < count; ++die) {
    const auto n = static_cast<std::int64_t>(in.size());
    out.assign(static_cast<std::size_t>(n + top), 0.0);  // values first + 1 .. first + n + top
    if (ones > 0) {
      // Index 0 of out already stands for first + 1, so a die that counts 1 keeps the index.
      for (std::size_t i = 0; i < in.size(); ++i) out[i] += oneShare * in[i];
    }
    if (ones < faces) {
      // out[t] gathers in[i] for t - (high - 1) <= i <= t - (low - 1): a window
      // that slides one value a step. The running sum carries its rounding
      // error along (Neumaier), so a hundred dice stay exact to the last bits.
      double window = 0, carried = 0;
      const auto add = [&](double x) {
        const double sum = window + x;
        carried += std::abs(window) >= std::abs(x) ? (window - sum) + x : (x - sum) + window;
        window = sum;
      };
      for (std::int64_t t = 0; t < n + top; ++t) {
        // With low 2 and high 6, t = 6 takes in[5] and drops in[0], leaving in[1] to in[5].
        const std::int64_t enter = t - (low - 1), leave = t - high;
        if (enter >= 0 && enter < n) add(in[static_cast<std::size_t>(enter)]);
        if (leave >= 0 && leave < n) add(-in[static_cast<std::size_t>(leave)]);
        // Rounding could leave an emptied window slightly negative, and a mass must not be.
        out[static_cast<std::size_t>(t)] += std::max(0.0, window + carried) * share;
      }
    }
    ++first;
    // Only values that can occur are kept, and those at or above the cap become the cap.
    std::size_t begin = 0, end = out.size();
    while (begin < end && out[begin] == 0) ++begin;
    while (end > begin && out[end - 1] == 0) --end;
    if (first + static_cast<std::int64_t>(end) - 1 > cap) {
      // The cap's index, or begin if even the lowest value with mass is past the cap. With first
      // 5, begin 1 and cap 4, all the mass goes to index 1 and first becomes 3, so that adding
      // begin below gives 4.
      const std::int64_t lumpAt = std::max(cap - first, static_cast<std::int64_t>(begin));
      double lump = 0;
      for (std::size_t i = static_cast<std::size_t>(lumpAt); i < end; ++i) lump += out[i];
      end = static_cast<std::size_t>(lumpAt) + 1;
      out[end - 1] = lump;
      if (cap - first < static_cast<std::int64_t>(begin)) first = cap - static_cast<std::int64_t>(begin);
    }
    out.resize(end);
    out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(begin));
    first += static_cast<std::int64_t>(begin);
    in.swap(out);
  }
  return Distribution(first, std::move(in));
}

void Distribution::Trim() {
  std::size_t begin = 0, end = p_.size();
  while (begin < end && p_[begin] == 0) ++begin;
  while (end > begin && p_[end - 1] == 0) --end;
  if (begin == end) {
    *this = {};
    return;
  }
  // The end is cut before the front, since erasing the front first would shift the index that end
  // refers to.
  p_.resize(end);
  p_.erase(p_.begin(), p_.begin() + static_cast<std::ptrdiff_t>(begin));
  first_ += static_cast<std::int64_t>(begin);
}

}  // namespace skarnet

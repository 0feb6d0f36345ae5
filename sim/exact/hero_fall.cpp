#include "sim/exact/hero_fall.h"

#include <algorithm>

namespace skarnet {

namespace {

// A look-up in a map of vectors, in arithmetic steps: an allocation and a
// few comparisons along the tree.
constexpr double kLookUp = 300;

}  // namespace

HeroFall::HeroFall(const std::vector<Distribution>& rounds, std::int64_t hitPoints)
    : hitPoints_(std::max<std::int64_t>(hitPoints, 1)) {
  if (rounds.size() == 1) {
    one_.emplace(rounds.front(), hitPoints_);
    return;
  }
  const auto below = static_cast<std::size_t>(hitPoints_);
  for (const Distribution& round : rounds) {
    std::vector<double> dense(below, 0.0);
    for (std::int64_t x = std::max<std::int64_t>(round.First(), 0); x <= round.Last() && x < hitPoints_; ++x) {
      dense[static_cast<std::size_t>(x)] = round.At(x);
    }
    rounds_.push_back(std::move(dense));
    // No monster-rounds: nothing dealt.
    std::vector<double> none(below, 0.0);
    none[0] = 1.0;
    sums_.push_back({std::move(none)});
  }
}

const std::vector<double>& HeroFall::SumOf(std::size_t g, std::int32_t n) {
  std::vector<std::vector<double>>& sums = sums_[g];
  const std::vector<double>& round = rounds_[g];
  const auto below = static_cast<std::size_t>(hitPoints_);
  while (sums.size() <= static_cast<std::size_t>(n)) {
    std::vector<double> more(below, 0.0);
    const std::vector<double>& last = sums.back();
    work_ += static_cast<double>(below) * static_cast<double>(below) / 2;
    // Each value of the round moves the sum up by it; what reaches his hit points is gone.
    for (std::size_t x = 0; x < below; ++x) {
      const double q = round[x];
      if (q == 0) continue;
      for (std::size_t d = 0; d + x < below; ++d) more[d + x] += q * last[d];
    }
    sums.push_back(std::move(more));
  }
  return sums[static_cast<std::size_t>(n)];
}

double HeroFall::At(const std::int32_t* counts) {
  if (one_) return one_->At(counts[0]);
  std::vector<std::int32_t> key(counts, counts + rounds_.size());
  work_ += kLookUp;
  const auto found = asked_.find(key);
  if (found != asked_.end()) return found->second;
  work_ += static_cast<double>(rounds_.size()) * static_cast<double>(hitPoints_) * static_cast<double>(hitPoints_) / 2;
  // The sums of the kinds before the last convolved, below his hit points;
  // the last kind's enters as the chance to stay below what is left.
  const auto below = static_cast<std::size_t>(hitPoints_);
  acc_ = SumOf(0, key[0]);
  for (std::size_t g = 1; g + 1 < rounds_.size(); ++g) {
    const std::vector<double>& sum = SumOf(g, key[g]);
    next_.assign(below, 0.0);
    for (std::size_t x = 0; x < below; ++x) {
      if (sum[x] == 0) continue;
      for (std::size_t d = 0; d + x < below; ++d) next_[d + x] += sum[x] * acc_[d];
    }
    acc_.swap(next_);
  }
  const std::vector<double>& last = SumOf(rounds_.size() - 1, key.back());
  double stays = 0, within = 0;
  // within: the last kind's chance to deal at most below - 1 - d, as d grows.
  for (const double p : last) within += p;
  for (std::size_t d = 0; d < below; ++d) {
    stays += acc_[d] * within;
    within -= last[below - 1 - d];
  }
  const double chance = std::clamp(stays, 0.0, 1.0);
  asked_.emplace(std::move(key), chance);
  return chance;
}

double HeroFall::Work(const std::vector<Distribution>& rounds, std::int64_t hitPoints, double draws) {
  if (rounds.size() == 1) return SurvivalCurve::Work(rounds.front(), hitPoints, draws);
  const double below = static_cast<double>(std::max<std::int64_t>(hitPoints, 1));
  double work = 0;
  for (const Distribution& round : rounds) {
    const double width = std::min(below, static_cast<double>(round.Last()) + 1);
    work += draws * below * width;
  }
  return work;
}

}  // namespace skarnet

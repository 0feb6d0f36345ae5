/*
 * Carries a table of probability mass, by kernel state and E, from one monster to the next. Each
 * TakeMonster call moves the mass through the kernel's exits into next_, trims the negligible ends
 * and swaps the buffers, so calls must follow slot order. The chances in stands only judge what is
 * negligible and weigh the final mass in Wins; they are never multiplied into the table. Kernel
 * and stands are held by reference and must outlive the sweep.
 */
#include "sim/exact/monster_sweep.h"

#include <algorithm>
#include <cstdint>

namespace skarnet {

namespace {

// No value of E: a range that min and max widen from nothing.
constexpr std::pair<std::int64_t, std::int64_t> kNoRange = {INT64_MAX, INT64_MIN};

// A value of E carried by one exit: one multiply-add, as in the kernel; and
// what an exit costs besides, however few values it carries.
constexpr double kStepCost = 1;
constexpr double kExitCost = 16;

double ExitCount(const KillKernel& kernel) {
  double exits = 0;
  for (int s = 0; s < kernel.States(); ++s) exits += static_cast<double>(kernel.From(s).size());
  return exits;
}

}  // namespace

// stands needs at least two entries: its last index is the horizon, and mass is kept only for E
// from 0 to horizon - 1.
MonsterSweep::MonsterSweep(const KillKernel& kernel, const std::vector<double>& stands, double giveUpBelow)
    : kernel_(kernel),
      stands_(stands),
      horizon_(static_cast<std::int64_t>(stands.size()) - 1),
      // Each monster may drop both ends of every place's spread and skip exits.
      dropBelow_(giveUpBelow / (kernel.States() * static_cast<double>(horizon_) + ExitCount(kernel) + 1)),
      mass_(static_cast<std::size_t>(kernel.States()), std::vector<double>(stands.size() - 1, 0.0)),
      next_(mass_),
      range_(mass_.size(), kNoRange),
      nextRange_(range_) {
  mass_[0][0] = 1.0;
  range_[0] = {0, 0};
}

bool MonsterSweep::TakeMonster(std::int64_t engaged) {
  for (std::size_t s = 0; s < mass_.size(); ++s) {
    const auto [low, high] = range_[s];
    if (low > high) continue;
    const std::vector<double>& from = mass_[s];
    // suffix_[i] is the mass at E = low + i or more, with a closing 0, so what an exit pushes past
    // the horizon is a single lookup.
    suffix_.assign(static_cast<std::size_t>(high - low + 2), 0.0);
    for (std::int64_t e = high; e >= low; --e) {
      suffix_[static_cast<std::size_t>(e - low)] =
          suffix_[static_cast<std::size_t>(e - low + 1)] + from[static_cast<std::size_t>(e)];
    }
    const double total = suffix_[0];
    work_ += kStepCost * 3 * static_cast<double>(high - low + 1);
    unresolved_ += total * kernel_.Unresolved(static_cast<int>(s));
    for (const KillKernel::Exit& exit : kernel_.From(static_cast<int>(s))) {
      // Dividing first keeps rounds * engaged from overflowing; a product above the horizon
      // becomes the horizon, which already puts every E out of reach.
      const std::int64_t shift = exit.rounds > 0 && engaged > horizon_ / exit.rounds ? horizon_ : exit.rounds * engaged;
      const std::int64_t top = std::min(high, horizon_ - 1 - shift);
      // With horizon 100, shift 30 and a range of 60 to 80, top is 69: E from 70 up would land at
      // 100 or later and goes to beyond_.
      if (top < high) beyond_ += exit.mass * suffix_[static_cast<std::size_t>(std::max(top + 1, low) - low)];
      if (top < low) continue;
      work_ += kExitCost;
      // This bounds the exit's win probability as long as stands never rises with E, since low +
      // shift is the smallest E it lands on.
      const double atMost = exit.mass * total * stands_[static_cast<std::size_t>(low + shift)];
      if (atMost < dropBelow_) {
        unresolved_ += atMost;
        continue;
      }
      const double* in = from.data() + low;
      double* out = next_[static_cast<std::size_t>(exit.state)].data() + (low + shift);
      const auto n = static_cast<std::size_t>(top - low + 1);
      for (std::size_t i = 0; i < n; ++i) out[i] += exit.mass * in[i];
      work_ += kStepCost * static_cast<double>(n);
      auto& [toLow, toHigh] = nextRange_[static_cast<std::size_t>(exit.state)];
      toLow = std::min(toLow, low + shift);
      toHigh = std::max(toHigh, top + shift);
    }
  }
  bool any = false;
  for (std::size_t s = 0; s < mass_.size(); ++s) {
    if (range_[s].first <= range_[s].second) {
      // Clearing just the old range is enough to leave the table all zeros, as it must be when the
      // swap makes it next_.
      std::fill(mass_[s].begin() + range_[s].first, mass_[s].begin() + range_[s].second + 1, 0.0);
    }
    range_[s] = kNoRange;
    DropEnds(next_[s], nextRange_[s]);
    any = any || nextRange_[s].first <= nextRange_[s].second;
  }
  mass_.swap(next_);
  range_.swap(nextRange_);
  return any;
}

double MonsterSweep::Wins() const {
  double sum = 0;
  for (std::size_t s = 0; s < mass_.size(); ++s) {
    for (std::int64_t e = range_[s].first; e <= range_[s].second; ++e) {
      sum += mass_[s][static_cast<std::size_t>(e)] * stands_[static_cast<std::size_t>(e)];
    }
  }
  return sum;
}

// Entries are cut from each end until one is worth at least dropBelow_; small ones further in
// stay. Cut entries are zeroed because later clearing covers the kept range alone.
void MonsterSweep::DropEnds(std::vector<double>& mass, Range& range) {
  auto& [low, high] = range;
  if (low > high) return;
  double given = 0;
  const auto drop = [&](std::int64_t e) {
    const double atMost = mass[static_cast<std::size_t>(e)] * stands_[static_cast<std::size_t>(e)];
    if (atMost >= dropBelow_) return false;
    given += atMost;
    mass[static_cast<std::size_t>(e)] = 0.0;
    return true;
  };
  const std::int64_t wide = high - low + 1;
  while (low <= high && drop(low)) ++low;
  while (high >= low && drop(high)) --high;
  work_ += kStepCost * static_cast<double>(wide - std::max<std::int64_t>(0, high - low + 1));
  unresolved_ += given;
  if (low > high) range = kNoRange;
}

double MonsterSweep::Work(const KillKernel& kernel, double monsters, int attacks, double engaged, double horizon) {
  double mean = 0, fell = 0;
  for (const KillKernel::Exit& exit : kernel.From(0)) {
    mean += exit.mass * exit.rounds;
    fell += exit.mass;
  }
  // Exits may hold less than the whole mass, so the mean is taken over what fell.
  if (fell > 0) mean /= fell;
  // The monsters taken before the horizon ends every combat: a round engages
  // `engaged` of them and sees a monster fall every so many rounds, at most
  // `attacks` in one. Each spreads E over as many values as its rounds do.
  const double roundsEach = std::max(1.0 / attacks, mean - 1 + 1.0 / attacks);
  // With 2 attacks, a mean of 3 rounds, 4 engaged and horizon 100, roundsEach is 2.5 and the count
  // stops at 100 / 10 + 5 = 15 monsters.
  const double taken = std::min(monsters, horizon / (engaged * roundsEach) + engaged + 1);
  const double spread = std::min(horizon, engaged * std::max(1, kernel.MostRounds()));
  return (kStepCost * spread + kExitCost) * (ExitCount(kernel) + 3 * kernel.States()) * taken;
}

}  // namespace skarnet

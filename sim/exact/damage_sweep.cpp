/*
 * Carries a probability table over places and damage taken from one monster to the next. The table
 * starts with all mass at place 0 and no damage. TakeMonster sends each place's mass along the
 * kernel's exits, uses AddRound to add the damage of the rounds each exit lasted, and leaves the
 * new table for the following call. Damage that reaches the fighter's hit points drops out, so
 * Standing sums what is left.
 */
#include "sim/exact/damage_sweep.h"

#include <algorithm>

namespace skarnet {

DamageSweep::DamageSweep(int places, std::int64_t fighterHitPoints)
    : hitPoints_(std::max<std::int64_t>(fighterHitPoints, 1)),
      mass_(static_cast<std::size_t>(places), std::vector<double>(static_cast<std::size_t>(hitPoints_), 0.0)),
      next_(mass_),
      high_(mass_.size(), -1),
      nextHigh_(high_),
      moves_(mass_.size()),
      carry_(static_cast<std::size_t>(hitPoints_), 0.0),
      added_(carry_) {
  // Needs at least one place; hit points are raised to 1 above, so damage 0 has an entry.
  mass_[0][0] = 1.0;
  high_[0] = 0;
}

void DamageSweep::AddRound(const Distribution& round) {
  if (carryHigh_ < 0) return;
  // added_ is all 0 here: it is the carry before last, cleared.
  std::int64_t high = -1;
  // Each value x of the round moves the carried damage up by x: one long
  // multiply-add per value, the damage at or past his hit points dropped.
  for (std::int64_t x = std::max<std::int64_t>(round.First(), 0); x <= round.Last() && x < hitPoints_; ++x) {
    const double q = round.At(x);
    if (q <= 0) continue;
    // With 10 hit points, carried damage up to 6 and x = 5, n is min(7, 5) = 5: damage 0..4 moves
    // to 5..9 and the rest is dropped.
    const auto n = static_cast<std::size_t>(std::min(carryHigh_ + 1, hitPoints_ - x));
    const double* in = carry_.data();
    double* out = added_.data() + x;
    for (std::size_t d = 0; d < n; ++d) out[d] += q * in[d];
    high = std::max(high, x + static_cast<std::int64_t>(n) - 1);
    work_ += static_cast<double>(n);
  }
  // Clearing the old carry before the swap keeps added_ all 0 for the next round.
  std::fill(carry_.begin(), carry_.begin() + carryHigh_ + 1, 0.0);
  carry_.swap(added_);
  carryHigh_ = high;
}

void DamageSweep::TakeMonster(const KillKernel& kernel, const Distribution& round) {
  const auto places = mass_.size();
  for (auto& m : moves_) m.clear();
  for (std::size_t s = 0; s < places; ++s) {
    // A high of -1 marks a place without mass.
    if (high_[s] < 0) continue;
    double total = 0;
    for (std::int64_t d = 0; d <= high_[s]; ++d) total += mass_[s][static_cast<std::size_t>(d)];
    unresolved_ += total * kernel.Unresolved(static_cast<int>(s));
    for (const KillKernel::Exit& exit : kernel.From(static_cast<int>(s))) {
      moves_[static_cast<std::size_t>(exit.state)].push_back({exit.rounds, static_cast<int>(s), exit.mass});
    }
    work_ += static_cast<double>(high_[s] + 1);
  }
  // The mass reaching a place after r rounds takes r rounds of damage:
  // added most rounds first, a round at a time between them (Horner's rule).
  for (std::size_t t = 0; t < places; ++t) {
    std::vector<Move>& moves = moves_[t];
    std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.rounds > b.rounds; });
    carryHigh_ = -1;
    for (std::size_t i = 0; i < moves.size();) {
      const int rounds = moves[i].rounds;
      for (; i < moves.size() && moves[i].rounds == rounds; ++i) {
        const auto from = static_cast<std::size_t>(moves[i].from);
        const double* in = mass_[from].data();
        const auto n = static_cast<std::size_t>(high_[from] + 1);
        for (std::size_t d = 0; d < n; ++d) carry_[d] += moves[i].mass * in[d];
        carryHigh_ = std::max(carryHigh_, high_[from]);
        work_ += static_cast<double>(n);
      }
      const int nextRounds = i < moves.size() ? moves[i].rounds : 0;
      // Exits after 3 rounds and after 1 share their last round: the first mass takes two rounds,
      // the second joins it, and both take one more, three passes instead of four. Mass that exits
      // after 0 rounds joins last and takes no damage.
      for (int r = rounds; r > nextRounds; --r) AddRound(round);
    }
    while (carryHigh_ >= 0 && carry_[static_cast<std::size_t>(carryHigh_)] == 0) --carryHigh_;
    std::vector<double>& out = next_[t];
    // next_ still holds the table from before the current one, so its old extent is cleared first.
    std::fill(out.begin(), out.begin() + nextHigh_[t] + 1, 0.0);
    if (carryHigh_ >= 0) {
      std::copy(carry_.begin(), carry_.begin() + carryHigh_ + 1, out.begin());
      std::fill(carry_.begin(), carry_.begin() + carryHigh_ + 1, 0.0);
    }
    nextHigh_[t] = carryHigh_;
  }
  // Tables and extents swap together, since each extent bounds the reads of its own row.
  mass_.swap(next_);
  high_.swap(nextHigh_);
}

double DamageSweep::Standing() const {
  double standing = 0;
  for (std::size_t s = 0; s < mass_.size(); ++s) {
    for (std::int64_t d = 0; d <= high_[s]; ++d) standing += mass_[s][static_cast<std::size_t>(d)];
  }
  return standing;
}

double DamageSweep::Work(int places, int mostRounds, std::int64_t fighterHitPoints, std::int64_t roundWidth) {
  const double values = static_cast<double>(fighterHitPoints);
  // Needs fighterHitPoints of at least 1, or the clamp's bounds cross.
  const double width = static_cast<double>(std::clamp<std::int64_t>(roundWidth, 1, fighterHitPoints));
  return places * (2 * values + (mostRounds + 1) * values * width);
}

}  // namespace skarnet

#pragma once
// The odds of E, the monster-rounds of attacks the fighter faces before his
// last kill, carried over the monsters in slot order: each is taken over where
// the fighter's attacks stood when the one before it fell (KillKernel), and
// every round started meanwhile engages as many monsters as are left, up to
// the limit. The fighter's own survival comes in only as weights on E: a
// combat whose win probability (its mass times the fighter's chance to
// survive its E) is negligible is given up and counted, so that the spread of
// E stays as narrow as what matters.

#include <cstdint>
#include <utility>
#include <vector>

#include "sim/exact/kill_kernel.h"

namespace skarnet {

class MonsterSweep {
 public:
  // stands[E]: the fighter's chance to survive E monster-rounds; E at the
  // last index or past it is beyond what the sweep follows. Together the
  // combats given up leave about giveUpBelow a monster unresolved.
  MonsterSweep(const KillKernel& kernel, const std::vector<double>& stands, double giveUpBelow);

  // The monster that is the first alive; each round started meanwhile
  // engages `engaged` monsters. False once no combat is left to follow.
  bool TakeMonster(std::int64_t engaged);

  // The sum over E of P(E) x the fighter's chance to survive E.
  double Wins() const;

  // The win probability given up: at most this much more.
  double Unresolved() const { return unresolved_ + beyond_ * stands_.back(); }

  // Work done so far, and the least work to expect for a group of
  // `monsters`, `engaged` at a time, against a fighter of so many attacks a
  // round, up to the horizon, in the kernel's arithmetic steps. The spread of
  // E widens as monsters are taken, by how much is known only as it happens,
  // so the work done, not this count, is what a budget is held to.
  double Work() const { return work_; }
  static double Work(const KillKernel& kernel, double monsters, int attacks, double engaged, double horizon);

 private:
  using Range = std::pair<std::int64_t, std::int64_t>;  // E with mass, first to second; none when first > second

  void DropEnds(std::vector<double>& mass, Range& range);

  const KillKernel& kernel_;
  const std::vector<double>& stands_;
  std::int64_t horizon_;
  double dropBelow_;
  std::vector<std::vector<double>> mass_, next_;  // [state][E]
  std::vector<Range> range_, nextRange_;
  std::vector<double> suffix_;
  double unresolved_ = 0, beyond_ = 0, work_ = 0;
};

}  // namespace skarnet

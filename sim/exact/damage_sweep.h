#pragma once
// The odds of the damage the fighter has taken, carried over the monsters of
// an encounter in slot order together with where his attacks stand: the
// sweep for encounters of several kinds. Each monster is taken over where
// the fighter's attacks stood when the one before it fell, falls as its own
// kind's KillKernel says, and every round started meanwhile deals him one
// round of the monsters engaged then. Damage that fells him drops out: what
// is left after the last monster is his chance to win. Carrying the damage
// itself, not a count of monster-rounds, lets rounds of different monsters
// differ.

#include <cstdint>
#include <vector>

#include "sim/exact/distribution.h"
#include "sim/exact/kill_kernel.h"

namespace skarnet {

class DamageSweep {
 public:
  // places: the kernels' StateCount; the fighter falls at fighterHitPoints (>= 1) damage.
  DamageSweep(int places, std::int64_t fighterHitPoints);

  // The monster that is the first alive. round: the damage of one round of
  // the monsters engaged while it is (values from 0 up).
  void TakeMonster(const KillKernel& kernel, const Distribution& round);

  // The chance that the fighter still stands, the last monster taken fallen.
  double Standing() const;

  // The win probability the kernels gave up: at most this much more.
  double Unresolved() const { return unresolved_; }

  // Arithmetic steps done so far, and those to expect for one monster whose
  // kernel follows it for that many rounds of a round's odds this wide.
  double Work() const { return work_; }
  static double Work(int places, int mostRounds, std::int64_t fighterHitPoints, std::int64_t roundWidth);

 private:
  // Where mass from each place goes: one exit of the kernel, by its source.
  struct Move {
    int rounds;
    int from;
    double mass;
  };

  // carry_ becomes carry_ plus one more round of `round`, capped at his hit points.
  void AddRound(const Distribution& round);

  std::int64_t hitPoints_;
  std::vector<std::vector<double>> mass_, next_;  // [place][damage]
  std::vector<std::int64_t> high_, nextHigh_;     // the most damage with mass; -1 for none
  std::vector<std::vector<Move>> moves_;          // [place reached]
  std::vector<double> carry_, added_;
  std::int64_t carryHigh_ = -1;
  double unresolved_ = 0, work_ = 0;
};

}  // namespace skarnet

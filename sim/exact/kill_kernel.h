#pragma once
// When one monster falls to the fighter, and where his attacks stand then.
// While the fighter stands, the monsters' side of a combat depends only on
// his rolls: he strikes the lowest-numbered living monster until it falls and
// turns to the next only with his next attack, and the monsters behind it are
// untouched. So the fall of each monster can be worked out on its own, over
// its hit points left, from each place in a round where the fighter can turn
// to it. The kernel says, for each such place, how many rounds start while
// the monster is the first alive, and where his attacks stand when it falls.
// What those rounds cost the fighter is counted elsewhere (ExactEncounter).

#include <vector>

#include "sim/exact/distribution.h"
#include "sim/exact/survival_curve.h"

namespace skarnet {

class KillKernel {
 public:
  // A place in the round: state 0 is "a round is about to start"; the others
  // are mid-round, with the fighter's attack j next and, when the kill limit
  // can stop him before his attacks run out, k kills made this round.
  static int StateCount(int attacks, int killLimit);

  struct Exit {
    int rounds;  // rounds started while this monster was the first alive
    int state;   // where the next monster takes over
    double mass;
  };

  // How far a monster is followed. Its chance to stand times the fighter's
  // chance to survive that many monster-rounds (fighterStands) is what can go
  // unresolved when it is given up: that happens once the product is at most
  // giveUpBelow, or roundCap rounds have started. Hit points that cannot fall
  // before round fighterFallsBy, by which the fighter's chance is surely at
  // most giveUpBelow, are given up at once.
  struct Limits {
    double giveUpBelow;
    std::int64_t fighterFallsBy;
    int roundCap;
  };

  // The places a monster is worked out from: a round's start alone (the
  // last monster: after the last kill nothing follows), the places that its
  // own kind's falls lead to (a group of one kind), or every place (a
  // monster of one kind may follow one of another).
  enum class Places { kRoundStart, kWhereFallsLead, kEvery };

  // hitPoints: a fresh monster's odds (values >= 1). attacks: the damage odds
  // of the fighter's attacks 0..n-1 of a round against it (n >= 1).
  KillKernel(const Distribution& hitPoints, const std::vector<Distribution>& attacks, int killLimit,
             SurvivalCurve& fighterStands, const Limits& limits, Places places);

  int States() const { return static_cast<int>(exits_.size()); }
  const std::vector<Exit>& From(int state) const { return exits_[static_cast<std::size_t>(state)]; }
  // The win probability given up from that place: at most this much more.
  double Unresolved(int state) const { return unresolved_[static_cast<std::size_t>(state)]; }
  int MostRounds() const { return mostRounds_; }

  // How one monster falls from one place: by [rounds * attacks + j], the
  // mass that falls to attack j after that many rounds have started.
  struct Falls {
    std::vector<double> at;
    double unresolved = 0;
  };

  // Rough arithmetic steps for a kernel whose monsters are followed for that
  // many rounds: their hit points left spread from the fresh odds' width by
  // at most growth a round, up to `widest` values.
  static double Work(const std::vector<Distribution>& attacks, Places places, double rounds, double width,
                     double growth, double widest);

 private:
  int MidState(int attack, int kills) const;
  void AddExits(int firstAttack, const Falls& falls);

  int attacks_;
  int killLimit_;
  bool countKills_;
  std::vector<std::vector<Exit>> exits_;
  std::vector<double> unresolved_;
  int mostRounds_ = 0;
};

}  // namespace skarnet

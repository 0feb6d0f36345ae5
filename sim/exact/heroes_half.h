#pragma once
// The heroes' half of a round for one set of living heroes, as exact odds:
// each strikes in party order as the fighter does, every attack at the first
// living monster, with a kill limit of his own. Only that first monster can
// be wounded, so a half is followed from the slot it holds and its hit
// points left: where along the heroes' attacks it falls, and from there how
// the fresh monsters behind it fall in turn (KillKernel's idea, a round at a
// time), which is worked out once for each place along the attacks.

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "sim/exact/distribution.h"

namespace skarnet {

class HeroesHalf {
 public:
  // One attack of the half: whose it is (his place in the party) and its
  // damage against each kind of monster, capped at that kind's most hit points.
  struct Attack {
    int hero = 0;
    std::vector<Distribution> damage;
  };

  // The monsters as the half sees them: the kind of each slot that matters,
  // in slot order, and each kind's fresh hit points (values >= 1).
  struct Line {
    std::vector<int> slotKind;
    std::vector<Distribution> hitPoints;
  };

  // What halves leave, added up over calls to Play: the mass that has won
  // (every monster that matters down), and by the kills c made in the half
  // the hit points left of the monster of slot + c, the first alive after
  // it: left[c][h - 1] for h hit points, up to the widest kind's most.
  struct Outcome {
    double won = 0;
    std::vector<std::vector<double>> left;
    std::vector<int> used;  // left[c] holds mass only below used[c]

    void Clear();
  };

  // attacks: those of the living heroes in party order, each hero's together.
  // killLimit: kills after which a hero stops for the round.
  HeroesHalf(std::vector<Attack> attacks, int killLimit, const Line& line);

  // Adds weight x one half, the first living monster in `slot` with hit
  // points left hp[h - 1] (h = 1 .. its kind's most, `width` of them), to out.
  void Play(int slot, const double* hp, std::size_t width, double weight, Outcome& out);

  // An outcome with room for every kill a half can make.
  Outcome MakeOutcome() const;

  // Arithmetic steps done so far, tables included; and the steps to expect
  // for the tables of `attacks` attacks against kinds of so many most hit
  // points, followed from so many classes of slot, each of those places once.
  double Work() const { return work_; }
  static double Work(int attacks, const std::vector<double>& widths, double classes);
  // A half played from one slot, for a monster of that many most hit points.
  static double PlayWork(int attacks, double width);

 private:
  // Where the attacks stand: the next attack, and the kills its hero has
  // made this round when they can stop him.
  struct Place {
    int position;
    int kills;
  };
  // What follows a fresh monster taken over at a place: Outcome's fields
  // for slot + 1 + c.
  struct Fresh {
    double won = 0;
    std::vector<std::vector<double>> left;
  };
  // By kind: the chance that the attacks from p through q deal at most x,
  // atMost[p][q - p][x], and that those from p to the last deal exactly d,
  // exactly[p][d], for x, d below the kind's most hit points.
  struct Sums {
    bool ready = false;
    std::vector<std::vector<std::vector<double>>> atMost;
    std::vector<std::vector<double>> exactly;
  };

  Place After(int fell, int from, int kills) const;
  const Sums& SumsOf(int kind);
  int ClassOf(int slot);
  const Fresh& FreshAt(int slot, Place place);
  void Follow(int slot, const double* hp, std::size_t width, Place place, double weight, Outcome& out);

  std::vector<Attack> attacks_;
  std::vector<int> heroEnd_;        // by attack: where its hero's attacks end
  std::vector<bool> countsKills_;   // by attack: whether its hero has more attacks than the limit
  int killLimit_;
  std::vector<int> slotKind_;
  std::vector<std::vector<double>> fresh_;  // by kind: fresh hit points, [h - 1]
  std::size_t widest_ = 1;
  std::vector<Sums> sums_;
  std::unordered_map<int, int> classOfSlot_;
  std::map<std::vector<int>, int> classes_;
  std::map<std::tuple<int, int, int>, Fresh> followed_;
  double work_ = 0;
};

}  // namespace skarnet

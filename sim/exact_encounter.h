#pragma once
// The exact odds of an Encounter: the probability that the fighter of a level
// wins against the group, computed from the rules instead of sampled, with a
// bound on the probability it leaves unresolved. It takes what an Encounter
// takes, reads the same parsed creatures and follows every rule and shortcut
// of Encounter::RunCombat. It weighs its work and memory before it computes,
// holds the work it does to the same budget, and refuses, as a value with the
// reason, what would exceed it, so that a caller can simulate instead.
//
// While the fighter stands, which monster falls at which of his attacks
// depends only on his own rolls (KillKernel), and what a monsters' half-round
// costs him depends only on how many monsters are engaged, each making its
// own round of attacks. So he wins exactly when he survives the E
// monster-rounds of attacks that come before his last kill: P(win) is the sum
// over E of P(E) x P(E monster-rounds deal him less than his hit points)
// (SurvivalCurve). P(E) comes from a sweep over the monsters in slot order
// (MonsterSweep) that carries E and where the fighter's attacks stand.

#include <cstdint>
#include <string>

#include "creature.h"
#include "even_match.h"

namespace skarnet {

// Arithmetic steps of the evaluator's inner loops per second on the
// development machine: turns work estimates into time.
inline constexpr double kExactStepsPerSecond = 2.0e9;

struct ExactBudget {
  double steps = kExactStepsPerSecond * 0.05;  // about 50 ms
  std::uint64_t bytes = std::uint64_t{256} << 20;
};

struct ExactOdds {
  bool refused = false;
  std::string reason;        // why, when refused
  double probability = 0.0;  // the fighter wins with at least this probability
  double unresolved = 0.0;   // and at most this much more
  double steps = 0.0;        // the work it estimated for itself

  // Empty unless refused: "exact odds refused: " and the reason.
  std::string Refusal() const;

  // The truncated percentage, as a batch forms wins x 100 / combats. The
  // truth lies in [probability, probability + unresolved]; a percentage
  // that the upper end reaches (or misses by rounding) counts.
  int WinPercentage() const;
};

class ExactEncounter {
 public:
  // As Encounter: level 1..20, monsterText borrowed, a negative count is 0.
  ExactEncounter(int level, const char* monsterText, int monsterCount, int group);

  ExactOdds Evaluate(const ExactBudget& budget = {}) const;

 private:
  int group_;
  int monsterCount_;
  Creature fighter_;
  Creature monster_;
};

// The exact odds of the request's group against the fighter of that level.
ExactOdds ExactLevel(const MatchRequest& request, int level, const ExactBudget& budget = {});

}  // namespace skarnet

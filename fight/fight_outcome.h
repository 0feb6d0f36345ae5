#pragma once
// What one run of a fight came to, for every front end alike: refused before
// anything ran (with the reason, in one order of checks), stopped (no
// answer), or an answer, from the exact odds or from simulation.

#include <string>

#include "engine/refusal.h"
#include "sim/count_search.h"
#include "sim/even_match.h"

namespace skarnet {

// How a run uses the exact odds.
enum class ExactUse {
  kOff,        // simulate only
  kBeside,     // simulate, then work out the exact odds beside the answer
  kOnly,       // the exact odds or a refusal (skarnet-cli --exact)
  kPreferred,  // the exact odds, or simulation when they are refused (--exact=auto)
};

struct FightOutcome {
  // Why nothing ran, in the order the checks are made.
  enum class Refused {
    kNo,
    kCombatCount,      // a negative number of combats
    kNoMonster,        // no group holds anything of a monster
    kNoHero,           // the party holds no hero
    kTooManyMonsters,  // more than an encounter holds
    kTooManyHeroes,    // more than a party holds
    kTooLong,          // more hit-point rolls a level than a search allows
    kMemory,           // more than this machine's memory
    kExactOdds,        // ExactUse::kOnly, and the exact odds were refused
    kNotOneGroup,      // a count search of an encounter of several groups
  };

  Refused refused = Refused::kNo;
  Refusal reason;             // "no monster to fight: the stat block is empty", ...
  bool cancelled = false;     // stopped: no answer
  EvenMatch match;            // a level search's answer, when Answered()
  EvenCount count;            // a count search's
  bool exact = false;         // the answer is the exact odds' verdict
  Refusal exactFellBack;      // ExactUse::kPreferred: why it simulated instead

  bool Answered() const { return refused == Refused::kNo && !cancelled; }

  // An outcome refused for why, with the reason.
  static FightOutcome RefusedWith(Refused why, const std::string& reason) {
    FightOutcome out;
    out.refused = why;
    out.reason = Refusal(reason);
    return out;
  }
};

}  // namespace skarnet

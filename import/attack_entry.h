#pragma once
// One attack as a stat block means it, read from any layout before it is
// written in the one-line form: the count, the name, every written bonus (one
// per iterative attack), melee or ranged, the damage dice, the threat range
// and the multiplier. AttackRoutine is one alternative of an attack list: the
// attacks a monster makes together. The reader's own Attack is the other end.

#include <optional>
#include <string>
#include <vector>

#include "engine/reach.h"
#include "import/source_text.h"

namespace skarnet::import {

// Melee or ranged as the paste says, or nothing when it does not say.
using AttackKind = std::optional<Reach>;

struct AttackEntry {
  SourceSpan source;  // where the entry was pasted
  int count = 1;
  bool hasCount = false;     // the entry began with its count: "2 claws"
  std::string name;          // as written, before the writer tidies it
  std::vector<int> bonuses;  // "+16/+11" gives 16 and 11
  AttackKind kind = std::nullopt;
  bool flatDamage = false;  // damage with no dice: "(5)"
  int diceCount = 0;
  int diceSides = 0;
  int diceBonus = 0;
  int threat = 20;  // lowest roll that threatens a critical hit
  int multiplier = 2;
};

// A piece of an attack list that reads as no attack, and the kind its line
// or its own words give it.
struct UnreadAttack {
  SourceText text;
  AttackKind kind = std::nullopt;
};

struct AttackRoutine {
  SourceText source;
  std::vector<AttackEntry> entries;
  std::vector<UnreadAttack> unread;
  // The "or" before this routine had a ',' or ';' before it; true for the first.
  bool commaBefore = true;
};

}  // namespace skarnet::import

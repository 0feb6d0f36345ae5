#pragma once
// What the parts of ReadingNotes learn about one stat block and hand on to
// each other: where each key is, what the hit points come to, which
// look-alike characters a note has already explained, and the note list
// itself. The driver in reading_notes.cpp fills the key positions; each part
// adds what it finds. It holds facts, not wording.

#include <cstddef>
#include <vector>

#include "engine/creature.h"
#include "engine/dice.h"
#include "engine/notes/note_list.h"
#include "engine/quoted_text.h"

namespace skarnet::notes {

// The keys the notes look at: the attribute slots, then hit dice and attacks.
enum KeyIndex : int {
  kCR = CR,
  kAC = AC,
  kHp = HP,
  kSR = SR,
  kAL = AL,
  kInit = INIT,
  kSpd = SPD,
  kSz = SZ,
  kHD = kAttrCount,
  kAtk,
  kKeyCount
};

// The parser's definition of key k.
constexpr const AttrKey& KeyOf(int k) {
  return k < kAttrCount ? AttrKeyTable[k] : k == kHD ? kHitDiceKey : kAttackKey;
}

// The hit points as Creature reads them.
struct HitPointFacts {
  Dice hitDice;
  int hp = 0;
  bool diceGive = false;  // the hit dice replace hp
  bool dead = false;      // no hit points from either: dead from the start
};

struct ReadingState {
  // Where the parser finds each key, by KeyIndex; kNpos when it does not.
  std::size_t found[kKeyCount] = {};
  HitPointFacts hitPoints;
  // A key note has pointed at a near miss for " hp " or " HD ".
  bool nearMissReported = false;
  // Look-alikes a key or attack note has explained already, by position.
  std::vector<std::size_t> handled;
  NoteList notes;
};

}  // namespace skarnet::notes

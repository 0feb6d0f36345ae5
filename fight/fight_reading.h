#pragma once
// How one stat block text reads: the monster as the reader takes it, the
// reading notes, and the "Read as" description. A text in which nothing of a
// monster is found (empty, or with no armour class, hit points or attacks)
// has a reason instead of an answer. Reading a text is pure, so a front end
// may read a long one on a worker thread.

#include <string>
#include <vector>

#include "engine/creature.h"
#include "engine/notes/reading_notes.h"
#include "engine/refusal.h"
#include "sim/even_match.h"

namespace skarnet {

struct FightReading {
  std::string text;
  Creature monster;
  std::vector<ReadingNote> notes;
  std::string readAs;  // DescribeCreature
  // Why the text gives no monster to fight; empty when it does.
  Refusal unreadable;

  static FightReading Of(std::string text);

  // How every group of an encounter reads, as one reading: each group's
  // "Read as" under its line ("4 × Kobold"), and each group's notes, their
  // text led by the group ("Group 2 (Kobold): ..."; a note's position is in
  // its group's stat block). No group is unreadable: its monsters fight as
  // read.
  static FightReading OfGroups(const std::vector<MonsterGroup>& groups);
};

}  // namespace skarnet

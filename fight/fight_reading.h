#pragma once
// How the groups of a fight read: each monster as the reader takes it, the
// reading notes, and the "Read as" description. A fight of one group reads
// as its stat block; a fight of several reads each group under its line ("4 ×
// Kobold"), with each note led by its group ("Group 2 (Kobold): ..."). A
// fight in which no group holds anything of a monster (its text empty, or
// with no armour class, hit points or attacks) has a reason instead of an
// answer. Reading is pure, so a front end may read a long text on a worker.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/creature.h"
#include "engine/notes/reading_notes.h"
#include "engine/refusal.h"
#include "sim/even_match.h"

namespace skarnet {

struct FightReading {
  std::vector<MonsterGroup> groups;  // what was read
  Creature monster;                   // the first group's monster
  std::vector<ReadingNote> notes;     // a note's position is in its group's stat block
  std::vector<std::size_t> noteGroups;  // the group of each note, from 0
  std::string readAs;                   // DescribeCreature, under each group's line when several
  // Why the fight has no monster to fight; empty when it has one.
  Refusal unreadable;

  static FightReading Of(std::vector<MonsterGroup> groups);
  // One stat block, as a fight of one group of one monster reads it.
  static FightReading Of(std::string text);

  // Texts up to this many bytes are read as they are typed, well under a
  // millisecond; longer ones once the typing pauses, on a worker.
  static constexpr std::size_t kReadAtOnceBytes = 16 * 1024;
  static bool ReadsAtOnce(const std::vector<MonsterGroup>& groups);
};

}  // namespace skarnet

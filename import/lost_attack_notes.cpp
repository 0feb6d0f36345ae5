/*
 * Replaces the hints of matching notes in place and leaves their kinds, keys and all other notes
 * alone. The changes are searched once for each kind of loss, before the notes are walked, and a
 * note whose loss has no such change keeps its hint.
 */
#include "import/lost_attack_notes.h"

#include <string>

namespace skarnet::import {
namespace {

// The first change of the kind wins. The pointer is into the caller's vector, so it holds only
// while that vector is unchanged.
const Change* Find(const std::vector<Change>& changes, Change::Kind kind) {
  for (const Change& change : changes) {
    if (change.kind == kind) return &change;
  }
  return nullptr;
}

std::string Hint(const Change& lost, const char* what, const std::string& fix, bool sayWhere) {
  const std::string where = sayWhere ? " (change at byte " + std::to_string(lost.at) + ")" : "";
  return std::string("The paste's ") + what + " \"" + lost.read + "\" could not be converted" + where + ": " + fix + ".";
}

std::string AttackFix(const char* where) {
  return std::string("write it ") + where + " as name +bonus (damage)";
}

}  // namespace

void PointNotesAtLostAttacks(std::vector<ReadingNote>& notes, const std::vector<Change>& changes, bool sayWhere) {
  const Change* melee = Find(changes, Change::Kind::kLostMelee);
  const Change* ranged = Find(changes, Change::Kind::kLostRanged);
  const Change* armor = Find(changes, Change::Kind::kLostArmorClass);
  for (ReadingNote& note : notes) {
    // Missing attacks and a missing armour class share this kind, so the key's address tells them
    // apart; ranged attacks have a kind of their own.
    const bool notFound = note.kind == ReadingNote::Kind::kKeyNotFound;
    if (note.kind == ReadingNote::Kind::kNoRangedAttacks && ranged != nullptr) {
      note.hint = Hint(*ranged, "ranged attack", AttackFix("after \", or \""), sayWhere);
    } else if (notFound && note.key == &kAttackKey && melee != nullptr) {
      note.hint = Hint(*melee, "attack", AttackFix("after \" Atk \""), sayWhere);
    } else if (notFound && note.key == &AttrKeyTable[AC] && armor != nullptr) {
      note.hint = Hint(*armor, "armour class", "write its number after \" AC \", e.g. AC 16", sayWhere);
    }
  }
}

}  // namespace skarnet::import

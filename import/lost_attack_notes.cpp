#include "import/lost_attack_notes.h"

#include <string>

namespace skarnet::import {
namespace {

const Change* Find(const std::vector<Change>& changes, Change::Kind kind) {
  for (const Change& change : changes) {
    if (change.kind == kind) return &change;
  }
  return nullptr;
}

std::string Hint(const Change& lost, const char* what, const char* where) {
  return std::string("The paste's ") + what + " \"" + lost.read +
         "\" could not be converted (change at byte " + std::to_string(lost.at) + "): write it " +
         where + " as name +bonus (damage).";
}

}  // namespace

void PointNotesAtLostAttacks(std::vector<ReadingNote>& notes, const std::vector<Change>& changes) {
  const Change* melee = Find(changes, Change::Kind::kLostMelee);
  const Change* ranged = Find(changes, Change::Kind::kLostRanged);
  for (ReadingNote& note : notes) {
    if (note.kind == ReadingNote::Kind::kNoRangedAttacks && ranged != nullptr) {
      note.hint = Hint(*ranged, "ranged attack", "after \", or \"");
    } else if (note.kind == ReadingNote::Kind::kKeyNotFound && note.key == &kAttackKey &&
               melee != nullptr) {
      note.hint = Hint(*melee, "attack", "after \" Atk \"");
    }
  }
}

}  // namespace skarnet::import

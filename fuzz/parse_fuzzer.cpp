// Any bytes as a stat block (with its reading notes), as a single attack
// entry and as a dice expression. Reading must never fault, read past the end or disagree between
// the walking and the indexed scanners, and the notes must agree with the parser on which keys
// are missing. Only engine headers are used, so the target needs nothing but the engine.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/creature.h"
#include "engine/entry_parsing.h"
#include "engine/notes/reading_notes.h"
#include "engine/text_scanner.h"

using namespace skarnet;

namespace {

// Key-not-found notes against the parser's own strstr:
//  - each names a key that strstr does not find;
//  - a missing " AC " or " Atk " always has one;
//  - " hp " and " HD " have one only while the monster has no hit points (the
//    hit dice give none and hp is below 1), and when both are missing then,
//    one of them has one.
// A note that must be there may have been left out of a capped list.
void CheckKeyNotFoundNotes(const char* s, const Creature& creature,
                           const std::vector<ReadingNote>& notes) {
  const bool capped = !notes.empty() && notes.back().kind == ReadingNote::Kind::kNotesLeftOut;
  const auto missing = [s](const AttrKey& key) { return std::strstr(s, key.key) == nullptr; };
  const auto noted = [&notes](const AttrKey& key) {
    return std::any_of(notes.begin(), notes.end(), [&key](const ReadingNote& note) {
      return note.kind == ReadingNote::Kind::kKeyNotFound && note.key == &key;
    });
  };
  for (const ReadingNote& note : notes) {
    if (note.kind != ReadingNote::Kind::kKeyNotFound) continue;
    if (note.key == nullptr || !missing(*note.key)) std::abort();
  }
  for (const AttrKey* key : {&AttrKeyTable[AC], &kAttackKey}) {
    if (missing(*key) && !noted(*key) && !capped) std::abort();
  }
  const AttrKey& hp = AttrKeyTable[HP];
  const bool dead = !creature.hitDice.GivesHitPoints() && creature.attr[HP] < 1;
  const bool hitPointNote = noted(hp) || noted(kHitDiceKey);
  if (!dead && hitPointNote) std::abort();
  if (dead && missing(hp) && missing(kHitDiceKey) && !hitPointNote && !capped) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The text ends at its first NUL, as any C string does.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* s = text.c_str();

  Creature creature(s);
  for (Reach group : {Reach::kMelee, Reach::kRanged}) {
    const int count = creature.AttackCount(group);
    for (const Attack& a : creature.Group(group)) {
      if (a.name.size() > Attack::kMaxNameBytes) std::abort();
      for (int seq = 0; seq < 3; ++seq) (void)a.AttackBonus(seq);
    }
    if (count < 0) std::abort();
  }
  (void)creature.HitPointsLeft();

  Attack direct;
  detail::ParseAttack(direct, s, DirectScanner{});
  Attack indexed;
  const IndexedScanner scanner(s);
  detail::ParseAttack(indexed, s, scanner);
  if (!(direct == indexed) || !(direct == Attack(s))) std::abort();

  const auto notes = ReadingNotes(s);
  if (notes.size() > kMaxReadingNotes + 1) std::abort();
  for (const ReadingNote& note : notes) {
    if (note.at > text.size() || note.text.empty()) std::abort();
  }
  CheckKeyNotFoundNotes(s, creature, notes);

  Dice d1, d2;
  d1.Parse(s);
  detail::ParseDice(d2, s, scanner);
  if (!(d1 == d2)) std::abort();
  return 0;
}

// Any bytes as a stat block (with its reading notes), as a single attack
// entry and as a dice expression. Reading must never fault, read past the end or disagree between
// the walking and the indexed scanners.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "creature.h"
#include "entry_parsing.h"
#include "reading_notes.h"
#include "text_scanner.h"

using namespace skarnet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The text ends at its first NUL, as any C string does.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* s = text.c_str();

  Creature creature(s);
  for (int group : {kMelee, kRanged}) {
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

  Dice d1, d2;
  d1.Parse(s);
  detail::ParseDice(d2, s, scanner);
  if (!(d1 == d2)) std::abort();
  return 0;
}

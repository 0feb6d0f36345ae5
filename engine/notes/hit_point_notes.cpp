#include "engine/notes/hit_point_notes.h"

#include <algorithm>
#include <string>

#include "engine/c_locale.h"
#include "engine/entry_parsing.h"

namespace skarnet::notes {

void ReadHitPoints(const QuotedText& text, ReadingState& state) {
  HitPointFacts& h = state.hitPoints;
  if (state.found[kHp] != kNpos) h.hp = Atoi(text.Data() + state.found[kHp] + KeyOf(kHp).Length());
  if (state.found[kHD] != kNpos) {
    h.hitDice.Parse(text.Data() + state.found[kHD] + KeyOf(kHD).Length());
    h.diceGive = h.hitDice.GivesHitPoints();
  }
  h.dead = !h.diceGive && h.hp < 1;
}

namespace {

// The hit dice as the notes on them quote them.
struct DiceText {
  std::size_t key;       // where " HD " stands
  std::size_t from;      // where the dice start
  std::size_t fieldEnd;  // the ";" or "," after them, or the end of the text
  std::string written;   // as written, with the key
  std::string read;      // as read
  std::string wrapNote;  // why the numbers read differ from those written, or nothing
};

// The hit dice after the " HD " at key, with no wrap note yet.
DiceText QuoteDice(const QuotedText& text, const HitPointFacts& h, std::size_t key) {
  const std::size_t from = key + KeyOf(kHD).Length();
  std::size_t fieldEnd = text.View().find_first_of(";,", from);
  if (fieldEnd == kNpos) fieldEnd = text.Size();
  return {key, from, fieldEnd, text.Quote(key + 1, text.TrimEnd(key + 1, fieldEnd)), FormatDice(h.hitDice), ""};
}

// Dice that give no hit points leave those after " hp ", or none.
void NoHitPointsNote(ReadingState& state, const DiceText& d) {
  const HitPointFacts& h = state.hitPoints;
  state.notes.Offer(d.key + 1, [&] {
    std::string said = "The hit dice " + d.written + " are read as " + d.read + d.wrapNote +
                       ", which give no hit points, ";
    if (h.hp > 0) return Note{said + "so the hit points after \" hp \" are used.", ""};
    return Note{said + "and hit points are " + std::to_string(h.hp) +
                    ", so the monster is dead from the start.",
                "Write the number of dice, the d and the die, e.g. HD 4d8+8"};
  });
}

// The d is looked for past the end of the dice, so the letter at `letter`,
// in a later field, is taken for it.
void LateLetterNote(const QuotedText& text, ReadingState& state, const DiceText& d, std::size_t letter) {
  const std::string_view sv = text.View();
  const bool upper = sv.substr(d.from, d.fieldEnd - d.from).find('D') != kNpos;
  state.notes.Offer(d.key + 1, [&] {
    const auto [a, b] = text.Word(letter, 1);
    std::string hint = "Write the whole dice expression, e.g. HD 5d8";
    if (upper && d.fieldEnd - d.from <= kQuoteBytes) {
      std::string fixed(sv.substr(d.from, text.TrimEnd(d.from, d.fieldEnd) - d.from));
      std::replace(fixed.begin(), fixed.end(), 'D', 'd');
      hint = "Write a lowercase d: HD " + fixed;
    }
    return Note{"The hit dice " + d.written + " have no d before the next \"" +
                    std::string(1, text.At(d.fieldEnd)) + "\", so the " +
                    std::string(1, text.At(letter)) + " of " + text.Quote(a, b) +
                    " is used and they are read as " + d.read + d.wrapNote + ".",
                hint};
  });
}

}  // namespace

void HitDiceNotes(const QuotedText& text, ReadingState& state) {
  const std::size_t key = state.found[kHD];
  if (key == kNpos) return;
  const HitPointFacts& h = state.hitPoints;
  DiceText d = QuoteDice(text, h, key);
  const detail::DiceNumbers numbers = detail::ReadDiceNumbers(text.Data() + d.from, DirectScanner{});
  const std::size_t letter =
      *numbers.letter == '\0' ? kNpos : static_cast<std::size_t>(numbers.letter - text.Data());

  // Written numbers differ from the stored ones only where the 8-bit wrap
  // changed them.
  const bool wrapped = numbers.count != h.hitDice.count || numbers.sides != h.hitDice.sides ||
                       numbers.bonus != h.hitDice.bonus;
  if (wrapped) d.wrapNote = " (dice numbers keep only their low 8 bits)";

  if (!h.diceGive) {
    NoHitPointsNote(state, d);
  } else if (letter == kNpos) {
    state.notes.Offer(key + 1, [&] {
      return Note{"The hit dice " + d.written + " have no d, so they are read as a flat " +
                      std::to_string(h.hitDice.bonus) + " hit points" + d.wrapNote + ".",
                  "Write the dice in full, e.g. HD 5d8"};
    });
  } else if (letter >= d.fieldEnd) {
    LateLetterNote(text, state, d, letter);
  } else if (wrapped) {
    state.notes.Offer(key + 1, [&] {
      return Note{"The hit dice " + d.written + " are read as " + d.read +
                      ", because dice numbers keep only their low 8 bits.",
                  "Keep the count, die and bonus between -128 and 127"};
    });
  }
}

}  // namespace skarnet::notes

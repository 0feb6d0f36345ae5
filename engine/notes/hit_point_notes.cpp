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

void HitDiceNotes(const QuotedText& text, ReadingState& state) {
  const std::size_t key = state.found[kHD];
  if (key == kNpos) return;
  const HitPointFacts& h = state.hitPoints;
  const std::string_view sv = text.View();
  const std::size_t from = key + KeyOf(kHD).Length();
  const detail::DiceNumbers numbers = detail::ReadDiceNumbers(text.Data() + from, DirectScanner{});
  const std::size_t letter =
      *numbers.letter == '\0' ? kNpos : static_cast<std::size_t>(numbers.letter - text.Data());
  std::size_t fieldEnd = sv.find_first_of(";,", from);
  if (fieldEnd == kNpos) fieldEnd = sv.size();
  const std::string written = text.Quote(key + 1, text.TrimEnd(key + 1, fieldEnd));
  const std::string read = FormatDice(h.hitDice);

  // Written numbers differ from the stored ones only where the 8-bit wrap
  // changed them.
  const bool wrapped = numbers.count != h.hitDice.count || numbers.sides != h.hitDice.sides ||
                       numbers.bonus != h.hitDice.bonus;
  const std::string wrapNote = wrapped ? " (dice numbers keep only their low 8 bits)" : "";

  if (!h.diceGive) {
    state.notes.Offer(key + 1, [&] {
      std::string said = "The hit dice " + written + " are read as " + read + wrapNote +
                         ", which give no hit points, ";
      if (h.hp > 0) return Note{said + "so the hit points after \" hp \" are used.", ""};
      return Note{said + "and hit points are " + std::to_string(h.hp) +
                      ", so the monster is dead from the start.",
                  "Write the number of dice, the d and the die, e.g. HD 4d8+8"};
    });
    return;
  }
  if (letter == kNpos) {
    state.notes.Offer(key + 1, [&] {
      return Note{"The hit dice " + written + " have no d, so they are read as a flat " +
                      std::to_string(h.hitDice.bonus) + " hit points" + wrapNote + ".",
                  "Write the dice in full, e.g. HD 5d8"};
    });
    return;
  }
  if (letter >= fieldEnd) {
    const bool upper = sv.substr(from, fieldEnd - from).find('D') != kNpos;
    state.notes.Offer(key + 1, [&] {
      const auto [a, b] = text.Word(letter, 1);
      std::string hint = "Write the whole dice expression, e.g. HD 5d8";
      if (upper && fieldEnd - from <= kQuoteBytes) {
        std::string fixed(sv.substr(from, text.TrimEnd(from, fieldEnd) - from));
        std::replace(fixed.begin(), fixed.end(), 'D', 'd');
        hint = "Write a lowercase d: HD " + fixed;
      }
      return Note{"The hit dice " + written + " have no d before the next \"" +
                      std::string(1, text.At(fieldEnd)) + "\", so the " +
                      std::string(1, text.At(letter)) + " of " + text.Quote(a, b) +
                      " is used and they are read as " + read + wrapNote + ".",
                  hint};
    });
    return;
  }
  if (wrapped) {
    state.notes.Offer(key + 1, [&] {
      return Note{"The hit dice " + written + " are read as " + read +
                      ", because dice numbers keep only their low 8 bits.",
                  "Keep the count, die and bonus between -128 and 127"};
    });
  }
}

}  // namespace skarnet::notes

/*
 * Reads an alignment in two steps: a leading word that is already a code in AlignmentTable is
 * taken as it stands, otherwise one order word and one moral word give a letter each, and the
 * joined letters must be in that table too.
 */
#include "import/alignment_words.h"

#include "engine/creature.h"
#include "import/value_scanner.h"

namespace skarnet::import {
namespace {

bool IsCode(std::string_view word) {
  for (int row = 0; row < kNoAlignment; ++row) {
    if (word == AlignmentTable[row].code) return true;
  }
  return false;
}

struct AxisWord {
  std::string_view word;
  char letter;
};
constexpr AxisWord kOrder[] = {{"lawful", 'L'}, {"chaotic", 'C'}, {"neutral", 'N'}};
constexpr AxisWord kMorals[] = {{"good", 'G'}, {"evil", 'E'}, {"neutral", 'N'}};

// The letter of the first word of axis at or after i, and where it ends.
template <std::size_t N>
std::pair<char, std::size_t> FirstOf(std::string_view s, std::size_t i, const AxisWord (&axis)[N]) {
  for (; i < s.size(); ++i) {
    // A word cannot start right after a letter, so "unlawful" gives no 'L'.
    if (i > 0 && IsAsciiLetter(s[i - 1])) continue;
    for (const AxisWord& a : axis) {
      if (WordAt(s, i, a.word)) return {a.letter, i + a.word.size()};
    }
  }
  return {'\0', s.size()};
}

}  // namespace

std::optional<std::string> AlignmentCodeAtStart(std::string_view value) {
  const std::size_t a = SkipBlanks(value, 0);
  std::size_t b = a;
  while (b < value.size() && IsAsciiLetter(value[b])) ++b;
  const std::string_view word = value.substr(a, b - a);
  if (IsCode(word)) return std::string(word);
  return std::nullopt;
}

std::optional<std::string> AlignmentCode(std::string_view value) {
  if (auto code = AlignmentCodeAtStart(value)) return code;
  const auto [order, end] = FirstOf(value, 0, kOrder);
  // Starting past the order word keeps one "neutral" from counting on both axes: "neutral evil"
  // gives 'N', then 'E', where a search from 0 would give 'N' twice.
  const char moral = FirstOf(value, order != '\0' ? end : 0, kMorals).first;
  std::string code;
  if (order == 'N' && moral == 'N') {
    code = "N";
  } else {
    if (order != '\0') code += order;
    if (moral != '\0') code += moral;
  }
  // One axis alone leaves a single letter, which passes only if the table lists it.
  if (code.empty() || !IsCode(code)) return std::nullopt;
  return code;
}

}  // namespace skarnet::import

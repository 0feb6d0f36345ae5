#pragma once
// The reading rules for dice expressions and attack entries, written once over
// a scanner (engine/text_scanner.h) so that short and very long lines are read alike.
// Internal to the engine: callers use Dice::Parse, Attack and Creature, and the
// reading notes use the same rules to say what was read.

#include <algorithm>

#include "engine/attack.h"
#include "engine/dice.h"
#include "engine/saturating.h"
#include "engine/text_scanner.h"

namespace skarnet::detail {

// A dice expression's numbers as written, before Dice keeps their low 8 bits,
// and the die letter they were read around (the NUL when there is none).
struct DiceNumbers {
  int count = 0;
  int sides = 0;
  int bonus = 0;
  const char* letter = nullptr;
};

template <class Scanner>
DiceNumbers ReadDiceNumbers(const char* text, const Scanner& scan) {
  DiceNumbers n;
  n.letter = scan.FirstOf(text, CharClass::LowerD);
  if (*n.letter == '\0') n.letter = scan.FirstOf(text, CharClass::UpperD);
  if (*n.letter == '\0') {
    n.bonus = scan.AtoiAt(text);
    return n;
  }
  n.count = n.letter == text ? 1 : scan.AtoiAt(text);
  const char* p = n.letter + 1;
  n.sides = *p == '%' ? 100 : scan.AtoiAt(p);
  // Digits and blanks between the sides and the sign are passed over; anything
  // else (a tab, '%', ')', '/', ';' or the end) means there is no bonus.
  p = scan.FirstOf(p, CharClass::NotDigitOrBlank);
  if (InClass(*p, CharClass::Sign)) n.bonus = scan.AtoiAt(p);
  return n;
}

template <class Scanner>
void ParseDice(Dice& d, const char* text, const Scanner& scan) {
  const DiceNumbers n = ReadDiceNumbers(text, scan);
  d = Dice(n.count, n.sides, n.bonus);
}

// The places an attack entry's parts are read from. Each is found from the
// one before over the rest of the line, so any of them can lie past the
// entry's ',' or be the NUL.
struct EntryMarks {
  const char* start;   // the entry, or the blank after its count
  const char* letter;  // the first letter from start
  const char* sign;    // the first '+' or '-' from letter: the bonus
  const char* paren;   // the first '(' from sign: the damage
};

template <class Scanner>
EntryMarks FindEntryMarks(const char* text, const Scanner& scan) {
  EntryMarks m{};
  m.start = text;
  if (IsDigit(*text)) {
    // The name starts at the blank after the count, looked for over the rest
    // of the line. With no blank anywhere after the count there is no such
    // place; the name then starts at the count itself ("2claws" stays whole).
    const char* blank = scan.FirstOf(text, CharClass::Blank);
    if (*blank != '\0') m.start = blank;
  }
  m.letter = scan.FirstOf(m.start, CharClass::Letter);
  m.sign = scan.FirstOf(m.letter, CharClass::Sign);
  m.paren = scan.FirstOf(m.sign, CharClass::OpenParen);
  return m;
}

template <class Scanner>
void ParseAttack(Attack& a, const char* text, const Scanner& scan) {
  const EntryMarks m = FindEntryMarks(text, scan);
  if (IsDigit(*text)) {
    a.hasCount = true;
    a.count = scan.AtoiAt(text);
  }

  // The name is everything up to the sign but the blank in front of it. No
  // operation reads it, and an entry with no sign of its own can take in the
  // rest of a long line, so only its first kMaxNameBytes are kept.
  if (m.sign - m.start > 1) {
    a.name.assign(m.start, std::min<std::size_t>(m.sign - 1 - m.start, Attack::kMaxNameBytes));
  }
  a.bonus = scan.AtoiAt(m.sign);

  if (!a.hasCount) a.count = SaturatingAdd(a.count, scan.CountSlashes(m.sign, m.paren));
  // With no '(' after the bonus the entry has no damage expression: the damage
  // stays 0d0+0, so each hit deals the minimum of 1, and there is no critical
  // range to read either.
  if (*m.paren != '(') return;
  ParseDice(a.damage, m.paren + 1, scan);

  // Within the parentheses (up to the first ')' or ','), the last "/x" sets
  // the multiplier and the last other '/' the threshold.
  const char* end = scan.FirstOf(m.paren, CharClass::CritStop);
  const LastSlashes last = scan.LastSlashesIn(m.paren, end);
  if (last.threshold != nullptr) a.critThreshold = scan.AtoiAt(last.threshold + 1);
  if (last.multiplier != nullptr) a.critMultiplier = scan.AtoiAt(last.multiplier + 2);
}

}  // namespace skarnet::detail

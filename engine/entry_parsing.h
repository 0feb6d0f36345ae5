#pragma once
// The reading rules for dice expressions and attack entries, written once over
// a scanner (text_scanner.h) so that short and very long lines are read alike.
// Internal to the engine: callers use Dice::Parse, Attack and Creature.

#include <algorithm>

#include "attack.h"
#include "dice.h"
#include "saturating.h"
#include "text_scanner.h"

namespace skarnet::detail {

template <class Scanner>
void ParseDice(Dice& d, const char* text, const Scanner& scan) {
  d.count = d.sides = d.bonus = 0;
  const char* letter = scan.FirstOf(text, CharClass::LowerD);
  if (*letter == '\0') letter = scan.FirstOf(text, CharClass::UpperD);
  if (*letter == '\0') {
    d.bonus = Dice::Wrap(scan.AtoiAt(text));
    return;
  }
  d.count = Dice::Wrap(letter == text ? 1 : scan.AtoiAt(text));
  const char* p = letter + 1;
  d.sides = Dice::Wrap(*p == '%' ? 100 : scan.AtoiAt(p));
  // Digits and blanks between the sides and the sign are passed over; anything
  // else (a tab, '%', ')', '/', ';' or the end) means there is no bonus.
  p = scan.FirstOf(p, CharClass::NotDigitOrBlank);
  if (*p == '+' || *p == '-') d.bonus = Dice::Wrap(scan.AtoiAt(p));
}

template <class Scanner>
void ParseAttack(Attack& a, const char* text, const Scanner& scan) {
  const char* start = text;
  if (IsDigit(*text)) {
    a.hasCount = true;
    a.count = scan.AtoiAt(text);
    // The name starts at the blank after the count, looked for over the rest
    // of the line. With no blank anywhere after the count there is no such
    // place; the name then starts at the count itself ("2claws" stays whole).
    const char* blank = scan.FirstOf(text, CharClass::Blank);
    if (*blank != '\0') start = blank;
  }

  const char* p = scan.FirstOf(start, CharClass::Letter);
  const char* q = scan.FirstOf(p, CharClass::Sign);

  // The name is everything up to the sign but the blank in front of it. No
  // operation reads it, and an entry with no sign of its own can take in the
  // rest of a long line, so only its first kMaxNameBytes are kept.
  if (q - start > 1) {
    a.name.assign(start, std::min<std::size_t>(q - 1 - start, Attack::kMaxNameBytes));
  }
  a.bonus = scan.AtoiAt(q);

  const char* r = scan.FirstOf(q, CharClass::OpenParen);
  if (!a.hasCount) a.count = SaturatingAdd(a.count, scan.CountSlashes(q, r));
  // With no '(' after the bonus the entry has no damage expression: the damage
  // stays 0d0+0, so each hit deals the minimum of 1, and there is no critical
  // range to read either.
  if (*r != '(') return;
  ParseDice(a.damage, r + 1, scan);

  // Within the parentheses (up to the first ')' or ','), the last "/x" sets
  // the multiplier and the last other '/' the threshold.
  const char* end = scan.FirstOf(r, CharClass::CritStop);
  const LastSlashes last = scan.LastSlashesIn(r, end);
  if (last.threshold != nullptr) a.critThreshold = scan.AtoiAt(last.threshold + 1);
  if (last.multiplier != nullptr) a.critMultiplier = scan.AtoiAt(last.multiplier + 2);
}

}  // namespace skarnet::detail

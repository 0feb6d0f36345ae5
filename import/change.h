#pragma once
// One thing the converter wrote otherwise than it was pasted: what it read (a
// short quote of the input and its byte position), what it wrote instead, and
// why, in a sentence for game masters. The kind restates the why for programs
// and tests; it is never printed. A change describes; it decides nothing.

#include <cstddef>
#include <string>

namespace skarnet::import {

struct Change {
  enum class Kind {
    kCharacter,          // a typographic or other non-ASCII character replaced
    kLineBreaks,         // a one-line stat block broken over several lines, joined
    kPasteShape,         // a reply's quote marks or a lone line's indent left out
    kSeveralBlocks,      // several stat blocks pasted; the first is converted
    kColumn,             // several monsters side by side; one column converted
    kName,               // the name changed so that the reader cannot misread it
    kNoName,             // no name row: the type line stands in, or no name
    kNumberBeforeKey,    // "29 hp" written as "hp 29"
    kHitPoints,          // hit points or hit dice taken from the other's parentheses
    kHitDiceCount,       // a bare count of hit dice, "HD 3", written as d8s
    kAverageHitPoints,   // no hit points stated: the average of dice of several sizes
    kSpeed,              // "ft." or further speeds left out
    kNotFound,           // a field of the line not found, so left out
    kOutOfRange,         // dice that do not fit the reader's 8 bits
    kFullAttack,         // the full attack taken rather than the single attack
    kDamageRow,          // each attack's damage taken from a row of its own
    kAttackKind,         // melee, ranged or touch after a bonus used to sort, then left out
    kOrSeparator,        // " or " without its comma
    kAndSeparator,       // " and " between attacks
    kAlternative,        // a second routine of the same kind left out
    kOnlyRanged,         // no melee attacks: the ranged routine stands in
    kCountedIteratives,  // a count with iterative bonuses written as that many entries
    kIteratives,         // bonuses that do not step by 5 written as entries of their own
    kEnhancement,        // "+1" before a weapon's name left out
    kNameNote,           // "(+4 Str bonus)" before an attack's bonus left out
    kAttackName,         // signs, digits or separators left out of an attack's name
    kDamageNote,         // only dice, threat range and multiplier kept of a damage note
    kFlatDamage,         // damage with no dice written so that no later d is taken
    kNotAnAttack,        // a piece of an attack list with no bonus or no damage
    kLostMelee,          // the paste shows melee attacks, none of which could be read
    kLostRanged,         // the paste shows ranged attacks, none of which could be read
    kLostArmorClass,     // the paste shows an armour class that could not be read
    kChangesLeftOut,     // the last change of a capped list: how many were left out
  };

  std::size_t at = 0;  // byte offset into the input
  std::string read;    // the input bytes there, cut short; may be any bytes
  std::string wrote;   // what the line holds instead; empty when left out
  std::string why;     // one or two sentences
  Kind kind = Kind::kCharacter;
};

}  // namespace skarnet::import

#pragma once
// Reading notes tell a game master where a pasted stat block was probably not
// read the way its writer meant: a key that was not found, a key with no number
// after it, dice or a bonus taken from further along the line, or a character
// that looks like a sign, letter or blank but is not read as one. They explain
// what Creature reads; they never change it, and they judge nothing about the
// monster itself.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/creature.h"

namespace skarnet {

struct ReadingNote {
  // What a note is about, for programs that check notes against the parser.
  enum class Kind {
    kOther,
    // A key the parser looks for is not in the text.
    kKeyNotFound,
    // A key with no number after it, whose number is written right before it
    // ("65 hp").
    kNumberBeforeKey,
    // The monster never attacks at range: its list has no ranged group.
    kNoRangedAttacks,
    // The last note of a capped list: how many notes were left out.
    kNotesLeftOut,
  };

  std::size_t at = 0;  // byte offset into the stat block
  std::string text;    // one sentence; quoted input bytes are kept as they are
  // How to write it instead; empty when there is no plain fix. When the note
  // shows a layout that skarnet-cli convert rewrites, it names that too.
  std::string hint;
  // kind and key are never printed: they restate text for programs.
  Kind kind = Kind::kOther;
  // For kKeyNotFound, the key that is not found: an entry of AttrKeyTable,
  // kHitDiceKey or kAttackKey. The note that neither " hp " nor " HD " is
  // found names the hit points' key. For kNumberBeforeKey, the key whose
  // number stands before it. Null for other kinds.
  const AttrKey* key = nullptr;
};

// Notes beyond this many are summed up in one last note.
constexpr std::size_t kMaxReadingNotes = 50;

// The notes for the stat block that ends at its NUL, in order of position: at
// most kMaxReadingNotes of the earliest, then, if any were left out, one more
// of kind kNotesLeftOut saying how many. Any bytes are accepted; quotes of the
// input are short, so a note stays small whatever the length of the text.
std::vector<ReadingNote> ReadingNotes(const char* statBlock);

}  // namespace skarnet

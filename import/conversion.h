#pragma once
// What converting a pasted stat block gives: the one-line stat block, the
// layout the text was read as and the changes made on the way, or a refusal
// with its reason. A refusal is an answer like any other, not an error; the
// converter never guesses a number to avoid one.

#include <string>
#include <vector>

#include "engine/creature.h"
#include "engine/refusal.h"
#include "import/change.h"

namespace skarnet::import {

enum class Layout {
  kOneLine,        // the one-line form as the reader takes it, returned byte for byte
  kOneLineTidied,  // a one-line stat block with the departures people write
  kFull,           // the full layout, one row per line, as text, table or tab rows
  kNewer,          // the newer layout: "AC 17, touch 8, ...", "hp 37 (5d8+15)", "Melee ..."
};

// "one-line", "one-line, tidied", "full" or "newer".
const char* LayoutName(Layout layout);

struct Conversion {
  std::string line;  // one line of printable ASCII
  Layout layout = Layout::kOneLine;
  std::vector<Change> changes;
  // The keys the converter wrote with a number or code after them, as the
  // reader defines them (entries of AttrKeyTable, kHitDiceKey, kAttackKey).
  // Empty when the text came back as it was.
  std::vector<const AttrKey*> written;
  Refusal refusal;  // why nothing was converted; nothing on success

  bool Refused() const { return refusal.Refused(); }
  static Conversion Refusing(std::string reason);
};

}  // namespace skarnet::import

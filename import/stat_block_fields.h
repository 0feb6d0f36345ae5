#pragma once
// The values a layout reader found, still as the text they were read from,
// before anything is written: the common ground between the readers of the
// several layouts and the writer of the one line. Each value is the first of
// its field, as the reader takes the first of each key; a missing one is
// empty. Values are read into numbers by the writer, not here.

#include <optional>
#include <vector>

#include "import/source_text.h"

namespace skarnet::import {

enum class Field {
  kChallengeRating,
  kAlignment,
  kInitiative,
  kArmorClass,
  kHitDice,
  kHitPoints,
  kSpeed,
  kAttack,      // the single attack of the 3.x layouts
  kFullAttack,  // the full attack of the 3.x layouts
  kMeleeLine,   // the newer layout's melee line
  kRangedLine,  // the newer layout's ranged line
};
constexpr int kFieldCount = 11;

struct StatBlockFields {
  std::optional<SourceText> name;
  std::optional<SourceText> values[kFieldCount];

  std::optional<SourceText>& operator[](Field f) { return values[static_cast<int>(f)]; }
  const std::optional<SourceText>& operator[](Field f) const { return values[static_cast<int>(f)]; }
  // Keeps the first value of each field.
  void Offer(Field f, SourceText value) {
    if (!(*this)[f]) (*this)[f] = std::move(value);
  }
};

}  // namespace skarnet::import

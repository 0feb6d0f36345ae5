#pragma once
// The book's encounter level of groups of monsters, from the challenge
// ratings their lines state: EL = 2 log2 of the sum of 2^(CR/2) over every
// monster, rounded half up, where a fractional CR counts CR times the square
// root of 2 (two CR 1/2 monsters count as one CR 1). Two CR 3 monsters give
// EL 5, four give EL 7. It needs the CR of every group that fights: where
// a group's line states none there is no encounter level, and the reason
// says which group.

#include <optional>
#include <string>
#include <vector>

#include "sim/even_match.h"

namespace skarnet {

struct EncounterLevel {
  std::optional<int> level;
  // What it was made of, "2 × CR 3, 4 × CR 1/2", and the groups that keep
  // it from being made: "group 2 (Kobold) states no CR".
  std::string from;
  std::vector<std::string> leftOut;
  bool anyRated = false;  // some group that fights states a CR

  // "Book encounter level 5 (2 × CR 3)", or why there is none:
  // "No book encounter level: group 1 (Ogre) states no CR".
  std::string Text() const;
};

EncounterLevel BookEncounterLevel(const std::vector<MonsterGroup>& groups);

// The challenge rating a line states after " CR ": 3, or 1/2 as 0.5; nothing
// when it states none, or none that reads as a whole number or a fraction.
struct StatedRating {
  double value = 0;
  std::string text;  // as written: "3", "1/2"
};
std::optional<StatedRating> StatedChallengeRating(const std::string& statBlock);

}  // namespace skarnet

#pragma once
// The plain-text report that "Copy Report" puts on the clipboard, for a game
// master's session notes: the stat block line, how it was read, the answer,
// and a table of what is known of each level. Made from values only, so the
// window just gathers them.

#include <optional>
#include <string>
#include <vector>

#include "engine/reach.h"
#include "sim/exact/exact_encounter.h"
#include "sim/level_measurement.h"

namespace skarnet {

struct FightReport {
  // The one group's stat block and count, or the groups of several, "1 ×
  // Ogre: <stat block>" each.
  std::string statBlock;
  int monsterCount = 1;
  std::vector<std::string> groups;
  Reach reach = Reach::kMelee;
  // The heroes when they are not one reference fighter: "4 × Fighter 5",
  // "1 × Cleric: <stat block>", or "4 × Fighter" for fighters of the level
  // under test; and how the monsters pick them.
  std::vector<std::string> party;
  std::string targeting;
  long long combatCount = 0;
  int combatsPerLevel = 1;
  std::string readAs;                 // DescribeCreature
  std::vector<std::string> notes;     // DescribeNote a line each
  std::vector<std::string> changes;   // DescribeChange a line each, when the paste was converted
  std::string answer;                 // EvenMatchAnswer, or empty before the first Fight
  std::string encounterLevel;         // EncounterLevel::Text
  std::vector<std::string> counted;   // a party's odds, or a count search's counts, a line each
  bool stale = false;                 // the inputs changed after the answer
  std::string closeCall;              // the close-call advice, or empty
  std::string exactVerdict;           // "Exact odds: Fighter Level 6 (...)", or empty
  std::vector<Measurement> measured;  // in the order they were made
  std::optional<std::vector<double>> exact;    // P(win) of levels 1 to 20
  std::string exactRefusal;           // "Exact odds refused at level 7: ..."
};

std::string ReportText(const FightReport& report);

}  // namespace skarnet

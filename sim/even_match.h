#pragma once
// The even-match search and the answer text, written once for the window and
// the command line. The search measures level 1, then 20, then bisects to the
// two adjacent levels between which the fighter's win percentage passes 50%,
// and picks the one nearer 50% (a tie goes to the higher). It trusts every
// measurement and never measures a level twice.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/combat_shares.h"
#include "sim/encounter.h"
#include "sim/fighter_table.h"
#include "sim/search_cancel.h"
#include "sim/search_progress.h"
#include "sim/targeting.h"

namespace skarnet {

// Even the lowest fighter wins more than half.
constexpr int kUnderOne = kMinFighterLevel - 1;
// Even the highest fighter wins less than half.
constexpr int kOverTwenty = kMaxFighterLevel + 1;

// One group of an encounter: a stat block and how many of its monster fight.
struct MonsterGroup {
  std::string statBlock;
  int count = 1;

  bool operator==(const MonsterGroup&) const = default;
};

// One group of a party: a hero's stat block, or the reference fighter of a
// level, and how many of him stand.
struct HeroGroup {
  std::string statBlock;  // the hero's line; empty for a reference fighter
  int fighterLevel = 0;   // 1..20: the reference fighter of that level
  int count = 1;

  // The line the hero is read from.
  std::string Line() const;
  bool operator==(const HeroGroup&) const = default;
};

// What one search is asked: the groups of monsters that fight together, in
// the order they fill the slots (one stat block and its count is one group),
// who fights them, melee or ranged, and how many combats measure each level.
// The heroes are the party when it is given, in party order; otherwise
// `fighters` reference fighters of the level under test (one by default).
struct MatchRequest {
  std::vector<MonsterGroup> groups;
  Reach reach = Reach::kMelee;
  int combatsPerLevel = 1;
  const SearchCancel* cancel = nullptr;  // when set and cancelled, measurements end early
  BatchProgress* progress = nullptr;     // when set, counts each measurement's combats as they end
  std::vector<HeroGroup> party = {};
  int fighters = 1;
  Targeting targeting = Targeting::kSpread;

  // Monsters of every group together, a negative count taken as 0; it may
  // pass what an int holds, which CheckSearchFit refuses.
  long long TotalMonsters() const;
  // Heroes of the party, or the reference fighters; a negative count taken as 0.
  long long TotalHeroes() const;
  // A lone reference fighter of the level under test: the fighter's own combat.
  bool LoneFighter() const { return party.empty() && fighters == 1; }
  // The level of a lone reference fighter, the level under test or the
  // party's one fighter; 0 when more than one hero, or a hero of another
  // line, fights.
  int LoneFighterLevel(int level) const;
};

// The most memory a measurement of the request takes, in bytes: it grows with
// the monster count (one int a monster) and the stat block's length, never
// with the number of combats.
std::uint64_t MemoryNeeded(const MatchRequest& request);

// Plays one batch of the request's combats against the fighter of that level
// (the fighters of that level, or the request's party, whatever the level);
// a cancelled request gives a result marked cancelled, and the request's
// progress follows the batch (Encounter::PlayBatch).
BatchResult PlayLevelBatch(const MatchRequest& request, int level);

// What a search found: the answer and the last two levels it chose between
// with their percentages. For Under 1 both are level 1, for Over 20 level 20.
struct EvenMatch {
  int level = kUnderOne;
  int low = 1;
  int high = 1;
  int lowPercentage = 0;
  int highPercentage = 0;
};

EvenMatch SearchEvenMatch(const std::function<int(int level)>& evaluateLevel, SearchProgress& progress);

// Returns kUnderOne, a level 1..20, or kOverTwenty. evaluateLevel gives the
// win percentage of a level. The progress steps after level 1 and after level
// 20 when the search goes on past them, and after each bisection while its
// position is below kProgressFull.
int FindEvenMatch(const std::function<int(int level)>& evaluateLevel, SearchProgress& progress);

// The answer as the window shows it: "Even Match For:", a line break, then
// the level line.
std::string EvenMatchAnswer(int level, int fighters = 1);

// The answer's second line: "Fighter Level " and the level, "Under 1" or
// "Over 20"; for a party of reference fighters "Party of 4 Fighters, Level 5".
std::string EvenMatchLevelLine(int level, int fighters = 1);

}  // namespace skarnet

/*
 * Decides before a search starts whether it may run, and words the reason when it may not.
 * CheckSearchFit gathers the figures, then tries the limits in a fixed order: monsters, heroes,
 * each hero's toughness, rolls a level, memory. The first limit broken sets both unfit and
 * refusal, and later ones are not tried. The order matters, because the roll count is a product
 * that the monster limit keeps from overflowing.
 */
#include "sim/search_fit.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/creature.h"
#include "sim/combat_rules.h"
#include "sim/count_text.h"
#include "sim/even_match.h"

namespace skarnet {

namespace {

// Set only by tests, before any search starts; searches on other threads
// only read it.
std::optional<std::uint64_t> physicalMemoryOverride;

// Divides by 2^30, so 12,884,901,888 bytes read "12.0 GiB".
std::string GiB(std::uint64_t bytes) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f GiB", static_cast<double>(bytes) / (1ULL << 30));
  return buffer;
}

std::string TooMany(long long monsters) {
  return "too many monsters: the groups hold " + std::to_string(monsters) +
         " together, and an encounter holds at most " + std::to_string(INT_MAX);
}

std::string TooManyHeroes(long long heroes) {
  return "too many heroes: the party holds " + GroupedCount(heroes) + ", and a party holds at most " +
         std::to_string(CombatRules::kMostHeroes);
}

// Call it only once the monsters are known to be at most INT_MAX, since it multiplies them by the
// combats again for the text.
std::string TooLong(long long monsters, int combatsPerLevel) {
  const std::string combats = GroupedCount(combatsPerLevel) + (combatsPerLevel == 1 ? " combat" : " combats");
  return "too long to simulate: each level's " + combats + " against " + GroupedCount(monsters) +
         " monsters would roll hit points " + GroupedCount(monsters * combatsPerLevel) +
         " times, and a level may take at most " + GroupedCount(kMostRollsPerLevel);
}

// The most hit points a hero of the group may have: those written, or the
// most his hit dice can roll when he rolls them.
long long MostHitPoints(const Creature& hero) {
  const Dice& d = hero.hitDice;
  // Written hit points win over dice. Without either, the attribute is returned as it stands, zero
  // or less, which passes the limit.
  if (hero.GetAttr(HP) > 0 || !d.GivesHitPoints()) return hero.GetAttr(HP);
  if (d.count <= 0) return d.bonus;
  // Widened before std::abs, because the absolute value of INT_MIN does not fit an int. Each die
  // counts for at least 1 below: 10 dice of 10 sides with a share of 2 give 10 x 12 = 120, and a
  // share of -15 gives 10 x 1 = 10.
  const long long die = std::abs(static_cast<long long>(d.sides)) + d.HitPointShare();
  return static_cast<long long>(d.count) * std::max(1LL, die);
}

// "too long to simulate: hero group 2 (Titan) may have 12,000 hit points,
// ..." or "... makes 1,000 attacks a round, ...", or nothing when every hero fits.
std::optional<std::string> TooTough(const MatchRequest& request) {
  for (std::size_t g = 0; g < request.party.size(); ++g) {
    const HeroGroup& group = request.party[g];
    // Reference fighters skip the check, and a group of nobody cannot prolong a combat. Skipped
    // groups still count in the number shown, so "hero group 2" is the second in the party as
    // given.
    if (group.fighterLevel != 0 || group.count <= 0) continue;
    const Creature hero(group.statBlock.c_str());
    const std::string who = "too long to simulate: hero group " + std::to_string(g + 1) +
                            (hero.name.empty() ? "" : " (" + hero.name + ")");
    const long long most = MostHitPoints(hero);
    // The limit itself passes: 10,000 hit points fit and 10,001 are refused. The same holds for
    // 100 attacks below.
    if (most > kMostHeroHitPoints) {
      return who + " may have " + GroupedCount(most) + " hit points, and a hero may have at most " +
             GroupedCount(kMostHeroHitPoints) + ": a combat against him could last millions of rounds";
    }
    const long long attacks = hero.AttackCount(request.reach);
    if (attacks > kMostHeroAttacks) {
      return who + " makes " + GroupedCount(attacks) + " attacks a round, and a hero may make at most " +
             std::to_string(kMostHeroAttacks);
    }
  }
  return std::nullopt;
}

std::string TooBig(std::uint64_t needed, std::uint64_t available) {
#ifdef __EMSCRIPTEN__
  // A page's memory is capped by the browser, whatever the machine holds.
  return "too big for this page's memory: the search needs " + GiB(needed) + " and a page may use " +
         GiB(available);
#else
  return "too big for this machine's memory: the search needs " + GiB(needed) + " and the machine has " +
         GiB(available);
#endif
}

}  // namespace

SearchFit CheckSearchFit(const MatchRequest& request) {
  SearchFit fit;
  // These figures are filled in before any limit is tried, so they can be read whatever the
  // verdict.
  fit.monsters = request.TotalMonsters();
  fit.needed = MemoryNeeded(request);
  fit.available = PhysicalMemoryBytes();
  // Both factors are at most INT_MAX here, so their product fits a long long.
  if (fit.monsters > INT_MAX) {
    fit.unfit = SearchFit::Unfit::kTooManyMonsters;
    fit.refusal = Refusal(TooMany(fit.monsters));
  } else if (request.TotalHeroes() > CombatRules::kMostHeroes) {
    fit.unfit = SearchFit::Unfit::kTooManyHeroes;
    fit.refusal = Refusal(TooManyHeroes(request.TotalHeroes()));
  } else if (const std::optional<std::string> tough = TooTough(request)) {
    fit.unfit = SearchFit::Unfit::kTooLong;
    fit.refusal = Refusal(*tough);
  } else if (fit.monsters * request.combatsPerLevel > kMostRollsPerLevel) {
    // With 2,000 combats a level, 50,000,000 monsters make exactly 100,000,000,000 rolls and pass;
    // one monster more ends up here.
    fit.unfit = SearchFit::Unfit::kTooLong;
    fit.refusal = Refusal(TooLong(fit.monsters, request.combatsPerLevel));
  } else if (fit.available != 0 && fit.needed > fit.available) {
    fit.unfit = SearchFit::Unfit::kTooBig;
    fit.refusal = Refusal(TooBig(fit.needed, fit.available));
  }
  return fit;
}

std::uint64_t PhysicalMemoryBytes() {
  // The override answers first, even when it holds 0, which makes CheckSearchFit skip the memory
  // limit.
  if (physicalMemoryOverride) return *physicalMemoryOverride;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Both are widened before multiplying, since a 32-bit long could not hold 2,097,152 pages of
  // 4,096 bytes, which are 8 GiB.
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// The initializer saves the old override before the body replaces it. Scopes may nest, but must
// end in reverse order for each to restore the right value.
ScopedPhysicalMemory::ScopedPhysicalMemory(std::uint64_t bytes) : previous_(physicalMemoryOverride) {
  physicalMemoryOverride = bytes;
}

ScopedPhysicalMemory::~ScopedPhysicalMemory() { physicalMemoryOverride = previous_; }

}  // namespace skarnet

#include "sim/even_match.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "sim/search_fit.h"
#include "sim/simulation_pool.h"

namespace skarnet {
namespace {

TEST(FindEvenMatch, ScriptedPercentages) {
  const struct {
    const char* what;
    std::function<int(int)> pct;
    int answer;
    std::vector<int> tested;
    std::vector<int> barWhenTested;
    int barAtEnd;
  } cases[] = {
      {"level 1 wins 51%: under 1 at once", [](int) { return 51; }, kUnderOne, {1}, {0}, 0},
      {"level 20 wins 49%: over 20", [](int) { return 49; }, kOverTwenty, {1, 20}, {0, 1}, 1},
      {"exactly 50% at both ends goes on", [](int) { return 50; }, 2, {1, 20, 10, 5, 3, 2},
       {0, 1, 2, 3, 4, 5}, 5},
      {"10 at 40%, 11 at 60%: a tie goes up", [](int l) { return l <= 10 ? 40 : 60; }, 11,
       {1, 20, 10, 15, 12, 11}, {0, 1, 2, 3, 4, 5}, 5},
      {"10 at 45%, 11 at 60%", [](int l) { return l <= 10 ? 45 : 60; }, 10,
       {1, 20, 10, 15, 12, 11}, {0, 1, 2, 3, 4, 5}, 5},
      {"final pair 8 and 9: five bisections", [](int l) { return l <= 8 ? 30 : 70; }, 9,
       {1, 20, 10, 5, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 5}, 5},
      {"final pair 19 and 20", [](int l) { return l <= 19 ? 10 : 51; }, 20,
       {1, 20, 10, 15, 17, 18, 19}, {0, 1, 2, 3, 4, 5, 5}, 5},
      // Measurements are trusted as they fall, even when they do not rise.
      {"falling percentages", [](int l) { return l == 10 ? 0 : l == 15 ? 90 : l < 12 ? 20 : 80 ; },
       12, {1, 20, 10, 15, 12, 11}, {0, 1, 2, 3, 4, 5}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SilentProgress bar;  // counts the steps
    std::vector<int> tested, barWhenTested;
    const int answer = FindEvenMatch(
        [&](int level) {
          tested.push_back(level);
          barWhenTested.push_back(bar.position);
          return c.pct(level);
        },
        bar);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(tested, c.tested);
    EXPECT_EQ(barWhenTested, c.barWhenTested);
    EXPECT_EQ(bar.position, c.barAtEnd);
  }
}

TEST(EvenMatchAnswer, Texts) {
  const struct {
    int level;
    const char* text;
  } cases[] = {
      {0, "Even Match For:\nFighter Level Under 1"},
      {-5, "Even Match For:\nFighter Level Under 1"},
      {1, "Even Match For:\nFighter Level 1"},
      {7, "Even Match For:\nFighter Level 7"},
      {20, "Even Match For:\nFighter Level 20"},
      {21, "Even Match For:\nFighter Level Over 20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(EvenMatchAnswer(c.level), c.text);
    EXPECT_EQ("Even Match For:\n" + EvenMatchLevelLine(c.level), c.text);
  }
}

TEST(CombatsPerLevel, AFifthAtLeastOne) {
  const struct {
    long long combats;
    int perLevel;
  } cases[] = {{0, 1}, {4, 1}, {5, 1}, {9, 1}, {10, 2}, {10000, 2000}, {2147483647, 429496729}};
  for (const auto& c : cases) EXPECT_EQ(CombatsPerLevel(c.combats), c.perLevel) << c.combats;
  // The count that asks for a number per level gives that number back.
  for (long long perLevel : {1LL, 2000LL, kMostCombatsPerLevel}) {
    EXPECT_EQ(CombatsPerLevel(CombatCountFor(perLevel)), perLevel) << perLevel;
  }
  EXPECT_LE(CombatCountFor(kMostCombatsPerLevel), kMostCombatCount);
}

// The checks in their order: monsters an encounter holds, rolls a level may
// take, then the machine's memory.
TEST(SearchFit, RefusesOnlyWhatCannotRun) {
  SimulationPool::Instance().SetThreads(1);  // one set of hit points
  const MatchRequest one{{{"Ogre: AC 16", 1}}, Reach::kMelee, 1};
  MatchRequest many = one;
  many.groups.front().count = 100'000'000;  // 400 MB of hit points
  MatchRequest longest = many;
  longest.combatsPerLevel = 1000;  // exactly the most rolls a level may take
  MatchRequest tooLong = many;
  tooLong.combatsPerLevel = 1001;
  MatchRequest billions = one;
  billions.groups = {{"Ogre: AC 16", 2'000'000'000}};
  billions.combatsPerLevel = 2000;
  MatchRequest tooMany = billions;
  tooMany.groups.push_back({"Ogre: AC 16", 2'000'000'000});
  MatchRequest titan = one;
  titan.party = {{"", 5, 1}, {"Titan: AC 30; hp 2000000000; Atk fist +40 (4d8)", 0, 1}};
  MatchRequest rolledTitan = one;
  rolledTitan.party = {{"Giant: AC 20; HD 127d100; Atk fist +20 (2d8)", 0, 2}};
  MatchRequest swarm = one;
  swarm.party = {{"Swarm: AC 10; hp 20; Atk 5000 stings +1 (1)", 0, 1}};
  MatchRequest tough = one;
  tough.party = {{"Golem: AC 30; hp 10000; Atk slam +20 (2d8)", 0, 4}};
  using Unfit = SearchFit::Unfit;
  const struct {
    const char* what;
    std::uint64_t machine;
    const MatchRequest& request;
    Unfit unfit;
    const char* refusal;
  } cases[] = {
      {"small on a small machine", 64 << 20, one, Unfit::kFits, ""},
      {"large on a small machine", 64 << 20, many, Unfit::kTooBig,
#ifdef __EMSCRIPTEN__
       // A page's memory is the browser's to cap, not the machine's.
       "too big for this page's memory: the search needs 0.4 GiB and a page may use 0.1 GiB"},
#else
       "too big for this machine's memory: the search needs 0.4 GiB and the machine has 0.1 GiB"},
#endif
      {"large on a large machine", std::uint64_t{1} << 40, many, Unfit::kFits, ""},
      {"a machine that cannot tell", 0, many, Unfit::kFits, ""},
      {"the most rolls a level takes", 0, longest, Unfit::kFits, ""},
      {"one combat more", 0, tooLong, Unfit::kTooLong,
       "too long to simulate: each level's 1,001 combats against 100,000,000 monsters would roll hit points "
       "100,100,000,000 times, and a level may take at most 100,000,000,000"},
      {"two billion monsters", std::uint64_t{1} << 40, billions, Unfit::kTooLong,
       "too long to simulate: each level's 2,000 combats against 2,000,000,000 monsters would roll hit points "
       "4,000,000,000,000 times, and a level may take at most 100,000,000,000"},
      // A hero of millions of hit points would stand for millions of rounds.
      {"a hero past the most hit points", 0, titan, Unfit::kTooLong,
       "too long to simulate: hero group 2 (Titan) may have 2,000,000,000 hit points, and a hero may have at "
       "most 10,000: a combat against him could last millions of rounds"},
      {"a hero whose dice may roll past it", 0, rolledTitan, Unfit::kTooLong,
       "too long to simulate: hero group 1 (Giant) may have 12,700 hit points, and a hero may have at most "
       "10,000: a combat against him could last millions of rounds"},
      {"a hero of the most hit points", 0, tough, Unfit::kFits, ""},
      {"a hero of too many attacks", 0, swarm, Unfit::kTooLong,
       "too long to simulate: hero group 1 (Swarm) makes 5,000 attacks a round, and a hero may make at most 100"},
      {"more than an encounter holds", 64 << 20, tooMany, Unfit::kTooManyMonsters,
       "too many monsters: the groups hold 4000000000 together, and an encounter holds at most 2147483647"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedPhysicalMemory memory(c.machine);
    EXPECT_EQ(PhysicalMemoryBytes(), c.machine);
    const SearchFit fit = CheckSearchFit(c.request);
    EXPECT_EQ(fit.unfit, c.unfit);
    EXPECT_EQ(fit.Fits(), c.unfit == Unfit::kFits);
    EXPECT_EQ(fit.needed, MemoryNeeded(c.request));
    EXPECT_EQ(fit.refusal.Reason(), c.refusal);
  }
  SimulationPool::Instance().SetThreads(0);
}

TEST(MemoryNeeded, GrowsWithMonstersNotCombats) {
  const MatchRequest one{{{"Ogre: AC 16", 1}}, Reach::kMelee, 1};
  MatchRequest many = one;
  many.groups.front().count = 1'000'001;
  MatchRequest longer = one;
  longer.combatsPerLevel = 2'000'000'000;
  // One set of hit points for each thread playing chunks, the caller's among them.
  const auto sets = static_cast<std::size_t>(SimulationPool::Instance().Threads());
  EXPECT_EQ(MemoryNeeded(many) - MemoryNeeded(one), sets * 1'000'000 * sizeof(int));
  EXPECT_EQ(MemoryNeeded(longer), MemoryNeeded(one));
  MatchRequest none = one;
  none.groups.front().count = -5;
  EXPECT_LT(MemoryNeeded(none), MemoryNeeded(one));
}

TEST(PlayLevelBatch, WholeSearchOnEdgeInputs) {
  const struct {
    const char* what;
    MatchRequest request;
    int answer;
    int batches;
  } cases[] = {
      {"no monsters", {{{"Ogre: AC 16; HD 4d8+8; Atk club +8 (2d6+7)", 0}}, Reach::kMelee, 1}, kUnderOne, 1},
      {"empty stat block", {{{"", 1}}, Reach::kMelee, 1}, kUnderOne, 1},
      {"unbeatable", {{{"Wall: AC 200; hp 2000000; Atk slam +100 (10d10+100)", 1}}, Reach::kMelee, 20},
       kOverTwenty, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SilentProgress bar;
    int batches = 0;
    const int answer = FindEvenMatch(
        [&](int level) {
          ++batches;
          return PlayLevelBatch(c.request, level).winPercentage;
        },
        bar);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(batches, c.batches);
  }
}

}  // namespace
}  // namespace skarnet

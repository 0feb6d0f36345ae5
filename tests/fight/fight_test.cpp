// The core of a fight without a front end: inputs to answer, the one order of
// checks before a run, what makes an answer stale, and what the notice and
// the report say of each case.

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "fight/fight.h"
#include "sim/search_fit.h"
#include "tests/support/stat_blocks.h"

namespace skarnet {
namespace {

using test::kOgre;

// Measurements scripted by level, played on this thread.
LevelMeasurer Scripted(int (*percentage)(int level)) {
  // The pointer is captured by value, because the measurer is called after this function has
  // returned.
  return [percentage](const MatchRequest& request, int level) {
    Measurement m{level, {}, 0.0};
    m.result.combats = request.combatsPerLevel;
    m.result.winPercentage = percentage(level);
    // The product is taken as a long long, since at 100% an int would overflow from 21,474,837
    // combats on.
    m.result.wins = static_cast<int>(static_cast<long long>(m.result.winPercentage) * m.result.combats / 100);
    return m;
  };
}

FightOutcome RunScripted(Fight& fight, int (*percentage)(int level), ExactUse exact = ExactUse::kOff) {
  // Exact odds are off unless a test asks for them, so the answer comes from the script alone.
  fight.SetMeasurer(Scripted(percentage));
  FightRun how;
  how.exact = exact;
  return fight.Run(how);
}

FightInputs InputsFor(const char* text, int monsters) {
  FightInputs inputs;
  inputs.groups = {{text, monsters}};
  return inputs;
}

TEST(Fight, AnswersGoStaleWithTheirInputsAndComeBackWithThem) {
  Fight fight;
  fight.SetInputs(InputsFor(kOgre, 1));
  EXPECT_EQ(RunScripted(fight, [](int level) { return level < 7 ? 30 : 60; }).match.level, 7);
  EXPECT_TRUE(fight.HasAnswer());
  EXPECT_FALSE(fight.IsStale());
  // Six of the 20 levels are enough. In the order the exact test below expects, the search tries
  // 1, 20, 10, 5, 7 and 6, halving the gap until only 6 and 7 are left.
  EXPECT_EQ(fight.Charted().size(), 6u);

  const struct {
    const char* what;
    void (*change)(FightInputs&);
  } cases[] = {
      {"text", [](FightInputs& i) { i.groups.front().statBlock += " "; }},
      {"monsters", [](FightInputs& i) { i.groups.front().count = 2; }},
      {"a second group", [](FightInputs& i) { i.groups.push_back({kOgre, 1}); }},
      {"combats", [](FightInputs& i) { i.combatCount = 5; }},
      {"reach", [](FightInputs& i) { i.reach = Reach::kRanged; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from the original inputs for each row, so the changes do not add up. The Fight itself
    // is shared, so its one answer has to survive every change.
    FightInputs changed = InputsFor(kOgre, 1);
    c.change(changed);
    fight.SetInputs(changed);
    // Even a space added to the text makes the answer stale, since the text is compared as written
    // and not as it reads.
    EXPECT_TRUE(fight.IsStale());
    EXPECT_TRUE(fight.Charted().empty()) << "the old measurements leave the views";
    EXPECT_EQ(fight.CurrentMatch(), nullptr);
    // Equal inputs bring the answer back without another run, so going stale hides an answer but
    // does not delete it.
    fight.SetInputs(InputsFor(kOgre, 1));
    EXPECT_FALSE(fight.IsStale());
  }
}

// Every front end refuses in this order, with these words.
TEST(Fight, ChecksBeforeARunInOneOrder) {
  using Why = FightOutcome::Refused;
  // One TiB, so that memory refuses none of these rows. The shift has to be done in 64 bits, as it
  // would not fit an int.
  const ScopedPhysicalMemory memory(std::uint64_t{1} << 40);
  const struct {
    const char* what;
    // Some rows break more than one rule or come near it: "hello" with -5 combats is refused for
    // the combats, which shows that check comes first. INT_MAX and one more make 2147483648, a sum
    // too large for an int.
    std::vector<MonsterGroup> groups;
    long long combats;
    Why refused;
    std::string reason;
  } cases[] = {
      {"the Ogre", {{kOgre, 1}}, 10000, Why::kNo, ""},
      {"no combats plays one a level", {{kOgre, 1}}, 0, Why::kNo, ""},
      {"negative combats come first", {{"hello", 1}}, -5, Why::kCombatCount,
       "the number of combats must be 0 or more, not -5"},
      {"a word", {{"hello", 1}}, 10000, Why::kNoMonster,
       "no monster to fight: no armour class, hit points or attacks were found in the text"},
      {"an empty box", {{"  \n", 3}}, 10000, Why::kNoMonster, "no monster to fight: the stat block is empty"},
      {"no group holds a monster", {{"hello", 1}, {"", 2}}, 10000, Why::kNoMonster,
       "no monster to fight: no armour class, hit points or attacks were found in any group's text"},
      {"one group of two holds one", {{"hello", 1}, {kOgre, 2}}, 10000, Why::kNo, ""},
      {"more than an encounter holds", {{kOgre, INT_MAX}, {kOgre, 1}}, 10000, Why::kTooManyMonsters,
       "too many monsters: the groups hold 2147483648 together, and an encounter holds at most 2147483647"},
      {"two billion Ogres", {{kOgre, 2'000'000'000}}, 10000, Why::kTooLong,
       "too long to simulate: each level's 2,000 combats against 2,000,000,000 monsters would roll hit points "
       "4,000,000,000,000 times, and a level may take at most 100,000,000,000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fight fight;
    FightInputs inputs;
    inputs.groups = c.groups;
    inputs.combatCount = c.combats;
    fight.SetInputs(inputs);
    // Check gives the verdict without playing, and Run below must come to the same one by itself.
    const FightOutcome checked = fight.Check();
    EXPECT_EQ(checked.refused, c.refused);
    EXPECT_EQ(checked.reason.Reason(), c.reason);
    // A refused run plays nothing.
    int played = 0;
    fight.SetMeasurer([&played](const MatchRequest&, int level) {
      ++played;
      return Measurement{level, {}, 0.0};
    });
    FightRun how;
    // With exact odds off, each level has to go through the measurer, so the counter shows whether
    // anything was played.
    how.exact = ExactUse::kOff;
    const FightOutcome run = fight.Run(how);
    EXPECT_EQ(run.refused, c.refused);
    EXPECT_EQ(played > 0, c.refused == Why::kNo);
  }
}

TEST(Fight, MemoryIsCheckedLast) {
  const ScopedPhysicalMemory memory(64 << 20);
  Fight fight;
  // At one combat a level this is 99,999,999 rolls, under the limit on length, so every earlier
  // check passes and only memory is left to refuse.
  FightInputs inputs = InputsFor(kOgre, 99'999'999);
  inputs.combatCount = 5;  // one combat a level: not too long to simulate
  fight.SetInputs(inputs);
  const FightOutcome out = fight.Check();
  EXPECT_EQ(out.refused, FightOutcome::Refused::kMemory);
#ifdef __EMSCRIPTEN__
  constexpr const char* kTooBig = "too big for this page's memory: the search needs ";
#else
  constexpr const char* kTooBig = "too big for this machine's memory: the search needs ";
#endif
  // Only the start is compared; the amounts that follow are left open.
  EXPECT_EQ(out.reason.Reason().rfind(kTooBig, 0), 0u) << out.reason.Reason();
}

// --exact and --exact=auto: the verdict from the search's own levels, a
// refusal, or simulation in its place.
TEST(Fight, RunsOnTheExactOddsWhenAsked) {
  // With 100,000 hit points and attacks that do little damage, these fights are very long, and the
  // exact odds are refused for what they would take to work out.
  constexpr const char* kTank = "Tank: AC 10; hp 100000; Atk slap +10 (1d4), or sling +0 (1)";
  const struct {
    const char* what;
    const char* monster;
    int count;
    ExactUse exact;
    FightOutcome::Refused refused;
    bool exactAnswer;
    int level;
    bool fellBack;
  } cases[] = {
      {"exact", kOgre, 2, ExactUse::kOnly, FightOutcome::Refused::kNo, true, 6, false},
      {"preferred", kOgre, 2, ExactUse::kPreferred, FightOutcome::Refused::kNo, true, 6, false},
      {"refused", kTank, 1, ExactUse::kOnly, FightOutcome::Refused::kExactOdds, false, 0, false},
      {"refused, so simulated", kTank, 1, ExactUse::kPreferred, FightOutcome::Refused::kNo, false, 13, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fight fight;
    fight.SetInputs(InputsFor(c.monster, c.count));
    // The script changes at level 13, while the exact odds of two Ogres give level 6. The level in
    // the answer therefore tells which of the two it came from.
    const FightOutcome out = RunScripted(fight, [](int level) { return level < 13 ? 30 : 60; }, c.exact);
    EXPECT_EQ(out.refused, c.refused);
    EXPECT_EQ(out.exact, c.exactAnswer);
    // A refused run has no match, so the 0 in its row is never compared.
    if (out.Answered()) {
      EXPECT_EQ(out.match.level, c.level);
    }
    EXPECT_EQ(out.exactFellBack.Refused(), c.fellBack);
    if (c.refused == FightOutcome::Refused::kExactOdds) {
      EXPECT_EQ(out.reason.Reason().rfind("exact odds refused at level 20: it would take about ", 0), 0u);
    }
  }
  // The search's levels only, in its order.
  Fight fight;
  fight.SetInputs(InputsFor(kOgre, 2));
  // The script loses at every level and has no say here, since only exact odds are allowed.
  RunScripted(fight, [](int) { return 0; }, ExactUse::kOnly);
  std::vector<int> levels;
  for (const ExactMeasurement& m : fight.Exact()->levels) levels.push_back(m.level);
  // Both ends come first, then the middle of what is left, rounded down: (1+20)/2 = 10, (1+10)/2 =
  // 5, (5+10)/2 = 7 and (5+7)/2 = 6.
  EXPECT_EQ(levels, (std::vector<int>{1, 20, 10, 5, 7, 6}));
}

TEST(Fight, EveryLevelIsMeasuredAndMatchedAsTheSearchWould) {
  Fight fight;
  fight.SetInputs(InputsFor(kOgre, 1));
  fight.SetMeasurer(Scripted([](int level) { return level * 5; }));
  FightRun how;
  how.exact = ExactUse::kOff;
  const FightOutcome out = fight.RunEveryLevel(how);
  EXPECT_TRUE(out.Answered());
  // Level 10 wins 10 × 5 = 50%, exactly even.
  EXPECT_EQ(out.match.level, 10);
  EXPECT_EQ(fight.Charted().size(), 20u);
}

// Each batch says it has begun once the watch knows its level, so a front end
// that hears nothing while a batch plays can name the level in play.
TEST(Fight, EachBatchSaysItHasBegun) {
  // A moment five seconds ahead is passed in, so the status can be read as if the batch had been
  // silent that long without the test having to wait.
  const auto later = [] { return SearchWatch::Clock::now() + std::chrono::seconds(5); };
  for (const bool counting : {false, true}) {
    SCOPED_TRACE(counting ? "how many" : "the search");
    Fight fight;
    FightInputs inputs = InputsFor(kOgre, 1);
    // The count needs a party to count for, and the search for a level needs none.
    if (counting) inputs.party = {{"", 5, 4}};
    fight.SetInputs(inputs);
    std::vector<int> played;
    std::vector<std::string> said;
    fight.SetMeasurer([&played](const MatchRequest& request, int level) {
      played.push_back(level);
      Measurement m{level, {}, 0.0};
      m.result.combats = request.combatsPerLevel;
      m.result.winPercentage = level < 7 ? 30 : 60;
      return m;
    });
    FightRun how;
    how.exact = ExactUse::kOff;
    // Reads the status inside the callback, so it catches what the watch knows before the batch
    // has played a combat.
    how.batchBegun = [&] { said.push_back(fight.Watch().Status(later())); };
    counting ? fight.RunCount(how) : fight.Run(how);
    // One callback for each batch. The test ends here if the numbers differ, because the loop
    // below indexes both lists.
    ASSERT_EQ(said.size(), played.size());
    for (std::size_t i = 0; i < said.size(); ++i) {
      EXPECT_EQ(said[i].rfind("Measuring level " + std::to_string(played[i]) + ": 0 of ", 0), 0u) << said[i];
    }
  }
}

TEST(Fight, NoticeForEachCase) {
  const struct {
    const char* what;
    const char* text;
    int monsters;
    int (*percentage)(int);
    ExactUse exact;
    std::string notice;
  } cases[] = {
      {"no monster", "", 1, nullptr, ExactUse::kOff,
       "No monster to fight: the stat block is empty. 4 reading notes: There is no \":\", so the monster has "
       "no name."},
      {"no monsters", kOgre, 0, [](int) { return 100; }, ExactUse::kOff,
       "Under 1 because with no monsters, every combat is won."},
      {"the exact verdict differs", kOgre, 1, [](int level) { return level <= 10 ? 48 : 51; }, ExactUse::kBeside,
       "Exact odds: Fighter Level 3 (level 3 wins 37.3%, level 4 wins 72.9%)."},
      {"a close call told from the exact odds", kOgre, 2, [](int level) { return level <= 5 ? 23 : 77; },
       ExactUse::kBeside,
       "Too close to call at 2,000 combats per level: 320,755 in # Combats would settle it. Exact odds: Fighter Level 6 "
       "(level 5 wins 23.7%, level 6 wins 77.1%)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fight fight;
    fight.SetInputs(InputsFor(c.text, c.monsters));
    // A row with no script is not run, so its notice comes from the inputs alone. In the rows with
    // kBeside the simulated answer stands, and the exact verdict is told next to it even when the
    // two differ.
    if (c.percentage != nullptr) RunScripted(fight, c.percentage, c.exact);
    EXPECT_EQ(fight.Notice(), c.notice);
  }
}

TEST(Fight, ReportCarriesTheAnswerAndTheExactVerdict) {
  Fight fight;
  fight.SetInputs(InputsFor(kOgre, 2));
  // The same fight and script as the close call above: 23% and 77% lie 27 points either side of
  // even. The report must therefore give the same 320,755 combats as the notice.
  RunScripted(fight, [](int level) { return level <= 5 ? 23 : 77; }, ExactUse::kBeside);
  const std::string report = fight.Report();
  EXPECT_NE(report.find("Answer: Even Match For: Fighter Level 6\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Exact odds: Fighter Level 6 (level 5 wins 23.7%, level 6 wins 77.1%)\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("About 320,755 combats would give it at least 95% of the time."), std::string::npos)
      << report;
}

}  // namespace
}  // namespace skarnet

// The core of a fight without a window: inputs to answer, what makes an
// answer stale, and what the notice and the report say of each case.

#include <gtest/gtest.h>

#include <string>

#include "fight/fight.h"
#include "tests/support/stat_blocks.h"

namespace skarnet {
namespace {

using test::kOgre;

// Plays a search with percentages scripted by level, on this thread.
EvenMatch SearchScripted(Fight& fight, int (*percentage)(int level)) {
  fight.SetMeasurer([percentage](const MatchRequest& request, int level) {
    Measurement m{level, {}, 0.0};
    m.result.combats = request.combatsPerLevel;
    m.result.winPercentage = percentage(level);
    m.result.wins = static_cast<int>(static_cast<long long>(m.result.winPercentage) * m.result.combats / 100);
    return m;
  });
  SilentProgress progress;
  return fight.Search([&](int level) { return fight.Record(fight.PlayBatch(level)); }, progress);
}

FightInputs InputsFor(const char* text, int monsters) {
  FightInputs inputs;
  inputs.statBlock = text;
  inputs.monsterCount = monsters;
  return inputs;
}

void Prepare(Fight& fight, const FightInputs& inputs) {
  fight.SetInputs(inputs);
  fight.SetReading(FightReading::Of(inputs.statBlock));
}

TEST(Fight, AnswersGoStaleWithTheirInputsAndComeBackWithThem) {
  Fight fight;
  Prepare(fight, InputsFor(kOgre, 1));
  EXPECT_EQ(SearchScripted(fight, [](int level) { return level < 7 ? 30 : 60; }).level, 7);
  EXPECT_TRUE(fight.HasAnswer());
  EXPECT_FALSE(fight.IsStale());
  EXPECT_EQ(fight.Charted().size(), 6u);

  const struct {
    const char* what;
    void (*change)(FightInputs&);
  } cases[] = {
      {"text", [](FightInputs& i) { i.statBlock += " "; }},
      {"monsters", [](FightInputs& i) { i.monsterCount = 2; }},
      {"combats", [](FightInputs& i) { i.combatCount = 5; }},
      {"group", [](FightInputs& i) { i.group = kRanged; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FightInputs changed = InputsFor(kOgre, 1);
    c.change(changed);
    fight.SetInputs(changed);
    EXPECT_TRUE(fight.IsStale());
    EXPECT_TRUE(fight.Charted().empty()) << "the old measurements leave the views";
    EXPECT_EQ(fight.CurrentMatch(), nullptr);
    fight.SetInputs(InputsFor(kOgre, 1));
    EXPECT_FALSE(fight.IsStale());
  }
}

TEST(Fight, NoticeForEachCase) {
  const struct {
    const char* what;
    const char* text;
    int monsters;
    int (*percentage)(int);
    bool exact;
    std::string notice;
  } cases[] = {
      {"no monster", "", 1, nullptr, false,
       "No monster to fight: the stat block box is empty. 4 reading notes: There is no \":\", so the monster has "
       "no name."},
      {"no monsters", kOgre, 0, [](int) { return 100; }, false,
       "Under 1 because with no monsters, every combat is won."},
      {"the exact verdict differs", kOgre, 1, [](int level) { return level <= 10 ? 48 : 51; }, true,
       "Exact odds: Fighter Level 3 (level 3 wins 37.3%, level 4 wins 72.9%)."},
      {"a close call told from the exact odds", kOgre, 2, [](int level) { return level <= 5 ? 23 : 77; }, true,
       "Too close to call at 2,000 combats per level: 320,755 would settle it. Exact odds: Fighter Level 6 "
       "(level 5 wins 23.7%, level 6 wins 77.1%)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fight fight;
    const FightInputs inputs = InputsFor(c.text, c.monsters);
    Prepare(fight, inputs);
    if (c.percentage != nullptr) SearchScripted(fight, c.percentage);
    if (c.exact) fight.SetExact(inputs, ExactCurve::Compute(inputs.Request()));
    EXPECT_EQ(fight.Notice(), c.notice);
  }
}

TEST(Fight, ReportCarriesTheAnswerAndTheExactVerdict) {
  Fight fight;
  const FightInputs inputs = InputsFor(kOgre, 2);
  Prepare(fight, inputs);
  SearchScripted(fight, [](int level) { return level <= 5 ? 23 : 77; });
  fight.SetExact(inputs, ExactCurve::Compute(inputs.Request()));
  const std::string report = fight.Report();
  EXPECT_NE(report.find("Answer: Even Match For: Fighter Level 6\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Exact odds: Fighter Level 6 (level 5 wins 23.7%, level 6 wins 77.1%)\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("About 320,755 combats would give it at least 95% of the time."), std::string::npos)
      << report;
}

}  // namespace
}  // namespace skarnet

#include "sim/exact/roll_odds.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/scripted_dice.h"

namespace skarnet {
namespace {

// The odds of what roll() gives, over every sequence of draws it can make,
// each draw one of 20 faces: a die of 1, 2, 4, 5, 10 or 20 sides shows each of
// its faces equally often among them. The engine itself does the rolling.
template <class Roll>
std::map<std::int64_t, long double> EveryDraw(const Roll& roll) {
  std::map<std::int64_t, long double> odds;
  std::vector<int> faces;
  const auto walk = [&](const auto& self, long double weight) -> void {
    bool overrun = false;
    std::int64_t value = 0;
    {
      ScriptedDice script({});
      for (const int f : faces) script.Add({f});
      value = roll();
      overrun = script.Overrun();
    }
    if (!overrun) {
      odds[value] += weight;
      return;
    }
    for (int f = 1; f <= 20; ++f) {
      faces.push_back(f);
      self(self, weight / 20);
      faces.pop_back();
    }
  };
  walk(walk, 1.0);
  return odds;
}

void ExpectSameOdds(const Distribution& exact, const std::map<std::int64_t, long double>& drawn) {
  double total = 0;
  for (const auto& [value, p] : drawn) {
    EXPECT_NEAR(exact.At(value), static_cast<double>(p), 1e-13) << "value " << value;
    total += static_cast<double>(p);
  }
  EXPECT_NEAR(exact.Total(), total, 1e-13);
  EXPECT_NEAR(total, 1.0, 1e-13);
}

TEST(RollOdds, AttacksAsResolveRollsThem) {
  const struct {
    const char* entry;
    int seq, targetAC;
    std::int64_t cap;
  } cases[] = {
      {"bite +4 (1d4)", 0, 14, 1000},
      {"claw +2 (1d4/19/x3)", 0, 18, 1000},
      {"claw +2 (1d4+3/19)", 0, 12, 5},              // damage past the cap counts as the cap
      {"sting +0 (2d2+1/18)", 0, 15, 1000},
      {"gore +9 (3/15/x4)", 0, 10, 1000},            // a plain number: 3 a roll, no draws
      {"gore +9 (1d2-3/20/x3)", 0, 28, 1000},        // every roll deals at least 1
      {"slam +3", 0, 10, 1000},                      // no '(': each hit deals 1
      {"bite +2 (1d4/X3)", 0, 14, 1000},             // threshold 0: every hit threatens
      {"bite +2 (1d4/x1)", 0, 14, 1000},             // a confirmation that adds nothing
      {"bite +2 (1d4/x0)", 0, 14, 1000},
      {"bite +2 (1d4/21)", 0, 14, 1000},             // never threatens
      {"sword +11/+6/+1 (1d10/19)", 2, 20, 1000},    // iteratives at -5
      {"2 claws +8/+3 (1d5)", 1, 20, 1000},          // a count: the written bonus every time
      {"claw +5 (2d0+1/20/x3)", 0, 1, 1000},         // dice without sides show 1 each
      {"bite +2147483647/+0 (1d2)", 1, 2000000000, 1000},  // saturating bonuses
      {"bite +0 (1/19/x2000000000)", 0, 30, 40},     // the multiplier's rolls stop at the cap
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.entry << " seq " << c.seq << " vs AC " << c.targetAC << " cap "
                                      << c.cap);
    const Attack attack(c.entry);
    const Distribution exact = KindOdds(KindOf(attack, c.seq, c.targetAC), c.cap);
    ExpectSameOdds(exact, EveryDraw([&] {
                     // The simulation too stops rolling at what fells the target.
                     return std::min<std::int64_t>(c.cap, attack.Resolve(c.seq, c.targetAC, 0, false, c.cap));
                   }));
  }
}

TEST(RollOdds, HitPointsAsCreaturesRollThem) {
  const char* const cases[] = {
      "Imp: HD 2d4+3",      // +1 a die, the remainder dropped
      "Imp: HD 3d4-5",      // -1 a die, each die at least 1
      "Imp: HD 1d10-8",
      "Imp: hp 9; HD 2d5",  // rolled hit points replace the written ones
      "Imp: hp 9; HD 4d0+2",
      "Imp: hp 9; HD 0d4+5",
      "Imp: hp 9; HD 0d0-2",  // a roll of 0 or less keeps the written hit points
      "Imp: hp -3",
      "Imp: AC 12",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const Creature monster(text);
    ExpectSameOdds(HitPointOdds(monster), EveryDraw([&] { return monster.RolledHitPoints(); }));
  }
}

TEST(RollOdds, RoundsGroupAttacksThatRollAlike) {
  const struct {
    const char* monster;
    Reach group;
    int targetAC;
    std::size_t kinds;
    long long attacks;
  } cases[] = {
      {"Swarm: Atk 2000000000 bites +0 (1d4)", Reach::kMelee, 30, 1, 2000000000},
      {"Orc: Atk axe +12/+7/+2/-3/-8/-13 (1d8), or bow +1 (1d6)", Reach::kMelee, 18, 4, 6},  // the last three hit only on 20
      {"Orc: Atk axe +40/+35/+30/+25 (1d8), 2 fists +40 (1d8)", Reach::kMelee, 18, 1, 6},
      {"Orc: Atk axe +4 (1d8), or bow +1 (1d6), sling +1 (1d6)", Reach::kRanged, 18, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.monster);
    const std::vector<AttackKind> kinds = RoundKinds(Creature(c.monster), c.group, c.targetAC);
    EXPECT_EQ(kinds.size(), c.kinds);
    long long attacks = 0;
    for (const AttackKind& k : kinds) attacks += k.times;
    EXPECT_EQ(attacks, c.attacks);
  }
  // A round is the sum of its attacks, whatever their grouping.
  const Creature orc("Orc: Atk 2 claws +4 (1d4/19), bite +2/-3 (1d6+1/x3)");
  Distribution bySum = Distribution::Point(0);
  for (int n = 0; n < orc.AttackCount(Reach::kMelee); ++n) {
    bySum = Distribution::SumCapped(bySum, AttackNumberOdds(orc, Reach::kMelee, n, 15, 30), 30);
  }
  const Distribution round = RoundOdds(RoundKinds(orc, Reach::kMelee, 15), 30);
  for (std::int64_t v = 0; v <= 30; ++v) EXPECT_NEAR(round.At(v), bySum.At(v), 1e-15) << v;
}

}  // namespace
}  // namespace skarnet

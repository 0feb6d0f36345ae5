/*
 * Checks how a stat block becomes a Creature and how that creature then rolls hit points, takes
 * damage and attacks. Parsing fills numbered attribute slots, the hit dice and two lists of
 * Attack, melee and ranged, which the attack tests address through Reach. Tests that roll put a
 * ScriptedDice in place first, so that both the result and the number of draws can be checked.
 */
#include "engine/creature.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/scripted_dice.h"
#include "tests/support/scripted_dice_checks.h"
#include "tests/support/stat_blocks.h"

namespace skarnet {
namespace {

using test::kOgre;
// Gives hp but no HD, so the written 12 has to survive a hit point roll.
constexpr const char* kFighter1 =
    "Ftr1: CR 1; AC 18; hp 12; Spd 20; Atk bastard sword +5 (1d10+2/19), or comp. longbow +2 "
    "(1d8/x3)";

// Reduces a group to its names, which is enough to show where the list was cut and in what order
// the entries were kept.
std::vector<std::string> Names(const std::vector<Attack>& group) {
  std::vector<std::string> names;
  for (const Attack& a : group) names.push_back(a.name);
  return names;
}

TEST(CreatureParse, Ogre) {
  Creature ogre(kOgre);
  EXPECT_EQ(ogre.name, "Ogre");
  // Expected values in slot order, so adding or moving an attribute slot means changing this row
  // too.
  const int attrs[kAttrCount] = {0, 16, 0, 0, kNoAlignment, -1, 30, 0};
  for (int i = 0; i < kAttrCount; ++i) EXPECT_EQ(ogre.GetAttr(i), attrs[i]) << AttrKeyTable[i].key;
  EXPECT_EQ(ogre.hitDice, Dice(4, 8, 8));
  ASSERT_EQ(ogre.melee.size(), 1u);
  ASSERT_EQ(ogre.ranged.size(), 1u);
  EXPECT_EQ(ogre.melee[0].name, "huge greatclub");
  EXPECT_EQ(ogre.melee[0].bonus, 8);
  EXPECT_EQ(ogre.melee[0].damage, Dice(2, 6, 7));
  EXPECT_EQ(ogre.ranged[0].name, "large javelin");
  EXPECT_EQ(ogre.ranged[0].bonus, 1);
  EXPECT_EQ(ogre.ranged[0].damage, Dice(1, 8, 5));
  EXPECT_EQ(ogre.AttackCount(Reach::kMelee), 1);
  EXPECT_EQ(ogre.AttackCount(Reach::kRanged), 1);
  EXPECT_EQ(ogre.damage, 0);

  // The bonus of 8 is shared among the four dice, 2 each, so faces 1 to 4 count as 3, 4, 5 and 6.
  // The total of 18 is also stored in the HP slot.
  ScriptedDice dice({1, 2, 3, 4});
  EXPECT_EQ(ogre.RollHitPoints(), 3 + 4 + 5 + 6);
  EXPECT_EQ(ogre.GetAttr(HP), 18);
}

TEST(CreatureParse, FighterKeepsWrittenHitPoints) {
  Creature f(kFighter1);
  EXPECT_EQ(f.name, "Ftr1");
  EXPECT_EQ(f.GetAttr(CR), 1);
  EXPECT_EQ(f.GetAttr(AC), 18);
  EXPECT_EQ(f.GetAttr(HP), 12);
  EXPECT_EQ(f.GetAttr(SPD), 20);
  EXPECT_EQ(f.GetAttr(AL), kNoAlignment);
  EXPECT_EQ(f.hitDice, Dice());
  // With an empty script any draw at all would be recorded as an overrun.
  ScriptedDice none({});
  EXPECT_EQ(f.RollHitPoints(), 12);
  EXPECT_FALSE(none.Overrun());
}

// A key counts only with a blank on both sides and in its exact case; a key that is not found
// leaves its slot at the default.
TEST(CreatureParse, Keys) {
  const struct {
    const char* text;
    int slot, value;
  } cases[] = {
      {"X: AC16; hp 5", AC, 0},          // no blank after the key
      {"AC 16; hp 5", AC, 0},            // at the very start: no leading blank
      {"X:\nAC 16", AC, 0},              // after a line break
      {"X: AC 16; AC 20", AC, 16},       // the first occurrence counts
      {"X: ac 16", AC, 0},               // case-sensitive
      {"X: SR 7; Sz 2; CR 3", SR, 7},
      {"X: SR 7; Sz 2; CR 3", SZ, 2},
      {"X: SR 7; Sz 2; CR 3", CR, 3},
      {"X: hp 2147483648", HP, INT_MAX},
      {"X: Init +2", INIT, 2},
      {"X: AL 5", AL, kNoAlignment},     // AL's number is replaced by the table row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Creature(c.text).GetAttr(c.slot), c.value);
  }
  // The name is the text before the first colon, and empty without one.
  EXPECT_EQ(Creature("no colon here").name, "");
  EXPECT_EQ(Creature("A: b: c").name, "A");
}

// The code must start right after the key, which is why "Always CE" finds nothing. Two-letter
// codes go before single letters: "NG" is row 6, not the 12 of "N", while "NN" matches no pair and
// falls back to 12.
TEST(CreatureParse, Alignment) {
  const struct {
    const char* code;
    int row;
  } cases[] = {
      {"LG", 0}, {"LN", 1}, {"LE", 2}, {"CG", 3}, {"CN", 4}, {"CE", 5},  {"NG", 6},
      {"NE", 7}, {"L", 8},  {"C", 9},  {"G", 10}, {"E", 11}, {"N", 12}, {"NN", 12},
      {"Always CE", kNoAlignment}, {"", kNoAlignment}, {"lg", kNoAlignment},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string text = std::string("Orc: AC 13; AL ") + c.code;
    EXPECT_EQ(Creature(text.c_str()).GetAttr(AL), c.row);
  }
  EXPECT_EQ(Creature("Orc: AC 13").GetAttr(AL), kNoAlignment);
}

// Entries before the first ", or " are melee and everything after it is ranged, so both bite and
// sting land there. A comma always takes the next byte with it, which turns ",or bite" into "r
// bite". An entry without a sign loses its last character, so a trailing "or" is named "o".
TEST(CreatureParse, AttackGroups) {
  const struct {
    const char* text;
    std::vector<std::string> melee, ranged;
  } cases[] = {
      {"X: Atk claw +5 (1d4), or bite +3 (1d6), or sting +2 (1d4)", {"claw"}, {"bite", "sting"}},
      {"X: Atk claw +5 (1d4),or bite +3 (1d6)", {"claw", "r bite"}, {}},  // no blank: "or" is not seen
      {"X: Atk claw +5 (1d4), bite +3 (1d6); SQ -", {"claw", "bite"}, {}},
      // The comma inside the parentheses ends the entry; "DC 14)" is read as one.
      {"X: Atk bite +5 (1d6 plus poison, DC 14), or spit +2 (1d4)", {"bite", "DC 14), or spit"},
       {"spit"}},
      {"X: Atk ; SQ -", {"; SQ"}, {}},     // an empty list up to its ';' is one entry
      {"X: Atk ", {}, {}},                 // ends right after the key
      {"X: AC 10", {}, {}},                // no list at all
      {"X: Atk claw +5 (1d4),", {"claw"}, {}},   // ends right after a comma
      {"X: Atk claw +5 (1d4), ", {"claw"}, {}},  // and after comma and blank
      {"X: Atk claw +5 (1d4), or", {"claw", "o"}, {}},
      {"X: Atk claw +5 (1d4), or ", {"claw"}, {}},
      // " Atk " inside " Full Atk " is found first.
      {"X: Full Atk claw +5 (1d4), bite +2 (1d6); Atk claw +5 (1d4)", {"claw", "bite"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Creature creature(c.text);
    EXPECT_EQ(Names(creature.melee), c.melee);
    EXPECT_EQ(Names(creature.ranged), c.ranged);
  }
}

// The piece "DC 14)" has no sign or dice of its own, so its scan runs on into the spit entry and
// borrows +2 and 1d4. The spit is still counted once more as the ranged attack.
TEST(CreatureParse, PoisonEntryCounts) {
  const Creature c("X: Atk bite +5 (1d6 plus poison, DC 14), or spit +2 (1d4)");
  EXPECT_EQ(c.AttackCount(Reach::kMelee), 2);
  EXPECT_EQ(c.AttackCount(Reach::kRanged), 1);
  EXPECT_EQ(c.melee[1].bonus, 2);
  EXPECT_EQ(c.melee[1].damage, Dice(1, 4, 0));
}

// A plain number as HD is a fixed total without a draw, so "HD 5" replaces 12 by 5. A result of 0
// or less leaves the written hp alone.
TEST(CreatureHitPoints, RollReplacesOnlyWhenPositive) {
  const struct {
    const char* text;
    std::initializer_list<int> faces;
    int hp;
  } cases[] = {
      {"X: AC 10", {}, 0},
      {"X: hp 10; HD 2d8", {3, 4}, 7},
      {"X: hp 12; HD 5", {}, 5},
      {"X: hp 12; HD -2", {}, 12},
      {"X: hp 12; HD 0", {}, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Creature creature(c.text);
    ScriptedDice script(c.faces);
    EXPECT_EQ(creature.RollHitPoints(), c.hp);
    EXPECT_TRUE(test::UsedExactly(script, c.faces.size()));
  }
  // No hp and no HD leave 0 hit points, which counts as dead before any damage.
  EXPECT_TRUE(Creature("X: AC 10").IsDead());
}

TEST(CreatureHitPoints, DamageOnlyGrows) {
  Creature c("X: hp 12");
  c.TakeDamage(11);
  EXPECT_EQ(c.HitPointsLeft(), 1);
  EXPECT_FALSE(c.IsDead());
  c.TakeDamage(1);
  EXPECT_TRUE(c.IsDead());
  c.TakeDamage(5);
  EXPECT_EQ(c.HitPointsLeft(), -5);

  Creature low("X: hp -2147483648");
  // The two hits together exceed the int range, and the hit points start at its lower end, so both
  // the sum and the difference have to saturate.
  low.TakeDamage(INT_MAX);
  low.TakeDamage(INT_MAX);
  EXPECT_EQ(low.HitPointsLeft(), INT_MIN);
}

// Attack numbers run through the entries in order, each taking as many as its count: the claws are
// 0 and 1, the bite is 2 and starts again at its own sequence 0. Number 1 stays at +5 because the
// claws have a written count.
TEST(CreatureAttack, AttackNumberWalksTheEntries) {
  const Creature monster("X: Atk 2 claws +5 (1d4+3), bite +0 (1d6+1)");
  ASSERT_EQ(monster.AttackCount(Reach::kMelee), 3);
  const struct {
    int n;
    std::initializer_list<int> faces;
    int damage;
  } cases[] = {
      {0, {5, 2}, 5},   // claw at +5 hits AC 10 on 5
      {1, {5, 4}, 7},
      {2, {10, 2}, 3},  // the bite at sequence 0: +0, hits AC 10 on 10
      {2, {9}, 0},
      {3, {}, 0},       // past the group: no attack, no draw
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    // A new target for each case, so its damage afterwards is that of this one attack and must
    // equal the returned value.
    Creature target("T: AC 10; hp 50");
    ScriptedDice script(c.faces);
    EXPECT_EQ(monster.PerformAttack(Reach::kMelee, c.n, target, 0), c.damage);
    EXPECT_EQ(target.damage, c.damage);
    EXPECT_TRUE(test::UsedExactly(script, c.faces.size()));
  }
}

TEST(CreatureAttack, GroupSelection) {
  const Creature c("X: Atk a +1 (1d4), or b +1 (1d4), or 3 c +1 (1d4)");
  EXPECT_EQ(c.AttackCount(Reach::kMelee), 1);
  EXPECT_EQ(c.AttackCount(Reach::kRanged), 4);
  // The counts add up to 4000000000, beyond an int, so the sum is clamped.
  EXPECT_EQ(Creature("X: Atk 2000000000 a +1 (1d4), 2000000000 b +1 (1d4)").AttackCount(Reach::kMelee),
            INT_MAX);
}

}  // namespace
}  // namespace skarnet

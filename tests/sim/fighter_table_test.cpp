/*
 * Checks the reference fighter's stat blocks, one line of text per level from 1 to 20. The text is
 * pinned at both ends of the table, and the other tests parse lines into Creature objects, so they
 * cover the table and the parser together. Sweeps over every level check order, shape and clean
 * reading, while level 16 has its numbers checked in full. No state is shared between the tests.
 */
#include "sim/fighter_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/creature.h"
#include "engine/notes/reading_notes.h"

namespace skarnet {
namespace {

TEST(FighterTable, LookupByLevel) {
  EXPECT_STREQ(FighterStatBlock(1),
               "Ftr1: CR 1; AC 18; hp 12; Spd 20; Atk bastard sword +5 (1d10+2/19), or comp. "
               "longbow +2 (1d8/x3)");
  EXPECT_STREQ(FighterStatBlock(20),
               "Ftr20: CR 20; AC 34; hp 175; Spd 20; Atk bastard sword +33/+28/+23/+18 "
               "(1d10+14/17), or comp. longbow +26/+21/+16/+11 (1d8+8/19/x3)");
  for (int level : {0, 21, -1, 1000}) EXPECT_EQ(FighterStatBlock(level), nullptr) << level;
}

// The yardstick only works if a higher level is never weaker.
TEST(FighterTable, NeverWeakerAsTheLevelRises) {
  // Starts one above the lowest level because each level is compared with the one below;
  // neighbours in order put the whole table in order.
  for (int level = kMinFighterLevel + 1; level <= kMaxFighterLevel; ++level) {
    SCOPED_TRACE(level);
    const Creature lower(FighterStatBlock(level - 1));
    const Creature f(FighterStatBlock(level));
    EXPECT_GE(f.GetAttr(AC), lower.GetAttr(AC));
    EXPECT_GE(f.GetAttr(HP), lower.GetAttr(HP));
    for (Reach group : {Reach::kMelee, Reach::kRanged}) {
      EXPECT_GE(f.Group(group)[0].AttackBonus(0), lower.Group(group)[0].AttackBonus(0)) << ReachName(group);
      EXPECT_GE(f.AttackCount(group), lower.AttackCount(group)) << ReachName(group);
    }
  }
}

TEST(FighterTable, EveryLineReadsAsAFighter) {
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
    SCOPED_TRACE(level);
    const Creature f(FighterStatBlock(level));
    EXPECT_EQ(f.name, "Ftr" + std::to_string(level));
    EXPECT_EQ(f.GetAttr(CR), level);
    EXPECT_GT(f.GetAttr(HP), 0);
    // Default dice mean the line writes its hit points outright, so a fighter's are fixed and
    // never rolled.
    EXPECT_EQ(f.hitDice, Dice());
    // These two must stop the test on failure, since the checks below index the first attack of
    // each list.
    ASSERT_EQ(f.melee.size(), 1u);
    ASSERT_EQ(f.ranged.size(), 1u);
    EXPECT_EQ(f.melee[0].name, "bastard sword");
    EXPECT_EQ(f.ranged[0].name, "comp. longbow");
    EXPECT_EQ(f.ranged[0].critMultiplier, 3);
    EXPECT_LE(f.AttackCount(Reach::kMelee), 4);
  }
}

TEST(FighterTable, LinesNeedNoReadingNotes) {
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
    EXPECT_TRUE(ReadingNotes(FighterStatBlock(level)).empty()) << level;
  }
}

TEST(FighterTable, Level16) {
  const Creature f(FighterStatBlock(16));
  EXPECT_EQ(f.GetAttr(AC), 30);
  EXPECT_EQ(f.GetAttr(HP), 124);
  // The attacks are held by reference, so the creature must outlive this array.
  const struct {
    const Attack& attack;
    std::vector<int> bonuses;
    Dice damage;
    int threshold, multiplier;
  } groups[] = {
      {f.melee[0], {24, 19, 14, 9}, Dice(1, 10, 9), 17, 2},
      {f.ranged[0], {21, 16, 11, 6}, Dice(1, 8, 7), 19, 3},
  };
  for (const auto& g : groups) {
    SCOPED_TRACE(g.attack.name);
    ASSERT_EQ(g.attack.Count(), 4);
    // Each later attack is 5 lower: in melee 24, 19, 14, then 24 - 3 * 5 = 9.
    for (int seq = 0; seq < 4; ++seq) EXPECT_EQ(g.attack.AttackBonus(seq), g.bonuses[seq]);
    EXPECT_EQ(g.attack.damage, g.damage);
    EXPECT_EQ(g.attack.critThreshold, g.threshold);
    EXPECT_EQ(g.attack.critMultiplier, g.multiplier);
  }
}

}  // namespace
}  // namespace skarnet

// The fight file: what a hand-written file reads as, what it is refused
// with, and that a written fight reads back as itself, byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/fight_file.h"

namespace skarnet {
namespace {

// Sets the first four settings and leaves the seed unset unless one is given. Unset is not the
// same as 0: the row with "seed: 0" expects 0u, not std::nullopt.
FightSettings Settings(Reach reach, Targeting targeting, int fighters, long long combats,
                       std::optional<std::uint32_t> seed = std::nullopt) {
  // Filled by position, so this order must follow the order of the fields in FightSettings.
  return {reach, targeting, fighters, combats, seed};
}

TEST(FightFile, ReadsGroupsPartyAndSettings) {
  const struct {
    const char* why;
    std::string text;
    // Each entry is a stat block and its count. "4 \xC3\x97 Kobold: AC 15  " gives 4 and loses its
    // trailing blanks, while "12 Kobolds: AC 15" has no x after the number, so the whole line is
    // the block and its count is 1. A count of 0 is kept.
    std::vector<MonsterGroup> groups;
    // Filled by the lines under [party]. Headings may come in any order: in the second row
    // [monsters] follows the party and sends the kobolds back to groups, where lines before any
    // heading go too.
    std::vector<MonsterGroup> party;
    FightSettings settings;
  } cases[] = {
      {"an encounter file of groups keeps its meaning",
       "# the ogre and her kobolds\n\n1 x Ogre: AC 16\r\n  4 \xC3\x97 Kobold: AC 15  \n0 X Rat: AC 14\n12 Kobolds: AC 15\n",
       {{"Ogre: AC 16", 1}, {"Kobold: AC 15", 4}, {"Rat: AC 14", 0}, {"12 Kobolds: AC 15", 1}},
       {},
       {}},
      {"a whole fight, headings and settings in any case, a byte order mark first",
       "\xEF\xBB\xBF" "2 x Ogre: AC 16\n[Party]\n3 x Fighter 5\nCleric: AC 18\n[monsters]\n4 x Kobold: AC 15\n"
       "[ settings ]\n# how\nReach: Ranged\ntargeting:focus\n  fighters :  2 \ncombats: 5000\nseed: 4294967295\n",
       {{"Ogre: AC 16", 2}, {"Kobold: AC 15", 4}},
       {{"Fighter 5", 3}, {"Cleric: AC 18", 1}},
       Settings(Reach::kRanged, Targeting::kFocus, 2, 5000, 4294967295u)},
      {"a party alone, and a level outside the table left for the fight to refuse",
       "[party]\n2 x Fighter 25\n",
       {},
       {{"Fighter 25", 2}},
       {}},
      {"settings alone, some of them", "[settings]\nseed: 0\ncombats: 0\n", {}, {},
       {std::nullopt, std::nullopt, std::nullopt, 0, 0u}},
      {"comments after headings and settings; a '#' in a stat block is its own",
       "[monsters] # the band\n2 x Ogre: AC 16; SQ #1\n[party]#heroes\nFighter 5\n[settings]  # how\n"
       "reach: ranged  # they throw\n",
       {{"Ogre: AC 16; SQ #1", 2}},
       {{"Fighter 5", 1}},
       {Reach::kRanged, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
      {"a line that only looks like a heading is a stat block; a count needs no blank before its x",
       "[Ogre: AC 16\n12x Ogre: AC 16\n", {{"[Ogre: AC 16", 1}, {"Ogre: AC 16", 12}}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const FightFile file = ReadFightFile(c.text);
    // Comparing the reason with "" instead of asking Refused() makes a failure print why the text
    // was turned down.
    EXPECT_EQ(file.refusal.Reason(), "");
    EXPECT_EQ(file.groups, c.groups);
    EXPECT_EQ(file.party, c.party);
    EXPECT_EQ(file.settings, c.settings);
  }
}

TEST(FightFile, RefusesWithTheLineAndTheReason) {
  // Longer than the 60 characters a message quotes, so its row expects the first 60 and "...".
  const std::string longLine(100, 'z');
  const struct {
    const char* why;
    std::string text;
    std::string error;  // the whole of it
  } cases[] = {
      {"no stat block after the count", "Ogre: AC 16\n2 x   \n", "line 2: no stat block follows \"2 x\""},
      {"a count past an int", "3000000000 x Ogre: AC 16", "line 1: the count 3000000000 is more than 2147483647"},
      {"an unknown heading", "Ogre: AC 16\n[heroes]\n",
       "line 2: unknown heading [heroes]: the headings are [monsters], [party] and [settings]"},
      {"an unknown key", "[settings]\nspeed: 5\n",
       "line 2: unknown setting \"speed\": the settings are reach, targeting, fighters, combats and seed"},
      {"a setting given twice", "[settings]\nreach: melee\n[party]\nFighter 5\n[settings]\nREACH: ranged\n",
       "line 6: reach is set twice"},
      {"a line that is no setting", "[settings]\nranged\n",
       "line 2: \"ranged\" is no setting: write key: value, such as reach: melee"},
      {"a bad reach", "[settings]\nreach: far\n", "line 2: reach: \"far\" is not melee or ranged"},
      {"a bad targeting", "[settings]\ntargeting: all\n", "line 2: targeting: \"all\" is not spread or focus"},
      {"a negative count of fighters", "[settings]\nfighters: -1\n",
       "line 2: fighters: \"-1\" is not a whole number from 0 to 2147483647"},
      {"combats past an int", "[settings]\ncombats: 2147483648\n",
       "line 2: combats: \"2147483648\" is not a whole number from 0 to 2147483647"},
      {"a seed past 32 bits", "[settings]\nseed: 4294967296\n",
       "line 2: seed: \"4294967296\" is not a whole number from 0 to 4294967295"},
      {"a long line is quoted short", "[settings]\n" + longLine + "\n",
       "line 2: \"" + longLine.substr(0, 60) + "...\" is no setting: write key: value, such as reach: melee"},
      {"more than a megabyte", std::string(kMaxFightFileBytes + 1, '#'),
       "the file holds 1,048,577 bytes; a fight holds at most 1,048,576"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const FightFile file = ReadFightFile(c.text);
    EXPECT_EQ(file.refusal.Reason(), c.error);
    EXPECT_TRUE(file.groups.empty() && file.party.empty() && file.settings == FightSettings{});
  }
}

// A reader that knows a file's size before reading it refuses it in the same words.
TEST(FightFile, RefusesATooBigFileFromItsSize) {
  // One byte over the limit is the smallest size refused.
  EXPECT_EQ(FightFileTooBig(kMaxFightFileBytes + 1), ReadFightFile(std::string(kMaxFightFileBytes + 1, '#')).refusal);
  // 5,000,000,000 does not fit in 32 bits, so this also checks that the size is not cut down on
  // its way into the message.
  EXPECT_EQ(FightFileTooBig(5'000'000'000).Reason(),
            "the file holds 5,000,000,000 bytes; a fight holds at most 1,048,576");
}

TEST(FightFile, WritesWhatReadsBackTheSame) {
  FightFile fight;
  // Blocks that could be mistaken for something else when read back. The count written before each
  // one keeps "[party]" from being a heading and "# not a comment" from being a comment.
  fight.groups = {{"Ogre: AC 16; HD 4d8+8", 2}, {"12 Kobolds: AC 15", 1}, {"[party]", 3}, {"# not a comment", 1},
                  {"  Two\nlines  ", 0}, {"   ", 5}};
  fight.party = {{"Fighter 5", 3}, {"Cleric: AC 18", 1}};
  // 0 fighters is a value that was set, so it must be written out and not dropped as if unset.
  fight.settings = Settings(Reach::kRanged, Targeting::kFocus, 0, 20000, 7u);
  const std::string text = WriteFightFile(fight);
  EXPECT_EQ(text,
            "2 x Ogre: AC 16; HD 4d8+8\n1 x 12 Kobolds: AC 15\n3 x [party]\n1 x # not a comment\n0 x Two lines\n"
            "[party]\n3 x Fighter 5\n1 x Cleric: AC 18\n"
            "[settings]\nreach: ranged\ntargeting: focus\nfighters: 0\ncombats: 20000\nseed: 7\n");
  const FightFile back = ReadFightFile(text);
  // Must stop here on a refusal, because groups would be empty and groups[2] is read below.
  ASSERT_FALSE(back.Refused()) << back.refusal.Reason();
  // Five of the six groups come back, since the one whose block is only blanks is not written. The
  // block with a line break returns as "Two lines", so groups is not compared as a whole.
  EXPECT_EQ(back.groups.size(), 5u);
  EXPECT_EQ(back.groups[2], (MonsterGroup{"[party]", 3}));
  EXPECT_EQ(back.party, fight.party);
  EXPECT_EQ(back.settings, fight.settings);
  // The first writing has already tidied the blocks, so writing the result again must change no
  // byte.
  EXPECT_EQ(WriteFightFile(back), text);
  // A fight of nothing is an empty file, and reads back as nothing.
  EXPECT_EQ(WriteFightFile({}), "");
  EXPECT_TRUE(ReadFightFile("").SameFight({}));
}

}  // namespace
}  // namespace skarnet

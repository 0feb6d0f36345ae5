// The book's encounter level from the CRs the lines state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/encounter_level.h"

namespace skarnet {
namespace {

// The CR is what the level is reckoned from; the wolf's line leaves it out on purpose.
constexpr const char* kTroll = "Troll: CR 5; AC 16; HD 6d8+36";
constexpr const char* kOgre = "Ogre: CR 3; AC 16; HD 4d8+8";
constexpr const char* kGoblin = "Goblin: CR 1/3; AC 15; HD 1d8+1";
constexpr const char* kKobold = "Kobold: CR 1/4; AC 15; hp 4";
constexpr const char* kOrc = "Orc: CR 1/2; AC 13; HD 1d8+1";
constexpr const char* kNoCr = "Wolf: AC 14; HD 2d8+4";

TEST(EncounterLevel, FollowsTheBooksRule) {
  const struct {
    const char* what;
    std::vector<MonsterGroup> groups;
    std::string text;
  } cases[] = {
      {"one", {{kOgre, 1}}, "Book encounter level 3 (1 \xC3\x97 CR 3)"},
      {"two make two more", {{kOgre, 2}}, "Book encounter level 5 (2 \xC3\x97 CR 3)"},
      {"four", {{kOgre, 4}}, "Book encounter level 7 (4 \xC3\x97 CR 3)"},
      {"eight", {{kOgre, 8}}, "Book encounter level 9 (8 \xC3\x97 CR 3)"},
      {"two groups of one", {{kOgre, 1}, {kOgre, 1}}, "Book encounter level 5 (1 \xC3\x97 CR 3, 1 \xC3\x97 CR 3)"},
      // 2^2.5 + 2^1.5 = 8.49: 2 log2 of it is 6.17.
      {"mixed", {{kTroll, 1}, {kOgre, 1}}, "Book encounter level 6 (1 \xC3\x97 CR 5, 1 \xC3\x97 CR 3)"},
      {"two CR 1/2 count as one CR 1", {{kOrc, 2}}, "Book encounter level 1 (2 \xC3\x97 CR 1/2)"},
      // 6 x 1/3 x 1.41 = 2.83: 2 log2 of it is 3.
      {"fractions", {{kGoblin, 6}}, "Book encounter level 3 (6 \xC3\x97 CR 1/3)"},
      {"mixed fractions", {{kOgre, 1}, {kKobold, 4}}, "Book encounter level 4 (1 \xC3\x97 CR 3, 4 \xC3\x97 CR 1/4)"},
      // Without the wolves' CR a level would read as an easier fight than it is.
      {"a group with no CR leaves none", {{kOgre, 2}, {kNoCr, 3}},
       "No book encounter level: group 2 (Wolf) states no CR"},
      {"a group of no monster needs no CR", {{kOgre, 2}, {kNoCr, 0}}, "Book encounter level 5 (2 \xC3\x97 CR 3)"},
      {"none states one", {{kNoCr, 3}}, "No book encounter level: group 1 (Wolf) states no CR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Compares the whole sentence, so the order of the groups, the fractions as stated and the
    // group number counted from 1 are all part of what is checked.
    EXPECT_EQ(BookEncounterLevel(c.groups).Text(), c.text);
  }
}

// A rating that cannot be read, such as 1/0 or x, counts as none stated, the same as a line with
// no CR.
TEST(EncounterLevel, ReadsTheStatedRating) {
  const struct {
    const char* line;
    double value;  // -1: none
  } cases[] = {
      {"Ogre: CR 3; AC 16", 3},
      {"Orc: CR 1/2; AC 13", 0.5},
      {"Imp: CR 1/10; AC 20", 0.1},
      {"Odd: CR 1/0; AC 1", -1},
      {"Odd: CR x; AC 1", -1},
      {"CR 3: AC 1", -1},  // the key is " CR ", with its blanks
      {"Wolf: AC 14", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<StatedRating> rating = StatedChallengeRating(c.line);
    EXPECT_EQ(rating.has_value(), c.value >= 0);
    // The check above does not stop the test when it fails, so the value is read only if there is
    // one.
    if (rating) {
      EXPECT_DOUBLE_EQ(rating->value, c.value);
    }
  }
}

}  // namespace
}  // namespace skarnet

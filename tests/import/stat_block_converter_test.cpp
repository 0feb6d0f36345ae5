/*
 * Runs ConvertStatBlock over a table of pasted texts and compares the line, the layout and the
 * kinds of change that come back with what each row expects. The table serves two tests: one
 * converts each row's text, the other feeds each expected line back in and wants it returned
 * unchanged, so a new row is checked as output and as input. A row with an empty expected line
 * stands for a refusal and takes part in the first test only. A third test keeps its own list of
 * lines that must come through untouched. No state passes between conversions.
 */
#include "import/stat_block_converter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/stat_blocks.h"

namespace skarnet::import {
namespace {

using namespace std::string_literals;
using Kind = Change::Kind;
using test::kCaveBruteFull;
using test::kCaveBruteLine;
using test::kOgre;

// Typographic signs as pasted text holds them.
const std::string kEnDash = "\xE2\x80\x93";
// Both signs are UTF-8 bytes, kept out of the literals that use them because a hex escape takes in
// every hex digit after it: written inline, the bytes of kTimes followed by "3" would end in the
// escape \x973, not in a sign and a digit. As std::string they can also be joined to literals with
// +, which two plain literals can't.
const std::string kTimes = "\xC3\x97";

// The monster of kCaveBruteFull and a second one beside it, as a Markdown
// pipe table.
constexpr const char* kTwoBrutesPipeTable =
    "## Brutes\n"
    "\n"
    "|                      | Cave Brute                     | Hill Brute               |\n"
    "|----------------------|--------------------------------|--------------------------|\n"
    "|                      | Large Giant                    | Large Giant              |\n"
    "| **Hit Dice:**        | 5d8+15 (37 hp)                 | 6d8+18 (45 hp)           |\n"
    "| **Initiative:**      | --1                            | +0                       |\n"
    "| **Armor Class:**     | 17 (--1 size, +6 natural)      | 18                       |\n"
    "| **Full Attack:**     | *Greatclub* +9 melee (2d8+9)   | 2 clubs +10/+5 melee (1d6+9) |\n"
    "| **Challenge Rating:**| 4                              | 5                        |\n";

// Fields a line of few keys lacks: each is said, at byte 0.
constexpr Kind kNoCr = Kind::kNotFound;
// These constants share one value, so their names only tell a reader which key is absent; the
// comparison sees how many kNotFound entries there are, not what they stand for. "Orc: AC 13; HD
// 1; Atk ..." lacks CR, AL, Init and Spd, so its list starts with four of them, ahead of the
// kHitDiceCount found further along the text.
constexpr Kind kNoAl = Kind::kNotFound;
// Hit points have no such constant: a text with HD but no hp, like the Orc, or with hp but no HD,
// like the Goblin, reports nothing for the other one.
constexpr Kind kNoInit = Kind::kNotFound;
constexpr Kind kNoSpd = Kind::kNotFound;

// Rows fill this by position, so the order of the members matters, and a new member has to go last
// with a default if the existing rows are to stay as they are.
struct Case {
  const char* why;
  // A std::string and not a char pointer, because one row holds a zero byte in the middle. That
  // row's literal has the s suffix, which keeps the bytes after the zero; a plain literal would
  // end there.
  std::string text;
  std::string line;  // empty: refused
  // kOneLine goes with a line handed back as it came, kOneLineTidied with a one-line text that had
  // to be rewritten, and the other two with texts of several rows. In a refused row the value is a
  // filler that no test compares.
  Layout layout;
  // Compared as a whole list, so order and repeats count: a text with two separate typographic
  // signs can list kCharacter twice, once at each place. An empty list in a row that isn't refused
  // demands that no change is reported.
  std::vector<Kind> kinds;  // of the changes, in order of position
  // The number picks the monster in a table of several, counting from 1: {2} gives the Hill Brute,
  // and {3} on the same table of two is refused. Left at the default, the first one is converted
  // and kColumn reports that there was a choice.
  ConvertOptions options = {};
};

// Rewritten lines put their keys in one order: CR, AL, Init, AC, HD, hp, Spd, Atk, leaving out
// what the text lacks. Numbers show how values are fitted to the line form. Damage of 4d6+200
// becomes 4d6+127, while hit dice of 20d8+200 are dropped and hp 290 stays. "2 morningstars
// +12/+7" becomes two morningstar entries, but "2 javelins +5" keeps its count. Bonuses of
// +5/+5/+0 split into +5 and +5/+0, since only steps of 5 stay together. The list is built anew on
// each call.
std::vector<Case> LayoutCases() {
  return {
      // (a) The one-line form as the reader takes it.
      {"the reader's own form", kOgre, kOgre, Layout::kOneLine, {}},
      {"a built-in fighter",
       "Ftr14: CR 14; AC 27; hp 109; Spd 20; Atk bastard sword +21/+16/+11 (1d10+8/17), or comp. "
       "longbow +18/+13/+8 (1d8+6/19/x3)",
       "Ftr14: CR 14; AC 27; hp 109; Spd 20; Atk bastard sword +21/+16/+11 (1d10+8/17), or comp. "
       "longbow +18/+13/+8 (1d8+6/19/x3)",
       Layout::kOneLine,
       {}},

      // (b) One-liners with the usual departures.
      {"a book's one-liner",
       "Cave Brute: CR 4; Large Giant; HD 5d8+15 (37 hp); Init " + kEnDash +
           "1; Spd 30 ft., climb 20 ft.; AC 17 (" + kEnDash +
           "1 size, +6 natural), touch 8, flat-footed 17; Base Atk +3; Grp +13; Atk greatclub +9 "
           "melee (2d8+9); Full Atk greatclub +9 melee (2d8+9) and bite +4 melee (1d6+3); or rock "
           "+2 ranged (2d6+6/" + kTimes + "3); SQ darkvision 60 ft.; AL CE",
       "Cave Brute: CR 4; AL CE; Init -1; AC 17; HD 5d8+15; hp 37; Spd 30; Atk greatclub +9 "
       "(2d8+9), bite +4 (1d6+3), or rock +2 (2d6+6/x3)",
       Layout::kOneLineTidied,
       {Kind::kHitPoints, Kind::kCharacter, Kind::kSpeed, Kind::kFullAttack, Kind::kAttackKind,
        Kind::kAndSeparator, Kind::kCharacter}},
      {"one key for the single and the full attack",
       "Ogre: CR 3; Large giant; HD 4d8+11; hp 29; Init -1; Spd 30; AC 16, touch 8; Base Atk +3; "
       "Atk/Full Atk greatclub +8 melee (2d8+7) or javelin +1 ranged (1d8+5); AL CE",
       "Ogre: CR 3; AL CE; Init -1; AC 16; HD 4d8+11; hp 29; Spd 30; Atk greatclub +8 (2d8+7), or "
       "javelin +1 (1d8+5)",
       Layout::kOneLineTidied,
       {Kind::kAttackKind}},
      {"hp before its key, or without its comma",
       "Goblin: AC 15; 29 hp; Init +1; Atk morningstar +2 (1d8) or javelin +3 (1d6)",
       "Goblin: Init +1; AC 15; hp 29; Atk morningstar +2 (1d8), or javelin +3 (1d6)",
       Layout::kOneLineTidied,
       {Kind::kNotFound, Kind::kNotFound, Kind::kNotFound, Kind::kNumberBeforeKey,
        Kind::kOrSeparator}},
      {"a count with iterative bonuses",
       "Ettin: CR 6; AC 18; HD 10d8+20; Init +3; Spd 40; Atk 2 morningstars +12/+7 melee "
       "(2d6+6), or 2 javelins +5 ranged (1d8+6); AL CE",
       "Ettin: CR 6; AL CE; Init +3; AC 18; HD 10d8+20; Spd 40; Atk morningstar +12/+7 (2d6+6), "
       "morningstar +12/+7 (2d6+6), or 2 javelins +5 (1d8+6)",
       Layout::kOneLineTidied,
       {Kind::kCountedIteratives, Kind::kAttackKind}},
      {"a damage note with a comma, a second speed",
       "Wyvern: CR 6; AC 18; HD 7d12+14; Init +1; Spd 20 ft., fly 60 ft.; Atk sting +10 (1d6+4 "
       "plus poison, DC 17), or bite +10 (2d8+4/19-20); AL N",
       "Wyvern: CR 6; AL N; Init +1; AC 18; HD 7d12+14; Spd 20; Atk sting +10 (1d6+4), or bite "
       "+10 (2d8+4/19-20)",
       Layout::kOneLineTidied,
       {Kind::kSpeed, Kind::kDamageNote}},
      {"an enhancement before the name, ranged attacks only",
       "Archer Wisp: CR 2; AL N; Init +4; AC 14; hp 9; Spd 40; Atk +1 longbow +7/+2 ranged "
       "(1d8+1/" + kTimes + "3)",
       "Archer Wisp: CR 2; AL N; Init +4; AC 14; hp 9; Spd 40; Atk longbow +7/+2 (1d8+1/x3), or "
       "longbow +7/+2 (1d8+1/x3)",
       Layout::kOneLineTidied,
       {Kind::kEnhancement, Kind::kOnlyRanged, Kind::kAttackKind, Kind::kCharacter}},
      {"hit dice and damage beyond 8 bits",
       "Titan: CR 20; AL CG; Init +1; AC 30; HD 20d8+200 (290 hp); Spd 50; Atk slam +20 (4d6+200)",
       "Titan: CR 20; AL CG; Init +1; AC 30; hp 290; Spd 50; Atk slam +20 (4d6+127)",
       Layout::kOneLineTidied,
       {Kind::kHitPoints, Kind::kOutOfRange, Kind::kOutOfRange}},
      {"a hyphen in a name, damage with no dice, bonuses that do not step by 5",
       "Shade: CR 3; AL NE; Init +2; AC 15; hp 20; Spd 30; Atk two-bladed sword +3/-2 melee "
       "(1d8+2), slam +2 melee (5), unarmed strike +5/+5/+0 melee (1d8)",
       "Shade: CR 3; AL NE; Init +2; AC 15; hp 20; Spd 30; Atk two bladed sword +3/-2 (1d8+2), "
       "slam +2 (0d0+5), unarmed strike +5 (1d8), unarmed strike +5/+0 (1d8)",
       Layout::kOneLineTidied,
       {Kind::kAttackName, Kind::kAttackKind, Kind::kFlatDamage, Kind::kIteratives}},
      {"a ranged routine first, then one that says nothing",
       "Spitter: CR 1; AL N; Init +0; AC 12; hp 6; Spd 20; Atk spit +3 ranged (1d4), or bite +5 "
       "(1d6)",
       "Spitter: CR 1; AL N; Init 0; AC 12; hp 6; Spd 20; Atk bite +5 (1d6), or spit +3 (1d4)",
       Layout::kOneLineTidied,
       {Kind::kAttackKind}},
      {"a key inside the name",
       "Rat AC 5: CR 1/8; AL N; Init +2; AC 14; hp 4; Spd 15; Atk bite +2 (1d3), or sling +1 (1d2)",
       "Rat 5: CR 1/8; AL N; Init +2; AC 14; hp 4; Spd 15; Atk bite +2 (1d3), or sling +1 (1d2)",
       Layout::kOneLineTidied,
       {Kind::kName}},
      {"a one-liner broken over two lines, then a second stat block",
       "Ogre: CR 2; AL CE; Init -1; AC 16;\nHD 4d8+8; Spd 30; Atk club +8 (2d6+7)\n"
       "Orc: AC 13; hp 5; Atk falchion +4 (2d4+4/18-20)",
       "Ogre: CR 2; AL CE; Init -1; AC 16; HD 4d8+8; Spd 30; Atk club +8 (2d6+7)",
       Layout::kOneLineTidied,
       {Kind::kLineBreaks, Kind::kSeveralBlocks}},

      {"control, invalid and other bytes",
       "Rat\x01: AC 14\xFF; hp 4\0; Atk bite\xC2\xA0+2 (1d3), or \xE2\x9C\x93 sling +1 (1d2)"s,
       "Rat: AC 14; hp 4; Atk bite +2 (1d3), or sling +1 (1d2)",
       Layout::kOneLineTidied,
       {Kind::kNotFound, Kind::kNotFound, Kind::kNotFound, Kind::kNotFound, Kind::kCharacter,
        Kind::kCharacter, Kind::kCharacter, Kind::kCharacter, Kind::kAttackName}},

      // (c) The full layout, one row per line.
      {"the plain text of a web page",
       kCaveBruteFull,
       kCaveBruteLine,
       Layout::kFull,
       {Kind::kHitPoints, Kind::kCharacter, Kind::kSpeed, Kind::kFullAttack, Kind::kAttackKind,
        Kind::kAndSeparator}},
      {"a pipe table of two monsters: the first",
       kTwoBrutesPipeTable,
       "Cave Brute: CR 4; Init -1; AC 17; HD 5d8+15; hp 37; Atk greatclub +9 (2d8+9)",
       Layout::kFull,
       {Kind::kNotFound, Kind::kNotFound, Kind::kColumn, Kind::kHitPoints, Kind::kAttackKind}},
      {"a pipe table of two monsters: the second",
       kTwoBrutesPipeTable,
       "Hill Brute: CR 5; Init 0; AC 18; HD 6d8+18; hp 45; Atk club +10/+5 (1d6+9), club +10/+5 "
       "(1d6+9)",
       Layout::kFull,
       {Kind::kNotFound, Kind::kNotFound, Kind::kHitPoints, Kind::kCountedIteratives,
        Kind::kAttackKind},
       {2}},
      {"a grid table whose cells wrap",
       test::kCaveBruteGridTable,
       "Cave Brute: AC 17; HD 5d8+15; hp 37; Atk greatclub +9 (2d8+9), or rock +2 (2d6+6)",
       Layout::kFull,
       {Kind::kNotFound, Kind::kNotFound, Kind::kNotFound, Kind::kNotFound, Kind::kHitPoints,
        Kind::kAttackKind}},
      {"a simple table between lines of dashes",
       "-----------------  ------------------------------\n"
       "                   Cave Brute\n"
       "                   Large Giant\n"
       "Hit Dice:          5d8+15 (37 hp)\n"
       "Initiative:        " + kEnDash + "1\n"
       "Armor Class:       17 (" + kEnDash + "1 size, +6\n"
       "                   natural), touch 8\n"
       "Full Attack:       Greatclub +9 melee (2d8+9) and\n"
       "                   bite +4 melee (1d6+3)\n"
       "Challenge Rating:  4\n"
       "-----------------  ------------------------------\n",
       "Cave Brute: CR 4; Init -1; AC 17; HD 5d8+15; hp 37; Atk greatclub +9 (2d8+9), bite +4 "
       "(1d6+3)",
       Layout::kFull,
       {Kind::kNotFound, Kind::kNotFound, Kind::kHitPoints, Kind::kCharacter, Kind::kAttackKind,
        Kind::kAndSeparator}},
      {"rows with a tab between key and value",
       "Cave Brute\nLarge Giant\nHit Dice:\t5d8+15 (37 hp)\nArmor Class:\t17\n"
       "Full Attack:\tGreatclub +9 melee (2d8+9)\nChallenge Rating:\t4\n",
       "Cave Brute: CR 4; AC 17; HD 5d8+15; hp 37; Atk greatclub +9 (2d8+9)",
       Layout::kFull,
       {Kind::kNotFound, Kind::kNotFound, Kind::kNotFound, Kind::kHitPoints, Kind::kAttackKind}},

      {"a name that holds an attack line's key, glued to a word",
       "Rangedhunter Brute\nLarge Giant\nHit Dice: 1d8 (4 hp)\nArmor Class: 14\n",
       "Brute: AC 14; HD 1d8; hp 4",
       Layout::kFull,
       {Kind::kName, Kind::kNotFound, Kind::kNotFound, Kind::kNotFound, Kind::kNotFound,
        Kind::kNotFound, Kind::kHitPoints}},

      // (d) The newer layout.
      {"the newer layout",
       "Cave Brute CR 4\nXP 1,200\nCE Large humanoid (giant)\n"
       "Init " + kEnDash + "1; Senses darkvision 60 ft.; Perception +5\nDEFENSE\n"
       "AC 17, touch 8, flat-footed 17 (+3 armor, " + kEnDash + "1 Dex, +6 natural)\n"
       "hp 37 (5d8+15)\nFort +7, Ref +0, Will +3\nOFFENSE\nSpeed 30 ft.\n"
       "Melee greatclub +9 (2d8+9),\nbite +4 (1d6+3)\nRanged rock +2 (2d6+6)\n",
       "Cave Brute: CR 4; AL CE; Init -1; AC 17; HD 5d8+15; hp 37; Spd 30; Atk greatclub +9 "
       "(2d8+9), bite +4 (1d6+3), or rock +2 (2d6+6)",
       Layout::kNewer,
       {Kind::kCharacter, Kind::kHitPoints, Kind::kSpeed}},
      {"the newer layout's alternatives",
       "Marsh Stalker CR 3\nN Medium magical beast\nInit +2\nAC 16, touch 12, flat-footed 14\n"
       "hp 30 (4d10+8)\nSpeed 30 ft.\nMelee longsword +5 (1d8+2/19" + kEnDash +
           "20) or 2 claws +3 (1d4+1)\nRanged +1 longbow +7/+2 (1d8+1/" + kTimes + "3)\n",
       "Marsh Stalker: CR 3; AL N; Init +2; AC 16; HD 4d10+8; hp 30; Spd 30; Atk longsword +5 "
       "(1d8+2/19-20), or longbow +7/+2 (1d8+1/x3)",
       Layout::kNewer,
       {Kind::kHitPoints, Kind::kSpeed, Kind::kCharacter, Kind::kAlternative, Kind::kEnhancement,
        Kind::kCharacter}},

      // (e) Anything else is refused.
      {"a block of another rules system",
       "Cave Brute\nLarge giant, chaotic evil\nArmor Class 11 (hide armor)\n"
       "Hit Points 59 (7d10 + 21)\nSpeed 40 ft.\n"
       "Greatclub. Melee Weapon Attack: +6 to hit, reach 5 ft., one target.\n",
       "",
       Layout::kOneLine,
       {}},
      // A bare count of hit dice is of d8s; "1/2" is no count.
      {"HD as a bare count", "Orc: AC 13; HD 1; Atk falchion +4 (2d4+4/18-20)",
       "Orc: AC 13; HD 1d8; Atk falchion +4 (2d4+4/18-20)", Layout::kOneLineTidied,
       {kNoCr, kNoAl, kNoInit, kNoSpd, Kind::kHitDiceCount}},
      {"Hit Dice as a bare count, hp after it",
       "Bugbear: AC 17; Hit Dice: 3 (16 hp); Atk morningstar +5 (1d8+2)",
       "Bugbear: AC 17; HD 3d8; hp 16; Atk morningstar +5 (1d8+2)", Layout::kOneLineTidied,
       {kNoCr, kNoAl, kNoInit, kNoSpd, Kind::kHitDiceCount, Kind::kHitPoints}},
      {"half a hit die is no count", "Rat: AC 14; HD 1/2; hp 2; Atk bite +4 (1d3-4)",
       "Rat: AC 14; hp 2; Atk bite +4 (1d3-4)", Layout::kOneLineTidied, {kNoCr, kNoAl, kNoInit, kNoSpd}},
      {"prose", "The ogre swings its club at you.", "", Layout::kOneLine, {}},
      {"nothing but blanks", " \n\t\n", "", Layout::kOneLine, {}},
      {"a column the table does not have", kTwoBrutesPipeTable, "", Layout::kOneLine, {}, {3}},
  };
}

// All rows run inside this one test, so the trace with the row's text in why is what tells a
// failing row from the others.
TEST(StatBlockConverter, ConvertsEachLayout) {
  for (const Case& c : LayoutCases()) {
    SCOPED_TRACE(c.why);
    const Conversion result = ConvertStatBlock(c.text, c.options);
    // Refusals are settled first, because the checks below need a converted line. If a text that
    // should be refused is converted after all, the failure prints the line it gave.
    if (c.line.empty()) {
      EXPECT_TRUE(result.Refused()) << result.line;
      continue;
    }
    // ASSERT leaves the whole test and not just this row, so an unexpected refusal also keeps the
    // later rows from being run. The printed reason says why the converter gave up.
    ASSERT_FALSE(result.Refused()) << result.refusal.Reason();
    EXPECT_EQ(result.line, c.line);
    // Comparing names instead of enum values makes a failure readable. The std::string on one side
    // makes it a comparison of text even if LayoutName returns pointers.
    EXPECT_EQ(LayoutName(result.layout), std::string(LayoutName(c.layout)));
    // Only the kinds are taken from the changes; nothing here checks their positions or wording
    // beyond the order they come in.
    std::vector<Kind> kinds;
    for (const Change& change : result.changes) kinds.push_back(change.kind);
    EXPECT_EQ(kinds, c.kinds);
  }
}

// A line the reader already reads as meant is never rewritten, whatever else
// it holds: keys the line form does not write, odd spacing, a closing line
// break.
TEST(StatBlockConverter, ReturnsLinesThatReadAsMeantByteForByte) {
  // Several of these would come out differently if they were rebuilt: the Kobold's AL LE would
  // move from the end to just after CR 1/4, the Troll would lose its SQ and the Blob its double
  // blanks. The last two have names that begin with words used as attack keys, and those names
  // must stay whole.
  const char* const lines[] = {
      kOgre,
      "Ftr1: CR 1; AC 18; hp 12; Spd 20; Atk bastard sword +5 (1d10+2/19), or comp. longbow +2 "
      "(1d8/x3)",
      "Kobold: CR 1/4; AC 15; HD 1d8; Spd 30; Atk spear +1 (1d6-1), or sling +3 (1d3); AL LE",
      "Troll: CR 5; AC 16; HD 6d8+36; Init +2; Spd 30; Atk 2 claws +9 (1d6+6), bite +4 (1d6+3); "
      "SQ regeneration 5",
      "Iron golem: AC 30; HD 18d10+30; SR 35; Atk 2 slams +23 (2d10+11/19-20/x3)",
      "Ettin : CR 6 ; AC 18 ; hp 65 ; Init +3 ; Atk morningstar +12/+7 (2d6+6), or javelin +5 "
      "(1d8+6)",
      "Blob:  AC 5;  hp 9;  Atk slam +1 (1d4)",
      "Ranged Kobold: AC 15; HD 1d8; Init +1; Atk spear +1 (1d6-1), or sling +3 (1d3)",
      "Melee Brute CE Large Giant: AC 14; hp 5; Atk club +3 (1d6)",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    // Each line is tried bare and with a closing line break. Both must give the bare line, so the
    // break is dropped without being reported as a change.
    for (const std::string& text : {std::string(line), std::string(line) + "\r\n"}) {
      const Conversion result = ConvertStatBlock(text);
      EXPECT_EQ(result.line, line);
      EXPECT_EQ(result.layout, Layout::kOneLine);
      // Equal text alone would not prove that the line was left alone, since a rewrite could
      // happen to give the same bytes; the empty lists do.
      EXPECT_TRUE(result.changes.empty());
      EXPECT_TRUE(result.written.empty());
    }
  }
}

// Every line the converter writes reads as itself: converting it again
// returns it byte for byte, with no change.
TEST(StatBlockConverter, ItsLinesConvertToThemselves) {
  // Guards against output that needs a second pass. The Titan's 4d6+127 must now count as within
  // range, and the Orc's line, which still lacks four keys, must no longer report them.
  for (const Case& c : LayoutCases()) {
    if (c.line.empty()) continue;
    SCOPED_TRACE(c.why);
    // The row's options are left out on purpose: a column number belongs to the table the line
    // came from, and the line itself holds one monster.
    const Conversion again = ConvertStatBlock(c.line);
    EXPECT_EQ(again.line, c.line);
    // Whatever layout the first text had, its result is a plain one-liner, so this is kOneLine
    // even for rows that expect kFull or kNewer.
    EXPECT_EQ(again.layout, Layout::kOneLine);
    EXPECT_TRUE(again.changes.empty());
  }
}

}  // namespace
}  // namespace skarnet::import

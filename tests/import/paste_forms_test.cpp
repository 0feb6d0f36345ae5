// The forms a real paste takes: the same monster as rows, as rows joined
// into one line (a web page, a forum post or a PDF), hard-wrapped at 45
// columns, as a rendered web copy with its heading mark and glued labels.
// Each reads as the line written by hand for the monster.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/creature_description.h"
#include "engine/notes/reading_notes.h"
#include "import/lost_attack_notes.h"
#include "import/stat_block_converter.h"
#include "tests/support/stat_blocks.h"

namespace skarnet::import {
namespace {

using Kind = Change::Kind;

// A barbarian giant of the full layout: class levels on its racial hit
// dice, an enhanced weapon, a bow with its strength bonus, a rider.
constexpr const char* kBruteRows =
    "Hill Brute, 4th-Level Barbarian\n"
    "Large Giant\n"
    "Hit Dice: 4d8+19 plus 4d12+16 (79 hp)\n"
    "Initiative: +0\n"
    "Speed: 40 ft. in hide armor (8 squares); base speed 50 ft.\n"
    "Armor Class: 17 (\xE2\x80\x93" "1 size, +5 natural, +3 hide armor), touch 9, flat-footed 17\n"
    "Base Attack/Grapple: +7/+18\n"
    "Attack: +1 greatclub +14 melee (2d8+10) or composite longbow (+4 Str bonus) +5 ranged "
    "(2d6+4/\xC3\x97" "3)\n"
    "Full Attack: +1 greatclub +14/+9 melee (2d8+10) and bite +8 melee (1d6+3 plus grab); or "
    "composite longbow (+4 Str bonus) +5 ranged (2d6+4/\xC3\x97" "3)\n"
    "Space/Reach: 10 ft./10 ft.\n"
    "Special Attacks: Rage 2/day\n"
    "Saves: Fort +13, Ref +2, Will +3\n"
    "Challenge Rating: 6\n"
    "Alignment: Usually chaotic evil\n"
    "Level Adjustment: +2\n";
// The attacks come from the Full Attack row, hence +14/+9 and the bite, which the Attack row
// lacks. The weapon's own +1, the bow's strength note and "plus grab" are left out, and the
// multiplication sign becomes a plain x. Speed is the first figure, 40, not the base speed of 50.
// The line gives hp 79 and no HD for the mixed dice; 79 is also their average, 18 + 19 plus 26 +
// 16.
constexpr const char* kBruteLine =
    "Hill Brute, 4th-Level Barbarian: CR 6; AL CE; Init 0; AC 17; hp 79; Spd 40; Atk greatclub "
    "+14/+9 (2d8+10), bite +8 (1d6+3), or composite longbow +5 (2d6+4/x3)";

// A monster of the newer layout as a rendered web page copies it: a heading
// that ends in a paragraph sign, section headings, labels glued to values.
constexpr const char* kTrollWebCopy =
    "Marsh Troll\xC2\xB6\n"
    "Marsh Troll CR 6\n"
    "XP 2,400\n"
    "CE Large humanoid (giant)\n"
    "Init +2; Senses darkvision 60 ft., scent; Perception +11\n"
    "Defense\n"
    "AC 18, touch 11, flat-footed 16 (+2 Dex, +7 natural, \xE2\x80\x93" "1 size)\n"
    "hp 79 (4d8+19 plus 4d12+16); regeneration 5\n"
    "Fort +11, Ref +4, Will +3\n"
    "Offense\n"
    "Speed 30 ft.\n"
    "Melee+1 longsword+12/+7 (2d6+7/19\xE2\x80\x93" "20), bite +6 (1d8+3 plus grab)\n"
    "Rangedcomposite longbow (+4 Str) +5 (2d6+4/\xC3\x97" "3)\n"
    "Space 10 ft.; Reach 10 ft.\n"
    "Statistics\n"
    "Str 21, Dex 14, Con 23, Int 6, Wis 9, Cha 6\n";
// The name appears once, without its paragraph sign, though the copy gives it twice. Melee and
// Ranged are two labels in the paste and become one Atk with ", or" between the groups, and the
// glued "longsword+12/+7" is split into name and bonuses. The en dash of the critical range turns
// into a hyphen, 19-20.
constexpr const char* kTrollLine =
    "Marsh Troll: CR 6; AL CE; Init +2; AC 18; hp 79; Spd 30; Atk longsword +12/+7 "
    "(2d6+7/19-20), bite +6 (1d8+3), or composite longbow +5 (2d6+4/x3)";

// A full layout that keys its armour class with the short "AC:" and writes
// no comma before "touch", as some of the book's entries do.
constexpr const char* kDragonRows =
    "Ancient Dragon\n"
    "Gargantuan Dragon\n"
    "Hit Dice: 30d12+210 (405 hp)\n"
    "Initiative: +0\n"
    "Speed: 40 ft.\n"
    "AC: 40 (\xE2\x80\x93" "1 size, +8 Dex, +23 natural) touch 17, flat-footed 32\n"
    "Attack: Bite +40 melee (4d6+12)\n"
    "Full Attack: Bite +40 melee (4d6+12) and 2 claws +35 melee (2d8+6)\n"
    "Challenge Rating: 22\n";
// AC has to stop at 40: with no comma before "touch", a reading that ran on would meet 17 and 32
// as well. The paste has no alignment row, so the line has no AL, and the capital of "Bite" is
// lowered.
constexpr const char* kDragonLine =
    "Ancient Dragon: CR 22; Init 0; AC 40; hp 405; Spd 40; Atk bite +40 (4d6+12), 2 claws +35 (2d8+6)";

// The full layout as plain-text exports of the book write it: a two-column
// table framed by rules of dashes, every row indented by two blanks.
constexpr const char* kOgreRuledTable =
    "  ---------------------  ------------------------------------------------\n"
    "  Ogre\n"
    "  Large Giant\n"
    "  Hit Dice:              4d8+11 (29 hp)\n"
    "  Initiative:            -1\n"
    "  Speed:                 30 ft. in hide armor (6 squares); base speed 40 ft.\n"
    "  Armor Class:           16 (-1 size, -1 Dex, +5 natural, +3 hide), touch 8, flat-footed 16\n"
    "  Base Attack/Grapple:   +3/+12\n"
    "  Attack:                Greatclub +8 melee (2d8+7) or javelin +1 ranged (1d8+5)\n"
    "  Full Attack:           Greatclub +8 melee (2d8+7) or javelin +1 ranged (1d8+5)\n"
    "  Space/Reach:           10 ft./10 ft.\n"
    "  Challenge Rating:      3\n"
    "  Alignment:             Often chaotic evil\n"
    "  ---------------------  ------------------------------------------------\n";
// Here the hit dice are of one kind and the line keeps them beside the stated hit points, HD
// 4d8+11 and hp 29. The blanks that pad the columns leave no trace in the values.
constexpr const char* kOgreLine =
    "Ogre: CR 3; AL CE; Init -1; AC 16; HD 4d8+11; hp 29; Spd 30; Atk greatclub +8 (2d8+7), or javelin +1 "
    "(1d8+5)";

// The first edition of the 3.x rules gives an attack's bonus and its damage
// in rows of their own, and keys the armour class "AC:".
constexpr const char* kOgreFirstEdition =
    "Ogre\n"
    "Large Giant\n"
    "Hit Dice: 4d8+8 (26 hp)\n"
    "Initiative: \xE2\x80\x93" "1 (Dex)\n"
    "Speed: 30 ft. (can't run in scale mail)\n"
    "AC: 16 (\xE2\x80\x93" "1 size, \xE2\x80\x93" "1 Dex, +5 natural, +3 scale mail)\n"
    "Attacks: Huge greatclub +8 melee; or huge longspear +8 melee; or huge javelin +1 ranged\n"
    "Damage: Huge greatclub 2d6+7; or huge longspear 2d6+7; or huge javelin 2d6+5\n"
    "Face/Reach: 5 ft. by 5 ft./10 ft. (15 ft. with longspear)\n"
    "Special Qualities: Darkvision 60 ft.\n"
    "Saves: Fort +6, Ref +0, Will +1\n"
    "Abilities: Str 21, Dex 8, Con 15, Int 6, Wis 10, Cha 7\n"
    "Climate/Terrain: Any land and underground\n"
    "Organization: Solitary, pair, gang (2\xE2\x80\x93" "4), or band (5\xE2\x80\x93" "8)\n"
    "Challenge Rating: 2\n"
    "Treasure: Standard\n"
    "Alignment: Usually chaotic evil\n"
    "Advancement: By character class\n";
// Each bonus is paired with the damage of the same weapon from the other row: greatclub +8 with
// 2d6+7, javelin +1 with 2d6+5. The longspear is a second melee alternative and is left out, so
// the line has one melee choice and one ranged choice.
constexpr const char* kOgreFirstEditionLine =
    "Ogre: CR 2; AL CE; Init -1; AC 16; HD 4d8+8; hp 26; Spd 30; Atk huge greatclub +8 (2d6+7), or huge "
    "javelin +1 (2d6+5)";

// text without its lines of dashes.
std::string WithoutRules(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // The min turns npos into the text's size, so a last line with no line break is still taken,
    // and i = end + 1 then ends the loop.
    const std::size_t end = std::min(text.find('\n', i), text.size());
    const std::string line = text.substr(i, end - i);
    // Three dashes anywhere in a line drop the whole line, so this suits texts whose rows hold
    // single hyphens at most, as in "-1 Dex". A kept last line gains a line break if it had none.
    if (line.find("---") == std::string::npos) out += line + "\n";
    i = end + 1;
  }
  return out;
}

// The lines of text joined with blanks, as a copy that lost its line breaks.
std::string Joined(std::string text) {
  // One byte replaces one byte, so whatever stood at the start of a line stays: a quoted text
  // keeps a "> " between its rows, and an indented one keeps its runs of blanks.
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// text word-wrapped at width columns (counted in bytes), as a mail or a
// narrow window wraps it: a line's indent stays with its first word.
std::string Wrapped(const std::string& text, std::size_t width) {
  // Each line of text is wrapped by itself, so rows are never merged here; the cases that need
  // merged rows call Joined first. The outer loop walks the lines and the inner one the words of a
  // line, with column holding the bytes already written on the current output line.
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = std::min(text.find('\n', i), text.size());
    const std::string line = text.substr(i, end - i);
    // A line of blanks alone gives npos, cut to the line's size: it is then all indent, the word
    // loop does not run, and the line is copied as it is.
    const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
    std::size_t column = indent;
    bool first = true;
    out += line.substr(0, indent);
    for (std::size_t w = indent; w < line.size();) {
      // Words end at a single blank, so two blanks in a row give an empty word between them, which
      // writes its blank back. That keeps the padding of a table's columns, except where a wrap
      // falls inside it. One blank at the very end of a line is lost.
      const std::size_t wordEnd = std::min(line.find(' ', w), line.size());
      const std::string word = line.substr(w, wordEnd - w);
      // The 1 is the blank before the word. At width 45 with column at 40, a word of four bytes
      // fits, 40 + 1 + 4 = 45, and one of five moves to the next line. A line's first word is
      // exempt, so a long one cannot leave an empty line before it, and no word is ever cut.
      if (!first && column + 1 + word.size() > width) {
        out += '\n';
        // A continuation starts at the left edge with neither indent nor quote mark, which is what
        // the case of a quoted text wrapped afterwards relies on.
        column = 0;
      } else if (!first) {
        out += ' ';
        ++column;
      }
      out += word;
      column += word.size();
      first = false;
      w = wordEnd + 1;
    }
    // A line break is written only where text had one, so a text without a final line break does
    // not gain one.
    if (end < text.size()) out += '\n';
    i = end + 1;
  }
  return out;
}

// text quoted as a forum or mail reply quotes it: mark before every line.
std::string Quoted(const std::string& text, const std::string& mark = "> ") {
  // The mark goes before the first line and after every line break, so a text that ends in a line
  // break ends in a lone mark. Calling it twice nests the marks as "> > ", and a mark of blanks or
  // a tab makes it an indent.
  std::string out = mark;
  for (const char c : text) {
    out += c;
    if (c == '\n') out += mark;
  }
  return out;
}

// text between two rules of dashes, as a plain-text export frames a block.
std::string Framed(const std::string& text) {
  // text should end in a line break, or the closing rule would run on from its last row. After
  // Quoted the text ends in a lone mark, so there the closing rule itself is quoted while the
  // opening one is not.
  const std::string rule = "---------------------  ------------------------------------------\n";
  return rule + text + rule;
}

// text with the paragraph sign after its heading left out.
std::string WithoutHeadingMark(std::string text) {
  // The text must hold the sign: if find returned npos, replace would throw std::out_of_range.
  // What is left is the bare heading above the line that repeats it, so Joined makes "Marsh Troll
  // Marsh Troll CR 6" of them, with nothing but the repeated words to show where the heading ends.
  const std::string mark = "\xC2\xB6";
  return text.replace(text.find(mark), mark.size(), "");
}

// The whole line is compared, not just the fight it gives, so a change in the order of the fields,
// in spacing or in a sign fails here. The expected lines are written by hand and do not depend on
// the converter.
TEST(PasteForms, EveryFormOfAMonsterReadsAsItsLine) {
  const struct {
    const char* why;
    // A std::string, unlike its neighbours, because many rows build their text with the helpers
    // and the row has to own the result.
    std::string text;
    const char* line;
    Layout layout;
  } cases[] = {
      {"full layout, rows", kBruteRows, kBruteLine, Layout::kFull},
      {"full layout, rows joined into one line", Joined(kBruteRows), kBruteLine, Layout::kFull},
      {"full layout, wrapped at 45 columns", Wrapped(kBruteRows, 45), kBruteLine, Layout::kFull},
      {"full layout, rows joined, then wrapped at 45 columns", Wrapped(Joined(kBruteRows), 45),
       kBruteLine, Layout::kFull},
      {"full layout, a Markdown list of bold keys, its items joined",
       "## Hill Brute, 4th-Level Barbarian - **Size/Type:** Large Giant - **Hit Dice:** 4d8+19 "
       "plus 4d12+16 (79 hp) - **Initiative:** +0 - **Speed:** 40 ft. - **Armor Class:** 17 - "
       "**Full Attack:** +1 greatclub +14/+9 melee (2d8+10) and bite +8 melee (1d6+3 plus grab); "
       "or composite longbow (+4 Str bonus) +5 ranged (2d6+4/x3) - **Challenge Rating:** 6 - "
       "**Alignment:** Usually chaotic evil",
       kBruteLine, Layout::kFull},
      {"full layout, rows as tab cells",
       "Hill Brute, 4th-Level Barbarian\nLarge Giant\nHit Dice:\t4d8+19 plus 4d12+16 (79 hp)\n"
       "Initiative:\t+0\nSpeed:\t40 ft.\nArmor Class:\t17, touch 9\n"
       "Full Attack:\t+1 greatclub +14/+9 melee (2d8+10) and bite +8 melee (1d6+3 plus grab); or "
       "composite longbow (+4 Str bonus) +5 ranged (2d6+4/x3)\nChallenge Rating:\t6\n"
       "Alignment:\tUsually chaotic evil\n",
       kBruteLine, Layout::kFull},
      {"full layout, AC: as the key", kDragonRows, kDragonLine, Layout::kFull},
      {"full layout, AC: as the key, rows joined", Joined(kDragonRows), kDragonLine, Layout::kFull},
      {"full layout, AC: as the key, wrapped at 40 columns", Wrapped(kDragonRows, 40), kDragonLine,
       Layout::kFull},
      {"full layout, quoted in a reply", Quoted(kBruteRows), kBruteLine, Layout::kFull},
      {"full layout, quoted twice", Quoted(Quoted(kBruteRows)), kBruteLine, Layout::kFull},
      {"full layout, quoted, then wrapped with no marks on the wraps", Wrapped(Quoted(kBruteRows), 45),
       kBruteLine, Layout::kFull},
      {"full layout, quoted, its line breaks lost", Joined(Quoted(kBruteRows)), kBruteLine, Layout::kFull},
      {"full layout, quoted inside rules of dashes", Framed(Quoted(kBruteRows)), kBruteLine, Layout::kFull},
      {"full layout, a ruled table indented by two", kOgreRuledTable, kOgreLine, Layout::kFull},
      {"full layout, a ruled table indented by four", Quoted(kOgreRuledTable, "  "), kOgreLine, Layout::kFull},
      {"full layout, the table's rules left out", WithoutRules(kOgreRuledTable), kOgreLine, Layout::kFull},
      {"full layout, a ruled table quoted", Quoted(kOgreRuledTable), kOgreLine, Layout::kFull},
      {"newer layout, web copy", kTrollWebCopy, kTrollLine, Layout::kNewer},
      {"newer layout, quoted in a reply", Quoted(kTrollWebCopy, ">"), kTrollLine, Layout::kNewer},
      {"newer layout, sections run together", Joined(kTrollWebCopy), kTrollLine, Layout::kNewer},
      {"newer layout, wrapped at 45 columns", Wrapped(kTrollWebCopy, 45), kTrollLine,
       Layout::kNewer},
      {"newer layout, sections run together, then wrapped at 45 columns",
       Wrapped(Joined(kTrollWebCopy), 45), kTrollLine, Layout::kNewer},
      {"newer layout, sections run together, then wrapped at 25 columns",
       Wrapped(Joined(kTrollWebCopy), 25), kTrollLine, Layout::kNewer},
      {"newer layout, a heading with no mark run into its line",
       Joined(WithoutHeadingMark(kTrollWebCopy)), kTrollLine, Layout::kNewer},
      {"newer layout, some fields per line",
       "Marsh Troll CR 6\nCE Large humanoid (giant)\nInit +2; Perception +11 Defense AC 18, touch "
       "11 hp 79 (4d8+19 plus 4d12+16)\nOffense Speed 30 ft. Melee +1 longsword +12/+7 "
       "(2d6+7/19-20), bite +6 (1d8+3 plus grab) Ranged composite longbow (+4 Str) +5 "
       "(2d6+4/x3) Space 10 ft.; Reach 10 ft.\n",
       kTrollLine, Layout::kNewer},
      {"newer layout with Markdown's bold labels, run into one line",
       "## Marsh Troll CR 6 **CE** Large humanoid (giant) **Init** +2 **AC** 18, touch 11 **hp** 79 "
       "(4d8+19 plus 4d12+16) **Speed** 30 ft. **Melee** +1 longsword +12/+7 (2d6+7/19-20), bite +6 "
       "(1d8+3 plus grab) **Ranged** composite longbow (+4 Str) +5 (2d6+4/x3)\n",
       kTrollLine, Layout::kNewer},
      {"full layout, the first edition's rows", kOgreFirstEdition, kOgreFirstEditionLine, Layout::kFull},
      {"full layout, the first edition's rows joined", Joined(kOgreFirstEdition), kOgreFirstEditionLine,
       Layout::kFull},
      {"newer layout with Markdown's bold labels",
       "## Marsh Troll CR 6\n**CE** Large humanoid (giant)\n**Init** +2\n**AC** 18, touch 11 "
       "**hp** 79 (4d8+19 plus 4d12+16)\n**Speed** 30 ft.\n**Melee** +1 longsword +12/+7 "
       "(2d6+7/19-20), bite +6 (1d8+3 plus grab) **Ranged** composite longbow (+4 Str) +5 "
       "(2d6+4/x3)\n",
       kTrollLine, Layout::kNewer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    SCOPED_TRACE(c.text);
    const Conversion result = ConvertStatBlock(c.text);
    // ASSERT leaves the test at the first refusal, so the cases after it do not run; the
    // mismatches checked below let the loop go on.
    ASSERT_FALSE(result.Refused()) << result.refusal.Reason();
    EXPECT_EQ(result.line, c.line);
    // Comparing the names makes a failure print words instead of numbers, and the std::string on
    // one side makes it a comparison of characters.
    EXPECT_EQ(LayoutName(result.layout), std::string(LayoutName(c.layout)));
    // A converted line must be a fixed point: fed back in, it comes out the same and reports no
    // change. Someone who pastes a line converted earlier therefore sees nothing altered.
    const Conversion again = ConvertStatBlock(result.line);
    EXPECT_EQ(again.line, result.line);
    EXPECT_TRUE(again.changes.empty());
  }
}

// The full layout's monster as the other shapes give it.
constexpr const char* kCaveBruteTabRows =
    "Cave Brute\nLarge Giant\nHit Dice:\t5d8+15 (37 hp)\nInitiative:\t-1\nSpeed:\t30 ft. (6 squares)\n"
    "Armor Class:\t17 (-1 size, +6 natural), touch 8, flat-footed 17\n"
    "Full Attack:\tGreatclub +9 melee (2d8+9) and bite +4 melee (1d6+3); or rock +2 ranged (2d6+6)\n"
    "Challenge Rating:\t4\nAlignment:\tOften chaotic evil\n";
// A web page's table of two monsters side by side as a browser copies it:
// a tab between cells, the name row's first cell empty.
constexpr const char* kOgresTabTable =
    "\tOgre\tOgre, 4th-Level Barbarian\n"
    "\tLarge Giant\tLarge Giant\n"
    "Hit Dice:\t4d8+11 (29 hp)\t4d8+11 plus 4d12+16 (85 hp)\n"
    "Initiative:\t\xE2\x80\x93" "1\t+0\n"
    "Speed:\t30 ft. in hide armor (6 squares); base speed 40 ft.\t40 ft. in hide armor (8 squares); base "
    "speed 50 ft.\n"
    "Armor Class:\t16 (\xE2\x80\x93" "1 size, \xE2\x80\x93" "1 Dex, +5 natural, +3 hide armor), touch 8, "
    "flat-footed 16\t17 (\xE2\x80\x93" "1 size, +5 natural, +3 hide armor), touch 9, flat-footed 17\n"
    "Attack:\tGreatclub +8 melee (2d8+7) or javelin +1 ranged (1d8+5)\t+1 greatclub +14 melee (2d8+10) or "
    "javelin +5 ranged (1d8+7)\n"
    "Full Attack:\tGreatclub +8 melee (2d8+7) or javelin +1 ranged (1d8+5)\t+1 greatclub +14/+9 melee "
    "(2d8+10) or javelin +5 ranged (1d8+7)\n"
    "Special Attacks:\t\xE2\x80\x94\tRage 2/day\n"
    "Challenge Rating:\t3\t6\n"
    "Alignment:\tOften chaotic evil\tOften chaotic evil\n";
// Every item starts with a hyphen and a blank, while values hold hyphens of their own, as in "-1"
// and "-1 size". Once the line breaks are lost, the list's hyphens have to be told from the minus
// signs by what stands around them.
constexpr const char* kCaveBruteBoldList =
    "## Cave Brute\n"
    "- **Size/Type:** Large Giant\n"
    "- **Hit Dice:** 5d8+15 (37 hp)\n"
    "- **Initiative:** -1\n"
    "- **Speed:** 30 ft. (6 squares)\n"
    "- **Armor Class:** 17 (-1 size, +6 natural), touch 8, flat-footed 17\n"
    "- **Full Attack:** Greatclub +9 melee (2d8+9) and bite +4 melee (1d6+3); or rock +2 ranged (2d6+6)\n"
    "- **Challenge Rating:** 4\n"
    "- **Alignment:** Often chaotic evil\n";
// The name is in the header row and the type in the first body row, both with an empty first cell,
// so neither has a key to be found by. The Full Attack row is wider than its column, which means
// the cells can be split only at the pipes and not by position.
constexpr const char* kCaveBrutePipeTable =
    "|                       | Cave Brute                                   |\n"
    "|-----------------------|----------------------------------------------|\n"
    "|                       | Large Giant                                  |\n"
    "| **Hit Dice:**         | 5d8+15 (37 hp)                               |\n"
    "| **Initiative:**       | -1                                           |\n"
    "| **Speed:**            | 30 ft. (6 squares)                           |\n"
    "| **Armor Class:**      | 17 (-1 size, +6 natural), touch 8            |\n"
    "| **Full Attack:**      | Greatclub +9 melee (2d8+9) and bite +4 melee (1d6+3); or rock +2 ranged (2d6+6) |\n"
    "| **Challenge Rating:** | 4                                            |\n"
    "| **Alignment:**        | Often chaotic evil                           |\n";
// The two monsters differ in armour class (17 and 18), hit points (37 and 45) and attacks, so a
// reading that mixed the columns or changed to the other one after a mangling would give a
// different fight.
constexpr const char* kTwoBrutesPipeTable =
    "|                      | Cave Brute                     | Hill Brute               |\n"
    "|----------------------|--------------------------------|--------------------------|\n"
    "|                      | Large Giant                    | Large Giant              |\n"
    "| **Hit Dice:**        | 5d8+15 (37 hp)                 | 6d8+18 (45 hp)           |\n"
    "| **Armor Class:**     | 17 (-1 size, +6 natural)       | 18                       |\n"
    "| **Full Attack:**     | Greatclub +9 melee (2d8+9)     | 2 clubs +10/+5 melee (1d6+9) |\n"
    "| **Challenge Rating:**| 4                              | 5                        |\n";
// Two values run on over a second line with a blank key column: "17 (-1 size, +6" continues with
// "natural), touch 8", and the bite follows the greatclub's "and". Such a line must join the value
// above it, or the bite is lost. The name and type rows also have a blank key column, yet they
// continue nothing.
constexpr const char* kCaveBruteSimpleTable =
    "-----------------  ------------------------------\n"
    "                   Cave Brute\n"
    "                   Large Giant\n"
    "Hit Dice:          5d8+15 (37 hp)\n"
    "Initiative:        -1\n"
    "Armor Class:       17 (-1 size, +6\n"
    "                   natural), touch 8\n"
    "Full Attack:       Greatclub +9 melee (2d8+9) and\n"
    "                   bite +4 melee (1d6+3)\n"
    "Challenge Rating:  4\n"
    "-----------------  ------------------------------\n";
// The section headings are in capitals here, where the web copy writes "Defense" and "Offense".
// The melee attacks break after a comma, so the bite's line starts with no label and belongs to
// the Melee line above it.
constexpr const char* kCaveBruteNewer =
    "Cave Brute CR 4\nXP 1,200\nCE Large humanoid (giant)\n"
    "Init -1; Senses darkvision 60 ft.; Perception +5\nDEFENSE\n"
    "AC 17, touch 8, flat-footed 17 (+3 armor, -1 Dex, +6 natural)\n"
    "hp 37 (5d8+15)\nFort +7, Ref +0, Will +3\nOFFENSE\nSpeed 30 ft.\n"
    "Melee greatclub +9 (2d8+9),\nbite +4 (1d6+3)\nRanged rock +2 (2d6+6)\n";
// Some lines hold two fields, AC with hp and Melee with Ranged, so a field can start at a bold
// label in the middle of a line. It is the same text as the last row of the test above, which pins
// its exact line.
constexpr const char* kTrollMarkdown =
    "## Marsh Troll CR 6\n**CE** Large humanoid (giant)\n**Init** +2\n**AC** 18, touch 11 "
    "**hp** 79 (4d8+19 plus 4d12+16)\n**Speed** 30 ft.\n**Melee** +1 longsword +12/+7 "
    "(2d6+7/19-20), bite +6 (1d8+3 plus grab) **Ranged** composite longbow (+4 Str) +5 "
    "(2d6+4/x3)\n";

// A book's one-liner, typographic signs and all.
constexpr const char* kCaveBruteOneLiner =
    "Cave Brute: CR 4; Large Giant; HD 5d8+15 (37 hp); Init \xE2\x80\x93" "1; Spd 30 ft., climb 20 ft.; AC 17 "
    "(\xE2\x80\x93" "1 size, +6 natural), touch 8, flat-footed 17; Base Atk +3; Grp +13; Atk greatclub +9 melee "
    "(2d8+9); Full Atk greatclub +9 melee (2d8+9) and bite +4 melee (1d6+3); or rock +2 ranged (2d6+6/\xC3\x97" "3); "
    "SQ darkvision 60 ft.; AL CE\n";

// Every byte `from` of text replaced by `to`.
std::string Replaced(std::string text, char from, const std::string& to) {
  // A new string is built because the replacement may be longer than the byte it stands for, as
  // with "\r\n" for a line break. Blanks, hyphens and line breaks are ASCII, and no byte of a
  // longer UTF-8 character equals one of them, so the signs already in a fixture are not damaged.
  std::string out;
  for (const char c : text) out += c == from ? to : std::string(1, c);
  return out;
}

// The fight a line gives, in words: name, armour class, hit points or
// dice, and both attack groups.
std::string FightOf(const std::string& line) { return DescribeCreature(Creature(line.c_str())); }

// Every layout's fixture (each form the converter's guide names) reads as
// the same fight however the paste mangled it on its way: indented, quoted,
// framed, with other line ends, blanks and dashes, its line breaks lost, or
// hard-wrapped. A change to one layout's reading that breaks a shape fails
// here at once.
TEST(PasteForms, EveryMangledFormReadsAsItsOriginal) {
  // Each fixture meets each mangling, so a new row in either table is tried against the whole of
  // the other. The converter must accept a fixture in its plain form before its mangled forms are
  // looked at.
  const std::pair<const char*, const char*> fixtures[] = {
      {"the reader's own form", test::kOgre},
      {"a book's one-liner", kCaveBruteOneLiner},
      {"full layout", kBruteRows},
      {"full layout, AC:", kDragonRows},
      {"full layout, the first edition's Attacks and Damage rows", kOgreFirstEdition},
      {"full layout, tab cells", kCaveBruteTabRows},
      {"full layout, tab cells of two monsters", kOgresTabTable},
      {"full layout, a Markdown list of bold keys", kCaveBruteBoldList},
      {"full layout, a pipe table", kCaveBrutePipeTable},
      {"full layout, a pipe table of two monsters", kTwoBrutesPipeTable},
      {"full layout, a grid table", test::kCaveBruteGridTable},
      {"full layout, a simple table", kCaveBruteSimpleTable},
      {"full layout, a ruled table", kOgreRuledTable},
      {"newer layout", kCaveBruteNewer},
      {"newer layout, web copy", kTrollWebCopy},
      {"newer layout, Markdown", kTrollMarkdown},
  };
  // The entries are plain function pointers, which lambdas without captures convert to. The
  // wrapping lambdas are needed because a pointer to Quoted would lose its default mark, and
  // Joined takes its text by value. Replacing blanks first and hyphens second is safe in either
  // order, since neither replacement holds the byte the other looks for. The hyphens of minus
  // signs, table rules and list marks all turn into en dashes alike.
  const std::pair<const char*, std::string (*)(const std::string&)> manglings[] = {
      {"indented by 2", [](const std::string& t) { return Quoted(t, "  "); }},
      {"indented by 4", [](const std::string& t) { return Quoted(t, "    "); }},
      {"indented by a tab", [](const std::string& t) { return Quoted(t, "\t"); }},
      {"quoted", [](const std::string& t) { return Quoted(t); }},
      {"framed by rules", [](const std::string& t) { return Framed(t); }},
      {"CRLF line ends", [](const std::string& t) { return Replaced(t, '\n', "\r\n"); }},
      {"non-breaking spaces and en dashes",
       [](const std::string& t) { return Replaced(Replaced(t, ' ', "\xC2\xA0"), '-', "\xE2\x80\x93"); }},
      {"line breaks lost", [](const std::string& t) { return Joined(t); }},
      {"wrapped at 40", [](const std::string& t) { return Wrapped(t, 40); }},
      {"wrapped at 60", [](const std::string& t) { return Wrapped(t, 60); }},
  };
  for (const auto& [name, fixture] : fixtures) {
    // The expected fight comes from the converter itself, so this test checks agreement between
    // forms and not that the plain form is read correctly. For the brute, the dragon, the ogres
    // and the troll, the test above does that with lines written by hand.
    const Conversion original = ConvertStatBlock(fixture);
    ASSERT_FALSE(original.Refused()) << name;
    for (const auto& [how, mangle] : manglings) {
      // Both names go into the trace because the assertion is shared by every pair; without them a
      // failure would not say which form broke under which mangling.
      SCOPED_TRACE(std::string(name) + ", " + how);
      const std::string text = mangle(fixture);
      const Conversion result = ConvertStatBlock(text);
      // A refusal is turned into a value to compare, so it fails with its reason in the message
      // and the loop goes on to the next mangling. Comparing fights instead of lines leaves out
      // fields such as speed and initiative, which the description does not cover.
      EXPECT_EQ(result.Refused() ? "refused: " + result.refusal.Reason() : FightOf(result.line),
                FightOf(original.line))
          << text;
    }
  }
}

// What a paste lacks or holds that has no place in the line is said, never
// passed over.
TEST(PasteForms, SaysWhatItTookOrLeftOut) {
  // The averages can be checked by hand. 4d8+8 plus 4d12+8 is 18 + 8 and 26 + 8, so hp 60; 4d8+19
  // plus 4d12+16 is 18 + 19 and 26 + 16, so hp 79. In both rows the line then has no HD. The two
  // lost attacks have no attack bonus in the paste, and the line simply goes without them.
  const struct {
    const char* why;
    const char* text;
    const char* line;
    // One change of this kind is enough; a row does not say which others the conversion may report
    // beside it.
    Kind kind;          // a change the conversion must make
    // Empty where the change took something out and put nothing in its place, as for the star in
    // the name and the lost attacks.
    const char* wrote;  // what that change wrote
  } cases[] = {
      {"a table with no name row: the type line stands in",
       "|  |  |\n|---|---|\n|  | Large Monstrous Humanoid |\n| **Hit Dice:** | 4d8+8 (26 hp) |\n"
       "| **Armor Class:** | 16 |\n| **Full Attack:** | Longsword +7 melee (2d6+6/19-20) |\n",
       "Large Monstrous Humanoid: AC 16; HD 4d8+8; hp 26; Atk longsword +7 (2d6+6/19-20)",
       Kind::kNoName, "Large Monstrous Humanoid"},
      {"a Size/Type row and no name row",
       "Size/Type:\tLarge Giant\nHit Dice:\t4d8+11 (29 hp)\nArmor Class:\t16\n",
       "Large Giant: AC 16; HD 4d8+11; hp 29", Kind::kNoName, "Large Giant"},
      {"tab rows with no name row, a heading above them",
       "# Centaur\nLarge Monstrous Humanoid\nHit Dice:\t4d8+8 (26 hp)\nArmor Class:\t16\n",
       "Centaur: AC 16; HD 4d8+8; hp 26", Kind::kHitPoints, "hp 26"},
      {"a character with no plain form in the name",
       "Kobold \xE2\x98\x85 Chief: AC 15; hp 5; Atk spear +1 (1d8-1), or sling +3 (1d3-1)",
       "Kobold Chief: AC 15; hp 5; Atk spear +1 (1d8-1), or sling +3 (1d3-1)", Kind::kName, ""},
      {"class hit dice with no stated hit points: their average",
       "Ogre Sergeant: AC 17; HD 4d8+8 plus 4d12+8; Atk club +8 (2d6+7)",
       "Ogre Sergeant: AC 17; hp 60; Atk club +8 (2d6+7)", Kind::kAverageHitPoints, "hp 60"},
      {"class hit dice in a row of their own, no stated hit points",
       "Hill Brute\nLarge Giant\nHit Dice: 4d8+19 plus 4d12+16\nArmor Class: 17\n"
       "Full Attack: +1 greatclub +14/+9 melee (2d8+10)\n",
       "Hill Brute: AC 17; hp 79; Atk greatclub +14/+9 (2d8+10)", Kind::kAverageHitPoints, "hp 79"},
      {"the first edition's Attacks and Damage rows",
       kOgreFirstEdition, kOgreFirstEditionLine, Kind::kDamageRow,
       "Huge greatclub +8 melee (2d6+7); or huge longspear +8 melee (2d6+7); or huge javelin +1 ranged "
       "(2d6+5)"},
      {"a ranged attack that reads as no attack",
       "Spitter\nSmall Vermin\nHit Dice: 1d8 (4 hp)\nArmor Class: 14\n"
       "Full Attack: bite +5 melee (1d6); or acid spit ranged (special)\n",
       "Spitter: AC 14; HD 1d8; hp 4; Atk bite +5 (1d6)", Kind::kLostRanged, ""},
      {"a melee attack that reads as no attack",
       "Ooze\nLarge Ooze\nHit Dice: 4d10+12 (34 hp)\nArmor Class: 4\n"
       "Full Attack: engulf (2d6 acid)\n",
       "Ooze: AC 4; HD 4d10+12; hp 34", Kind::kLostMelee, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Conversion result = ConvertStatBlock(c.text);
    ASSERT_FALSE(result.Refused()) << result.refusal.Reason();
    EXPECT_EQ(result.line, c.line);
    // This finds the first change of the kind, so if there were two, only the first one's text
    // would be compared.
    const auto change = std::find_if(result.changes.begin(), result.changes.end(),
                                     [&](const Change& x) { return x.kind == c.kind; });
    // ASSERT, because the next line reads through the iterator, which must not be done at the end
    // of the list.
    ASSERT_NE(change, result.changes.end());
    EXPECT_EQ(change->wrote, c.wrote);
    // A character with no plain form has to vanish together with its extra blank: the star between
    // "Kobold" and "Chief" leaves "Kobold Chief", not "Kobold ? Chief".
    EXPECT_EQ(result.line.find('?'), std::string::npos);
  }
}

// The note that the converted line never attacks at range names the
// paste's ranged attack that could not be read.
TEST(PasteForms, NotesOnTheLinePointAtTheLostAttack) {
  // The bite is read and the spit is not, since it has no attack bonus. The line therefore ends
  // with a melee attack alone, which is what brings up the note about ranged attacks.
  const Conversion result = ConvertStatBlock(
      "Spitter\nSmall Vermin\nHit Dice: 1d8 (4 hp)\nArmor Class: 14\n"
      "Full Attack: bite +5 melee (1d6); or acid spit ranged (special)\n");
  // These notes are made from the line alone, where the spit no longer appears. The paste's words
  // survive only in result.changes, so the notes must exist before the next call can add them to
  // the hints.
  std::vector<ReadingNote> notes = ReadingNotes(result.line.c_str());
  PointNotesAtLostAttacks(notes, result.changes);
  // The search comes after the hints are changed, so it finds the note in its final state and
  // holds no iterator across a call that may alter the vector.
  const auto ranged = std::find_if(notes.begin(), notes.end(), [](const ReadingNote& n) {
    return n.kind == ReadingNote::Kind::kNoRangedAttacks;
  });
  ASSERT_NE(ranged, notes.end());
  // The hint must quote the attack word for word, quotation marks and "(special)" included, so
  // that a reader can find the same words in the paste.
  EXPECT_NE(ranged->hint.find("\"acid spit ranged (special)\""), std::string::npos) << ranged->hint;
}

}  // namespace
}  // namespace skarnet::import

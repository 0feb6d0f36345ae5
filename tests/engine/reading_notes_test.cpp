/*
 * Checks what ReadingNotes reports about a stat block: where a note sits, what it says, which hint
 * and kind it carries, and when there is none. The tests walk tables of rows, hand the block of a
 * row to ReadingNotes and compare the returned vector with what the row expects. The order of that
 * vector matters, because notes are matched by index and their byte offsets must not fall. Small
 * helpers turn an anchor into an offset, check that quoted text is cut between characters, and
 * build a block with a chosen number of signless attacks. No changing state is shared, so the
 * tests can run in any order.
 */
#include "engine/notes/reading_notes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/stat_blocks.h"

namespace skarnet {
namespace {

using test::kOgre;

// As Expected's hint: the note must have no hint at all.
constexpr const char* kNoHint = nullptr;

// A note a stat block must give: it sits on the first occurrence of anchor
// (an empty anchor means byte 0), its sentence contains text and its hint
// contains hint, or is empty for kNoHint.
struct Expected {
  // The search starts at the front of the block, so an anchor must be long enough to skip earlier
  // look-alikes: "Atk claw" finds a second list where "Atk" alone would find the first.
  const char* anchor;
  // Looked up with find(), so a row may give just the part of the sentence it is about.
  const char* text;
  // Left out, the hint is "", which find() locates at 0 in any string, so the row accepts whatever
  // hint the note has. A row that must see no hint needs kNoHint, since "" cannot say that.
  const char* hint = "";
};

// Whether s is whole UTF-8 characters only (overlong forms are not looked for).
bool IsUtf8(const std::string& s) {
  // i moves by whole characters, so each turn starts where a lead byte must stand. An empty string
  // skips the loop and counts as valid.
  for (std::size_t i = 0; i < s.size();) {
    // The cast matters because char may be signed: 0xE2 would then be negative, pass c < 0x80 and
    // count as a character of one byte.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length. 0xE2, which starts an en dash, fails the
    // second test (0xE2 >> 5 is 7, not 6) and passes the third (0xE2 >> 4 is 0xE), so n is 3. A
    // continuation byte such as 0x80 passes none and gives 0.
    const std::size_t n = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xE  ? 3
                          : (c >> 3) == 0x1E ? 4
                                             : 0;
    // Both checks must come before the steps below: with n at 0, i would never move on, and a
    // character cut off at the end would make s[i + k] run past the text. For "\xE2\x80" alone, 0
    // + 3 > 2 gives false.
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      // A continuation byte has the bits 10xxxxxx, so the mask leaves 0x80. If a quote cut an en
      // dash after two bytes and added "...", the third byte tested would be '.', 0x2E, which the
      // mask turns into 0.
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n;
  }
  return true;
}

// Gives a byte offset, not a character count, to match ReadingNote::at. An empty anchor is found
// at 0, which is where notes about something absent from the whole block sit.
std::size_t PositionOf(const std::string& block, const char* anchor) {
  const std::size_t at = block.find(anchor);
  // EXPECT is needed here because an ASSERT contains a bare return and does not compile in a
  // function that returns a value. A mistyped anchor is reported, and npos still goes to the
  // caller.
  EXPECT_NE(at, std::string::npos) << "anchor " << anchor;
  return at;
}

// A row lists every note its block must give, not just the one it is about. A new sort of note
// that also fires on one of these blocks therefore has to be added to its row.
TEST(ReadingNotes, ExplainWhatWasReadOtherwiseThanMeant) {
  const struct {
    const char* why;
    const char* block;
    // Listed in the order the notes are returned, also where two share a byte: the "; poison" row
    // expects first that the list ends there, then that there are no ranged attacks. In the first
    // row the note sits at byte 23, where "65 hp" begins, so on the number and not on the key
    // after it.
    std::vector<Expected> notes;
  } cases[] = {
      {"hp written after its number",
       "Ettin : CR 6 ; AC 18 ; 65 hp ; Init +3 ; Spd 40 ; Atk morningstar +12/+7 (2d6+6), or "
       "javelin +5 (1d8+6)",
       {{"65 hp",
         "\" hp \" is followed by no number, so hit points are 0 and the monster is dead "
         "from the start.",
         "hp 65"}}},
      {"hp after its number, with no blank after the key",
       "Goblin: AC 15; 29 hp; Atk morningstar +2 (1d8), or javelin +1 (1d4)",
       {{"29 hp", "is not read as \" hp \" because the number comes before the key", "hp 29"}}},
      {"a quote cut short stops before the en dash it would split",
       "Goblin: AC 15; 29 hp) Initiative: \xE2\x80\x93" "1; Atk morningstar +2 (1d8), or "
       "javelin +1 (1d4)",
       {{"29 hp", "\"29 hp) Initiative: ...\" is not read as \" hp \"", "hp 29"},
        {"Initiative", "\"Initiative\" is not the key's name, so Init is 0."},
        {"\xE2\x80\x93", "The en dash (U+2013) in \"\xE2\x80\x93" "1\" is not read as a sign",
         "-1"}}},
      {"typographic minus signs; the en dash of a threat range is harmless",
       "Orc: Init \xE2\x80\x93" "1; AC 13; hp 5; Atk falchion +3 (2d4+3/18\xE2\x80\x93" "20), "
       "or javelin +1 (1d6\xE2\x88\x92" "1)",
       {{"\xE2\x80\x93",
         "\" Init \" is followed by \"\xE2\x80\x93" "1\", whose en dash (U+2013) is not read as a "
         "minus sign, so Init is 0.",
         "Init -1"},
        {"\xE2\x88\x92", "minus sign (U+2212) in \"1d6\xE2\x88\x92" "1\" is not read as a sign",
         "1d6-1"}}},
      {"a dash meant as a minus before an attack bonus",
       "Orc: AC 13; hp 5; Atk bite \xE2\x80\x94"
       "2 (1d4), or rock +1 (1d3)",
       {{"bite", "has no + or - sign, so its bonus, +1, is taken from the later text \"+1 (1d3)\""},
        {"\xE2\x80\x94", "em dash (U+2014)", "-2"}}},
      {"hit dice read with the d of Spd",
       "Wolf: AC 14; HD 5; Spd 30; Atk bite +3 (1d6+1), or howl +0 (1d2)",
       {{"HD 5",
         "have no d before the next \";\", so the d of \"Spd\" is used and they are read "
         "as 5d30.",
         "HD 5d8"}}},
      {"an uppercase D loses to any lowercase d later in the line",
       "Bear: AC 15; HD 4D8+8; Spd 40; Atk claw +6 (1d8+4), or rock +1 (1d4)",
       {{"HD 4D8", "read as 4d40", "HD 4d8+8"}}},
      {"hit dice with no d anywhere are a flat number",
       "Blob: AC 5; HD 7; Atk slam +1 (2), or spit +1 (1)",
       {{"HD 7", "The hit dice \"HD 7\" have no d, so they are read as a flat 7 hit points."}}},
      {"hit dice beyond 8 bits wrap to a negative count",
       "Titan: AC 30; HD 200d8; Atk fist +20 (4d6), or rock +10 (2d8)",
       {{"HD 200d8",
         "read as -56d8 (dice numbers keep only their low 8 bits), which give no hit "
         "points, and hit points are 0, so the monster is dead from the start."}}},
      {"dice that give nothing leave the written hit points",
       "Wisp: AC 20; hp 9; HD 0d8; Atk shock +5 (1d6), or bolt +5 (1d6)",
       {{"HD 0d8", "which give no hit points, so the hit points after \" hp \" are used.",
         kNoHint}}},
      {"hit points written as 0 with no dice",
       "Husk: AC 10; hp 0; Atk slam +1 (1d4), or rock +0 (1d2)",
       {{"hp 0", "gives no hit points and there are no hit dice", "HD 4d8+8"}}},
      {"neither hp nor HD",
       "Wolf: AC 14; Atk bite +3 (1d6+1), or howl +0 (1d2)",
       {{"", "Neither \" hp \" nor \" HD \" is found, so the monster has no hit points"}}},
      {"AC with no blank after the key",
       "Wolf: AC16; hp 13; Atk bite +3 (1d6+1), or howl +0 (1d2)",
       {{"AC16",
         "\"AC16\" is not read as \" AC \" because no blank follows it, so AC is 0 and "
         "every attack but a natural 1 hits it.",
         "AC 16"}}},
      {"AC at the very start of the line",
       "AC 16; hp 13; Atk bite +3 (1d6+1), or howl +0 (1d2)",
       {{"", "There is no \":\", so the monster has no name."},
        {"AC 16", "it opens the line with no blank before it", "AC 16"}}},
      {"AC after a line break",
       "Wolf:\nAC 16; hp 13; Atk bite +3 (1d6+1), or howl +0 (1d2)",
       {{"AC 16", "a line break stands before it instead of a blank"}}},
      {"keys are case-sensitive",
       "Rat: AC 14; HP 4; Atk bite +2 (1d3), or sling +1 (1d2)",
       {{"HP 4", "keys are case-sensitive, so hit points are 0", "hp 4"}}},
      {"no AC at all",
       "Wolf: hp 13; Atk bite +3 (1d6+1), or howl +0 (1d2)",
       {{"", "No \" AC \" is found, so AC is 0 and every attack but a natural 1 hits it."}}},
      {"the long names books print",
       "Rat: Armor Class 14; Hit Dice 1d8; Attack bite +2 (1d3), or sling +1 (1d2)",
       {{"Armor Class", "\"Armor Class\" is not the key's name, so AC is 0", "AC 14"},
        {"Hit Dice", "\"Hit Dice\" is not the key's name, so the monster has no hit points",
         "HD 1d8"},
        {"Attack", "so the monster never attacks", "Atk claw +5 (1d6)"}}},
      {"a key inside the name",
       "Rat AC 5: AC 14; hp 4; Atk bite +2 (1d3), or sling +1 (1d2)",
       {{"AC 5", "The first \" AC \" is in the name"}}},
      {"no number after a minor key; a lone '-' means none",
       "Rat: AC 14; hp 4; SR -; CR \xC2\xBD; "
       "Atk bite +2 (1d3), or sling +1 (1d2)",
       {{"CR", "\" CR \" is followed by no number, so CR is 0."}}},
      {"no attack list",
       "Rock: AC 14; hp 13; SQ none",
       {{"", "No \" Atk \" is found, so the monster never attacks."}}},
      {"an attack key with nothing after it",
       "Rock: AC 14; hp 13; Atk ",
       {{"Atk", "\" Atk \" is followed by nothing, so the monster never attacks."}}},
      {"no ranged group",
       "Ghoul: AC 14; hp 13; Atk bite +2 (1d6+1), 2 claws +0 (1d3); SQ -",
       {{"; SQ", "The attack list has no \", or \", so the monster never attacks at range."}}},
      {"'or' with no comma",
       "Rat: AC 14; hp 4; Atk bite +2 (1d3) or sling +1 (1d2)",
       {{"or sling", "\"or\" without a comma before it does not start ranged attacks"}}},
      {"', or' with a non-breaking space",
       "Rat: AC 14; hp 4; Atk bite +2 (1d3),\xC2\xA0or sling +1 (1d2)",
       {{",\xC2\xA0or",
         "This \", or\" has a non-breaking space (U+00A0) after the comma, so it "
         "does not start ranged attacks"}}},
      {"', or' with nothing after it",
       "Rat: AC 14; hp 4; Atk bite +2 (1d3), or ",
       {{", or", "Nothing follows this \", or \", so the monster never attacks at range."}}},
      {"a comma with no blank after it drops a byte",
       "Rat: AC 14; hp 4; Atk bite +2 (1d3),sting +1 (1d2); SQ -",
       {{",sting", "the next attack is read as \"ting +1 (1d2)\""},
        {"; SQ", "never attacks at range"}}},
      {"an entry without a sign takes its bonus from later text",
       "Rat: AC 14; hp 1; Atk bite 4 (1d3), or sling +1 (1d2)",
       {{"bite 4",
         "The attack \"bite 4 (1d3)\" has no + or - sign, so its bonus, +1, is taken "
         "from the later text \"+1 (1d2)\"."}}},
      {"no sign anywhere after",
       "Rat: AC 14; hp 1; Atk bite (1d3), or sling (1d2)",
       {{"bite", "no + or - sign and none follows, so its bonus is 0"},
        {"sling", "no + or - sign and none follows"}}},
      {"the first sign is the damage bonus",
       "Rat: AC 14; hp 1; Atk bite (1d3+2), or sling +1 (1d2)",
       {{"bite",
         "has no sign before its \"(\", so its bonus, +2, is read inside the parentheses "
         "and its damage from the later text \"(1d2)\"."}}},
      {"a count written against the name",
       "Cat: AC 14; hp 2; Atk 2claws +2 (1d2), or spit +1 (1d2)",
       {{"2claws", "has its sign \"+2\" before the letter its name is read from",
         "2 claws +5 (1d4)"}}},
      {"an entry without a parenthesis takes later damage",
       "Rat: AC 14; hp 1; Atk slam +4, bite +2 (1d3), or sling +1 (1d2)",
       {{"slam",
         "has no \"(\" after its bonus, so its damage is read from the later text "
         "\"(1d3)\"."}}},
      {"no parenthesis anywhere after",
       "Rat: AC 14; hp 1; Atk slam +4, or rock +1",
       {{"slam", "so it has no damage dice and each hit deals 1 damage."},
        {"rock", "so it has no damage dice"}}},
      {"a comma inside parentheses splits the entry",
       "Snake: AC 15; hp 9; Atk bite +5 (1d6 plus poison, DC 14), or spit +2 (1d4)",
       {{", DC",
         "The comma inside the parentheses of \"bite +5 (1d6 plus po...\" splits the "
         "attack, so \"DC 14)\" is read as an extra attack whose bonus, +2, is taken from "
         "the later text \"+2 (1d4)\"."}}},
      {"a semicolon inside parentheses ends the list",
       "Rat: AC 14; hp 4; Atk bite +2 (1d3; poison), or sling +1 (1d2)",
       {{"; poison", "ends at this \";\" although a parenthesis is still open"},
        {"; poison", "never attacks at range"}}},
      {"Full Atk after Atk",
       "Ghoul: AC 14; hp 13; Atk bite +2 (1d6+1), or spit +0 (1d2); Full Atk bite +2 (1d6+1), "
       "2 claws +0 (1d3)",
       {{"Full Atk",
         "Only the first \" Atk \" list is read, so the attacks after \"Full Atk\" are "
         "not."}}},
      {"Full Atk first holds the first Atk",
       "Ghoul: AC 14; hp 13; Full Atk bite +2 (1d6+1), or spit +0 (1d2)",
       {{"Full Atk",
         "The first \" Atk \" is the one in \"Full Atk\", so the full attack list is "
         "read.",
         kNoHint}}},
      {"a second Atk list",
       "Ghoul: AC 14; hp 13; Atk bite +2 (1d6+1), or spit +0 (1d2); SQ -; Atk claw +1 (1d3)",
       {{"Atk claw", "Only the first \" Atk \" list is read, so this one is not.", kNoHint}}},
      {"non-breaking spaces",
       "Rat: AC\xC2\xA0"
       "14; hp 4; Atk bite\xC2\xA0+2 (1d3), or sling +1 (1d2)",
       {{"AC", "a non-breaking space (U+00A0) follows it instead of a blank", "AC 14"},
        {"\xC2\xA0+2",
         "The non-breaking space (U+00A0) in \"bite\xC2\xA0+2\" is not read as a blank.",
         "plain blank"}}},
      {"a multiplication sign for the multiplier",
       "Rat: AC 14; hp 1; Atk bite +2 (1d3), or sling +1 (1d2/\xC3\x97"
       "3)",
       {{"\xC3\x97",
         "is not the letter x, so it is read as a critical range of 0 and every hit "
         "threatens a critical hit.",
         "1d2/x3"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string block = c.block;
    const std::vector<ReadingNote> notes = ReadingNotes(c.block);
    // The loop below uses one index for both vectors, so unequal sizes have to stop here. ASSERT
    // leaves the whole test, and the rows after a mismatch are not run.
    ASSERT_EQ(notes.size(), c.notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
      SCOPED_TRACE(notes[i].text);
      EXPECT_EQ(notes[i].at, PositionOf(block, c.notes[i].anchor));
      EXPECT_NE(notes[i].text.find(c.notes[i].text), std::string::npos);
      // This compares pointers, not text. The null case has to be taken out here, because find()
      // in the other branch must not be given a null pointer.
      if (c.notes[i].hint == kNoHint) {
        EXPECT_EQ(notes[i].hint, "");
      } else {
        EXPECT_NE(notes[i].hint.find(c.notes[i].hint), std::string::npos) << notes[i].hint;
      }
      // Every block here is valid UTF-8, so quotes of it must be too.
      EXPECT_TRUE(IsUtf8(notes[i].text));
      EXPECT_TRUE(IsUtf8(notes[i].hint)) << notes[i].hint;
    }
  }
}

// A key-not-found note names a key the parser does not find. " AC " and
// " Atk " get one whenever they are missing; a minor key only when something
// like it is written; hp and HD only while the monster has no hit points.
TEST(ReadingNotes, KeyNotFoundNotesNameTheKeysTheParserMisses) {
  const struct {
    const char* why;
    const char* block;
    // The blanks belong to the key, so " AC " and "AC" are different strings. In the last row "CR:
    // 3" has a colon where the closing blank should be, so " CR " is expected although the letters
    // are there.
    std::vector<std::string> keys;  // of the key-not-found notes, in order
  } cases[] = {
      {"every key that matters found", kOgre, {}},
      {"no AC", "Wolf: hp 13; Atk bite +3 (1d6+1), or howl +0 (1d2)", {" AC "}},
      {"no attack list", "Rock: AC 14; hp 13; SQ none", {" Atk "}},
      {"neither hp nor HD: one note, on hp", "Wolf: AC 14; Atk bite +3 (1d6+1), or howl +0 (1d2)",
       {" hp "}},
      {"the long names books print",
       "Rat: Armor Class 14; Hit Dice 1d8; Attack bite +2 (1d3), or sling +1 (1d2)",
       {" AC ", " HD ", " Atk "}},
      {"hp written otherwise while the hit dice give hit points",
       "Rat: AC 14; HD 1d8; HP 4; Atk bite +2 (1d3), or sling +1 (1d2)", {}},
      {"a minor key written otherwise",
       "Rat: CR: 3; AC 14; hp 4; Atk bite +2 (1d3), or sling +1 (1d2)", {" CR "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::vector<std::string> keys;
    for (const ReadingNote& note : ReadingNotes(c.block)) {
      // A number written before its key has a kind of its own, so such notes are not counted here.
      if (note.kind != ReadingNote::Kind::kKeyNotFound) continue;
      // key is dereferenced on the next lines, so a null one must end the test first.
      ASSERT_NE(note.key, nullptr) << note.text;
      keys.push_back(note.key->key);
      // Asks the block itself, apart from the parser. strstr matches case and blanks exactly, so
      // "HP 4" does not count as an occurrence of " hp ".
      EXPECT_EQ(std::strstr(c.block, note.key->key), nullptr) << note.text;
    }
    // Comparing whole vectors also checks the order and catches a key that is named twice.
    EXPECT_EQ(keys, c.keys);
  }
}

// A note that shows the text is in a layout skarnet-cli convert rewrites
// names it in its hint, after the fix by hand; other notes do not.
TEST(ReadingNotes, HintsNameTheConverterForTheLayoutsItRewrites) {
  // Begins with a comma because it continues the sentence that gives the fix by hand. The rows
  // append it to their own text, so a change to this part of the hint is made in one place.
  constexpr const char* kConvert =
      ", or let skarnet-cli convert rewrite the whole stat block (match, curve and batch take "
      "--convert)";
  const struct {
    const char* why;
    const char* block;
    // Compared whole, unlike the hints in the first table, so a row without kConvert proves that
    // nothing is appended: "AC -" must give the bare advice to write the number.
    std::string hint;  // of the first note
    // The kind alone does not decide whether the converter is named. kNoRangedAttacks comes with
    // it for "(1d3) or sling" and without it for a block that has no ranged attacks, and kOther
    // appears both ways too.
    ReadingNote::Kind kind;
  } cases[] = {
      {"hp after its number",
       "Ettin : CR 6 ; AC 18 ; 65 hp ; Atk club +12 (2d6+6), or javelin +5 (1d8+6)",
       std::string("Write the number after the key: hp 65") + kConvert,
       ReadingNote::Kind::kNumberBeforeKey},
      {"the full layout's row names",
       "Rat: Armor Class 14; hp 4; Atk bite +2 (1d3), or sling +1 (1d2)",
       std::string("Write AC 14, with a blank before and after AC") + kConvert,
       ReadingNote::Kind::kKeyNotFound},
      {"a typographic minus sign",
       "Orc: AC 13; hp 5; Atk falchion +3 (2d4\xE2\x88\x92" "1), or javelin +1 (1d6)",
       std::string("Write 2d4-1") + kConvert, ReadingNote::Kind::kOther},
      {"or without its comma", "Rat: AC 14; hp 4; Atk bite +2 (1d3) or sling +1 (1d2)",
       std::string("Write \", or \" before the ranged attacks") + kConvert,
       ReadingNote::Kind::kNoRangedAttacks},
      {"a missing number is no layout",
       "Wolf: AC -; hp 13; Atk bite +3 (1d6+1), or howl +0 (1d2)",
       "Write the number after the key, e.g. AC 16", ReadingNote::Kind::kOther},
      {"no ranged group is no layout", "Rat: AC 14; hp 4; Atk bite +2 (1d3)",
       "Add ranged attacks after \", or \", e.g. , or javelin +1 (1d6)",
       ReadingNote::Kind::kNoRangedAttacks},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::vector<ReadingNote> notes = ReadingNotes(c.block);
    // Guards notes[0] below; an empty result would otherwise be indexed.
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0].hint, c.hint);
    EXPECT_EQ(notes[0].kind, c.kind);
  }
  // Uses the first row again, so the hp row must stay at index 0. The loop has already left the
  // test if this block gave no note, so ettin[0] exists.
  const std::vector<ReadingNote> ettin = ReadingNotes(cases[0].block);
  // Compares addresses: key must point at the HP entry of AttrKeyTable itself, and a copy with the
  // same text would fail.
  EXPECT_EQ(ettin[0].key, &AttrKeyTable[HP]);
}

TEST(ReadingNotes, NoneForTheBuiltInStatBlocks) {
  // The four blocks written out here have neither HD nor Init, so they also show that a missing
  // key gets no note when hp supplies the hit points or when the key is a minor one. They cover
  // bonus chains such as "+11/+6" and endings such as "/19/x3" as well.
  const char* const blocks[] = {
      kOgre,
      "Ftr1: CR 1; AC 18; hp 12; Spd 20; Atk bastard sword +5 (1d10+2/19), or comp. longbow +2 "
      "(1d8/x3)",
      "Ftr6: CR 6; AC 22; hp 49; Spd 20; Atk bastard sword +11/+6 (1d10+5/19), or comp. longbow "
      "+8/+3 (1d8+3/x3)",
      "Ftr14: CR 14; AC 27; hp 109; Spd 20; Atk bastard sword +21/+16/+11 (1d10+8/17), or comp. "
      "longbow +18/+13/+8 (1d8+6/19/x3)",
      "Ftr20: CR 20; AC 34; hp 175; Spd 20; Atk bastard sword +33/+28/+23/+18 (1d10+14/17), or "
      "comp. longbow +26/+21/+16/+11 (1d8+8/19/x3)",
  };
  for (const char* block : blocks) {
    SCOPED_TRACE(block);
    const std::vector<ReadingNote> notes = ReadingNotes(block);
    // The streamed part is evaluated only when the check fails, which means notes has an element,
    // so front() is not called on an empty vector.
    EXPECT_TRUE(notes.empty()) << notes.front().at << ": " << notes.front().text;
  }
}

// A line of many attacks without a bonus: every entry gives a note.
std::string SignlessAttacks(std::size_t entries) {
  // This prefix is 24 bytes long and each further entry adds 3. The offsets expected in the next
  // test are worked out from these lengths, so a change here must be carried over there.
  std::string block = "Swarm: AC 12; hp 9; Atk ";
  for (std::size_t i = 0; i < entries; ++i) block += i == 0 ? "a" : ", a";
  // The semicolon closes the list. No entry is introduced by ", or ", so the block gives one note
  // about ranged attacks on top of one for each entry.
  return block + "; SQ -";
}

TEST(ReadingNotes, KeepsTheEarliestAndCountsTheRest) {
  // Entry k of SignlessAttacks sits at byte 24 + 3k; the list ends 2 bytes
  // after the last one.
  const struct {
    std::size_t entries;
    // The numbers take kMaxReadingNotes as 50. 49 entries give 49 notes and the one on ranged
    // attacks, 50 in all, so nothing is dropped. 50 entries give 51 notes: 50 are kept and an
    // extra one counts the other. 100 entries give 101, so the extra note says 51.
    std::size_t shown;
    const char* last;
    // The counting note sits where the first dropped note would have been. For 100 entries that is
    // entry 50, at 24 + 3 * 50 = 174; for 50 entries it is the note on ranged attacks, at 172. The
    // factors are literals, so another limit needs new ones.
    std::size_t lastAt;
    ReadingNote::Kind lastKind;
  } cases[] = {
      {kMaxReadingNotes - 1, kMaxReadingNotes, "The attack list has no \", or \"", 24 + 3 * 48 + 1,
       ReadingNote::Kind::kNoRangedAttacks},
      {kMaxReadingNotes, kMaxReadingNotes + 1, "1 more note not shown.", 24 + 3 * 49 + 1,
       ReadingNote::Kind::kNotesLeftOut},
      {100, kMaxReadingNotes + 1, "51 more notes not shown.", 24 + 3 * 50,
       ReadingNote::Kind::kNotesLeftOut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    const std::string block = SignlessAttacks(c.entries);
    const std::vector<ReadingNote> notes = ReadingNotes(block.c_str());
    // Must stop the test on a mismatch, because back() below needs at least one note.
    ASSERT_EQ(notes.size(), c.shown);
    EXPECT_NE(notes.back().text.find(c.last), std::string::npos) << notes.back().text;
    EXPECT_EQ(notes.back().at, c.lastAt);
    EXPECT_EQ(notes.back().kind, c.lastKind);
    // Equal offsets are allowed, since two notes may sit on the same byte.
    for (std::size_t i = 1; i < notes.size(); ++i) EXPECT_LE(notes[i - 1].at, notes[i].at);
  }
}

TEST(ReadingNotes, AnyBytesAtAnyLength) {
  // 1,048,576 letters with no blank and no colon, so no key can match inside it.
  const std::string megabyte(1 << 20, 'x');
  const struct {
    const char* why;
    // A std::string and not a pointer, so that a row can hold a NUL. The last row passes its
    // length, 45: 29 bytes of text, the NUL and 15 bytes after it. Through c_str() ReadingNotes
    // sees the first 29.
    std::string block;
    // The megabyte name expects 4: no colon, no " AC ", no hit points and no " Atk ", each of
    // which has a row in the first test.
    std::size_t notes;
  } cases[] = {
      // Two megabytes of signless entries: capped, and each quote stays short.
      {"a long list",
       "X: AC 5; hp 5; Atk a" +
           [] {
             std::string s;
             while (s.size() < (2u << 20)) s += ", a";
             return s;
           }(),
       kMaxReadingNotes + 1},
      {"a megabyte name with no key", megabyte, 4},
      {"a megabyte attack name", "X: AC 5; hp 5; Atk " + megabyte + " +1 (1d4), or y +1 (1d4)", 0},
      {"bytes cut off at the end", "X: AC 5; hp 5; Atk a +1 (1d4), or b +1 (1d4) \xE2\x80", 0},
      {"control and high bytes",
       std::string("X: AC 5; hp 5; Atk a\x01\x7F\xFF +1 (1d4), or \x1B[0mb +1 (1d4)\xC2"), 0},
      // Nothing past the NUL is read: the ranged attack there is not seen.
      {"text after the NUL", std::string("X: AC 5; hp 5; Atk a +1 (1d4)\0, or b +1 (1d4)", 45), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const std::vector<ReadingNote> notes = ReadingNotes(c.block.c_str());
    EXPECT_EQ(notes.size(), c.notes);
    for (const ReadingNote& note : notes) {
      // An offset equal to the size is accepted, as it means the end of the block.
      EXPECT_LE(note.at, c.block.size());
      // One limit covers text and hint together. A note that quoted the megabyte name or the long
      // list in full would break it.
      EXPECT_LT(note.text.size() + note.hint.size(), 400u) << note.text;
    }
  }
}

}  // namespace
}  // namespace skarnet

// A paste that shows an armour class the converter cannot read: the line
// leaves AC out, and with it every attack but a natural 1 hits, so the
// change and the reading note both point at what the paste shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/notes/reading_notes.h"
#include "import/lost_attack_notes.h"
#include "import/stat_block_converter.h"

namespace skarnet::import {
namespace {

using Kind = Change::Kind;

const Change* FindChange(const Conversion& result, Kind kind) {
  const auto found = std::find_if(result.changes.begin(), result.changes.end(),
                                  [kind](const Change& c) { return c.kind == kind; });
  return found == result.changes.end() ? nullptr : &*found;
}

// The note that the converted line has no " AC ", with its hints pointed at
// the paste.
ReadingNote NoArmorClassNote(const Conversion& result) {
  std::vector<ReadingNote> notes = ReadingNotes(result.line.c_str());
  PointNotesAtLostAttacks(notes, result.changes);
  const auto note = std::find_if(notes.begin(), notes.end(), [](const ReadingNote& n) {
    return n.kind == ReadingNote::Kind::kKeyNotFound && n.key == &AttrKeyTable[AC];
  });
  return note == notes.end() ? ReadingNote{} : *note;
}

TEST(LostFields, AnArmourClassThatCannotBeReadIsPointedAt) {
  const struct {
    const char* why;
    const char* text;
    const char* read;  // the value the change quotes, found in text
  } cases[] = {
      {"full layout rows",
       "Spitter\nSmall Vermin\nHit Dice: 1d8 (4 hp)\nArmor Class: see text\n"
       "Full Attack: bite +5 melee (1d6)\n",
       "see text"},
      {"full layout rows, spelt the British way",
       "Spitter\nSmall Vermin\nHit Dice: 1d8 (4 hp)\nArmour Class: varies (see below)\n"
       "Full Attack: bite +5 melee (1d6)\n",
       "varies (see below)"},
      {"full layout rows with the short name",
       "Spitter\nSmall Vermin\nHit Dice: 1d8 (4 hp)\nAC: see text\nFull Attack: bite +5 melee (1d6)\n",
       "see text"},
      {"a table of the full layout",
       "| Spitter | |\n|---|---|\n| **Hit Dice:** | 1d8 (4 hp) |\n| **Armor Class:** | see text |\n"
       "| **Full Attack:** | bite +5 melee (1d6) |\n",
       "see text"},
      {"the newer layout, with touch and flat-footed",
       "Marsh Troll CR 6\nCE Large humanoid (giant)\nInit +2; Senses darkvision 60 ft.; Perception +11\n"
       "AC varies, touch 11, flat-footed 16\nhp 79 (8d8+43)\nSpeed 30 ft.\nMelee bite +9 (1d8+5)\n",
       "varies, touch 11, flat-footed 16"},
      {"a one-line block broken over lines", "Spitter: AC: see text; HD 1d8;\nhp 4; Atk bite +5 (1d6)",
       "see text"},
      {"a tab row whose value has a tab in it",
       "Spitter\nSmall Vermin\nHit Dice:\t1d8 (4 hp)\nArmor Class:\tsee\ttext\n"
       "Full Attack:\tbite +5 melee (1d6)\n",
       "see"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Conversion result = ConvertStatBlock(c.text);
    ASSERT_FALSE(result.Refused()) << result.refusal.Reason();
    EXPECT_EQ(result.line.find(" AC "), std::string::npos) << result.line;
    const Change* lost = FindChange(result, Kind::kLostArmorClass);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->read, c.read);
    EXPECT_EQ(lost->at, std::string_view(c.text).find(c.read));
    EXPECT_EQ(lost->wrote, "");
    EXPECT_NE(lost->why.find("natural 1"), std::string::npos) << lost->why;
    // Said once: the generic change that no armour class was found is not
    // added beside it.
    for (const Change& change : result.changes) {
      EXPECT_EQ(change.why.find("No armour class"), std::string::npos) << change.why;
    }
    const ReadingNote note = NoArmorClassNote(result);
    ASSERT_EQ(note.key, &AttrKeyTable[AC]);
    const std::string& hint = note.hint;
    EXPECT_NE(hint.find("armour class \"" + std::string(c.read) + "\""), std::string::npos) << hint;
    EXPECT_NE(hint.find("byte " + std::to_string(lost->at)), std::string::npos) << hint;
  }
}

// Only an armour class the paste shows is called lost: one that is read, or
// none at all, leaves the change and the note as they were.
TEST(LostFields, NoArmourClassShownOrOneReadIsNotLost) {
  const struct {
    const char* why;
    const char* text;
    bool written;  // the line has an AC
  } cases[] = {
      {"an armour class that is read",
       "Spitter\nSmall Vermin\nHit Dice: 1d8 (4 hp)\nArmor Class: 14 (+1 size, +3 natural)\n"
       "Full Attack: bite +5 melee (1d6)\n",
       true},
      {"no armour class row",
       "Spitter\nSmall Vermin\nHit Dice: 1d8 (4 hp)\nFull Attack: bite +5 melee (1d6)\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Conversion result = ConvertStatBlock(c.text);
    ASSERT_FALSE(result.Refused()) << result.refusal.Reason();
    EXPECT_EQ(result.line.find(" AC ") != std::string::npos, c.written) << result.line;
    EXPECT_EQ(FindChange(result, Kind::kLostArmorClass), nullptr);
    if (!c.written) {
      const ReadingNote note = NoArmorClassNote(result);
      ASSERT_EQ(note.key, &AttrKeyTable[AC]);
      EXPECT_EQ(note.hint.find("The paste's"), std::string::npos) << note.hint;
    }
  }
}

}  // namespace
}  // namespace skarnet::import

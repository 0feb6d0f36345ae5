// A fight as a screen runs it, with no screen: what the view shows after
// each action, so that the window and the page, which only draw it, show
// the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "fight/fight_form.h"
#include "sim/search_fit.h"
#include "tests/support/stat_blocks.h"

namespace skarnet {
namespace {

using test::kCaveBruteFull;
using test::kCaveBruteLine;
using test::kOgre;

// Scripts the form's batches: every level below 7 wins 30%, the rest 60%.
void Script(FightForm& form) {
  form.Core().SetMeasurer([](const MatchRequest& request, int level) {
    Measurement m{level, {}, 0.0};
    m.result.combats = request.combatsPerLevel;
    m.result.winPercentage = level < 7 ? 30 : 60;
    m.result.wins = m.result.winPercentage * m.result.combats / 100;
    return m;
  });
}

FightOutcome Fight(FightForm& form) {
  SilentProgress progress;
  return form.Run(&progress, nullptr);
}

TEST(FightForm, TheResultAreaFollowsEachRun) {
  const struct {
    const char* what;
    void (*act)(FightForm&);
    bool progress, result, reason, stale;
    std::string text, alert;
  } cases[] = {
      {"before any run", [](FightForm&) {}, false, false, false, false, "", ""},
      {"an answer", [](FightForm& f) { Fight(f); }, false, true, false, false, "Even Match For:\nFighter Level 7", ""},
      {"an answer for inputs since changed is dimmed", [](FightForm& f) {
         Fight(f);
         f.EditCount(2);
       }, false, true, false, true, "Even Match For:\nFighter Level 7", ""},
      {"the answer leaves while the box holds no monster", [](FightForm& f) {
         Fight(f);
         f.EditText("");
       }, false, false, true, false, "No monster to fight:\nthe stat block is empty", ""},
      {"and comes back with it", [](FightForm& f) {
         Fight(f);
         f.EditText("");
         f.EditText(kOgre);
       }, false, true, false, false, "Even Match For:\nFighter Level 7", ""},
      {"a run with no monster says why", [](FightForm& f) {
         f.EditText("hello");
         Fight(f);
       }, false, true, true, false,
       "No monster to fight:\nno armour class, hit points or attacks were found in the text", ""},
      {"a run too long leaves the bar and alerts", [](FightForm& f) {
         f.EditCount(2'000'000'000);
         Fight(f);
       }, true, false, false, false, "",
       "Too long to simulate: each level's 2,000 combats against 2,000,000,000 monsters would roll hit points "
       "4,000,000,000,000 times, and a level may take at most 100,000,000,000."},
      {"the alert goes when the inputs change", [](FightForm& f) {
         f.EditCount(2'000'000'000);
         Fight(f);
         f.EditCount(1);
       }, true, false, false, false, "", ""},
      {"negative combats are refused, the area as it was", [](FightForm& f) {
         f.SetCombatCount(-5);
         Fight(f);
       }, false, false, false, false, "", "The number of combats must be 0 or more, not -5."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FightForm form;
    Script(form);
    c.act(form);
    const FormView view = form.View(false);
    EXPECT_EQ(view.progressShown, c.progress);
    EXPECT_EQ(view.resultShown, c.result);
    if (c.result) {
      EXPECT_EQ(view.result, c.text);
      EXPECT_EQ(view.resultIsReason, c.reason);
      EXPECT_EQ(view.resultStale, c.stale);
    }
    EXPECT_EQ(view.alert, c.alert);
  }
}

TEST(FightForm, MemoryRefusalsSayOutOfMemory) {
  const ScopedPhysicalMemory memory(64 << 20);
  FightForm form;
  Script(form);
  form.EditCount(99'999'999);
  form.SetCombatCount(5);  // one combat a level: not too long to simulate
  const FightOutcome out = Fight(form);
  EXPECT_EQ(out.refused, FightOutcome::Refused::kMemory);
#ifdef __EMSCRIPTEN__
  constexpr const char* kTooBig = "Out of memory.\n\nToo big for this page's memory: ";
#else
  constexpr const char* kTooBig = "Out of memory.\n\nToo big for this machine's memory: ";
#endif
  EXPECT_EQ(FightForm::AlertText(out).rfind(kTooBig, 0), 0u) << FightForm::AlertText(out);
  // A stopped run was not refused.
  FightOutcome stopped;
  stopped.cancelled = true;
  EXPECT_EQ(FightForm::AlertText(stopped), "");
}

TEST(FightForm, APasteIsConvertedAndSaidUntilTheBoxChanges) {
  FightForm form;
  EXPECT_EQ(form.Paste(kCaveBruteFull), std::string(kCaveBruteLine));
  FormView view = form.View();
  EXPECT_EQ(view.boxText, kCaveBruteLine);
  EXPECT_EQ(view.undoConversion, kCaveBruteFull);
  EXPECT_NE(view.notice.find("Converted from the full layout"), std::string::npos) << view.notice;
  // Each change the conversion made selects what it wrote in the box.
  ASSERT_FALSE(view.notes.empty());
  for (const NoteLine& note : view.notes) {
    if (note.selects) {
      EXPECT_LT(note.from, note.to);
    }
  }
  form.EditText(std::string(kCaveBruteLine) + " ");
  view = form.View();
  EXPECT_EQ(view.undoConversion, "");
  EXPECT_EQ(view.notice.find("Converted"), std::string::npos) << view.notice;

  // A paste that cannot be converted is said until the box changes too.
  form.Paste(std::string(20'000'000, 'x'));
  EXPECT_NE(form.View(false).notice.find("Not converted"), std::string::npos);
  form.EditText(kOgre);
  EXPECT_EQ(form.View(false).notice, "");
}

// What a converted paste shows but could not be read is said in the notice
// right after the conversion, and the reading note of what the line lacks
// points at it.
TEST(FightForm, ANoticeSaysWhatThePasteLost) {
  const struct {
    const char* why;
    const char* text;
    const char* lost;  // the sentences after the conversion's; empty for none
    const char* hint;  // in the notes' text; empty for none
  } cases[] = {
      {"an armour class of words",
       "Spitter\nSmall Vermin\nHit Dice: 1d8 (4 hp)\nArmor Class: see text\nFull Attack: bite +5 melee (1d6)\n",
       "The paste's armour class \"see text\" could not be read, so every attack but a natural 1 hits the monster.",
       "Hint: The paste's armour class \"see text\" could not be converted (change at byte 55)"},
      {"an armour class and an attack, in the paste's order",
       "Ooze\nLarge Ooze\nHit Dice: 4d10+12 (34 hp)\nArmor Class: see text\nFull Attack: engulf (2d6 acid)\n",
       "The paste's armour class \"see text\" could not be read, so every attack but a natural 1 hits the monster. "
       "The paste's attack \"engulf (2d6 acid)\" could not be read, so the monster has no melee attacks.",
       "Hint: The paste's attack \"engulf (2d6 acid)\" could not be converted (change at byte 77)"},
      {"a ranged attack",
       "Spitter\nSmall Vermin\nHit Dice: 1d8 (4 hp)\nArmor Class: 14\n"
       "Full Attack: bite +5 melee (1d6); or acid spit ranged (special)\n",
       "The paste's ranged attack \"acid spit ranged (special)\" could not be read, so the monster has no ranged "
       "attacks.",
       ""},
      {"a long armour class, cut short and made printable",
       "Troll\nLarge Giant\nHit Dice: 6d8+36 (63 hp)\nArmor Class: see \xFF text for the troll of the marsh in "
       "the third chapter\nFull Attack: claw +9 melee (1d6+6)\n",
       "The paste's armour class \"see \xEF\xBF\xBD text for the troll of the marsh in...\" could not be read, so "
       "every attack but a natural 1 hits the monster.",
       ""},
      {"nothing lost", kCaveBruteFull, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    FightForm form;
    ASSERT_TRUE(form.Paste(c.text).has_value());
    const FormView view = form.View();
    const std::string converted = "(Ctrl+Z brings back the paste).";
    const std::size_t at = view.notice.find(converted);
    ASSERT_NE(at, std::string::npos) << view.notice;
    const std::string after = view.notice.substr(at + converted.size());
    if (*c.lost == '\0') {
      EXPECT_EQ(after.find("could not be read"), std::string::npos) << view.notice;
    } else {
      EXPECT_EQ(after.rfind(" " + std::string(c.lost), 0), 0u) << view.notice;
    }
    if (*c.hint != '\0') {
      const bool hinted = std::any_of(view.notes.begin(), view.notes.end(), [&](const NoteLine& note) {
        return note.text.find(c.hint) != std::string::npos;
      });
      EXPECT_TRUE(hinted) << c.hint;
    }
  }
}

TEST(FightForm, NotesSelectInTheBoxOnlyWhileItHoldsTheirText) {
  FightForm form;
  form.EditText("Orc: AC 13; hp 5");  // no attacks: a note at " Atk "
  FormView view = form.View();
  ASSERT_EQ(view.notes.size(), 1u);
  EXPECT_TRUE(view.notes[0].selects);
  // In a list, a group's notes select in the box while it edits that group.
  form.AddGroup();
  form.EditText(kOgre);
  form.AddGroup();
  view = form.View();
  ASSERT_EQ(view.notes.size(), 1u);  // the orc's, in group 1
  EXPECT_NE(view.notes[0].text.find("Group 1 (Orc): "), std::string::npos) << view.notes[0].text;
  EXPECT_FALSE(view.notes[0].selects);
  form.SelectGroup(1);
  EXPECT_FALSE(form.View().notes[0].selects);
  form.SelectGroup(0);
  EXPECT_TRUE(form.View().notes[0].selects);
  // Nothing to note says so.
  form.RemoveGroup();
  form.RemoveGroup();
  form.EditText(kOgre);
  view = form.View();
  ASSERT_EQ(view.notes.size(), 1u);
  EXPECT_EQ(view.notes[0].text, "The text reads as written: no notes.");
}

TEST(FightForm, TheStateBuildsTheSameFormAgain) {
  FightForm form;
  form.EditText(kOgre);
  form.AddGroup();
  form.EditText("Orc: AC 13; hp 5; Atk axe +4 (1d12+4)");
  form.EditCount(4);
  form.AddGroup();
  form.SelectGroup(1);
  form.SetCombatCount(500);
  form.SetReach(Reach::kRanged);
  FightForm again;
  again.Restore(form.State());
  EXPECT_EQ(again.State(), form.State());
  EXPECT_EQ(again.Core().Inputs(), form.Core().Inputs());
}

TEST(FightForm, TextPositionsAsAPageCountsThem) {
  const struct {
    std::string text;
    std::size_t byte, units;
  } cases[] = {
      {"Ogre", 2, 2},
      {"\xC3\x97 x", 3, 2},           // "×" is two bytes, one unit
      {"\xF0\x9F\x98\x80 x", 5, 3},   // an emoji is four bytes, two units
      {"abc", 10, 3},                 // past the end: the whole text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utf16Offset(c.text, c.byte), c.units);
  }
}

}  // namespace
}  // namespace skarnet

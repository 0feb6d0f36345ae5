// A fight as a screen runs it, with no screen: what the view shows after
// each action, so that the window and the page, which only draw it, show
// the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <tuple>

#include "fight/fight_form.h"
#include "fight/run_settings.h"
#include "sim/search_fit.h"
#include "tests/support/stat_blocks.h"

namespace skarnet {
namespace {

using test::kCaveBruteFull;
using test::kCaveBruteLine;
using test::kOgre;

// Scripts the form's batches: every level below 7 wins 30%, the rest 60%.
void Script(FightForm& form) {
  // The level argument alone decides the percentage, and the request supplies only the number of
  // combats. The monsters and heroes of a test change what the form asks for and how it words the
  // answer, but not the odds scripted for a level.
  form.Core().SetMeasurer([](const MatchRequest& request, int level) {
    Measurement m{level, {}, 0.0};
    m.result.combats = request.combatsPerLevel;
    m.result.winPercentage = level < 7 ? 30 : 60;
    // Worked out from the percentage so that the two agree: 2,000 combats at 30% give 600 wins,
    // and at 60% give 1,200.
    m.result.wins = m.result.winPercentage * m.result.combats / 100;
    return m;
  });
}

// Inside this unnamed namespace the function's name hides the class Fight, so a test that wants
// the class has to write skarnet::Fight.
FightOutcome Fight(FightForm& form) {
  SilentProgress progress;
  return form.Run(&progress, nullptr);
}

// The count needs fighters to count for: the party's heroes or, with no party, those of the last
// level found. On a fresh form it is therefore refused, so a test must add heroes or call Fight
// first.
FightOutcome HowMany(FightForm& form) {
  SilentProgress progress;
  return form.HowMany(&progress, nullptr);
}

// Adds heroes to the party through the box, which then holds the monster again.
void AddHeroes(FightForm& form, const std::string& line, int count) {
  // A copy taken before the first edit, since the calls below write the hero over the same box.
  const MonsterGroup monster = form.State().box;
  form.EditText(line);
  form.EditCount(count);
  // The hero's text and count must both be in the box by now, because AddToParty takes no
  // arguments and reads them from there.
  form.AddToParty();
  form.EditText(monster.statBlock);
  form.EditCount(monster.count);
}

// Each row runs all its actions and only then reads the view, so it checks the state they end in
// and not the steps between. A row that needs an intermediate state checked has to be split in
// two.
TEST(FightForm, TheResultAreaFollowsEachRun) {
  const struct {
    const char* what;
    // A plain function pointer, so a row's lambda can capture nothing and must reach everything
    // through the form it is given.
    void (*act)(FightForm&);
    // The expected flags, in the order the rows give them: the progress bar is shown, the result
    // is shown, the result is a reason and not an answer, and the result is dimmed as stale.
    bool progress, result, reason, stale;
    std::string text, alert;
  } cases[] = {
      {"before any run", [](FightForm&) {}, false, false, false, false, "", ""},
      {"an answer", [](FightForm& f) { Fight(f); }, false, true, false, false, "Even Match For:\nFighter Level 7", ""},
      {"an answer for inputs since changed is dimmed", [](FightForm& f) {
         // The answer was found for one monster. Asking for two keeps its text on show and only
         // turns the stale flag on.
         Fight(f);
         f.EditCount(2);
       }, false, true, false, true, "Even Match For:\nFighter Level 7", ""},
      {"the answer leaves while the box holds no monster", [](FightForm& f) {
         // The reason takes the answer's place in the area, and it is not stale, since it speaks
         // of the box as it is now.
         Fight(f);
         f.EditText("");
       }, false, false, true, false, "No monster to fight:\nthe stat block is empty", ""},
      {"and comes back with it", [](FightForm& f) {
         Fight(f);
         f.EditText("");
         // The same text as before the run makes the answer current again. Staleness therefore
         // comes from comparing the inputs with those of the run, not from a flag that an edit
         // sets.
         f.EditText(kOgre);
       }, false, true, false, false, "Even Match For:\nFighter Level 7", ""},
      {"a run with no monster says why", [](FightForm& f) {
         // Text that holds no monster is explained in the result area, with no alert, unlike the
         // other refusals in this table.
         f.EditText("hello");
         Fight(f);
       }, false, true, true, false,
       "No monster to fight:\nno armour class, hit points or attacks were found in the text", ""},
      {"a run too long leaves the bar and alerts", [](FightForm& f) {
         // 2,000 combats a level times 2,000,000,000 monsters is 4,000,000,000,000 rolls, 40 times
         // the limit of 100,000,000,000.
         f.EditCount(2'000'000'000);
         Fight(f);
       }, true, false, false, false, "",
       "Too long to simulate: each level's 2,000 combats against 2,000,000,000 monsters would roll hit points "
       "4,000,000,000,000 times, and a level may take at most 100,000,000,000."},
      {"the alert goes when the inputs change", [](FightForm& f) {
         f.EditCount(2'000'000'000);
         Fight(f);
         // The edit takes the alert away but leaves the bar, because nothing has run since to
         // replace it.
         f.EditCount(1);
       }, true, false, false, false, "", ""},
      {"negative combats are refused, the area as it was", [](FightForm& f) {
         // The setter accepts the negative number and the refusal comes only with the run. The bar
         // does not appear, which sets this case apart from the run that is too long.
         f.SetCombatCount(-5);
         Fight(f);
       }, false, false, false, false, "", "The number of combats must be 0 or more, not -5."},
      {"measuring every level answers from the curve, in place of an older answer", [](FightForm& f) {
         Fight(f);
         // Makes the first answer stale, so the row passes only if measuring every level puts a
         // new answer, for two monsters, in its place.
         f.EditCount(2);
         SilentProgress progress;
         f.MeasureEveryLevel(&progress, nullptr);
       }, false, true, false, false, "Even Match For:\nFighter Level 7", ""},
      {"four fighters", [](FightForm& f) {
         // The script ignores the number of fighters, so the level stays 7 and only the wording
         // changes.
         f.SetFighters(4);
         Fight(f);
       }, false, true, false, false, "Even Match For:\nParty of 4 Fighters, Level 7", ""},
      {"a party of one's own answers its odds", [](FightForm& f) {
         // With heroes in the party there is no level to find, so the answer is a share of wins.
         // The range of 0.9 points either way fits about 10,000 combats at 30%; 2,000 would give
         // about 2 points.
         AddHeroes(f, "Fighter 5", 4);
         Fight(f);
       }, false, true, false, false, "The Party Wins:\n30.0% (29.1-30.9%)", ""},
      {"how many for the party", [](FightForm& f) {
         // The script never looks at the monsters in the request, so the 0 Ogres here come from
         // its fixed percentages and say nothing of how four such fighters would really fare.
         AddHeroes(f, "Fighter 5", 4);
         HowMany(f);
       }, false, true, false, false, "Even Match For The Party:\n0 Ogres", ""},
      {"how many for the fighters of the answer shown", [](FightForm& f) {
         Fight(f);
         // There is no party here, so the fighters come from the answer that Fight has just left.
         HowMany(f);
       }, false, true, false, false, "Even Match For The Party:\n0 Ogres", ""},
      {"and again, the count's answer shown", [](FightForm& f) {
         Fight(f);
         HowMany(f);
         // By now the area shows a count and no longer a fighter's level. The second call must
         // still know which fighters the first one counted for, or it would be refused as on a
         // fresh form.
         HowMany(f);
       }, false, true, false, false, "Even Match For The Party:\n0 Ogres", ""},
      {"how many with no party and no answer says what it needs", [](FightForm& f) { HowMany(f); },
       false, false, false, false, "",
       "How many needs a party: add heroes to it, or press Fight to find the fighters' level."},
      {"a fighter out of the table is refused by name", [](FightForm& f) {
         // Level 25 goes into the party without complaint and is refused when the fight is run,
         // with the hero's place and text in the message.
         AddHeroes(f, "Fighter 25", 1);
         Fight(f);
       }, false, false, false, false, "",
       "No hero to fight: hero 1 \"Fighter 25\": a reference fighter's level is from 1 to 20."},
      {"stopped", [](FightForm& f) {
         // Replaces the script with a measurer that stops the form from inside a batch and returns
         // an empty result with its last flag set. Capturing the form by reference works because
         // the form outlives the run.
         f.Core().SetMeasurer([&f](const MatchRequest& request, int level) {
           f.Stop();
           return Measurement{level, {0, 0, 0, 0, true}, 0.0};
           (void)request;
         });
         Fight(f);
       }, false, true, true, false, "Stopped", ""},
  };
  // Every row gets a new form, so no answer, party or alert carries over from the row before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FightForm form;
    Script(form);
    c.act(form);
    const FormView view = form.View(false);
    EXPECT_EQ(view.progressShown, c.progress);
    EXPECT_EQ(view.resultShown, c.result);
    // With no result shown, the row's text, reason and stale columns are not compared, so what
    // they hold in such a row has no effect.
    if (c.result) {
      EXPECT_EQ(view.result, c.text);
      EXPECT_EQ(view.resultIsReason, c.reason);
      EXPECT_EQ(view.resultStale, c.stale);
    }
    // Compared in every row, so an empty column demands that there is no alert.
    EXPECT_EQ(view.alert, c.alert);
  }
}

TEST(FightForm, MemoryRefusalsSayOutOfMemory) {
  // Sets the memory the check goes by to 64 MiB while the test runs, so that the refusal does not
  // depend on the machine.
  const ScopedPhysicalMemory memory(64 << 20);
  FightForm form;
  Script(form);
  // At one combat a level this is 99,999,999 rolls, far under the limit on length. At 2,000
  // combats a level it would be 199,999,998,000, over the limit, and the run would be refused as
  // too long before memory was looked at.
  form.EditCount(99'999'999);
  form.SetCombatCount(5);  // one combat a level: not too long to simulate
  const FightOutcome out = Fight(form);
  EXPECT_EQ(out.refused, FightOutcome::Refused::kMemory);
#ifdef __EMSCRIPTEN__
  constexpr const char* kTooBig = "Out of memory.\n\nToo big for this page's memory: ";
#else
  constexpr const char* kTooBig = "Out of memory.\n\nToo big for this machine's memory: ";
#endif
  // Finding the words at position 0 means the alert starts with them. What follows is left open.
  EXPECT_EQ(FightForm::AlertText(out).rfind(kTooBig, 0), 0u) << FightForm::AlertText(out);
  // A stopped run was not refused.
  FightOutcome stopped;
  // Only the cancelled flag is set and the refusal keeps its default, so there is nothing to
  // alert.
  stopped.cancelled = true;
  EXPECT_EQ(FightForm::AlertText(stopped), "");
}

TEST(FightForm, APasteIsConvertedAndSaidUntilTheBoxChanges) {
  FightForm form;
  // The form converts the paste to one line, puts that line in the box and returns it. The
  // original stays in undoConversion, from which a screen can bring it back.
  EXPECT_EQ(form.Paste(kCaveBruteFull), std::string(kCaveBruteLine));
  FormView view = form.View();
  EXPECT_EQ(view.boxText, kCaveBruteLine);
  EXPECT_EQ(view.undoConversion, kCaveBruteFull);
  EXPECT_NE(view.notice.find("Converted from the full layout"), std::string::npos) << view.notice;
  // Each change the conversion made selects what it wrote in the box.
  ASSERT_FALSE(view.notes.empty());
  // A note that selects nothing has no range to check. One that does must cover at least one byte,
  // or the screen would have nothing to highlight.
  for (const NoteLine& note : view.notes) {
    if (note.selects) {
      EXPECT_LT(note.from, note.to);
    }
  }
  // Undo brings the paste back and says nothing of the conversion; Redo
  // brings back the line and all that was said of it.
  const std::size_t said = view.notes.size();
  // To the form, Undo and Redo are ordinary edits. It recognises them by comparing the box with
  // the texts of the last conversion, so both the paste and its line have to be remembered after
  // the box has moved on.
  form.EditText(kCaveBruteFull);
  EXPECT_EQ(form.View().notice.find("Converted"), std::string::npos) << form.View().notice;
  form.EditText(kCaveBruteLine);
  view = form.View();
  EXPECT_NE(view.notice.find("Converted from the full layout"), std::string::npos) << view.notice;
  EXPECT_EQ(view.notes.size(), said);
  EXPECT_EQ(view.undoConversion, kCaveBruteFull);
  // A single added space makes the text differ from the converted line, and that is enough to drop
  // the notice and the way back to the paste.
  form.EditText(std::string(kCaveBruteLine) + " ");
  view = form.View();
  EXPECT_EQ(view.undoConversion, "");
  EXPECT_EQ(view.notice.find("Converted"), std::string::npos) << view.notice;

  // A paste that cannot be converted is said until the box changes too.
  form.Paste(std::string(20'000'000, 'x'));
  // 20,000,000 letters make a paste that is refused, and the notice has to say so, since there is
  // no converted line to show for it.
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
    // In the long row the lone byte FF is never valid in UTF-8. It comes out as EF BF BD, the
    // replacement character U+FFFD, and the quoted text ends after a whole word with three dots.
    const char* text;
    const char* lost;  // the sentences after the conversion's; empty for none
    const char* hint;  // in the notes' text; empty for none
  } cases[] = {
      {"an armour class of words",
       "Spitter\nSmall Vermin\nHit Dice: 1d8 (4 hp)\nArmor Class: see text\nFull Attack: bite +5 melee (1d6)\n",
       "The paste's armour class \"see text\" could not be read, so every attack but a natural 1 hits the monster.",
       "Hint: The paste's armour class \"see text\" could not be converted: write its number"},
      {"an armour class and an attack, in the paste's order",
       "Ooze\nLarge Ooze\nHit Dice: 4d10+12 (34 hp)\nArmor Class: see text\nFull Attack: engulf (2d6 acid)\n",
       "The paste's armour class \"see text\" could not be read, so every attack but a natural 1 hits the monster. "
       "The paste's attack \"engulf (2d6 acid)\" could not be read, so the monster has no melee attacks.",
       "Hint: The paste's attack \"engulf (2d6 acid)\" could not be converted: write it after"},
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
    // The conversion's own sentence ends with these words, so they mark where the sentences about
    // losses must begin.
    const std::string converted = "(Undo brings back the paste).";
    const std::size_t at = view.notice.find(converted);
    ASSERT_NE(at, std::string::npos) << view.notice;
    const std::string after = view.notice.substr(at + converted.size());
    // Other sentences may still follow the conversion, so only the words for something lost are
    // ruled out.
    if (*c.lost == '\0') {
      EXPECT_EQ(after.find("could not be read"), std::string::npos) << view.notice;
    } else {
      // The loss must come first after the conversion, one space on. Text after it is allowed, so
      // a row does not rule out further sentences.
      EXPECT_EQ(after.rfind(" " + std::string(c.lost), 0), 0u) << view.notice;
    }
    // An empty hint skips the check; it does not assert that the notes hold no hint.
    if (*c.hint != '\0') {
      const bool hinted = std::any_of(view.notes.begin(), view.notes.end(), [&](const NoteLine& note) {
        return note.text.find(c.hint) != std::string::npos;
      });
      EXPECT_TRUE(hinted) << c.hint;
    }
    // The paste is gone from the box, and a screen has no command line.
    for (const NoteLine& note : view.notes) {
      EXPECT_EQ(note.text.find("change at byte"), std::string::npos) << note.text;
      EXPECT_EQ(note.text.find("skarnet-cli"), std::string::npos) << note.text;
    }
  }
}

TEST(FightForm, NotesSelectInTheBoxOnlyWhileItHoldsTheirText) {
  FightForm form;
  form.EditText("Orc: AC 13; hp 5");  // no attacks: a note at " Atk "
  FormView view = form.View();
  // An assertion that ends the test, because the next line reads the first note.
  ASSERT_EQ(view.notes.size(), 1u);
  EXPECT_TRUE(view.notes[0].selects);
  // In a list, a group's notes select in the box while it edits that group.
  form.AddGroup();
  // The orc is group 1 by now, so this text becomes group 2. The Ogre reads without notes, which
  // leaves the orc's note as the only one in the list.
  form.EditText(kOgre);
  form.AddGroup();
  view = form.View();
  ASSERT_EQ(view.notes.size(), 1u);  // the orc's, in group 1
  EXPECT_NE(view.notes[0].text.find("Group 1 (Orc): "), std::string::npos) << view.notes[0].text;
  EXPECT_FALSE(view.notes[0].selects);
  // The index counts from 0 while the notes count from 1, so this is group 2, the Ogre. The orc's
  // note cannot select anything in the box while the Ogre's text is there.
  form.SelectGroup(1);
  EXPECT_FALSE(form.View().notes[0].selects);
  form.SelectGroup(0);
  EXPECT_TRUE(form.View().notes[0].selects);
  // Nothing to note says so.
  form.RemoveGroup();
  form.RemoveGroup();
  form.EditText(kOgre);
  view = form.View();
  // The sentence that there are no notes is itself a line in the list, so the size is 1 and not 0.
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
  // The combats, reach and number of fighters are all moved off their defaults, so a Restore that
  // lost one of them would fail the comparisons below.
  form.SetCombatCount(500);
  form.SetReach(Reach::kRanged);
  form.SetFighters(3);
  form.SetTargeting(Targeting::kFocus);
  AddHeroes(form, "Fighter 5", 2);
  AddHeroes(form, "Cleric: AC 18; hp 40; Atk mace +6 (1d8+2)", 1);
  // Leaves a hero in the box, so the state has to carry the selection and the monster set aside as
  // well as the two lists.
  form.SelectHero(1);
  FightForm again;
  again.Restore(form.State());
  EXPECT_EQ(again.State(), form.State());
  // The state is what the screen holds and the inputs are what the fight reads, so the two are
  // compared separately.
  EXPECT_EQ(again.Core().Inputs(), form.Core().Inputs());
  EXPECT_EQ(again.View().boxCaption, "Editing hero 2 of 2 (Cleric)");
}

// A fight opened from a file is the fight that was saved: the same inputs,
// the same bytes, and nothing modified until an edit.
TEST(FightForm, OpensAndKeepsAFightAsAFile) {
  const std::string orc = "Orc: AC 13; hp 5; Atk axe +4 (1d12+4)";
  FightForm form;
  EXPECT_FALSE(form.Modified());
  form.EditText(orc);
  EXPECT_TRUE(form.Modified());
  form.EditText(kOgre);
  form.AddGroup();
  form.EditText(orc);
  form.EditCount(4);
  form.AddGroup();
  form.SetCombatCount(500);
  form.SetReach(Reach::kRanged);
  form.SetTargeting(Targeting::kFocus);
  AddHeroes(form, "Fighter 5", 2);
  const std::string text = form.FileText();
  // The file writes the monsters first with no heading, then the party, then the settings. The
  // monster AddHeroes puts back in the box does not become a third group.
  EXPECT_EQ(text, "1 x " + std::string(kOgre) + "\n4 x " + orc +
                      "\n[party]\n2 x Fighter 5\n[settings]\nreach: ranged\ntargeting: focus\nfighters: 1\n"
                      "combats: 500\n");
  form.MarkSaved();
  EXPECT_FALSE(form.Modified());

  FightForm opened;
  // An empty reason means the file was accepted.
  ASSERT_EQ(opened.Open(text).Reason(), "");
  EXPECT_EQ(opened.Core().Inputs(), form.Core().Inputs());
  // The view writes the sign × (bytes C3 97) where the file has a plain letter x.
  EXPECT_EQ(opened.View().groups, (std::vector<std::string>{"1 \xC3\x97 Ogre", "4 \xC3\x97 Orc"}));
  EXPECT_EQ(opened.FileText(), text);
  EXPECT_FALSE(opened.Modified());
  opened.SetCombatCount(600);
  EXPECT_TRUE(opened.Modified());
  // Going back to 500 clears the mark, so Modified compares the fight with the one last opened or
  // saved and does not just record that an edit took place.
  opened.SetCombatCount(500);
  EXPECT_FALSE(opened.Modified());

  // One group goes into the box; what the file leaves out takes its default.
  ASSERT_EQ(opened.Open("3 x " + orc + "\n").Reason(), "");
  EXPECT_EQ(opened.State().box, (MonsterGroup{orc, 3}));
  // Opening replaces the whole fight: the two groups and the party of the file opened before are
  // gone.
  EXPECT_TRUE(opened.State().entries.empty() && opened.State().party.empty());
  EXPECT_EQ(opened.Core().Inputs().reach, Reach::kMelee);
  EXPECT_EQ(opened.Core().Inputs().combatCount, kDefaultCombatCount);
  // A file that cannot be read leaves the form as it was.
  EXPECT_EQ(opened.Open("[heroes]\n").Reason(),
            "line 1: unknown heading [heroes]: the headings are [monsters], [party] and [settings]");
  EXPECT_EQ(opened.State().box, (MonsterGroup{orc, 3}));
}

TEST(FightForm, AnOpenedSeedRepeatsTheAnswer) {
  // The percentages at both ends of the answer: equal only when every
  // combat rolled the same.
  const auto answer = [](FightForm& form) {
    // No script is set in this test, so real combats are rolled and the percentages depend on the
    // seed.
    const EvenMatch match = Fight(form).match;
    return std::tuple(match.level, match.lowPercentage, match.highPercentage);
  };
  const std::string fight = "2 x " + std::string(kOgre) + "\n[settings]\ncombats: 500\nseed: 11\n";
  FightForm form;
  ASSERT_EQ(form.Open(fight).Reason(), "");
  const auto first = answer(form);
  // Changes the seed of the whole process between the two runs. The second form can repeat the
  // first answer only by using the 11 in its file.
  FixSeed(12);  // the fight's own seed wins over the one the process has
  FightForm opened;
  ASSERT_EQ(opened.Open(fight).Reason(), "");
  EXPECT_EQ(answer(opened), first);
  // A form built again from the state (the page's, after Stop) keeps it too.
  FightForm rebuilt;
  rebuilt.Restore(opened.State());
  EXPECT_EQ(rebuilt.FileText(), opened.FileText());
  EXPECT_EQ(answer(rebuilt), first);
  // The seed belongs to the process, so it is released here to keep later tests from running on
  // it.
  FixSeed(std::nullopt);
}

TEST(FightForm, TheTitleNamesTheFileAndAnEdit) {
  // The bytes E2 80 93 are an en dash. It appears only with a file name, while the star for an
  // edit comes first with or without one.
  EXPECT_EQ(FightForm::WindowTitle("ogre-band.skarnet", false), "ogre-band.skarnet \xE2\x80\x93 Skarnet");
  EXPECT_EQ(FightForm::WindowTitle("ogre-band.skarnet", true), "*ogre-band.skarnet \xE2\x80\x93 Skarnet");
  EXPECT_EQ(FightForm::WindowTitle("", false), "Skarnet");
  EXPECT_EQ(FightForm::WindowTitle("", true), "*Skarnet");
}

// The party list is edited through the box as the group list is: a hero
// selected is in the box until deselected, and the monster comes back then.
TEST(FightForm, ThePartyListSharesTheBox) {
  const std::string orc = "Orc: AC 13; hp 5; Atk axe +4 (1d12+4)";
  const struct {
    const char* what;
    void (*act)(FightForm&);
    std::vector<std::string> party, groups;
    int partySelected;
    std::string box, caption;
    // Each hero is a stat block, a level and a count. A reference fighter has an empty block and a
    // level, as in {"", 5, 4}; a hero with a block of its own has level 0.
    std::vector<HeroGroup> heroes;
  } cases[] = {
      {"Fighter 5 added is the reference fighter", [](FightForm& f) { AddHeroes(f, "Fighter 5", 4); },
       {"4 \xC3\x97 Fighter 5"}, {}, -1, kOgre, "", {{"", 5, 4}}},
      {"blanks around it are the typist's", [](FightForm& f) { AddHeroes(f, "  Fighter  12 \n", 1); },
       {"1 \xC3\x97 Fighter 12"}, {}, -1, kOgre, "", {{"", 12, 1}}},
      {"a stat block is a hero of its own", [](FightForm& f) { AddHeroes(f, "Cleric: AC 18; hp 40", 1); },
       {"1 \xC3\x97 Cleric"}, {}, -1, kOgre, "", {{"Cleric: AC 18; hp 40", 0, 1}}},
      {"a selected hero is in the box", [](FightForm& f) {
         AddHeroes(f, "Fighter 5", 4);
         f.SelectHero(0);
       }, {"4 \xC3\x97 Fighter 5"}, {}, 0, "Fighter 5", "Editing hero 1 of 1 (Fighter 5)", {{"", 5, 4}}},
      {"and is edited there", [](FightForm& f) {
         AddHeroes(f, "Fighter 5", 4);
         f.SelectHero(0);
         // Edits go straight into the selected entry of the party, with no step to confirm them: 4
         // × Fighter 5 becomes 2 × Fighter 6.
         f.EditText("Fighter 6");
         f.EditCount(2);
       }, {"2 \xC3\x97 Fighter 6"}, {}, 0, "Fighter 6", "Editing hero 1 of 1 (Fighter 6)", {{"", 6, 2}}},
      {"deselected, the box holds the monster again", [](FightForm& f) {
         AddHeroes(f, "Fighter 5", 4);
         f.SelectHero(0);
         f.EditText("Fighter 6");
         // An index of -1 deselects. Only the text was edited, so the entry keeps its count of 4.
         f.SelectHero(-1);
       }, {"4 \xC3\x97 Fighter 6"}, {}, -1, kOgre, "", {{"", 6, 4}}},
      {"selecting a group ends the hero's edit", [](FightForm& f) {
         // Puts the Ogre in the group list first, so that there is a group to select at the end.
         f.AddGroup();
         AddHeroes(f, "Fighter 5", 4);
         f.SelectHero(0);
         f.SelectGroup(0);
       }, {"4 \xC3\x97 Fighter 5"}, {"1 \xC3\x97 Ogre"}, -1, kOgre, "Editing group 1 of 1 (Ogre)", {{"", 5, 4}}},
      {"removed and moved", [](FightForm& f) {
         AddHeroes(f, "Fighter 1", 1);
         AddHeroes(f, "Fighter 2", 1);
         AddHeroes(f, "Fighter 3", 1);
         f.SelectHero(0);
         // Removes Fighter 1 and leaves 2 and 3. Index 1 is then Fighter 3, and moving it by -1
         // puts it at index 0, with the selection following it.
         f.RemoveHero();
         f.SelectHero(1);
         f.MoveHero(-1);
       }, {"1 \xC3\x97 Fighter 3", "1 \xC3\x97 Fighter 2"}, {}, 0, "Fighter 3", "Editing hero 1 of 2 (Fighter 3)",
       {{"", 3, 1}, {"", 2, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FightForm form;
    c.act(form);
    const FormView view = form.View(false);
    EXPECT_EQ(view.party, c.party);
    EXPECT_EQ(view.groups, c.groups);
    EXPECT_EQ(view.partySelected, c.partySelected);
    EXPECT_EQ(view.boxText, c.box);
    EXPECT_EQ(view.boxCaption, c.caption);
    EXPECT_EQ(form.Core().Inputs().party, c.heroes);
    EXPECT_EQ(form.Core().Inputs().groups.front().statBlock, kOgre) << "the monster fights, not the hero in the box";
    EXPECT_EQ(view.canRemoveHero, c.partySelected >= 0);
  }
}

// The party's answers are the core's, run as the command line runs them.
TEST(FightForm, APartyAnswersAsTheCommandLine) {
  const std::uint32_t seed = 3;
  // The form and the bare core below must roll the same dice for their answers to be equal.
  FixSeed(seed);
  FightForm form;
  form.SetCombatCount(1000);
  AddHeroes(form, "Fighter 4", 2);
  Fight(form);
  skarnet::Fight odds;
  // Taken from the form, so the core is given exactly the same fight, and used again for the
  // count.
  FightInputs inputs = form.Core().Inputs();
  odds.SetInputs(inputs);
  FightRun how;
  odds.RunOdds(how);
  ASSERT_NE(odds.CurrentOdds(), nullptr);
  EXPECT_EQ(form.View().result, "The Party Wins:\n" + PartyWinShare(odds.CurrentOdds()->result));
  // The first line belongs to the form's account of how sure the answer is, the second to its
  // notice.
  const std::vector<std::string> lines = DescribePartyOdds(odds.CurrentOdds()->result);
  EXPECT_NE(form.View().notice.find(lines[1]), std::string::npos) << form.View().notice;
  EXPECT_NE(form.View().howSure.find(lines[0]), std::string::npos);
  EXPECT_FALSE(form.View().canMeasureEveryLevel) << "a party of one's own has no curve";

  HowMany(form);
  skarnet::Fight count;
  count.SetInputs(inputs);
  // Turns exact odds off, so the core simulates its count. The form has already run its odds and
  // this Fight has not, so equal answers also show that the earlier run does not alter the later
  // one.
  how.exact = ExactUse::kOff;
  const FightOutcome counted = count.RunCount(how);
  EXPECT_EQ(form.View().result, EvenCountAnswer(counted.count, "Ogre"));
  FixSeed(std::nullopt);
}

TEST(FightForm, DetailsGiveTheBookEncounterLevel) {
  FightForm form;
  // A new form already has the Ogre in its box, though the test never put it there, and that text
  // gives no CR.
  EXPECT_EQ(form.View().encounterLevel, "No book encounter level: group 1 (Ogre) states no CR");
  form.EditText("Ogre: CR 3; AC 16; hp 29; Atk greatclub +8 (2d6+7)");
  form.EditCount(2);
  // A pair counts as two levels above one of its kind: 3 + 2 = 5.
  EXPECT_EQ(form.View().encounterLevel, "Book encounter level 5 (2 \xC3\x97 CR 3)");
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
    // A page counts text in UTF-16 units, so a byte position must be converted before it can
    // select anything there. In the second row, 3 bytes are the two of × and a space, which makes
    // 2 units.
    EXPECT_EQ(Utf16Offset(c.text, c.byte), c.units);
  }
}

}  // namespace
}  // namespace skarnet

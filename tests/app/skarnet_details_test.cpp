// The main window's notice line, paste conversion, details, chart and report.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/resource.h"
#include "app/skarnet_dlg.h"
#include "engine/creature.h"
#include "engine/creature_description.h"
#include "import/stat_block_converter.h"
#include "platform/cwinapp.h"
#include "sim/exact/exact_encounter.h"
#include "tests/app/dark_palette.h"
#include "tests/app/open_dialog_test.h"
#include "tests/app/scripted_measurement.h"
#include "tests/support/scoped_seed.h"
#include "tests/support/screenshot.h"
#include "tests/support/stat_blocks.h"
#include "tests/support/whole_text.h"
#include "tests/support/window_waits.h"

namespace {

using skarnet::test::BlankFigures;
using skarnet::test::kCaveBruteFull;
using skarnet::test::kCaveBruteLine;
using skarnet::test::kOgre;

// A block of another rules system, which the converter refuses.
constexpr const char* kOtherSystem =
    "Cave Brute\nLarge giant, chaotic evil\nArmor Class 11 (hide armor)\nHit Points 59 (7d10 + 21)\n"
    "Speed 40 ft.\nGreatclub. Melee Weapon Attack: +6 to hit, reach 5 ft., one target.\n";

// A monster whose exact odds are refused: too many hit points to follow.
constexpr const char* kTank = "Tank: AC 10; hp 100000; Atk slap +10 (1d4), or sling +0 (1)";

// Percentages scripted by level when set; the simulation otherwise.
class Dlg : public CSkarnetDlg {
 public:
  // The measurer looks up percentage at every batch rather than at construction, so a test can
  // script a Fight, change the script or clear it between two Fights on one dialog. It captures
  // this, so it reads the member of this very dialog.
  Dlg() {
    FightCore().Core().SetMeasurer([this](const skarnet::MatchRequest& request, int level) {
      return percentage ? ScriptedMeasurement(request, level, percentage(level)) : skarnet::PlayTimedBatch(request, level);
    });
  }
  // Maps a level to its win percentage. An empty function, as at the start or after assigning
  // nullptr, hands the batch to PlayTimedBatch, and then a test that checks figures needs a
  // ScopedSeed.
  std::function<int(int)> percentage;
};

// The tests drive the real dialog by setting control texts and sending clicks and keys, then read
// back what the controls show. The dialog is made anew for each test but shared by the cases
// within one, so a table of cases has to set every input it depends on.
class DetailsTest : public OpenDialogTest<Dlg> {
 protected:
  using OpenDialogTest::Item;
  std::string Text(int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text.str();
  }
  // Sends a real mouse click, so a disabled button stays unpressed. The id must be that of a
  // button: for another control the cast gives null.
  void Click(int id) { QTest::mouseClick(Item<QAbstractButton>(id), Qt::LeftButton); }
  // Pastes text over the whole stat block box, as Ctrl+A, Ctrl+V do.
  void Paste(const std::string& text) {
    // The clipboard has to hold the text before Ctrl+V is sent. Ctrl+A comes first so that the
    // paste replaces the old text instead of landing inside it.
    QApplication::clipboard()->setText(QString::fromStdString(text));
    QWidget* box = Item(IDC_STAT_BLOCK);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }
  // A hidden notice counts as no notice, whatever text its label still holds, so the tables can
  // compare one string for both cases.
  std::string Notice() { return Item(IDC_NOTICE)->isVisible() ? Text(IDC_NOTICE) : ""; }
  const skarnet::FightInputs& Inputs() { return dlg.FightCore().Core().Inputs(); }

};

// The notice is expected straight after the text is set, without a Fight. It gives the number of
// reading notes but spells out the first alone, so "2 reading notes:" is followed by one sentence,
// and what stops a fight comes before the notes.
TEST_F(DetailsTest, NoticeShowsWhatWasMisread) {
  const struct {
    const char* what;
    // A std::string, not a literal, because the junk case is built at run time. It holds no zero
    // byte, so c_str() passes all 4098 bytes.
    std::string text;
    const char* notice;  // the whole notice, or "" for no notice at all
  } cases[] = {
      {"a clean one-liner", kOgre, ""},
      {"an empty box", "",
       "No monster to fight: the stat block is empty. 4 reading notes: There is no \":\", so the monster has no "
       "name."},
      {"hit points before their key", "Orc: AC 13; 5 hp; Atk falchion +4 (2d4+4/18)",
       "2 reading notes: \"5 hp\" is not read as \" hp \" because the number comes before the key, so hit points are "
       "0 and the monster is dead from the start."},
      {"binary junk", std::string(4096, '\x01') + "\xFF\xFE",
       "No monster to fight: no armour class, hit points or attacks were found in the text. 4 reading notes: There is "
       "no \":\", so the monster has no name."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dlg.SetDlgItemText(IDC_STAT_BLOCK, c.text.c_str());
    // For the quiet cases the label's visibility is checked directly, so that a failure prints the
    // text that should not have shown.
    if (*c.notice == '\0') {
      EXPECT_FALSE(Item(IDC_NOTICE)->isVisible()) << Text(IDC_NOTICE);
    } else {
      EXPECT_EQ(Notice(), c.notice);
    }
  }
}

// The default 10000 combats give 2000 per level, so a scripted 48% is 960 wins and 51% is 1020.
// The count advised is in the same unit as # Combats, five levels' worth: 320,755 stands for
// 64,151 per level. The two Ogres show that a close call need not be near 50%: 23% and 77% look
// decisive, yet both lie 27 points from the middle.
TEST_F(DetailsTest, NoticeSaysWhyAndWhenTheCallIsClose) {
  const struct {
    const char* what;
    std::string text, monsters;
    bool ranged;
    // Empty where the case needs no script. The scripts answer for whichever level the search asks
    // about, so they are written as a step: low up to some level, high above it.
    std::function<int(int)> percentage;
    const char* notice;  // the whole notice, "" when none shows
  } cases[] = {
      {"no monsters", kOgre, "0", false, nullptr, "Under 1 because with no monsters, every combat is won."},
      {"no hit points", "Ogre: AC 16; Atk club +8 (2d6+7)", "1", false, nullptr,
       "2 reading notes: Neither \" hp \" nor \" HD \" is found, so the monster has no hit points and is dead from "
       "the start. Under 1 because the monster has no hit points as read, so it is down before it acts."},
      {"no ranged attacks", kCaveBruteLine + std::string(" or sling +1 (1d4)"), "1", true, [](int) { return 90; },
       "Exact odds: Fighter Level 3 (level 2 wins 24.3%, level 3 wins 73.7%). Book encounter level 4 (1 \xC3\x97 CR 4), "
       "4 levels from the answer."},
      // With the exact odds refused, the call is judged from the measurements.
      {"a close pair measured", kTank, "1", false, [](int l) { return l <= 10 ? 48 : 51; },
       "Too close to call at 2,000 combats per level: 12,870 in # Combats would settle it, though these measurements cannot rule "
       "out that no count would."},
      {"a clear pair measured", kTank, "1", false, [](int l) { return l <= 10 ? 20 : 90; }, ""},
      // With them known, the exact verdict stands beside an answer it differs from.
      {"an answer the exact odds differ from", kOgre, "1", false, [](int l) { return l <= 10 ? 48 : 51; },
       "Exact odds: Fighter Level 3 (level 3 wins 37.3%, level 4 wins 72.9%)."},
      {"two close Ogres", kOgre, "2", false, [](int l) { return l <= 5 ? 23 : 77; },
       "Too close to call at 2,000 combats per level: 320,755 in # Combats would settle it. Exact odds: Fighter Level 6 "
       "(level 5 wins 23.7%, level 6 wins 77.1%)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dlg.SetDlgItemText(IDC_STAT_BLOCK, c.text.c_str());
    dlg.SetDlgItemText(IDC_MONSTER_COUNT, c.monsters.c_str());
    // The first two ids bound the radio group and the third is the one to check; the other is
    // cleared, so no reach carries over from the case before.
    dlg.CheckRadioButton(IDC_MELEE, IDC_RANGED, c.ranged ? IDC_RANGED : IDC_MELEE);
    // Set before the click because the search reads it while it runs. Assigning an empty function
    // also drops the script of the previous case.
    dlg.percentage = c.percentage;
    Click(IDC_FIGHT);
    EXPECT_EQ(Notice(), c.notice);
  }
  // A ranged group read empty: the "or" without its comma.
  dlg.percentage = nullptr;
  dlg.SetDlgItemText(IDC_STAT_BLOCK, "Brute: AC 17; hp 37; Atk greatclub +9 (2d8+9) or rock +2 (2d6+6)");
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "1");
  dlg.CheckRadioButton(IDC_MELEE, IDC_RANGED, IDC_RANGED);
  // The script is off here, so any combats played are real ones; the seed makes them repeatable
  // and holds until the end of the test.
  const skarnet::test::ScopedSeed seed(7);
  Click(IDC_FIGHT);
  EXPECT_EQ(Text(IDC_RESULT), "Even Match For:\nFighter Level Under 1");
  EXPECT_EQ(Notice(),
            "1 reading note: \"or\" without a comma before it does not start ranged attacks, so the monster never "
            "attacks at range. Under 1 because the monster has no ranged attacks as read, so it cannot hurt the "
            "fighter.");
}

// Follows one box through a paste that is converted, an undo, a paste that needs no conversion and
// one that is refused. The notice has to match the box after every step, with nothing left over
// from the step before.
TEST_F(DetailsTest, PasteConvertsAndUndoBringsThePasteBack) {
  Paste(kCaveBruteFull);
  EXPECT_EQ(Text(IDC_STAT_BLOCK), kCaveBruteLine);
  // The count comes from the converter itself, so the test pins the notice's wording and its
  // agreement with the converter, not a number that grows with the conversion rules.
  const auto changes = skarnet::import::ConvertStatBlock(kCaveBruteFull).changes.size();
  EXPECT_EQ(Notice(),
            "Converted from the full layout with " + std::to_string(changes) + " changes (Undo brings back the paste).");

  // Fight simulates what the box shows.
  dlg.percentage = [](int l) { return l < 7 ? 30 : 60; };
  Click(IDC_FIGHT);
  // The simulation's inputs must hold the converted line, not the pasted layout, which reads as no
  // monster at all.
  EXPECT_EQ(Inputs().groups.front().statBlock, kCaveBruteLine);

  // One undo must bring back the raw paste, so the conversion has to be an undo step of its own on
  // top of the paste. The restored text must also not be converted again, or undo could never
  // reach it.
  QTest::keyClick(Item(IDC_STAT_BLOCK), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(IDC_STAT_BLOCK), kCaveBruteFull);
  EXPECT_EQ(Notice(),
            "No monster to fight: no armour class, hit points or attacks were found in the text. 12 reading notes: "
            "\"Hit Dice: 5d8+15 (37\" is not read as \" HD \" because \"Hit Dice\" is not the key's name, so the "
            "monster has no hit points and is dead from the start.")
      << "the notice follows the box";

  // A clean one-liner is never touched; a refusal leaves the paste and says why.
  Paste(kOgre);
  EXPECT_EQ(Text(IDC_STAT_BLOCK), kOgre);
  EXPECT_FALSE(Item(IDC_NOTICE)->isVisible()) << Notice();
  Paste(kOtherSystem);
  EXPECT_EQ(Text(IDC_STAT_BLOCK), kOtherSystem);
  // Three parts are joined in a fixed order: why there is nothing to fight, why the paste was not
  // converted, then the reading notes.
  EXPECT_EQ(Notice(),
            "No monster to fight: no armour class, hit points or attacks were found in the text. Not converted: this is "
            "a stat block of another rules system (it has \"Hit Points 59\"): the reference fighters follow the rules "
            "of the one-line form's edition, with iterative attacks and confirmed criticals, so such a monster cannot "
            "be matched fairly. 4 reading notes: \"Armor Class 11 (hide\" is not read as \" AC \" because \"Armor "
            "Class\" is not the key's name, so AC is 0 and every attack but a natural 1 hits it.");
}

// The window's details for two Ogres at seed 5, whole, with the machine's
// times blanked: the page's browser test holds its own details to the same
// file, so the two front ends say the same.
TEST_F(DetailsTest, DetailsSayWhatThePageSays) {
  // Seeded before the Fight because the measured percentages are part of the text compared with
  // the file; a different order of random draws would change them.
  const skarnet::test::ScopedSeed seed(5);
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "2");
  Click(IDC_FIGHT);
  dlg.OnDetails();
  std::string notes;
  auto* list = Item<QListWidget>(IDC_NOTES);
  // One note per line, with "--" lines between the three sections. This layout is part of the
  // fixture, so changing it here means changing the file and whatever else is compared with it.
  for (int i = 0; i < list->count(); ++i) notes += list->item(i)->text().toStdString() + "\n";
  const std::string details = Text(IDC_READ_AS) + "\n--\n" + notes + "--\n" + Text(IDC_HOW_SURE) + "\n";
  QFile fixture(SKARNET_DETAILS_FIXTURE);
  // Stops here if the file cannot be opened, since reading on would compare the details with an
  // empty string and hide the real cause.
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly)) << SKARNET_DETAILS_FIXTURE;
  // A batch's time is printed in two shapes, with a speed or as "under 1 ms" when it was too
  // quick. Both are replaced by the same text, so a fast and a slow machine compare equal.
  EXPECT_EQ(BlankFigures(details, R"(in ([0-9.]+ ms, [0-9.]+ M combats/s|under 1 ms))", "in # ms, # M combats/s"),
            fixture.readAll().toStdString());
}

TEST_F(DetailsTest, DetailsUnfoldBelowAndLeaveTheControlsWhereTheyWere) {
  const int mainControls[] = {IDC_FIGHT,         IDCANCEL,         IDC_STAT_BLOCK, IDC_MONSTER_COUNT,
                          IDC_COMBAT_COUNT,  IDC_MELEE,        IDC_RANGED,     IDC_PROGRESS,
                          IDC_RESULT};
  // Taken while the window is folded and in the order of mainControls, so that before[i] belongs
  // to mainControls[i] in the comparison at the end.
  std::vector<QRect> before;
  for (int id : mainControls) before.push_back(Item(id)->geometry());
  const QSize folded = dlg.GetSafeWidget()->size();

  Click(IDC_DETAILS);
  EXPECT_TRUE(dlg.IsUnfolded());
  EXPECT_EQ(Text(IDC_DETAILS), "<< &Details");
  EXPECT_EQ(dlg.GetSafeWidget()->width(), folded.width());
  EXPECT_GT(dlg.GetSafeWidget()->height(), 2 * folded.height());
  for (int id : {IDC_READ_AS, IDC_NOTES, IDC_CHART, IDC_HOW_SURE, IDC_COPY_REPORT}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(Item(id)->isVisible());
    EXPECT_LE(Item(id)->geometry().bottom(), dlg.GetSafeWidget()->height());
  }
  // No stat block was set and no Fight pressed: the dialog opens with the Ogre, and its reading is
  // shown at once. Other tests here also rely on that first text when they set nothing but a
  // count.
  EXPECT_EQ(Text(IDC_READ_AS), skarnet::DescribeCreature(skarnet::Creature(kOgre)));

  Click(IDC_DETAILS);
  EXPECT_EQ(dlg.GetSafeWidget()->size(), folded);
  EXPECT_EQ(Text(IDC_DETAILS), "&Details >>");
  EXPECT_FALSE(Item(IDC_CHART)->isVisible());
  for (std::size_t i = 0; i < std::size(mainControls); ++i) EXPECT_EQ(Item(mainControls[i])->geometry(), before[i]);

  // Clicking the notice unfolds them too.
  dlg.SetDlgItemText(IDC_STAT_BLOCK, "");
  // The window is folded again by now, and the emptied box has made the notice appear; a hidden
  // notice could not be clicked.
  QTest::mouseClick(Item(IDC_NOTICE), Qt::LeftButton);
  EXPECT_TRUE(dlg.IsUnfolded());
}

// Checks the path from a note in the list to the text it is about: choosing the row must select
// bytes in the stat block box, starting at the note's own offset. The text is plain ASCII, so
// bytes and characters count the same.
TEST_F(DetailsTest, SelectingANoteSelectsItsBytes) {
  const std::string text = "Orc: AC 13; 5 hp; Atk falchion +4 (2d4+4/18)";
  dlg.SetDlgItemText(IDC_STAT_BLOCK, text.c_str());
  Click(IDC_DETAILS);
  const std::vector<skarnet::ReadingNote> notes = skarnet::ReadingNotes(text.c_str());
  auto* list = Item<QListWidget>(IDC_NOTES);
  ASSERT_EQ(list->count(), static_cast<int>(notes.size()));
  // The rows are compared by index below, so an empty list must end the test here.
  ASSERT_FALSE(notes.empty());
  list->setCurrentRow(0);
  WPARAM from = 0;
  LPARAM to = 0;
  // EM_GETSEL hands back the selection's start and end through the two pointers passed as its
  // parameters, hence the casts.
  dlg.SendDlgItemMessage(IDC_STAT_BLOCK, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, notes[0].at);
  // The end must lie past the start: a bare caret at the right place would not show the reader
  // what was misread.
  EXPECT_GT(static_cast<std::size_t>(to), notes[0].at);
  EXPECT_EQ(list->item(0)->text().toStdString(),
            "note at byte " + std::to_string(notes[0].at) +
                ": \"5 hp\" is not read as \" hp \" because the number comes before the key, so hit points are 0 and "
                "the monster is dead from the start. Hint: Write hp 5, with a blank before and after hp, or paste "
                "the whole stat block again: a paste is converted as it lands");
}

// Finds a series by type and name together and returns its points in the order they were added, or
// nothing when no series matches. An empty result therefore also means a misspelt name, so callers
// that index into it check the size first.
template <class Series>
std::vector<QPointF> PointsOf(QChart* chart, const QString& name) {
  for (QAbstractSeries* s : chart->series()) {
    auto* xy = qobject_cast<Series*>(s);
    if (xy != nullptr && s->name() == name) {
      const QList<QPointF> points = xy->points();
      return {points.begin(), points.end()};
    }
  }
  return {};
}

TEST_F(DetailsTest, ChartHoldsTheExactCurveAndTheMeasuredLevels) {
  const skarnet::test::ScopedSeed seed(11);
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "2");
  // A fifth of the combats goes to a level: 5000 gives the 1000 per level that the request below
  // and the "of 1000 combats" lines use.
  dlg.SetDlgItemText(IDC_COMBAT_COUNT, "5000");
  Click(IDC_FIGHT);
  Click(IDC_DETAILS);
  QChart* chart = Item<QChartView>(IDC_CHART)->chart();

  const std::vector<QPointF> exact = PointsOf<QLineSeries>(chart, "Exact");
  ASSERT_EQ(exact.size(), 20u);
  // Built by hand to mirror the window's inputs, so the curve is checked against the core's exact
  // odds and not against the dialog's own copy.
  const skarnet::MatchRequest request{{{kOgre, 2}}, skarnet::Reach::kMelee, 1000};
  for (int level = 1; level <= 20; ++level) {
    // The point of level 1 is at index 0, and the chart is in percent while the core gives a
    // probability from 0 to 1.
    EXPECT_EQ(exact[level - 1], QPointF(level, skarnet::ExactOddsAt(request, level).probability * 100));
  }
  const std::vector<QPointF> measured = PointsOf<QScatterSeries>(chart, "Measured (95%)");
  // The points stand in the order they were measured, not by level. With this seed the search
  // takes 1 and 20, then 10 (99%, go lower), 5 (25%, go higher), 7 (91%, lower) and 6 (77%), which
  // leaves 5 and 6 side by side after six batches.
  ASSERT_GE(measured.size(), 6u);
  EXPECT_EQ(measured[0].x(), 1);
  EXPECT_EQ(measured[1].x(), 20);
  EXPECT_EQ(measured[2].x(), 10);
  // Each measured point has its interval drawn through it.
  int ranges = 0;
  // The interval bars are series without a name, which is how they are told apart here; a new
  // unnamed series in the chart would be counted as one.
  for (QAbstractSeries* s : chart->series()) ranges += s->name().isEmpty();
  EXPECT_EQ(ranges, static_cast<int>(measured.size()));
  // Takes what follows the last blank of the result, so "Fighter Level 6" gives "6", the number in
  // the answer series' name.
  const std::string answer = Text(IDC_RESULT).substr(Text(IDC_RESULT).rfind(' ') + 1);
  EXPECT_EQ(PointsOf<QScatterSeries>(chart, QString::fromStdString("Answer: level " + answer)).size(), 1u);
  EXPECT_EQ(PointsOf<QLineSeries>(chart, "50%"), (std::vector<QPointF>{{1, 50}, {20, 50}}));
  // Seeded, so all but each batch's time and speed is fixed.
  EXPECT_EQ(BlankFigures(Text(IDC_HOW_SURE), R"(in ([0-9.]+ ms, [0-9.]+ M combats/s|under 1 ms))", "in # ms, # M combats/s"),
            "Level 1: 0.0% (0.0-0.4%), counted as 0%, of 1000 combats in # ms, # M combats/s\n"
            "Level 5: 25.4% (22.8-28.2%), counted as 25%, of 1000 combats in # ms, # M combats/s\n"
            "Level 6: 77.2% (74.5-79.7%), counted as 77%, of 1000 combats in # ms, # M combats/s\n"
            "Level 7: 91.3% (89.4-92.9%), counted as 91%, of 1000 combats in # ms, # M combats/s\n"
            "Level 10: 99.9% (99.4-100.0%), counted as 99%, of 1000 combats in # ms, # M combats/s\n"
            "Level 20: 100.0% (99.6-100.0%), counted as 100%, of 1000 combats in # ms, # M combats/s\n"
            "Too close to call at 1,000 combats per level: a search gives the exact answer, Fighter Level 6, 60.9% of "
            "the time. About 320,755 combats would give it at least 95% of the time.\n"
            "Exact odds: Fighter Level 6 (level 5 wins 23.7%, level 6 wins 77.1%).");
  EXPECT_FALSE(Item(IDC_MEASURE_ALL)->isEnabled()) << "the exact odds are there";
}

TEST_F(DetailsTest, MeasureEveryLevelWhenExactOddsAreRefused) {
  const skarnet::test::ScopedSeed seed(3);
  // A thousand monsters of a hundred thousand hit points: too much work to
  // follow exactly past the first levels.
  dlg.SetDlgItemText(IDC_STAT_BLOCK, "Blob: AC 10; hp 100000; Atk slam +1 (1d2)");
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "1000");
  // Five combats are one per level, which keeps simulating all twenty levels of so large a fight
  // short.
  dlg.SetDlgItemText(IDC_COMBAT_COUNT, "5");
  // Unfolded before any Fight, so the text must say that nothing is measured yet and still explain
  // the refusal, and the button must already be usable.
  Click(IDC_DETAILS);
  QChart* chart = Item<QChartView>(IDC_CHART)->chart();
  EXPECT_TRUE(PointsOf<QLineSeries>(chart, "Exact").empty());
  ASSERT_TRUE(Item(IDC_MEASURE_ALL)->isEnabled()) << Text(IDC_HOW_SURE);
  EXPECT_EQ(Text(IDC_HOW_SURE),
            "Nothing measured yet for these inputs: press Fight.\n"
            "Exact odds refused at level 9: it would take about 13.3 s here, over the budget of 50 ms (1000 monsters "
            "of up to 100000 hit points, each followed for up to 2918 rounds, and a fighter who can outlast up to 2626 "
            "monster-rounds of attacks). \"Measure every level\" simulates the curve instead.");
  Click(IDC_MEASURE_ALL);
  // Counted right after the click without waiting, so the button's handler has to finish all
  // twenty levels before it returns.
  EXPECT_EQ(PointsOf<QScatterSeries>(chart, "Measured (95%)").size(), 20u);
  EXPECT_FALSE(Item(IDC_PROGRESS)->isVisible());
}

TEST_F(DetailsTest, AnswerGoesStaleAndCanBeSelected) {
  dlg.percentage = [](int l) { return l < 7 ? 30 : 60; };
  Click(IDC_FIGHT);
  EXPECT_TRUE(Item(IDC_RESULT)->isEnabled());
  EXPECT_TRUE(Item<QLabel>(IDC_RESULT)->textInteractionFlags() & Qt::TextSelectableByMouse);
  // Each change starts from a fresh answer, because the Fight at the end of the loop enables the
  // result again; otherwise the second change would find it dimmed already and prove nothing. The
  // vector's type is spelled out since every lambda has a type of its own.
  for (const std::function<void()>& change : std::vector<std::function<void()>>{
           [&] { dlg.SetDlgItemText(IDC_MONSTER_COUNT, "3"); },
           [&] { dlg.SetDlgItemText(IDC_COMBAT_COUNT, "500"); },
           [&] { Click(IDC_RANGED); },
           [&] { QTest::keyClicks(Item(IDC_STAT_BLOCK), "x"); }}) {
    change();
    EXPECT_FALSE(Item(IDC_RESULT)->isEnabled()) << "dimmed until the next Fight";
    Click(IDC_FIGHT);
    EXPECT_TRUE(Item(IDC_RESULT)->isEnabled());
  }
}

TEST_F(DetailsTest, ALongPasteIsReadOnceTypingPauses) {
  // A megabyte of one attack list: each keystroke only restarts a timer.
  std::string huge = "Swarm: AC 12; hp 40; Atk ";
  while (huge.size() < (1u << 20)) huge += "bite +1 (1d2), ";
  // The times are printed and recorded but held to no limit, so a slow machine cannot fail the
  // test. What is checked is that the reading is put off: the timer is still set after the text
  // and the keys, and is gone once it has fired.
  QElapsedTimer clock;
  clock.start();
  dlg.SetDlgItemText(IDC_STAT_BLOCK, huge.c_str());
  const qint64 setMs = clock.restart();
  EXPECT_TRUE(dlg.IsTimerSet(CSkarnetDlg::kReadTimer));
  // Moves the caret to the end so that the typed letters are appended; at the start they would
  // spoil the beginning that the report is compared with.
  QTest::keyClick(Item(IDC_STAT_BLOCK), Qt::Key_End, Qt::ControlModifier);
  for (int i = 0; i < 5; ++i) QTest::keyClick(Item(IDC_STAT_BLOCK), Qt::Key_X);
  const qint64 typeMs = clock.restart();
  EXPECT_TRUE(dlg.IsTimerSet(CSkarnetDlg::kReadTimer));
  // Called directly instead of waiting for the pause, so the measured time holds the reading and
  // not the timer's delay.
  dlg.OnTimer(CSkarnetDlg::kReadTimer);
  const qint64 readMs = clock.restart();
  EXPECT_FALSE(dlg.IsTimerSet(CSkarnetDlg::kReadTimer));
  // rfind with position 0 tests whether the report starts with this text, without searching the
  // whole megabyte.
  EXPECT_EQ(dlg.ReportText().rfind("Stat block: " + huge.substr(0, 40), 0), 0u);
  RecordProperty("setTextMs", static_cast<int>(setMs));
  RecordProperty("fiveKeysMs", static_cast<int>(typeMs));
  RecordProperty("readMs", static_cast<int>(readMs));
  std::printf("1 MB: set %lld ms, five keystrokes %lld ms, read once idle %lld ms\n", static_cast<long long>(setMs),
              static_cast<long long>(typeMs), static_cast<long long>(readMs));
}

TEST_F(DetailsTest, CopyReportPutsTheReportOnTheClipboard) {
  // A step at level 7 makes the answer 7 although the exact odds favour 6, so the report's rows
  // show that its exact and measured columns come from different sources.
  dlg.percentage = [](int l) { return l < 7 ? 30 : 60; };
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "2");
  Click(IDC_FIGHT);
  Click(IDC_DETAILS);
  Click(IDC_COPY_REPORT);
  const std::string report = QApplication::clipboard()->text().toStdString();
  EXPECT_EQ(report, dlg.ReportText());
  const std::string expectedStart = std::string("Stat block: ") + kOgre +
                                    "\n2 monsters, melee, 10000 combats (2000 per level)\nRead as:\n  Name: \"Ogre\"\n";
  EXPECT_EQ(report.substr(0, expectedStart.size()), expectedStart);
  // The leading newline ties a row to the start of its line. Level 2 shows "-" because the search
  // goes 1, 20, 10, 5, 7, 6 and never plays it; level 7's 60.0% is 1200 wins of 2000.
  for (const char* line : {"\nAnswer: Even Match For: Fighter Level 7\nNo book encounter level: group 1 (Ogre) states no CR\n"
                           "Level     Exact  Measured  95% interval\n",
                           "\n    2     0.15%         -\n", "\n    7    89.76%     60.0%  57.8-62.1%\n",
                           "\n   20   100.00%     60.0%  57.8-62.1%\n"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  }
}

// Saves the window's states for a person to look at: folded with its
// notice, unfolded at its top and scrolled to its end, with a notice of
// several lines, with a group of two kinds fought, and the help page in the
// help window. The names carry the scheme when it is dark (SKARNET_SCHEME),
// the scale (QT_SCALE_FACTOR) and the screen's size in pixels, as ctest
// takes them on the test screen and on a desktop's and a laptop's, at scale
// 1 and 2, light and dark.
TEST(Screenshots, SavesTheWindowsStates) {
  const QString dir = qEnvironmentVariable("SKARNET_SCREENSHOT_DIR", QDir::tempPath() + "/skarnet-screenshots");
  QDir().mkpath(dir);
  const bool dark = qEnvironmentVariable("SKARNET_SCHEME") == "dark";
  // Set before the dialog exists, so that it is built in these colours, and destroyed after it, as
  // locals end in reverse order. For a light run it sets the palette already in force.
  const skarnet::test::ScopedPalette palette(dark ? skarnet::test::DarkPalette() : QApplication::palette());
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Qt gives the screen's size in device-independent units; times the ratio it is in real pixels.
  // A screen of 960x540 at ratio 2 is named 1920x1080.
  const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
  const QString suffix = QString("%1@%2x-%3x%4.png")
                             .arg(dark ? "-dark" : "")
                             .arg(qRound(screen->devicePixelRatio()))
                             .arg(pixels.width())
                             .arg(pixels.height());
  const skarnet::test::ScopedSeed seed(5);
  CSkarnetDlg dlg;
  CWinApp app("Skarnet");
  app.m_pMainWnd = &dlg;
  dlg.Create();
  QScrollBar* bar = dlg.GetSafeWidget()->findChild<QScrollArea*>()->verticalScrollBar();
  // Pending layout and paint events are handled first, or the picture would show the state before
  // the last change. The window must also fit the usable screen, frame included, which is the one
  // thing checked besides the saving itself.
  const auto save = [&](const char* name, QWidget* window) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->availableGeometry().contains(window->frameGeometry())) << name;
    EXPECT_TRUE(skarnet::test::SaveScreenshot(window, dir + "/" + name + suffix));
  };
  // OnDetails toggles, so this must be called with the window folded and leaves it folded. The
  // scroll bar's maximum is read after the first save, whose event processing has laid out the
  // unfolded window.
  const auto saveUnfolded = [&](const char* top, const char* end) {
    dlg.OnDetails();
    save(top, dlg.GetSafeWidget());
    bar->setValue(bar->maximum());
    save(end, dlg.GetSafeWidget());
    dlg.OnDetails();
  };
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "2");
  dlg.OnFight();
  save("main-folded", dlg.GetSafeWidget());
  saveUnfolded("main-unfolded", "main-unfolded-end");
  // Set without another Fight, so the picture shows a notice about the reading beside an answer
  // that no longer belongs to the text.
  dlg.SetDlgItemText(IDC_STAT_BLOCK, "Orc: AC 13; 5 hp; Atk falchion +4 (2d4+4/18, poison)");
  save("main-notice", dlg.GetSafeWidget());
  saveUnfolded("main-notice-unfolded", "main-notice-unfolded-end");
  // An Ogre with four kobolds, built in the window and fought.
  dlg.SetDlgItemText(IDC_STAT_BLOCK, kOgre);
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "1");
  dlg.OnAddGroup();
  dlg.SetDlgItemText(IDC_STAT_BLOCK, "Kobold: Init +1; AC 15; HD 1d8; hp 4; Spd 30; Atk spear +1 (1d6-1/x3), or sling +3 (1d3)");
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "4");
  dlg.OnAddGroup();
  dlg.OnFight();
  save("main-group", dlg.GetSafeWidget());
  saveUnfolded("main-group-unfolded", "main-group-unfolded-end");
  // A party of the game master's own against six Ogres: its odds, then how
  // many Ogres it takes on.
  for (int i = 0; i < 2; ++i) {
    // Row 0 is taken twice because the second group moves up when the first is removed.
    // LB_SETCURSEL does not notify the dialog of the new selection, so its handler is called by
    // hand.
    dlg.SendDlgItemMessage(IDC_GROUP_LIST, LB_SETCURSEL, 0);
    dlg.OnGroupSelected();
    dlg.OnRemoveGroup();
  }
  // A hero may be a fighter's name and level or a stat block of its own; either goes through the
  // same two boxes as a monster, and the button decides which side it joins.
  for (const auto& [hero, count] : {std::pair{"Fighter 5", "3"}, {"Cleric: AC 18; hp 40; Atk heavy mace +6 (1d8+2)", "1"}}) {
    dlg.SetDlgItemText(IDC_STAT_BLOCK, hero);
    dlg.SetDlgItemText(IDC_MONSTER_COUNT, count);
    dlg.OnAddToParty();
  }
  // The boxes still hold the last hero, so the monsters must be entered again before the fight.
  dlg.SetDlgItemText(IDC_STAT_BLOCK, kOgre);
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "6");
  dlg.OnFight();
  save("main-party", dlg.GetSafeWidget());
  saveUnfolded("main-party-unfolded", "main-party-unfolded-end");
  dlg.OnHowMany();
  save("main-how-many", dlg.GetSafeWidget());

  AfxShowHelpWindow(SKARNET_HELP_PAGE);
  QWidget* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // The help window is looked up by its title among the visible top-level windows, so a changed
    // title makes the assertion below fail.
    if (w->windowTitle() == "Skarnet Help" && w->isVisible()) help = w;
  }
  ASSERT_NE(help, nullptr);
  // A picture taken before the window is exposed could miss its content.
  EXPECT_TRUE(skarnet::test::WaitForExposed(help));
  save("help", help);
  // There is no fixture here to end the dialog, so the test does it itself.
  dlg.EndDialog(IDCANCEL);
}

}  // namespace

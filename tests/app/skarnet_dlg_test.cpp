#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "app/about_dlg.h"
#include "app/progress_bar_steps.h"
#include "app/resource.h"
#include "app/skarnet_dlg.h"
#include "platform/afx_message_box.h"
#include "platform/cwinapp.h"
#include "sim/even_match.h"
#include "sim/search_fit.h"
#include "skarnet_version.h"
#include "tests/app/open_dialog_test.h"
#include "tests/app/scripted_measurement.h"
#include "tests/support/file_viewer.h"
#include "tests/support/scoped_seed.h"
#include "tests/support/screenshot.h"
#include "tests/support/stat_blocks.h"
#include "tests/support/whole_text.h"
#include "tests/support/window_waits.h"

namespace {

using skarnet::ScopedPhysicalMemory;
using skarnet::test::BlankFigures;
using skarnet::test::kOgre;
using skarnet::test::ModalUp;
using skarnet::test::PopupUp;
using skarnet::test::WhenUp;

// The main dialog with its batches scripted through the core's measurement
// seam, recording the progress bar at each level. The batches run off the
// interface thread as real ones do: a scripted percentage, running out of
// memory, or at actAt one that plays until the work is cancelled (or for
// real), during which whileHeld runs on the interface thread. Set the script
// before Fight; it is read by the batch.
class ScriptedDlg : public CSkarnetDlg {
 public:
  ScriptedDlg() {
    FightCore().Core().SetMeasurer(
        [this](const skarnet::MatchRequest& request, int level) { return MeasureBatch(request, level); });
  }

  skarnet::Measurement MeasureBatch(const skarnet::MatchRequest& request, int level) {
    // What the window shows as the batch starts, read on its own thread.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
          tested.push_back(level);
          barAt.push_back(static_cast<int>(GetDlgItem(IDC_PROGRESS)->SendMessage(PBM_GETPOS)) /
                          ProgressBarSteps::kPositions);
          barVisible.push_back(GetDlgItem(IDC_PROGRESS)->IsWindowVisible());
          // Queued before the batch goes on, so it runs while the batch plays.
          if (level == actAt && whileHeld) QTimer::singleShot(0, whileHeld);
        },
        Qt::BlockingQueuedConnection);
    ++batches;
    groups = request.groups;
    if (outOfMemory) throw std::bad_alloc();
    if (level == actAt && hold) {
      // Until the cancel comes, watching for it; a batch never cancelled fails
      // the test at the deadline and ends, so the search ends too.
      const auto deadline = std::chrono::steady_clock::now() + kHoldDeadline;
      while (!request.cancel->Cancelled()) {
        if (std::chrono::steady_clock::now() > deadline) {
          ADD_FAILURE() << "level " << level << "'s batch was never cancelled";
          return {level, {0, 0, 0, 0, true}, 0.0};
        }
        std::this_thread::yield();
      }
      ++cancelledBatches;
      return {level, {0, 0, 0, 0, true}, 0.0};
    }
    if (!percentage || level == actAt) return skarnet::PlayTimedBatch(request, level);
    return ScriptedMeasurement(request, level, percentage(level));
  }

  // How long a held batch waits for its cancel.
  static constexpr std::chrono::seconds kHoldDeadline{20};

  std::function<int(int)> percentage;
  bool outOfMemory = false;
  int actAt = 0;      // the level whose batch whileHeld runs beside
  bool hold = true;   // that batch plays until cancelled, or else for real
  std::function<void()> whileHeld;
  std::atomic<int> batches{0}, cancelledBatches{0};
  std::vector<skarnet::MonsterGroup> groups;  // of the last batch
  std::vector<int> tested, barAt;
  std::vector<BOOL> barVisible;
};

// Records message boxes instead of showing them.
class MessageBoxes {
 public:
  MessageBoxes() { AfxSetMessageBoxHook([this](const std::string& t) { texts.push_back(t); }); }
  ~MessageBoxes() { AfxSetMessageBoxHook(nullptr); }
  std::vector<std::string> texts;
};

class SkarnetDlgTest : public OpenDialogTest<ScriptedDlg> {
 protected:
  using OpenDialogTest::Item;
  QString Text(int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return QString::fromStdString(text.str());
  }
  // What the window's core fights, as it read the controls.
  const skarnet::FightInputs& Inputs() { return dlg.FightCore().Core().Inputs(); }

};

TEST_F(SkarnetDlgTest, FirstDisplay) {
  EXPECT_EQ(Text(IDC_STAT_BLOCK), kOgre);
  EXPECT_EQ(Text(IDC_MONSTER_COUNT), "1");
  EXPECT_EQ(Text(IDC_COMBAT_COUNT), "10000");
  EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_MELEE));
  EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_RANGED));
  EXPECT_FALSE(Item(IDC_PROGRESS)->isVisible());
  EXPECT_FALSE(Item(IDC_RESULT)->isVisible());
  EXPECT_TRUE(Item(IDC_FIGHT)->hasFocus());
  EXPECT_EQ(dlg.GetSafeWidget()->windowTitle(), "Skarnet");
  EXPECT_FALSE(dlg.GetSafeWidget()->windowIcon().isNull());
}

TEST_F(SkarnetDlgTest, EnterInTheStatBlockBoxFights) {
  const skarnet::test::ScopedSeed seed(4);
  QWidget* box = Item(IDC_STAT_BLOCK);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(Text(IDC_STAT_BLOCK), kOgre) << "no line break inserted";
  ASSERT_GE(dlg.tested.size(), 1u);
  EXPECT_TRUE(Item(IDC_RESULT)->isVisible());
  EXPECT_FALSE(Item(IDC_PROGRESS)->isVisible());
  EXPECT_EQ(Text(IDC_RESULT).toStdString(), "Even Match For:\nFighter Level 3");
  EXPECT_EQ(Inputs().CombatsPerLevel(), 2000);
  EXPECT_EQ(Inputs().groups.front().count, 1);
  EXPECT_EQ(Inputs().reach, skarnet::Reach::kMelee);
}

TEST_F(SkarnetDlgTest, FightReadsTheControls) {
  dlg.SetDlgItemText(IDC_STAT_BLOCK, "");
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "3");
  dlg.SetDlgItemText(IDC_COMBAT_COUNT, "");
  QTest::mouseClick(Item<QAbstractButton>(IDC_RANGED), Qt::LeftButton);
  EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_MELEE)) << "choosing one clears the other";
  QTest::mouseClick(Item<QAbstractButton>(IDC_FIGHT), Qt::LeftButton);
  EXPECT_EQ(Inputs().groups.front().count, 3);
  EXPECT_EQ(Inputs().CombatsPerLevel(), 1);  // an empty box reads as 0
  EXPECT_EQ(Inputs().reach, skarnet::Reach::kRanged);
  // An empty stat block holds no monster: its reason stands in place of an
  // answer, and nothing is measured.
  EXPECT_TRUE(dlg.tested.empty());
  EXPECT_EQ(Text(IDC_RESULT), "No monster to fight:\nthe stat block is empty");
  EXPECT_TRUE(Item(IDC_RESULT)->isVisible());
  EXPECT_FALSE(Item(IDC_PROGRESS)->isVisible());
}

TEST_F(SkarnetDlgTest, AnswersAndProgressSteps) {
  const struct {
    const char* what;
    std::function<int(int)> pct;
    const char* answer;
    std::vector<int> barAt;
  } cases[] = {
      {"under 1", [](int) { return 51; }, "Even Match For:\nFighter Level Under 1", {0}},
      {"over 20", [](int) { return 49; }, "Even Match For:\nFighter Level Over 20", {0, 1}},
      {"seven", [](int l) { return l < 7 ? 30 : 60; }, "Even Match For:\nFighter Level 7",
       {0, 1, 2, 3, 4, 5}},
      {"nine, five bisections", [](int l) { return l <= 8 ? 30 : 70; },
       "Even Match For:\nFighter Level 9", {0, 1, 2, 3, 4, 5, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dlg.tested.clear();
    dlg.barAt.clear();
    dlg.barVisible.clear();
    dlg.percentage = c.pct;
    dlg.OnFight();
    EXPECT_EQ(Text(IDC_RESULT), c.answer);
    EXPECT_EQ(dlg.barAt, c.barAt);
    for (BOOL visible : dlg.barVisible) EXPECT_TRUE(visible);
    EXPECT_TRUE(Item(IDC_RESULT)->isVisible());
    EXPECT_FALSE(Item(IDC_PROGRESS)->isVisible());
  }
}

TEST_F(SkarnetDlgTest, OutOfMemoryLeavesTheProgressBarShown) {
  MessageBoxes boxes;
  dlg.outOfMemory = true;
  QTest::mouseClick(Item<QAbstractButton>(IDC_FIGHT), Qt::LeftButton);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Out of memory."});
  EXPECT_TRUE(Item(IDC_PROGRESS)->isVisible());
  EXPECT_FALSE(Item(IDC_RESULT)->isVisible());
  EXPECT_EQ(dlg.GetResult(), -1) << "the window stays open";
}

TEST_F(SkarnetDlgTest, RefusesASearchTooBigForTheMachine) {
  MessageBoxes boxes;
  const ScopedPhysicalMemory memory(64 << 20);
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "99999999");  // 400 MB of monsters
  dlg.SetDlgItemText(IDC_COMBAT_COUNT, "5");          // one combat a level: not too long
  QTest::mouseClick(Item<QAbstractButton>(IDC_FIGHT), Qt::LeftButton);
  // The need grows with the threads that play a batch, one set of monsters each.
  ASSERT_EQ(boxes.texts.size(), 1u);
  // The need grows with the machine's threads: all but that figure is pinned.
  EXPECT_EQ(BlankFigures(boxes.texts[0], R"(needs [0-9.]+ GiB)", "needs # GiB"),
            "Out of memory.\n\nToo big for this machine's memory: the search needs # GiB and the machine has 0.1 GiB.");
  EXPECT_TRUE(dlg.tested.empty()) << "refused before any measurement";
  EXPECT_TRUE(Item(IDC_PROGRESS)->isVisible());

  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "2");
  QTest::mouseClick(Item<QAbstractButton>(IDC_FIGHT), Qt::LeftButton);
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_TRUE(Item(IDC_RESULT)->isVisible());
}

TEST_F(SkarnetDlgTest, BoxesFullOfDigitsOrEmpty) {
  // As many nines as the boxes take (their width decides, never more than 9).
  const int digits = Item<QLineEdit>(IDC_MONSTER_COUNT)->maxLength();
  ASSERT_GE(digits, 5);
  ASSERT_LE(digits, 9);
  const std::string nines(static_cast<std::size_t>(digits), '9');
  const int full = std::stoi(nines);
  const struct {
    std::string monsters, combats;
    int monsterCount, combatsPerLevel;
  } cases[] = {
      {nines, "5", full, 1},
      {"5", nines, 5, full / 5},
      {"", "", 0, 1},
      {"0000", "0004", 0, 1},
  };
  dlg.percentage = [](int level) { return level < 7 ? 30 : 60; };
  const ScopedPhysicalMemory memory(std::uint64_t{1} << 40);  // a billion monsters fit
  for (const auto& c : cases) {
    SCOPED_TRACE(c.monsters);
    dlg.SetDlgItemText(IDC_MONSTER_COUNT, c.monsters.c_str());
    dlg.SetDlgItemText(IDC_COMBAT_COUNT, c.combats.c_str());
    QTest::mouseClick(Item<QAbstractButton>(IDC_FIGHT), Qt::LeftButton);
    EXPECT_EQ(Inputs().groups.front().count, c.monsterCount);
    EXPECT_EQ(Inputs().CombatsPerLevel(), c.combatsPerLevel);
    EXPECT_EQ(Text(IDC_RESULT), "Even Match For:\nFighter Level 7");
  }
  // Full of nines both, a level would roll hit points for hours: refused as
  // the command line and the page refuse it, with the progress bar left shown.
  MessageBoxes boxes;
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, nines.c_str());
  dlg.SetDlgItemText(IDC_COMBAT_COUNT, nines.c_str());
  QTest::mouseClick(Item<QAbstractButton>(IDC_FIGHT), Qt::LeftButton);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0].rfind("Too long to simulate: each level's ", 0), 0u) << boxes.texts[0];
  EXPECT_TRUE(Item(IDC_PROGRESS)->isVisible());
}

TEST_F(SkarnetDlgTest, NumberBoxesTakeDigitsOnly) {
  for (int id : {IDC_MONSTER_COUNT, IDC_COMBAT_COUNT, IDC_FIGHTER_COUNT}) {
    auto* box = Item<QLineEdit>(id);
    box->clear();
    box->setFocus();
    QTest::keyClicks(box, "12ab-3 4.5");
    EXPECT_EQ(box->text(), "12345");
    EXPECT_EQ(box->alignment() & Qt::AlignRight, Qt::AlignRight);
    box->clear();
    QTest::keyClicks(box, "12345678901234567890");
    EXPECT_GE(box->text().size(), 5) << "the start values must fit";
    EXPECT_LE(box->text().size(), 9) << "never more than an int holds";
  }
}

TEST_F(SkarnetDlgTest, TabFollowsTheTemplateOrder) {
  // Remove, Up and Down wait for a selected group or hero, and How Many? for
  // a party or an answer, so Tab passes them by.
  const int order[] = {IDC_FIGHT, IDCANCEL, IDC_STAT_BLOCK, IDC_MONSTER_COUNT, IDC_COMBAT_COUNT,
                       IDC_MELEE, IDC_GROUP_LIST, IDC_ADD_GROUP, IDC_PARTY_LIST, IDC_ADD_TO_PARTY,
                       IDC_FIGHTER_COUNT, IDC_SPREAD, IDC_DETAILS, IDC_FIGHT};
  Item(IDC_FIGHT)->setFocus();
  for (std::size_t i = 1; i < std::size(order); ++i) {
    SCOPED_TRACE(order[i]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Item(order[i]));
  }
  EXPECT_EQ(Text(IDC_STAT_BLOCK), kOgre) << "Tab inserts nothing";
}

TEST_F(SkarnetDlgTest, BuildsAGroupAndFightsIt) {
  constexpr const char* kKobold = "Kobold: AC 15; hp 4; Atk spear +1 (1d6-1)";
  const auto click = [&](int id) { QTest::mouseClick(Item<QAbstractButton>(id), Qt::LeftButton); };
  auto* list = Item<QListWidget>(IDC_GROUP_LIST);
  const auto select = [&](int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  };
  const auto rows = [&] {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  };

  click(IDC_ADD_GROUP);
  dlg.SetDlgItemText(IDC_STAT_BLOCK, kKobold);
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "4");
  click(IDC_ADD_GROUP);
  EXPECT_EQ(rows(), (QStringList{"1 \u00D7 Ogre", "4 \u00D7 Kobold"}));
  EXPECT_EQ(Text(IDC_NOTICE).toStdString(),
            "Fighting the group: 1 \u00D7 Ogre, 4 \u00D7 Kobold. 1 reading note: Group 2 (Kobold): The attack list has "
            "no \", or \", so the monster never attacks at range.");

  // Selected, a group comes back into the boxes, and edits there change it.
  select(0);
  EXPECT_EQ(Text(IDC_STAT_BLOCK), kOgre);
  EXPECT_EQ(Text(IDC_MONSTER_COUNT), "1");
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "2");
  EXPECT_EQ(rows(), (QStringList{"2 \u00D7 Ogre", "4 \u00D7 Kobold"}));
  click(IDC_GROUP_DOWN);
  EXPECT_EQ(rows(), (QStringList{"4 \u00D7 Kobold", "2 \u00D7 Ogre"}));
  EXPECT_EQ(list->currentRow(), 1) << "the moved group stays selected";
  click(IDC_GROUP_DOWN);  // already last: nothing moves
  EXPECT_EQ(rows(), (QStringList{"4 \u00D7 Kobold", "2 \u00D7 Ogre"}));

  dlg.percentage = [](int level) { return level >= 6 ? 80 : 20; };
  click(IDC_FIGHT);
  EXPECT_EQ(dlg.groups, (std::vector<skarnet::MonsterGroup>{{kKobold, 4}, {kOgre, 2}}));
  EXPECT_EQ(Text(IDC_RESULT), "Even Match For:\nFighter Level 6");
  EXPECT_NE(dlg.ReportText().find("Groups:\n  4 \u00D7 Kobold: "), std::string::npos) << dlg.ReportText();

  // The details read every group, and each note names its group.
  dlg.SetDlgItemText(IDC_STAT_BLOCK, "Rat: AC 14; 3 hp; Atk bite +2 (1d3)");
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "2");
  click(IDC_ADD_GROUP);
  dlg.OnDetails();
  const QString readAs = Text(IDC_READ_AS);
  // The selected Ogre group took the Rat from the boxes before the Rat was added.
  const std::string rat =
      "Name: \"Rat\"\nAC: 14\nHP: 0\nHit dice: 0 (none; HP stands)\nMelee: 1 attack per round\n"
      "  \"bite\": 1 attack at +2, damage 1d3, threat 20, x2\nRanged: 0 attacks per round\n";
  EXPECT_EQ(readAs.toStdString(), "4 \u00D7 Kobold\nName: \"Kobold\"\nAC: 15\nHP: 4\nHit dice: 0 (none; HP stands)\n"
                                   "Melee: 1 attack per round\n  \"spear\": 1 attack at +1, damage 1d6-1, threat 20, x2\n"
                                   "Ranged: 0 attacks per round\n\n"
                                   "2 \u00D7 Rat\n" + rat + "\n2 \u00D7 Rat\n" + rat);
  auto* notes = Item<QListWidget>(IDC_NOTES);
  std::vector<std::string> noteTexts;
  for (int i = 0; i < notes->count(); ++i) noteTexts.push_back(notes->item(i)->text().toStdString());
  const std::string noRanged =
      "The attack list has no \", or \", so the monster never attacks at range. Hint: Add ranged attacks after "
      "\", or \", e.g. , or javelin +1 (1d6)";
  const std::string ratHp =
      "\"3 hp\" is not read as \" hp \" because the number comes before the key, so hit points are 0 and the monster "
      "is dead from the start. Hint: Write hp 3, with a blank before and after hp, or paste the whole stat "
      "block again: a paste is converted as it lands";
  EXPECT_EQ(noteTexts, (std::vector<std::string>{"note at byte 41: Group 1 (Kobold): " + noRanged,
                                                 "note at byte 12: Group 2 (Rat): " + ratHp,
                                                 "note at byte 35: Group 2 (Rat): " + noRanged,
                                                 "note at byte 12: Group 3 (Rat): " + ratHp,
                                                 "note at byte 35: Group 3 (Rat): " + noRanged}));
  EXPECT_NE(dlg.ReportText().find("Group 3 (Rat): "), std::string::npos);
  dlg.OnDetails();
  select(2);
  click(IDC_REMOVE_GROUP);
  select(1);

  // Removed, the groups leave the window as it was: the box fights alone.
  click(IDC_REMOVE_GROUP);
  EXPECT_EQ(rows(), (QStringList{"4 \u00D7 Kobold"}));
  select(0);
  click(IDC_REMOVE_GROUP);
  EXPECT_TRUE(rows().isEmpty());
  EXPECT_EQ(Text(IDC_NOTICE).toStdString(), "1 reading note: The attack list has no \", or \", so the monster never attacks at range.")
      << "the box's own notice, no group's";
  click(IDC_FIGHT);
  EXPECT_EQ(dlg.groups.size(), 1u) << "the box's one group";
}

// The box says which group it edits; a different monster pasted over the
// selected group starts a new one and leaves the group as it was.
TEST_F(SkarnetDlgTest, APasteOverASelectedGroupStartsANewOne) {
  constexpr const char* kCentaur = "Centaur: AC 14; HD 4d8+8; Atk longsword +7 (1d8+4)";
  auto* list = Item<QListWidget>(IDC_GROUP_LIST);
  const auto rows = [&] {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  };
  EXPECT_EQ(Text(IDC_BOX_CAPTION), "") << "the box is the fight";
  QTest::mouseClick(Item<QAbstractButton>(IDC_ADD_GROUP), Qt::LeftButton);
  EXPECT_EQ(Text(IDC_BOX_CAPTION), "A new group: Add to Group adds it to the list");
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  EXPECT_EQ(Text(IDC_BOX_CAPTION), "Editing group 1 of 1 (Ogre)");

  QApplication::clipboard()->setText(kCentaur);
  QWidget* box = Item(IDC_STAT_BLOCK);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(IDC_STAT_BLOCK), kCentaur);
  EXPECT_EQ(rows(), QStringList{"1 \u00D7 Ogre"}) << "the selected group keeps its monster";
  EXPECT_EQ(list->currentRow(), -1);
  EXPECT_EQ(Text(IDC_BOX_CAPTION), "A new group: Add to Group adds it to the list");
  QTest::mouseClick(Item<QAbstractButton>(IDC_ADD_GROUP), Qt::LeftButton);
  EXPECT_EQ(rows(), (QStringList{"1 \u00D7 Ogre", "1 \u00D7 Centaur"}));
}

TEST_F(SkarnetDlgTest, EscapeInTheStatBlockBoxEndsTheDialog) {
  QTest::keyClick(Item(IDC_STAT_BLOCK), Qt::Key_Escape);
  EXPECT_EQ(dlg.GetResult(), IDCANCEL);
}

// A long search: level 10, the third tested, plays until it is cancelled, and
// the test acts on the window meanwhile, from the interface thread.
class LongSearchTest : public SkarnetDlgTest {
 protected:
  void SetUp() override {
    SkarnetDlgTest::SetUp();
    dlg.percentage = [](int level) { return level < 7 ? 30 : 60; };
    dlg.actAt = 10;
  }
  void Click(int id) { QTest::mouseClick(Item<QAbstractButton>(id), Qt::LeftButton); }
  // Fights with action run while level 10's batch plays; returns once the search is over.
  void FightWhileHeld(std::function<void()> action) {
    dlg.whileHeld = std::move(action);
    Click(IDC_FIGHT);
    dlg.whileHeld = nullptr;
  }
};

TEST_F(LongSearchTest, StopOrEscapeEndsTheSearchWithNoAnswer) {
  const struct {
    const char* what;
    std::function<void()> stop;
  } cases[] = {
      {"Stop", [this] { Click(IDC_FIGHT); }},
      {"Enter presses Stop", [this] { QTest::keyClick(Item(IDC_COMBAT_COUNT), Qt::Key_Return); }},
      {"Escape in the stat block box", [this] { QTest::keyClick(Item(IDC_STAT_BLOCK), Qt::Key_Escape); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dlg.actAt = 0;
    Click(IDC_FIGHT);
    ASSERT_EQ(Text(IDC_RESULT), "Even Match For:\nFighter Level 7");
    dlg.actAt = 10;
    dlg.tested.clear();
    dlg.barAt.clear();
    dlg.batches = 0;
    dlg.cancelledBatches = 0;
    QString fightWhileHeld;
    bool barShown = false, resultShown = true, barHiddenAtOnce = false;
    FightWhileHeld([&] {
      fightWhileHeld = Text(IDC_FIGHT);
      barShown = Item(IDC_PROGRESS)->isVisible();
      resultShown = Item(IDC_RESULT)->isVisible();
      c.stop();
      barHiddenAtOnce = !Item(IDC_PROGRESS)->isVisible();
    });
    EXPECT_EQ(fightWhileHeld, "Stop");
    EXPECT_TRUE(barShown);
    EXPECT_FALSE(resultShown);
    EXPECT_TRUE(barHiddenAtOnce);
    ASSERT_GE(dlg.barAt.size(), 3u);
    EXPECT_EQ(std::vector<int>(dlg.barAt.begin(), dlg.barAt.begin() + 3), (std::vector<int>{0, 1, 2}))
        << "the steps before the held level, as ever";
    EXPECT_EQ(dlg.batches, 3) << "no batch after the cancel";
    EXPECT_EQ(dlg.cancelledBatches, 1) << "the held batch saw the cancel";
    EXPECT_FALSE(dlg.IsSearching());
    EXPECT_FALSE(Item(IDC_PROGRESS)->isVisible());
    EXPECT_TRUE(Item(IDC_RESULT)->isVisible());
    EXPECT_EQ(Text(IDC_RESULT), "Stopped") << "no answer, and a word for why";
    EXPECT_EQ(Text(IDC_FIGHT), "Fight");
    EXPECT_EQ(dlg.GetResult(), -1) << "the window stays open";
  }
  // The next Fight searches anew, to its answer.
  dlg.actAt = 0;
  Click(IDC_FIGHT);
  EXPECT_EQ(Text(IDC_RESULT), "Even Match For:\nFighter Level 7");
  EXPECT_TRUE(Item(IDC_RESULT)->isVisible());
}

TEST_F(LongSearchTest, TypingDuringASearchChangesNothing) {
  const int boxes[] = {IDC_STAT_BLOCK, IDC_MONSTER_COUNT, IDC_COMBAT_COUNT};
  std::vector<QString> before;
  for (int id : boxes) before.push_back(Text(id));
  QApplication::clipboard()->setText("Troll");
  std::vector<QString> during;
  bool meleeDuring = false;
  FightWhileHeld([&] {
    for (int id : boxes) {
      QWidget* box = Item(id);
      box->setFocus();
      QTest::keyClicks(box, "Troll 7");
      QTest::keyClick(box, Qt::Key_Backspace);
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
      during.push_back(Text(id));
    }
    Click(IDC_RANGED);
    meleeDuring = dlg.IsDlgButtonChecked(IDC_MELEE) != 0;
    Click(IDC_FIGHT);
  });
  EXPECT_EQ(during, before);
  EXPECT_TRUE(meleeDuring);
  for (std::size_t i = 0; i < std::size(boxes); ++i) EXPECT_EQ(Text(boxes[i]), before[i]) << boxes[i];
  EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_MELEE));
  // Once the search is over, the inputs take input again.
  QTest::keyClicks(Item(IDC_MONSTER_COUNT), "2");
  EXPECT_EQ(Text(IDC_MONSTER_COUNT), "12");
  Click(IDC_RANGED);
  EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_RANGED));
}

TEST_F(LongSearchTest, HelpAboutAndDetailsDuringASearch) {
  CWinApp app("Skarnet");
  MessageBoxes boxes;
  QFile::remove(QDir(QCoreApplication::applicationDirPath())
                    .filePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".html"));
  std::string aboutTitle;
  bool unfolded = false, measureAllEnabled = true;
  FightWhileHeld([&] {
    QTest::keyClick(dlg.GetSafeWidget(), Qt::Key_F1);
    QTimer::singleShot(0, [&] {
      QWidget* about = QApplication::activeModalWidget();
      ASSERT_NE(about, nullptr);
      aboutTitle = about->windowTitle().toStdString();
      QTest::keyClick(about, Qt::Key_Escape);
    });
    dlg.OnSysCommand(IDM_ABOUT, 0);
    Click(IDC_DETAILS);
    unfolded = dlg.IsUnfolded();
    measureAllEnabled = Item(IDC_MEASURE_ALL)->isEnabled();
    Click(IDC_FIGHT);
  });
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], skarnet::test::MissingHelpText());
  EXPECT_EQ(aboutTitle, "About Skarnet");
  EXPECT_TRUE(unfolded);
  EXPECT_FALSE(measureAllEnabled) << "the progress bar is the search's";
  EXPECT_EQ(dlg.cancelledBatches, 1) << "Escape closed the About box, not the search";
}

// Exit, the close box and the system menu's Close end the window while the
// batch still plays; the batch then sees the cancel and no other starts.
TEST(SkarnetDlgEnd, EndsAtOnceDuringASearch) {
  const struct {
    const char* what;
    std::function<void(CDialog&)> end;
  } cases[] = {
      {"Exit", [](CDialog& d) {
         QTest::mouseClick(qobject_cast<QAbstractButton*>(d.GetDlgItem(IDCANCEL)->GetSafeWidget()), Qt::LeftButton);
       }},
      {"close box", [](CDialog& d) { d.GetSafeWidget()->close(); }},
      {"system menu", [](CDialog& d) { d.OnSysCommand(SC_CLOSE, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDlg dlg;
    dlg.percentage = [](int level) { return level < 7 ? 30 : 60; };
    dlg.actAt = 10;
    bool heldWhenEnded = false, shownAfterEnd = true;
    int resultAtOnce = -1;
    dlg.whileHeld = [&] {
      heldWhenEnded = dlg.IsSearching() && dlg.cancelledBatches == 0;
      c.end(dlg);
      resultAtOnce = dlg.GetResult();
      shownAfterEnd = dlg.GetSafeWidget()->isVisible();
    };
    // As the program runs it: Fight pressed inside the dialog's own loop.
    QTimer::singleShot(0, [&] {
      QTest::mouseClick(qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_FIGHT)->GetSafeWidget()), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(heldWhenEnded);
    EXPECT_EQ(resultAtOnce, IDCANCEL) << "ended before the batch did";
    EXPECT_FALSE(shownAfterEnd);
    EXPECT_EQ(dlg.batches, 3);
    EXPECT_EQ(dlg.cancelledBatches, 1);
  }
}

// Off the interface thread or on it, a seeded search answers the same.
TEST_F(SkarnetDlgTest, SameAnswerAsTheSearchOnItsOwn) {
  const skarnet::test::ScopedSeed seed(9);
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "2");
  QTest::mouseClick(Item<QAbstractButton>(IDC_FIGHT), Qt::LeftButton);
  const skarnet::MatchRequest request{{{kOgre, 2}}, skarnet::Reach::kMelee, 2000};
  skarnet::SilentProgress progress;
  const int level = skarnet::FindEvenMatch(
      [&](int l) { return skarnet::PlayLevelBatch(request, l).winPercentage; }, progress);
  EXPECT_EQ(Text(IDC_RESULT).toStdString(), skarnet::EvenMatchAnswer(level));
  EXPECT_EQ(dlg.barAt.size(), dlg.tested.size());
}

// The figure behind "Stop answers within a tenth of a second": a real batch of
// twenty million combats of the level 20 fighter, the longest, against 20
// Ogres, stopped as it starts; the time until the search is over and Fight is
// back. Recorded, not asserted: it depends on the machine.
TEST_F(SkarnetDlgTest, StopEndsARealLongSearch) {
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "20");
  dlg.SetDlgItemText(IDC_COMBAT_COUNT, "99999999");
  dlg.percentage = [](int) { return 30; };
  dlg.actAt = 20;
  dlg.hold = false;
  QElapsedTimer clock;
  dlg.whileHeld = [&] {
    clock.start();
    QTest::mouseClick(Item<QAbstractButton>(IDC_FIGHT), Qt::LeftButton);
  };
  QTest::mouseClick(Item<QAbstractButton>(IDC_FIGHT), Qt::LeftButton);
  const double ms = clock.nsecsElapsed() / 1e6;
  EXPECT_FALSE(Item(IDC_PROGRESS)->isVisible());
  EXPECT_EQ(Text(IDC_RESULT), "Stopped");
  EXPECT_EQ(Text(IDC_FIGHT), "Fight");
  EXPECT_EQ(dlg.batches, 2);
  RecordProperty("stopToSearchOverMs", std::to_string(ms));
  std::printf("Stop to the search over: %.2f ms\n", ms);
}

TEST(SkarnetDlgEnd, ExitAndCloseBox) {
  {
    CSkarnetDlg dlg;
    dlg.Create();
    QTest::mouseClick(qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDCANCEL)->GetSafeWidget()),
                      Qt::LeftButton);
    EXPECT_EQ(dlg.GetResult(), IDCANCEL);
  }
  {
    CSkarnetDlg dlg;
    dlg.Create();
    dlg.GetSafeWidget()->close();
    EXPECT_EQ(dlg.GetResult(), IDCANCEL);
  }
}

TEST_F(SkarnetDlgTest, SystemMenuOpensTheAboutBox) {
  std::vector<std::string> items;
  std::string aboutTitle;
  WhenUp(dlg.GetSafeWidget(), PopupUp, [&](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions()) items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    menu->setActiveAction(menu->actions().back());
    WhenUp(dlg.GetSafeWidget(), ModalUp, [&](QWidget* box) {
      aboutTitle = box->windowTitle().toStdString();
      QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::keyClick(menu, Qt::Key_Return);
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), dlg.GetSafeWidget()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(dlg.GetSafeWidget(), &event);
  EXPECT_EQ(items, (std::vector<std::string>{"&Close", "-", "&Open...\tCtrl+O", "&Save\tCtrl+S",
                                             "Save &As...\tCtrl+Shift+S", "-", "&About Skarnet..."}));
  EXPECT_EQ(aboutTitle, "About Skarnet");
  EXPECT_EQ(dlg.GetResult(), -1) << "the main window stays open";
}

// Shift+F10 and the Menu key open the menu at the focused control, wherever
// the pointer is; Qt sends the Menu key's event to that control, at its centre.
TEST_F(SkarnetDlgTest, KeyboardOpensTheMenuAtTheFocusedControl) {
  // A control on the window's left, where the menu, with its keys beside its
  // items, fits the screen at the control's centre; at the right edge the
  // screen would push it left.
  QWidget* control = Item(IDC_MELEE);
  const QPoint centre = control->mapToGlobal(control->rect().center());
  const struct {
    const char* what;
    std::function<void()> press;
  } cases[] = {
      {"Shift+F10", [&] { QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier); }},
      {"Menu key", [&] {
         QContextMenuEvent event(QContextMenuEvent::Keyboard, control->rect().center(), centre);
         QApplication::sendEvent(control, &event);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QCursor::setPos(dlg.GetSafeWidget()->mapToGlobal(QPoint(2, 2)));
    control->setFocus();
    QPoint at;
    QTimer::singleShot(0, [&] {
      QWidget* menu = QApplication::activePopupWidget();
      ASSERT_NE(menu, nullptr);
      at = menu->pos();
      menu->close();
    });
    c.press();
    EXPECT_EQ(at, centre);
  }
  EXPECT_EQ(dlg.GetResult(), -1);
}

TEST(AboutDlg, OkAndEscapeClose) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape);
    CAboutDlg about;
    about.Create();
    QWidget* ok = about.GetDlgItem(IDOK)->GetSafeWidget();
    if (escape) {
      QTest::keyClick(ok, Qt::Key_Escape);
      EXPECT_EQ(about.GetResult(), IDCANCEL);
    } else {
      QTest::mouseClick(qobject_cast<QAbstractButton*>(ok), Qt::LeftButton);
      EXPECT_EQ(about.GetResult(), IDOK);
    }
  }
}

// The About box and the help page name the version as skarnet-cli --version
// does (tests/cli).
TEST(AboutDlg, ShowsTheVersionAsTheHelpPageDoes) {
  CAboutDlg about;
  about.Create();
  QStringList labels;
  for (const QLabel* label : about.GetSafeWidget()->findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains(skarnet::kSkarnetVersionText)) << labels.join(" | ").toStdString();
  about.EndDialog(IDOK);

  QFile page(SKARNET_HELP_PAGE);
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(skarnet::kSkarnetVersionText));
}

// F1 asks the application for help: the page beside the program, or a message.
TEST(Help, OpensThePageOrSaysItIsMissing) {
  FileViewer viewer;
  QDesktopServices::setUrlHandler("file", &viewer, "Open");

  CWinApp app("Skarnet");
  MessageBoxes boxes;
  const QString page = QDir(QCoreApplication::applicationDirPath())
                           .filePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".html");
  QFile::remove(page);
  CSkarnetDlg dlg;
  dlg.Create();
  EXPECT_TRUE(skarnet::test::WaitForActive(dlg.GetSafeWidget()));
  QTest::keyClick(dlg.GetSafeWidget(), Qt::Key_F1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], skarnet::test::MissingHelpText());

  QFile file(page);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<html></html>");
  file.close();
  QTest::keyClick(dlg.GetSafeWidget(), Qt::Key_F1);
  QFile::remove(page);
  QDesktopServices::unsetUrlHandler("file");
  EXPECT_EQ(boxes.texts.size(), 1u);
  ASSERT_EQ(viewer.opened.size(), 1u);
  EXPECT_EQ(viewer.opened[0], QUrl::fromLocalFile(page));
  dlg.EndDialog(IDCANCEL);
}

// A large desktop font grows the window through its dialog units, never by a
// fractional pixel scale that would lose one-pixel lines: each bordered box
// has its frame drawn on all four sides. ctest runs it at QT_FONT_DPI=144 too.
TEST(Scaling, EveryBoxKeepsItsFrame) {
  CSkarnetDlg dlg;
  dlg.Create();
  QWidget* window = dlg.GetSafeWidget();
  EXPECT_TRUE(skarnet::test::WaitForExposed(window));
  const qreal ratio = window->devicePixelRatioF();
  EXPECT_EQ(ratio, qRound(ratio));
  const QImage image = window->grab().toImage();
  const QRgb base = window->palette().base().color().rgb();
  const QRgb background = window->palette().window().color().rgb();
  for (int id : {IDC_STAT_BLOCK, IDC_MONSTER_COUNT, IDC_COMBAT_COUNT}) {
    SCOPED_TRACE(id);
    const QRect box = dlg.GetDlgItem(id)->GetSafeWidget()->geometry();
    const int scale = qRound(ratio);
    const QRect r(box.topLeft() * scale, box.size() * scale);
    const QPoint mid = r.center();
    const struct {
      const char* side;
      QPoint at;
    } edges[] = {{"top", {mid.x(), r.top()}}, {"bottom", {mid.x(), r.bottom()}},
                 {"left", {r.left(), mid.y()}}, {"right", {r.right(), mid.y()}}};
    for (const auto& e : edges) {
      const QRgb pixel = image.pixel(e.at);
      EXPECT_NE(pixel, base) << e.side;
      EXPECT_NE(pixel, background) << e.side;
    }
  }
  dlg.EndDialog(IDCANCEL);
}

// Saves pictures of both windows for a person to look at.
TEST(Screenshots, SavesBothWindows) {
  const QString dir = qEnvironmentVariable("SKARNET_SCREENSHOT_DIR", QDir::tempPath() + "/skarnet-screenshots");
  QDir().mkpath(dir);
  CSkarnetDlg dlg;
  dlg.Create();
  EXPECT_TRUE(skarnet::test::WaitForExposed(dlg.GetSafeWidget()));
  EXPECT_TRUE(skarnet::test::SaveScreenshot(dlg.GetSafeWidget(), dir + "/main-before.png"));
  dlg.OnFight();
  QCoreApplication::processEvents();
  EXPECT_TRUE(skarnet::test::SaveScreenshot(dlg.GetSafeWidget(), dir + "/main-after.png"));
  CAboutDlg about(&dlg);
  about.Create();
  EXPECT_TRUE(skarnet::test::WaitForExposed(about.GetSafeWidget()));
  EXPECT_TRUE(skarnet::test::SaveScreenshot(about.GetSafeWidget(), dir + "/about.png"));
  about.EndDialog(IDOK);
  dlg.EndDialog(IDCANCEL);
}

// --- The party: # Fighters, targeting, the party list and How Many.

class PartyTest : public LongSearchTest {
 protected:
  // The application whose settings keep the party, as the program has one.
  CWinApp app{"Skarnet"};

  void TearDown() override {
    LongSearchTest::TearDown();
    ForgetParty();
  }
  // The settings the tests keep go to the test run's own file: each test
  // starts with no party kept.
  static void ForgetParty() {
    if (CWinApp* kept = AfxGetApp()) {
      kept->WriteProfileInt("Party", "Heroes", 0);
      kept->WriteProfileInt("Party", "Fighters", 1);
      kept->WriteProfileString("Party", "Targeting", "spread");
    }
  }
  void AddHero(const char* line, const char* count) {
    const QString monster = Text(IDC_STAT_BLOCK);
    dlg.SetDlgItemText(IDC_STAT_BLOCK, line);
    dlg.SetDlgItemText(IDC_MONSTER_COUNT, count);
    Click(IDC_ADD_TO_PARTY);
    dlg.SetDlgItemText(IDC_STAT_BLOCK, monster.toStdString().c_str());
    dlg.SetDlgItemText(IDC_MONSTER_COUNT, "1");
  }
  std::vector<std::string> PartyLines() {
    std::vector<std::string> lines;
    auto* list = Item<QListWidget>(IDC_PARTY_LIST);
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
  }
};

TEST_F(PartyTest, TheControlsAnswerAsTheCore) {
  dlg.actAt = -1;  // no batch held: the odds play "level" 0
  const struct {
    const char* what;
    std::function<void()> act;
    const char* result;
  } cases[] = {
      {"four fighters", [this] { dlg.SetDlgItemText(IDC_FIGHTER_COUNT, "4"); Click(IDC_FIGHT); },
       "Even Match For:\nParty of 4 Fighters, Level 7"},
      {"focus, the same for one hero", [this] {
         dlg.SetDlgItemText(IDC_FIGHTER_COUNT, "1");
         Click(IDC_FOCUS);
         Click(IDC_FIGHT);
       }, "Even Match For:\nFighter Level 7"},
      {"how many for the fighters of the answer", [this] { Click(IDC_HOW_MANY); },
       "Even Match For The Party:\n0 Ogres"},
      {"a party of one's own answers its odds", [this] {
         AddHero("Fighter 5", "4");
         Click(IDC_FIGHT);
       }, "The Party Wins:\n30.0% (29.1-30.9%)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(Text(IDC_RESULT), c.result);
    EXPECT_TRUE(Item(IDC_RESULT)->isVisible());
  }
  EXPECT_EQ(PartyLines(), std::vector<std::string>{"4 \xC3\x97 Fighter 5"});
  EXPECT_EQ(Inputs().targeting, skarnet::Targeting::kFocus);
  EXPECT_EQ(Text(IDC_STAT_BLOCK), kOgre) << "the box holds the monster again";
  EXPECT_FALSE(Item(IDC_MEASURE_ALL)->isEnabled()) << "a party of one's own has no curve";
}

TEST_F(PartyTest, ThePartyIsKeptBetweenRuns) {
  AddHero("Fighter 5", "4");
  AddHero("Cleric: AC 18; hp 40; Atk mace +6 (1d8+2)", "1");
  dlg.SetDlgItemText(IDC_FIGHTER_COUNT, "3");
  Click(IDC_FOCUS);
  ScriptedDlg again;
  again.Create();
  ASSERT_TRUE(skarnet::test::WaitForActive(again.GetSafeWidget()));
  const skarnet::FormState kept = again.FightCore().State();
  EXPECT_EQ(kept.party, (std::vector<skarnet::MonsterGroup>{{"Fighter 5", 4}, {"Cleric: AC 18; hp 40; Atk mace +6 (1d8+2)", 1}}));
  EXPECT_EQ(kept.fighters, 3);
  EXPECT_EQ(kept.targeting, skarnet::Targeting::kFocus);
  CString fighters;
  again.GetDlgItemText(IDC_FIGHTER_COUNT, fighters);
  EXPECT_EQ(fighters.str(), "3");
  EXPECT_TRUE(again.IsDlgButtonChecked(IDC_FOCUS));
  again.EndDialog(IDCANCEL);
}

TEST_F(PartyTest, HowManyShowsProgressAndStops) {
  AddHero("Fighter 5", "4");
  dlg.actAt = 1;  // the first count's batch plays until stopped
  bool progressShown = false;
  dlg.whileHeld = [&] {
    progressShown = Item(IDC_PROGRESS)->isVisible();
    EXPECT_EQ(Text(IDC_FIGHT), "Stop");
    EXPECT_FALSE(Item(IDC_HOW_MANY)->isEnabled()) << "while work runs";
    Click(IDC_FIGHT);
  };
  Click(IDC_HOW_MANY);
  dlg.whileHeld = nullptr;
  EXPECT_TRUE(progressShown);
  EXPECT_EQ(dlg.cancelledBatches, 1);
  EXPECT_EQ(Text(IDC_RESULT), "Stopped");
  EXPECT_EQ(Text(IDC_FIGHT), "Fight");
}

TEST_F(PartyTest, HowManySaysWhatItNeeds) {
  EXPECT_FALSE(Item(IDC_HOW_MANY)->isEnabled());
  EXPECT_EQ(Item(IDC_HOW_MANY)->toolTip(),
            "How many needs a party: add heroes to it, or press Fight to find the fighters' level.");
  AddHero("Fighter 5", "4");
  EXPECT_TRUE(Item(IDC_HOW_MANY)->isEnabled());
  EXPECT_EQ(Item(IDC_HOW_MANY)->toolTip(), "");
}

}  // namespace


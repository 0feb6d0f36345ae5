// How the main window draws the core's view: the answer dimmed only while it
// is stale, and a reason in place of an answer never; the group buttons as
// the core allows them; the focus shown on every list and box; a converted
// paste shown from its start; and the chart in the window's colours.

#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "app/resource.h"
#include "app/skarnet_dlg.h"
#include "tests/app/dark_palette.h"
#include "tests/app/open_dialog_test.h"
#include "tests/app/scripted_measurement.h"
#include "tests/support/stat_blocks.h"

namespace {

// The main window with every level's batch scripted: levels under 7 lose.
class ScriptedWindow : public CSkarnetDlg {
 public:
  ScriptedWindow() {
    FightCore().Core().SetMeasurer([](const skarnet::MatchRequest& request, int level) {
      return ScriptedMeasurement(request, level, level < 7 ? 30 : 60);
    });
  }
};

class ViewTest : public OpenDialogTest<ScriptedWindow> {
 protected:
  using OpenDialogTest::Item;
  void Click(int id) { QTest::mouseClick(Item<QAbstractButton>(id), Qt::LeftButton); }
  void Type(int id, const char* text) { dlg.SetDlgItemText(id, text); }
  void Select(int row) {
    auto* list = Item<QListWidget>(IDC_GROUP_LIST);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
};

TEST_F(ViewTest, OnlyAStaleAnswerIsDimmed) {
  const struct {
    const char* what;
    std::vector<std::function<void()>> steps;  // after a first Fight of the Ogre
    bool reason;
    bool dimmed;
  } cases[] = {
      {"the answer", {}, false, false},
      {"the answer, # Monsters changed", {[this] { Type(IDC_MONSTER_COUNT, "3"); }}, false, true},
      {"no monster, fought after a stale answer",
       {[this] { Type(IDC_MONSTER_COUNT, "3"); }, [this] { Type(IDC_STAT_BLOCK, ""); },
        [this] { Click(IDC_FIGHT); }},
       true, false},
      {"no monster, # Monsters changed since",
       {[this] { Type(IDC_STAT_BLOCK, ""); }, [this] { Click(IDC_FIGHT); },
        [this] { Type(IDC_MONSTER_COUNT, "2"); }},
       true, false},
      {"no monster, another text without one typed since",
       {[this] { Type(IDC_STAT_BLOCK, ""); }, [this] { Click(IDC_FIGHT); },
        [this] { Type(IDC_STAT_BLOCK, "x"); }},
       true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Type(IDC_STAT_BLOCK, skarnet::kDefaultStatBlock);
    Type(IDC_MONSTER_COUNT, "1");
    Click(IDC_FIGHT);
    for (const auto& step : c.steps) step();
    const skarnet::FormView view = dlg.FightCore().View(false);
    ASSERT_TRUE(Item(IDC_RESULT)->isVisible());
    EXPECT_EQ(view.resultIsReason, c.reason);
    EXPECT_EQ(Item(IDC_RESULT)->isEnabled(), !c.dimmed) << Item<QLabel>(IDC_RESULT)->text().toStdString();
  }
}

TEST_F(ViewTest, GroupButtonsFollowTheView) {
  const struct {
    const char* what;
    std::function<void()> step;  // after the steps of the rows above
    bool remove, up, down;
  } cases[] = {
      {"an empty list", [] {}, false, false, false},
      {"two groups, none selected", [this] {
         Click(IDC_ADD_GROUP);
         Click(IDC_ADD_GROUP);
       }, false, false, false},
      {"the first selected", [this] { Select(0); }, true, false, true},
      {"the last selected", [this] { Select(1); }, true, true, false},
      {"one removed", [this] { Click(IDC_REMOVE_GROUP); }, false, false, false},
      {"the last one selected", [this] { Select(0); }, true, false, false},
      {"the last one removed", [this] { Click(IDC_REMOVE_GROUP); }, false, false, false},
      {"the empty list clicked", [this] { QTest::mouseClick(Item<QListWidget>(IDC_GROUP_LIST)->viewport(),
                                                            Qt::LeftButton, {}, QPoint(4, 4)); },
       false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.step();
    const skarnet::FormView view = dlg.FightCore().View(false);
    EXPECT_EQ(view.canRemove, c.remove);
    EXPECT_EQ(view.canMoveUp, c.up);
    EXPECT_EQ(view.canMoveDown, c.down);
    EXPECT_EQ(Item(IDC_REMOVE_GROUP)->isEnabled(), c.remove);
    EXPECT_EQ(Item(IDC_GROUP_UP)->isEnabled(), c.up);
    EXPECT_EQ(Item(IDC_GROUP_DOWN)->isEnabled(), c.down);
  }
}

// A list or box with the focus has its frame drawn in the highlight colour,
// also an empty list and a read-only box, which have no cursor to show it.
TEST_F(ViewTest, EveryListAndBoxShowsTheFocus) {
  Click(IDC_DETAILS);
  const auto frameTop = [this](int id) {
    const QImage image = Item(id)->grab().toImage();
    return image.pixelColor(image.width() / 2, 0);
  };
  for (int id : {IDC_STAT_BLOCK, IDC_GROUP_LIST, IDC_READ_AS, IDC_NOTES, IDC_HOW_SURE}) {
    SCOPED_TRACE(id);
    const QColor highlight = Item(id)->palette().color(QPalette::Highlight);
    Item(id)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Item(id)->hasFocus());
    EXPECT_EQ(frameTop(id), highlight);
    Item(IDC_FIGHT)->setFocus(Qt::TabFocusReason);
    EXPECT_NE(frameTop(id), highlight);
  }
}

// The line a paste was converted to is longer than the box shows: the box
// shows its start, where the monster's name is, with the cursor there.
TEST_F(ViewTest, AConvertedPasteShowsItsStart) {
  auto* box = Item<QPlainTextEdit>(IDC_STAT_BLOCK);
  QApplication::clipboard()->setText(skarnet::test::kCaveBruteFull);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(box->toPlainText().toStdString(), skarnet::test::kCaveBruteLine);
  ASSERT_GT(box->verticalScrollBar()->maximum(), 0) << "the line is taller than the box";
  EXPECT_EQ(box->verticalScrollBar()->value(), 0);
  EXPECT_EQ(box->textCursor().position(), 0);
  EXPECT_FALSE(box->textCursor().hasSelection());
}

// The chart takes the window's colours, light or dark, as the boxes do: a
// white chart in a dark window glares.
TEST_F(ViewTest, TheChartTakesTheWindowsColours) {
  const struct {
    const char* what;
    QPalette palette;
  } cases[] = {
      {"the desktop's scheme", QApplication::palette()},
      {"a dark scheme", skarnet::test::DarkPalette()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const skarnet::test::ScopedPalette scheme(c.palette);
    Click(IDC_DETAILS);
    QChart* chart = Item<QChartView>(IDC_CHART)->chart();
    EXPECT_EQ(chart->backgroundBrush().color(), c.palette.color(QPalette::Base));
    EXPECT_EQ(chart->legend()->labelColor(), c.palette.color(QPalette::Text));
    ASSERT_FALSE(chart->axes().isEmpty());
    for (const QAbstractAxis* axis : chart->axes()) {
      EXPECT_EQ(axis->labelsColor(), c.palette.color(QPalette::Text));
      EXPECT_EQ(axis->titleBrush().color(), c.palette.color(QPalette::Text));
    }
    Click(IDC_DETAILS);
  }
}

}  // namespace

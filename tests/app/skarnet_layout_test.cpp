// The main window's layout: the unfolded window stays on the screen and
// scrolls what does not fit, Tab reaches Details and the details, and the
// notice wraps, pushing the details down instead of hiding its end, while
// the window grows at its bottom only. And the help page F1 shows, in the
// help window where no browser takes it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/resource.h"
#include "app/skarnet_dlg.h"
#include "platform/cwinapp.h"
#include "tests/app/open_dialog_test.h"

namespace {

// Controls of the unfolded window, the last one lowest.
constexpr int kDetailControls[] = {IDC_READ_AS, IDC_NOTES, IDC_CHART, IDC_MEASURE_ALL, IDC_COPY_REPORT, IDC_HOW_SURE};

class LayoutTest : public OpenDialogTest<CSkarnetDlg> {
 protected:
  using OpenDialogTest::Item;
  QWidget* Window() { return dlg.GetSafeWidget(); }
  QScrollBar* VerticalBar() { return Window()->findChild<QScrollArea*>()->verticalScrollBar(); }
  QRect FreeArea() { return Window()->screen()->availableGeometry(); }
  int ClientHeight() {
    CRect client;
    dlg.GetClientRect(&client);
    return client.Height();
  }
  // Where a control shows in the window, scrolled as it is.
  QRect Shown(int id) { return {Item(id)->mapTo(Window(), QPoint(0, 0)), Item(id)->size()}; }
  void Unfold(bool unfold) {
    if (dlg.IsUnfolded() != unfold) QTest::mouseClick(Item<QAbstractButton>(IDC_DETAILS), Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  // Shows a notice of that many words, as the dialog does.
  void SetNotice(int words) {
    std::string text;
    for (int i = 0; i < words; ++i) text += i == 0 ? "Notice" : " word";
    dlg.SetDlgItemText(IDC_NOTICE, text.c_str());
    dlg.GetDlgItem(IDC_NOTICE)->ShowWindow(words > 0 ? SW_SHOW : SW_HIDE);
    QCoreApplication::processEvents();
  }
};

// Wherever the folded window sits, the unfolded one is on the screen's free
// area, sizable down to the folded size, with every detail within reach.
TEST_F(LayoutTest, TheUnfoldedWindowFitsTheScreenWhereverItStarts) {
  const QSize folded = Window()->size();
  const struct {
    const char* what;
    QPoint from;  // where the folded frame starts, from the free area's bottom right
  } cases[] = {
      {"at the top", {-2 * folded.width(), -10000}},
      {"at the bottom", {-2 * folded.width(), -folded.height() - 10}},
      {"at the bottom right corner", {-folded.width() - 10, -folded.height() - 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect free = FreeArea();
    Window()->move(std::max(free.left(), free.right() + c.from.x()), std::max(free.top(), free.bottom() + c.from.y()));
    Unfold(true);
    EXPECT_TRUE(free.contains(Window()->frameGeometry()));
    EXPECT_EQ(Window()->minimumSize(), folded.boundedTo(free.size()));
    EXPECT_GT(Window()->maximumHeight(), folded.height());
    EXPECT_EQ(VerticalBar()->isVisible(), Window()->height() < ClientHeight());
    VerticalBar()->setValue(VerticalBar()->maximum());
    for (int id : kDetailControls) {
      SCOPED_TRACE(id);
      EXPECT_TRUE(Item(id)->isVisible());
    }
    EXPECT_TRUE(Window()->rect().contains(Shown(IDC_HOW_SURE))) << "scrolled down, the lowest detail shows whole";

    Unfold(false);
    EXPECT_EQ(Window()->size(), folded);
    EXPECT_EQ(Window()->minimumSize(), Window()->maximumSize());
    EXPECT_FALSE(VerticalBar()->isVisible());
  }
}

TEST_F(LayoutTest, TabReachesDetailsAndTheDetailsAfterIt) {
  const struct {
    const char* what;
    bool unfolded;
    std::vector<int> order;
  } cases[] = {
      {"folded", false,
       {IDC_FIGHT, IDCANCEL, IDC_STAT_BLOCK, IDC_MONSTER_COUNT, IDC_COMBAT_COUNT, IDC_MELEE, IDC_GROUP_LIST, IDC_ADD_GROUP, IDC_REMOVE_GROUP, IDC_GROUP_UP, IDC_GROUP_DOWN,
        IDC_PARTY_LIST, IDC_ADD_TO_PARTY, IDC_REMOVE_HERO, IDC_HERO_UP, IDC_HERO_DOWN, IDC_FIGHTER_COUNT, IDC_SPREAD,
        IDC_HOW_MANY, IDC_DETAILS, IDC_FIGHT}},
      {"unfolded", true,
       {IDC_FIGHT, IDCANCEL, IDC_STAT_BLOCK, IDC_MONSTER_COUNT, IDC_COMBAT_COUNT, IDC_MELEE, IDC_GROUP_LIST, IDC_ADD_GROUP, IDC_REMOVE_GROUP, IDC_GROUP_UP, IDC_GROUP_DOWN,
        IDC_PARTY_LIST, IDC_ADD_TO_PARTY, IDC_REMOVE_HERO, IDC_HERO_UP, IDC_HERO_DOWN, IDC_FIGHTER_COUNT, IDC_SPREAD,
        IDC_HOW_MANY, IDC_DETAILS, IDC_READ_AS,
        IDC_NOTES, IDC_MEASURE_ALL, IDC_COPY_REPORT, IDC_HOW_SURE, IDC_FIGHT}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Unfold(c.unfolded);
    std::vector<int> order;
    // A disabled button takes no focus.
    std::copy_if(c.order.begin(), c.order.end(), std::back_inserter(order), [&](int id) { return Item(id)->isEnabled(); });
    Item(order.front())->setFocus();
    for (std::size_t i = 1; i < order.size(); ++i) {
      SCOPED_TRACE(order[i]);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), Item(order[i]));
      EXPECT_TRUE(Window()->rect().contains(Shown(order[i]))) << "scrolled into view";
    }
  }
}

// A window shorter than the unfolded details, as at twice the scale on a
// small screen or as the user sized it, scrolls the details beneath the
// stat block, the counts, the answer and their buttons, which stay in view:
// wherever it is scrolled, and whichever detail Tab reaches.
TEST_F(LayoutTest, TheMainControlsStayInViewWhileTheDetailsScroll) {
  constexpr int kKeptInView[] = {IDC_FIGHT, IDCANCEL, IDC_DETAILS, IDC_STAT_BLOCK, IDC_MONSTER_COUNT, IDC_MELEE};
  // Whether the control shows whole and on top, where a click on it lands.
  const auto onTop = [this](int id) {
    const QRect shown = Shown(id);
    QWidget* hit = Window()->childAt(shown.center());
    return Window()->rect().contains(shown) && hit != nullptr && (hit == Item(id) || Item(id)->isAncestorOf(hit));
  };
  Unfold(true);
  EXPECT_LT(Window()->minimumHeight(), Window()->maximumHeight()) << "the user can size it";
  const int folded = Window()->minimumHeight();
  Window()->resize(Window()->width(), folded + (ClientHeight() - folded) / 3);
  QCoreApplication::processEvents();
  ASSERT_TRUE(VerticalBar()->isVisible());
  const struct {
    const char* what;
    std::function<void()> act;
    int detail;  // shown on top too, or 0
  } cases[] = {
      {"at the top", [this] { VerticalBar()->setValue(0); }, 0},
      {"half way", [this] { VerticalBar()->setValue(VerticalBar()->maximum() / 2); }, 0},
      {"at the end", [this] { VerticalBar()->setValue(VerticalBar()->maximum()); }, IDC_HOW_SURE},
      {"Tab to Read as, from the end", [this] { Item(IDC_DETAILS)->setFocus(); QTest::keyClick(Item(IDC_DETAILS), Qt::Key_Tab); },
       IDC_READ_AS},
      {"Tab to How sure", [this] { Item(IDC_COPY_REPORT)->setFocus(); QTest::keyClick(Item(IDC_COPY_REPORT), Qt::Key_Tab); },
       IDC_HOW_SURE},
      {"Tab on to Fight", [this] { QTest::keyClick(Item(IDC_HOW_SURE), Qt::Key_Tab); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    QCoreApplication::processEvents();
    for (int id : kKeptInView) EXPECT_TRUE(onTop(id)) << id;
    if (c.detail != 0) {
      EXPECT_TRUE(onTop(c.detail)) << c.detail;
    }
  }
  EXPECT_TRUE(Item(IDC_FIGHT)->hasFocus());
}

// However many lines the notice takes, it shows them all above the details.
// The window keeps room for two lines, so a notice of two lines changes
// nothing; a longer one pushes the details down and the window grows by as
// much at its bottom edge, as far as the screen allows, scrolling the rest.
// Its top never moves, nor anything under the pointer: a click meant for
// Fight never lands on Exit.
TEST_F(LayoutTest, ALongNoticeGrowsTheWindowAtItsBottomOnly) {
  auto* notice = Item<QLabel>(IDC_NOTICE);
  const int room = notice->height();
  const int areaTop = Item(IDC_DETAILS_AREA)->y();
  const struct {
    const char* what;
    int words;
    int lines;  // at the least
    bool grows;
  } cases[] = {
      {"none", 0, 0, false},
      {"a short one", 5, 1, false},
      {"one of two lines", 18, 2, false},
      {"a long one", 40, 3, true},
      {"a very long one", 120, 6, true},
      {"a short one again", 5, 1, false},
  };
  const struct {
    const char* what;
    bool unfolded;
    bool atTheBottom;  // of the screen's free area
  } windows[] = {
      {"folded", false, false},
      {"folded, at the bottom", false, true},
      {"unfolded", true, false},
      {"unfolded, at the bottom", true, true},
  };
  for (const auto& w : windows) {
    Unfold(false);
    SetNotice(0);
    const QRect free = FreeArea();
    const QRect frame = Window()->frameGeometry();
    Window()->move(frame.x(), w.atTheBottom ? free.bottom() + 1 - frame.height() : free.top() + 10);
    Unfold(w.unfolded);
    const int start = Window()->height();
    const QPoint fight = Item(IDC_FIGHT)->mapToGlobal(QPoint(0, 0));
    const int below = free.bottom() + 1 - Window()->geometry().top() -
                      (Window()->frameGeometry().bottom() - Window()->geometry().bottom());
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + w.what);
      SetNotice(c.words);
      const int extra = notice->height() - room;
      EXPECT_EQ(extra > 0, c.grows);
      EXPECT_GE(notice->height(), notice->heightForWidth(notice->width())) << "every line shows";
      EXPECT_GE(std::max(0, notice->heightForWidth(notice->width())), c.lines * room / 2) << "the lines it takes";
      EXPECT_LT(notice->geometry().right(), Item(IDC_DETAILS_AREA)->width()) << "within the window's width";
      EXPECT_TRUE(notice->toolTip().isEmpty());
      EXPECT_EQ(Item(IDC_DETAILS_AREA)->y(), areaTop + extra);
      for (int id : kDetailControls) EXPECT_GT(Item(id)->y(), notice->geometry().bottom()) << id;
      EXPECT_EQ(Window()->height(), std::min(start + extra, below));
      EXPECT_EQ(VerticalBar()->isVisible(), Window()->height() < ClientHeight()) << "what does not fit scrolls";
      EXPECT_EQ(Item(IDC_FIGHT)->mapToGlobal(QPoint(0, 0)), fight) << "nothing moves under the pointer";
      EXPECT_TRUE(FreeArea().contains(Window()->frameGeometry()));
    }
  }
}

// The page as the build makes it: every value filled in, every link within
// it leading somewhere, and the help window showing it under its title.
TEST(HelpPage, LinksLeadWithinThePageAndTheHelpWindowShowsIt) {
  QFile file(SKARNET_HELP_PAGE);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(file.readAll());
  EXPECT_FALSE(page.contains(QRegularExpression("@[A-Z_]+@"))) << "a value left unfilled";
  EXPECT_FALSE(page.contains("<script")) << "the help window runs none";
  QRegularExpressionMatchIterator links = QRegularExpression("href=\"#([^\"]+)\"").globalMatch(page);
  while (links.hasNext()) {
    const QString anchor = links.next().captured(1);
    EXPECT_TRUE(page.contains("id=\"" + anchor + "\"")) << anchor.toStdString();
  }

  CWinApp app("Skarnet");
  AfxShowHelpWindow(SKARNET_HELP_PAGE);
  QWidget* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowTitle() == "Skarnet Help" && w->isVisible()) help = w;
  }
  ASSERT_NE(help, nullptr);
  auto* browser = help->findChild<QTextBrowser*>();
  EXPECT_EQ(browser->documentTitle(), "Skarnet Help");
  EXPECT_TRUE(browser->toPlainText().contains("Exact odds: Fighter Level 6"));
  help->close();
}

}  // namespace

// How big a dialog's window is: fixed at the template's size, fitted to the
// screen and scrolling when the dialog asks for more, and grown by a static
// whose text takes more lines than the template gave it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <string>

#include "platform/cdialog.h"
#include "tests/support/window_waits.h"

namespace {

constexpr int kAbove = 1;
constexpr int kNotice = 2;
constexpr int kBelow = 3;
constexpr int kFar = 4;
constexpr int kShort = 5;

constexpr int kNoticeY = 22;
constexpr int kNoticeHeight = 8;
constexpr int kBelowY = 34;
constexpr int kFarY = 1200;  // below the bottom of any screen

const ControlTemplate kControls[] = {
    {kAbove, ControlKind::PushButton, "Above", 7, 4, 50, 14, WS_VISIBLE | WS_TABSTOP},
    {kShort, ControlKind::Label, "", 62, 7, 50, 8, WS_VISIBLE | SS_LEFT | SS_ENDELLIPSIS},
    {kNotice, ControlKind::Label, "", 7, kNoticeY, 106, kNoticeHeight, WS_VISIBLE | SS_LEFT | SS_GROWDOWN},
    {kBelow, ControlKind::Edit, "", 7, kBelowY, 106, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
    {kFar, ControlKind::PushButton, "Far", 7, kFarY, 50, 14, WS_VISIBLE | WS_TABSTOP},
};

const DialogTemplate kTemplate = {600, "Sizes", 8, "MS Sans Serif", 0, 0, 120, 50,
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, kControls};

std::string Words(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += i == 0 ? "Word" : " word";
  return text + ".";
}

class DialogSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlg.Create();
    ASSERT_TRUE(skarnet::test::WaitForActive(Window()));
  }
  void TearDown() override { dlg.EndDialog(IDCANCEL); }

  QWidget* Window() { return dlg.GetSafeWidget(); }
  QWidget* Item(int id) { return dlg.GetDlgItem(id)->GetSafeWidget(); }
  QScrollArea* Scroller() { return Window()->findChild<QScrollArea*>(); }
  int PixelsY(int dlu) {
    CRect r{0, 0, 0, dlu};
    dlg.MapDialogRect(&r);
    return r.bottom;
  }
  QSize Folded() {
    CRect r{0, 0, 120, 50};
    dlg.MapDialogRect(&r);
    return {r.right, r.bottom};
  }
  QRect FreeArea() { return Window()->screen()->availableGeometry(); }
  // Where a control is in the client area, as the dialog's code sees it.
  int ClientTop(int id) {
    CRect r;
    dlg.GetDlgItem(id)->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    return r.top;
  }

  CDialog dlg{kTemplate};
};

TEST_F(DialogSizeTest, FoldedWindowKeepsTheTemplatesFixedSize) {
  EXPECT_EQ(Window()->size(), Folded());
  EXPECT_EQ(Window()->minimumSize(), Window()->maximumSize()) << "the user cannot size it";
  EXPECT_FALSE(Scroller()->verticalScrollBar()->isVisible());
  CRect client;
  dlg.GetClientRect(&client);
  EXPECT_EQ(QSize(client.Width(), client.Height()), Folded());
}

// Wherever the window starts, asking for more client area than the screen
// holds leaves the window on the screen's free area, scrolling; folding back
// fixes it at the template's size again.
TEST_F(DialogSizeTest, ATallClientFitsTheScreenAndScrolls) {
  const struct {
    const char* what;
    QPoint at;  // where the frame starts, from the free area's bottom right
  } cases[] = {
      {"at the top left", {-10000, -10000}},
      {"near the bottom", {-400, -60}},
      {"past the bottom right", {50, 50}},
  };
  const int tall = PixelsY(kFarY + 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QRect free = FreeArea();
    Window()->move(std::max(free.left(), free.right() + c.at.x()), std::max(free.top(), free.bottom() + c.at.y()));
    ASSERT_TRUE(dlg.SetClientHeight(tall));
    QCoreApplication::processEvents();

    EXPECT_TRUE(free.contains(Window()->frameGeometry())) << "frame " << Window()->frameGeometry().y() << "+"
                                                           << Window()->frameGeometry().height();
    EXPECT_LT(Window()->height(), tall);
    EXPECT_TRUE(Scroller()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(Scroller()->horizontalScrollBar()->isVisible()) << "the scroll bar comes beside the controls";
    EXPECT_EQ(Window()->minimumHeight(), Folded().height()) << "the user can size it down to the folded window";
    EXPECT_GT(Window()->maximumHeight(), Window()->minimumHeight());

    // Tab brings the far control into view; the client area keeps its coordinates.
    Item(kBelow)->setFocus();
    QTest::keyClick(Item(kBelow), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Item(kFar));
    const QRect shown(Item(kFar)->mapTo(Window(), QPoint(0, 0)), Item(kFar)->size());
    EXPECT_TRUE(Window()->rect().contains(shown));
    EXPECT_EQ(ClientTop(kFar), PixelsY(kFarY));

    ASSERT_TRUE(dlg.SetClientHeight(Folded().height()));
    QCoreApplication::processEvents();
    EXPECT_EQ(Window()->size(), Folded());
    EXPECT_EQ(Window()->minimumSize(), Window()->maximumSize());
    EXPECT_FALSE(Scroller()->verticalScrollBar()->isVisible());
    EXPECT_EQ(Item(kAbove)->mapTo(Window(), QPoint(0, 0)), Item(kAbove)->pos()) << "scrolled back to the top";
  }
}

TEST_F(DialogSizeTest, TheUserCanSizeTheUnfoldedWindow) {
  const int unfolded = Folded().height() + PixelsY(40);
  dlg.SetClientHeight(unfolded);
  QCoreApplication::processEvents();
  ASSERT_EQ(Window()->height(), unfolded) << "it fits the screen whole";
  EXPECT_FALSE(Scroller()->verticalScrollBar()->isVisible());
  Window()->resize(Window()->width(), Folded().height());
  QCoreApplication::processEvents();
  EXPECT_EQ(Window()->height(), Folded().height());
  EXPECT_TRUE(Scroller()->verticalScrollBar()->isVisible());
  // A notice of more lines grows the window from the height the user gave it.
  dlg.SetDlgItemText(kNotice, Words(60).c_str());
  const int extra = Item(kNotice)->height() - PixelsY(kNoticeHeight);
  ASSERT_GT(extra, 0);
  EXPECT_EQ(Window()->height(), Folded().height() + extra);
  dlg.SetDlgItemText(kNotice, "");
  EXPECT_EQ(Window()->height(), Folded().height());
  Window()->resize(Window()->width(), unfolded + 500);
  EXPECT_EQ(Window()->height(), unfolded) << "never taller than the client area";
}

// A growing static takes the lines its text needs while shown; what is below
// it moves down and the window grows by as much, folded or not.
TEST_F(DialogSizeTest, AGrowingStaticPushesDownWhatIsBelowIt) {
  const struct {
    const char* what;
    std::string text;
    bool shown;
    bool grows;
  } cases[] = {
      {"empty", "", true, false},
      {"one line", "Short.", true, false},
      {"many lines", Words(60), true, true},
      {"many lines, hidden", Words(60), false, false},
      {"many lines, shown again", Words(60), true, true},
      {"one line again", "Short.", true, false},
  };
  auto* label = qobject_cast<QLabel*>(Item(kNotice));
  const QRect above = Item(kAbove)->geometry();
  for (const bool unfolded : {false, true}) {
    const int start = Folded().height() + (unfolded ? PixelsY(40) : 0);
    dlg.SetClientHeight(start);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (unfolded ? ", unfolded" : ", folded"));
      dlg.SetDlgItemText(kNotice, c.text.c_str());
      dlg.GetDlgItem(kNotice)->ShowWindow(c.shown ? SW_SHOW : SW_HIDE);
      QCoreApplication::processEvents();
      const int extra = std::max(0, label->height() - PixelsY(kNoticeHeight));
      EXPECT_EQ(extra > 0, c.grows) << label->height();
      if (c.shown) {
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "every line shows";
      }
      EXPECT_EQ(label->text().toStdString(), c.text) << "never shortened";
      EXPECT_TRUE(label->toolTip().isEmpty());
      EXPECT_EQ(Item(kBelow)->y(), PixelsY(kBelowY) + extra);
      EXPECT_EQ(ClientTop(kBelow), PixelsY(kBelowY) + extra);
      EXPECT_EQ(Item(kAbove)->geometry(), above);
      EXPECT_EQ(Window()->height(), start + extra);
      EXPECT_EQ(Window()->minimumSize() == Window()->maximumSize(), !unfolded);
    }
  }
}

TEST_F(DialogSizeTest, AnEllipsisStaticShortensItsTextWithoutATooltip) {
  const std::string text = Words(20);
  dlg.SetDlgItemText(kShort, text.c_str());
  auto* label = qobject_cast<QLabel*>(Item(kShort));
  // Where it is cut depends on the font: the whole shown text is the start of
  // the text, cut within it, and an ellipsis.
  const QString shown = label->text();
  ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  const QString kept = shown.chopped(1);
  EXPECT_FALSE(kept.isEmpty());
  EXPECT_LT(kept.size(), QString::fromStdString(text).size());
  EXPECT_TRUE(QString::fromStdString(text).startsWith(kept)) << shown.toStdString();
  EXPECT_TRUE(label->toolTip().isEmpty());
  CString read;
  dlg.GetDlgItemText(kShort, read);
  EXPECT_EQ(read.str(), text);
}

}  // namespace

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "about_dlg.h"
#include "afx_message_box.h"
#include "cwinapp.h"
#include "memory_fit.h"
#include "open_dialog_test.h"
#include "resource.h"
#include "skarnet_dlg.h"
#include "stat_blocks.h"

namespace {

using skarnet::ScopedPhysicalMemory;
using skarnet::test::kOgre;

// The main dialog with its measurements scripted, recording the progress bar
// at each one.
class ScriptedDlg : public CSkarnetDlg {
 public:
  int EvaluateLevel(int level) override {
    tested.push_back(level);
    barAt.push_back(static_cast<int>(GetDlgItem(IDC_PROGRESS)->SendMessage(PBM_GETPOS)));
    barVisible.push_back(GetDlgItem(IDC_PROGRESS)->IsWindowVisible());
    if (outOfMemory) throw std::bad_alloc();
    return percentage ? percentage(level) : CSkarnetDlg::EvaluateLevel(level);
  }
  std::function<int(int)> percentage;
  bool outOfMemory = false;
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
  QWidget* box = Item(IDC_STAT_BLOCK);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(Text(IDC_STAT_BLOCK), kOgre) << "no line break inserted";
  ASSERT_GE(dlg.tested.size(), 1u);
  EXPECT_TRUE(Item(IDC_RESULT)->isVisible());
  EXPECT_FALSE(Item(IDC_PROGRESS)->isVisible());
  EXPECT_TRUE(Text(IDC_RESULT).startsWith("Even Match For:\nFighter Level ")) << Text(IDC_RESULT).toStdString();
  EXPECT_EQ(dlg.combatsPerLevel, 2000);
  EXPECT_EQ(dlg.monsterCount, 1);
  EXPECT_EQ(dlg.group, 0);
}

TEST_F(SkarnetDlgTest, FightReadsTheControls) {
  dlg.SetDlgItemText(IDC_STAT_BLOCK, "");
  dlg.SetDlgItemText(IDC_MONSTER_COUNT, "3");
  dlg.SetDlgItemText(IDC_COMBAT_COUNT, "");
  QTest::mouseClick(Item<QAbstractButton>(IDC_RANGED), Qt::LeftButton);
  EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_MELEE)) << "choosing one clears the other";
  QTest::mouseClick(Item<QAbstractButton>(IDC_FIGHT), Qt::LeftButton);
  EXPECT_EQ(dlg.monsterCount, 3);
  EXPECT_EQ(dlg.combatsPerLevel, 1);  // an empty box reads as 0
  EXPECT_EQ(dlg.group, 1);
  // An empty stat block: every monster is dead from the start.
  EXPECT_EQ(dlg.tested, std::vector<int>{1});
  EXPECT_EQ(Text(IDC_RESULT), "Even Match For:\nFighter Level Under 1");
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
  QTest::mouseClick(Item<QAbstractButton>(IDC_FIGHT), Qt::LeftButton);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Out of memory."});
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
      {nines, nines, full, full / 5},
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
    EXPECT_EQ(dlg.monsterCount, c.monsterCount);
    EXPECT_EQ(dlg.combatsPerLevel, c.combatsPerLevel);
    EXPECT_EQ(Text(IDC_RESULT), "Even Match For:\nFighter Level 7");
  }
}

TEST_F(SkarnetDlgTest, NumberBoxesTakeDigitsOnly) {
  for (int id : {IDC_MONSTER_COUNT, IDC_COMBAT_COUNT}) {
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
  const int order[] = {IDC_FIGHT, IDCANCEL, IDC_STAT_BLOCK, IDC_MONSTER_COUNT, IDC_COMBAT_COUNT,
                       IDC_MELEE, IDC_FIGHT};
  Item(IDC_FIGHT)->setFocus();
  for (std::size_t i = 1; i < std::size(order); ++i) {
    SCOPED_TRACE(order[i]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Item(order[i]));
  }
  EXPECT_EQ(Text(IDC_STAT_BLOCK), kOgre) << "Tab inserts nothing";
}

TEST_F(SkarnetDlgTest, EscapeInTheStatBlockBoxEndsTheDialog) {
  QTest::keyClick(Item(IDC_STAT_BLOCK), Qt::Key_Escape);
  EXPECT_EQ(dlg.GetResult(), IDCANCEL);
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

// Runs fn once the next modal window or popup is up.
void WhenShown(std::function<void()> fn) { QTimer::singleShot(50, fn); }

TEST_F(SkarnetDlgTest, SystemMenuOpensTheAboutBox) {
  std::vector<std::string> items;
  std::string aboutTitle;
  WhenShown([&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* a : menu->actions()) items.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    menu->setActiveAction(menu->actions().back());
    WhenShown([&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      aboutTitle = box->windowTitle().toStdString();
      QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::keyClick(menu, Qt::Key_Return);
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), dlg.GetSafeWidget()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(dlg.GetSafeWidget(), &event);
  EXPECT_EQ(items, (std::vector<std::string>{"&Close", "-", "&About Skarnet..."}));
  EXPECT_EQ(aboutTitle, "About Skarnet");
  EXPECT_EQ(dlg.GetResult(), -1) << "the main window stays open";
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

// Stands in for the desktop's viewer of files.
class HelpViewer : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }
};

// F1 asks the application for help: the page beside the program, or a message.
TEST(Help, OpensThePageOrSaysItIsMissing) {
  HelpViewer viewer;
  QDesktopServices::setUrlHandler("file", &viewer, "Open");

  CWinApp app("Skarnet");
  MessageBoxes boxes;
  const QString page = QDir(QCoreApplication::applicationDirPath())
                           .filePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".html");
  QFile::remove(page);
  CSkarnetDlg dlg;
  dlg.Create();
  QApplication::setActiveWindow(dlg.GetSafeWidget());
  QTest::keyClick(dlg.GetSafeWidget(), Qt::Key_F1);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("could not be found"), std::string::npos) << boxes.texts[0];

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

// Saves pictures of both windows for a person to look at.
TEST(Screenshots, SavesBothWindows) {
  const QString dir = qEnvironmentVariable("SKARNET_SCREENSHOT_DIR", QDir::tempPath() + "/skarnet-screenshots");
  QDir().mkpath(dir);
  CSkarnetDlg dlg;
  dlg.Create();
  QCoreApplication::processEvents();
  EXPECT_TRUE(dlg.GetSafeWidget()->grab().save(dir + "/main-before.png"));
  dlg.OnFight();
  QCoreApplication::processEvents();
  EXPECT_TRUE(dlg.GetSafeWidget()->grab().save(dir + "/main-after.png"));
  CAboutDlg about(&dlg);
  about.Create();
  QCoreApplication::processEvents();
  EXPECT_TRUE(about.GetSafeWidget()->grab().save(dir + "/about.png"));
  about.EndDialog(IDOK);
  dlg.EndDialog(IDCANCEL);
}

}  // namespace

#include "skarnet_dlg_test.moc"

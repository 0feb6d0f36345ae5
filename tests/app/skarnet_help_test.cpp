// F1 with the desktop's viewer started as a program: the help window of our
// own shows when that program cannot start or fails soon after starting, as
// a browser that refuses to run does, and stays away when it shows the page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextBrowser>

#include <string>
#include <vector>

#include "app/skarnet_dlg.h"
#include "platform/cwinapp.h"
#include "tests/support/window_waits.h"

namespace {

QWidget* HelpWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowTitle() == "Skarnet Help" && w->isVisible()) return w;
  }
  return nullptr;
}

TEST(HelpViewer, TheHelpWindowShowsWhenTheViewerFails) {
  // The page F1 finds: named like the test program, beside it.
  const QFileInfo exe(QCoreApplication::applicationFilePath());
  const QString page = exe.absoluteDir().filePath(exe.completeBaseName() + ".html");
  QFile file(page);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<html><head><title>Page</title></head><body><p>The page.</p></body></html>");
  file.close();

  const struct {
    const char* what;
    std::vector<std::string> viewer;  // the page's path is added last, as $1 of sh -c
    bool helpWindow;
  } cases[] = {
      {"the viewer shows the page", {"sh", "-c", "test -f \"$1\"", "viewer"}, false},
      {"the viewer cannot start", {"/nonexistent/skarnet-viewer"}, true},
      {"the viewer refuses to run", {"sh", "-c", "exit 1", "viewer"}, true},
      {"the viewer is killed", {"sh", "-c", "kill -9 $$", "viewer"}, true},
  };
  CWinApp app("Skarnet");
  CSkarnetDlg dlg;
  app.m_pMainWnd = &dlg;
  dlg.Create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // F1 is the active window's: the help window, when it showed, took that.
    ASSERT_TRUE(skarnet::test::WaitForActive(dlg.GetSafeWidget()));
    AfxSetHelpViewer(c.viewer);
    QTest::keyClick(dlg.GetSafeWidget(), Qt::Key_F1);
    ASSERT_TRUE(QTest::qWaitFor([] { return !AfxHelpViewerWatched(); }, skarnet::test::kWindowDeadlineMs));
    QWidget* help = HelpWindow();
    ASSERT_EQ(help != nullptr, c.helpWindow);
    if (help == nullptr) continue;
    EXPECT_EQ(help->findChild<QTextBrowser*>()->toPlainText(), "The page.");
    help->close();
  }
  AfxSetHelpViewer({});
  QFile::remove(page);
  dlg.EndDialog(IDCANCEL);
  app.m_pMainWnd = nullptr;
}

}  // namespace

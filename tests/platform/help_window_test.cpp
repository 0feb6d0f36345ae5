// F1's help: the desktop's viewer when it takes the page, the layer's own help
// window when none does, and a message naming the places looked at when
// there is no page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <string>
#include <vector>

#include "platform/afx_message_box.h"
#include "platform/cwinapp.h"
#include "tests/support/file_viewer.h"
#include "tests/support/window_waits.h"

namespace {

// A page long enough to scroll, with a link down to its end.
QByteArray Page() {
  // The first help window test rebuilds this page's title and text by hand, so a change here must
  // be made there too.
  QByteArray page = "<html><head><title>Page</title></head><body><p><a href=\"#end\">To the end</a></p>";
  for (int i = 1; i <= 60; ++i) page += "<p>Paragraph " + QByteArray::number(i) + ".</p>";
  return page + "<h2 id=\"end\">The end</h2><p>Last words.</p></body></html>";
}

// The page F1 finds: named like the test program, beside it.
QString PagePath() {
  // completeBaseName drops just the last suffix, so the page follows the program's name. The
  // missing-page test spells that name out and depends on it.
  const QFileInfo exe(QCoreApplication::applicationFilePath());
  return exe.absoluteDir().filePath(exe.completeBaseName() + ".html");
}

// Skips hidden windows, because a closed help window can still be among the top-level widgets.
// Null means that none is showing.
QWidget* HelpWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowTitle() == "Test Help" && w->isVisible()) return w;
  }
  return nullptr;
}

class HelpTest : public ::testing::Test {
 protected:
  // Writes a real file into the test program's own folder, which must be writable. The QFile
  // closes as SetUp returns, so the page is complete before the test body runs.
  void SetUp() override {
    QFile file(PagePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Page());
  }
  void TearDown() override {
    // URL handlers belong to the whole process: one left set would also take the file links of
    // later tests.
    QDesktopServices::unsetUrlHandler("file");
    QFile::remove(PagePath());
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->windowTitle() == "Test Help") w->close();
    }
  }

  CWinApp app{"Test"};
  FileViewer viewer;
};

TEST_F(HelpTest, TheOwnHelpWindowShowsThePageWhenNoViewerTakesIt) {
  const struct {
    const char* what;
    const char* handler;  // the viewer's method for file links; null for none
    bool viewerOpens;
  } cases[] = {
      {"a viewer opens it", "Open", true},
      {"the viewer fails", "NoSuchMethod", false},
      {"no desktop services at all", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    viewer.opened.clear();
    QDesktopServices::unsetUrlHandler("file");
    // Qt calls the handler by its method name, so "NoSuchMethod" is accepted here and fails only
    // when a link is opened. With no handler Qt turns to the platform's own opener, which the last
    // case expects to fail as well.
    if (c.handler != nullptr) QDesktopServices::setUrlHandler("file", &viewer, c.handler);
    AfxGetApp()->OnHelp();
    EXPECT_EQ(viewer.opened.size(), c.viewerOpens ? 1u : 0u);
    QWidget* help = HelpWindow();
    ASSERT_EQ(help != nullptr, !c.viewerOpens);
    if (help == nullptr) continue;
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->documentTitle(), "Page");
    QString page = "To the end\n";
    for (int i = 1; i <= 60; ++i) page += "Paragraph " + QString::number(i) + ".\n";
    EXPECT_EQ(browser->toPlainText(), page + "The end\nLast words.");
    // Left open, this window would be found again by HelpWindow() in a later case.
    help->close();
  }
}

TEST_F(HelpTest, LinksWithinThePageWorkAndEscapeCloses) {
  AfxGetApp()->OnHelp();
  QWidget* help = HelpWindow();
  ASSERT_NE(help, nullptr);
  auto* browser = help->findChild<QTextBrowser*>();
  ASSERT_TRUE(skarnet::test::WaitForExposed(help));
  // Starting at the top is what lets the later check on the scroll bar prove that the link moved
  // the view.
  ASSERT_EQ(browser->verticalScrollBar()->value(), 0);
  // Tab picks the link, Enter follows it.
  browser->setFocus();
  QTest::keyClick(browser, Qt::Key_Tab);
  QTest::keyClick(browser, Qt::Key_Return);
  EXPECT_EQ(browser->source().fragment(), "end");
  EXPECT_GT(browser->verticalScrollBar()->value(), 0);
  QTest::keyClick(help, Qt::Key_Escape);
  EXPECT_FALSE(help->isVisible());
}

TEST_F(HelpTest, AMissingPageIsNamedWithThePlacesLookedAt) {
  QFile::remove(PagePath());
  std::vector<std::string> texts;
  AfxSetMessageBoxHook([&](const std::string& text) { texts.push_back(text); });
  AfxGetApp()->OnHelp();
  // The hook refers to the local texts, so it is removed before an assertion can leave the test
  // early.
  AfxSetMessageBoxHook(nullptr);
  ASSERT_EQ(texts.size(), 1u);
  // cleanPath resolves the ".." and drops the trailing slash: /b/bin/../share/ becomes /b/share.
  // That is why the names added below begin with a slash.
  const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/");
  EXPECT_EQ(texts[0], "The help file skarnet_platform_tests.html could not be found. It was looked for at:\n" +
                          PagePath().toStdString() + "\n" +
                          (installed + "/skarnet_platform_tests/skarnet_platform_tests.html\n").toStdString() +
                          (installed + "/doc/skarnet_platform_tests/skarnet_platform_tests.html").toStdString());
  EXPECT_EQ(HelpWindow(), nullptr);
}

}  // namespace


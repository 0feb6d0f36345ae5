#include "platform/help_window.h"

#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/cwinapp.h"

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
  const CWinApp* app = AfxGetApp();
  const QString name = QString::fromUtf8(app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "");
  setWindowTitle(name.isEmpty() ? QStringLiteral("Help") : name + QStringLiteral(" Help"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // Links to the web go to the desktop's browser; those within the page
  // scroll to their place here.
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
}

void HelpWindow::ShowPage(const QString& path) {
  const QUrl page = QUrl::fromLocalFile(path);
  if (browser_->source() != page) {
    browser_->setSource(page);
    FitScreen();
  }
  show();
  raise();
  activateWindow();
}

void HelpWindow::FitScreen() {
  // Some hundred characters wide and most of the screen high: a page to
  // read, not a window to arrange.
  const QScreen* on = parentWidget() != nullptr ? parentWidget()->screen() : screen();
  if (on == nullptr) return;
  const QRect free = on->availableGeometry();
  const QSize wanted(100 * fontMetrics().averageCharWidth() + 40, free.height() * 4 / 5);
  resize(wanted.boundedTo(free.size() * 9 / 10));
  move(free.center() - QPoint(width() / 2, height() / 2));
}

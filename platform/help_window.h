#pragma once
// The help page in a window of our own, for a desktop where no viewer opens
// it: the page's HTML in a text browser, its links within the page working,
// closed with Escape. It does not hold up the dialogs, so a user can read it
// beside them. Internal to the platform layer.

#include <QDialog>

class QTextBrowser;

class HelpWindow : public QDialog {
 public:
  explicit HelpWindow(QWidget* parent);

  // Loads the page at path and brings the window to the front.
  void ShowPage(const QString& path);

  QTextBrowser* Browser() const { return browser_; }

 private:
  void FitScreen();

  QTextBrowser* browser_;
};

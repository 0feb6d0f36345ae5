#pragma once
// The Qt window behind a CDialog: builds the widgets of a template and turns
// Qt's events back into the dialog's commands, system commands and painting.
// Internal to the platform layer.

#include <QDialog>
#include <QHash>

#include "dialog_template.h"

class CDialog;
class QButtonGroup;
class QLabel;
class QContextMenuEvent;

class DialogWindow : public QDialog {
 public:
  DialogWindow(CDialog& owner, QWidget* parent);

  // Builds the controls of the template; returns them by number.
  QHash<int, QWidget*> Build(const DialogTemplate& tmpl);

  // Pixels of a horizontal and a vertical dialog unit count, from the template font.
  int DluToPixelsX(int x) const;
  int DluToPixelsY(int y) const;

  // Where the window goes when the template asks to be centred.
  void Centre();

  QWidget* FirstTabStop() const { return firstTabStop_; }

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* MakeControl(const ControlTemplate& c);
  void FitLabel(QLabel& label, const ControlTemplate& c);
  void PressDefaultButton();

  CDialog& owner_;
  int baseX_ = 1;
  int baseY_ = 1;
  QWidget* firstTabStop_ = nullptr;
  QButtonGroup* radioGroup_ = nullptr;
  bool inPaint_ = false;
};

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
class QTimerEvent;

class DialogWindow : public QDialog {
 public:
  DialogWindow(CDialog& owner, QWidget* parent);

  // Builds the controls of the template; returns them by number.
  QHash<int, QWidget*> Build(const DialogTemplate& tmpl);

  // The window manager's frame that a template's style and extended style ask for.
  static Qt::WindowFlags FrameFlags(DWORD style, DWORD exStyle);

  // Pixels of a horizontal and a vertical dialog unit count, from the template font.
  int DluToPixelsX(int x) const;
  int DluToPixelsY(int y) const;

  // Where the window goes when the template asks to be centred.
  void Centre();

  QWidget* FirstTabStop() const { return firstTabStop_; }

  // The dialog's timers by its own numbers.
  void StartTimer(UINT_PTR id, int milliseconds);
  bool StopTimer(UINT_PTR id);
  bool HasTimer(UINT_PTR id) const { return timers_.contains(id); }

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QWidget* MakeControl(const ControlTemplate& c);
  void FitLabel(QLabel& label, const ControlTemplate& c);
  void PressDefaultButton();
  void ShowSystemMenuAtFocus();

  CDialog& owner_;
  int baseX_ = 1;
  int baseY_ = 1;
  QWidget* firstTabStop_ = nullptr;
  QButtonGroup* radioGroup_ = nullptr;
  bool inPaint_ = false;
  QHash<UINT_PTR, int> timers_;  // the dialog's number -> Qt's
};

#pragma once
// The Qt window behind a CDialog: builds the widgets of a template and turns
// Qt's events back into the dialog's commands, system commands and painting.
// The controls live on a client area inside a scroll area, so that a dialog
// taller than its screen still shows all of itself; those of an area the
// template keeps in view (SS_KEEPINVIEW) live on a band that stays at the
// top while the rest scrolls beneath it. Internal to the platform layer.

#include <QDialog>
#include <QHash>

#include <functional>
#include <vector>

#include "platform/dialog_template.h"

class CDialog;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QScrollArea;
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

  // The widget the controls are placed on: the dialog's client area.
  QWidget* Client() const { return client_; }
  // Gives the client area that size. Up to the template's size the window
  // is fixed at it; larger, the window becomes sizable and fits the free
  // area of its screen, scrolling what does not fit.
  void SetClientSize(QSize size);
  // Places the controls again after a growing static (SS_GROWDOWN) changed
  // its text or was shown or hidden.
  void LayOut();

  // Whether local files dropped on the window, or on any control of it,
  // go to the dialog (CDialog::OnDropFiles).
  void AcceptFiles(bool accept);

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
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  struct Placed {
    QWidget* widget;
    const ControlTemplate* control;
  };

  QWidget* MakeControl(const ControlTemplate& c);
  // The controls that tell the dialog of what the user does (MakeControl).
  QWidget* MakePushButton(const ControlTemplate& c, const QString& text);
  QWidget* MakeLabel(const ControlTemplate& c, const QString& text);
  QWidget* MakeTextBox(const ControlTemplate& c, const QString& text);  // ES_MULTILINE
  QWidget* MakeLineBox(const ControlTemplate& c, const QString& text);
  QWidget* MakeRadioButton(const ControlTemplate& c, const QString& text);
  QWidget* MakeListBox(const ControlTemplate& c);
  void FitLengthToWidth(QLineEdit& box, const ControlTemplate& c) const;
  // What a control's signal calls: tells the dialog that control id sent
  // notification.
  std::function<void()> Notifier(int id, UINT notification);
  void FitLabel(QLabel& label, const ControlTemplate& c);
  void PressDefaultButton();
  // Scrolls the controls so that all of control shows, as far as it fits.
  void ScrollIntoView(const QWidget* control);
  // Puts the band of controls kept in view at the top of what shows, while
  // the window shows more than the band; else it scrolls with the rest.
  void PlaceBand();
  // How much of the top of what shows the band covers.
  int BandCover() const;
  void ShowSystemMenuAtFocus();
  // The template's keys, each a shortcut that runs its command.
  void AddAccelerators(const DialogTemplate& tmpl);
  // Takes a drag or drop of local files for the dialog: true when it did.
  bool TakeFiles(QEvent* event);

  // Window sizing (dialog_window_size.cpp).
  int ExtraHeight(const Placed& p) const;
  void SetGrowth(int growth);
  QSize ClientSize() const { return asked_ + QSize(0, growth_); }
  void FixSize();
  void SetSizeLimits();
  int ScrollBarWidth() const;
  QSize Room() const;
  QSize Bounded(QSize wanted) const;
  void ResizeTo(QSize wanted);
  void KeepOnScreen();
  // The height of up to wanted that fits between the window's top and the
  // bottom of its screen's free area.
  int HeightBelowTop(int wanted) const;

  CDialog& owner_;
  QScrollArea* scroll_ = nullptr;
  QWidget* client_ = nullptr;
  QWidget* band_ = nullptr;  // the controls kept in view, on the client area
  QWidget* bandEdge_ = nullptr;
  const ControlTemplate* bandArea_ = nullptr;
  std::vector<Placed> placed_;
  QSize templateSize_;
  QSize asked_;     // the client size last asked for, less the growth then
  int growth_ = 0;  // what the growing statics' extra lines take
  bool sizable_ = false;
  int wanted_ = 0;  // sizable, the height it would have but for the screen
  QSize shown_;     // the size the layer last gave it
  int baseX_ = 1;
  int baseY_ = 1;
  QWidget* firstTabStop_ = nullptr;
  QButtonGroup* radioGroup_ = nullptr;
  bool inPaint_ = false;
  bool acceptFiles_ = false;
  QHash<UINT_PTR, int> timers_;  // the dialog's number -> Qt's
};

#pragma once
// A dialog window built from a template held as data (platform/dialog_template.h).
// DoModal shows it and returns when it ends; OnInitDialog runs once its
// controls exist; controls are found by number. Commands and notifications
// reach handlers through the dialog's message map, a table of entries made
// with OnClicked. The behaviours users expect of such a window are built in:
// Enter presses the default button (also inside a multi-line box), Escape and
// the close box end it through OnCancel, Tab follows the template order, the
// context menu is the system menu, F1 asks the application for help, and a
// handler that runs out of memory ends with "Out of memory.". The template's
// accelerators run their commands, and a dialog that accepts files is told
// of local files dropped on it (OnDropFiles). Long work runs
// through RunInBackground, so that the window stays live meanwhile. A dialog
// made taller than its template (SetClientHeight) never reaches past its
// screen: the user can size it, and its controls scroll, but for those of an
// area the template keeps in view (SS_KEEPINVIEW), which stay at the top.

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/cmenu.h"
#include "platform/cwnd.h"
#include "platform/dialog_template.h"

class CDialog;
class DialogWindow;

using AFX_PMSG = void (CDialog::*)();

struct MessageMapEntry {
  int id;
  UINT notification;
  AFX_PMSG handler;
};

// A message-map entry for a button's click, ON_BN_CLICKED in classic terms.
template <class T>
MessageMapEntry OnClicked(int id, void (T::*handler)()) {
  return {id, BN_CLICKED, static_cast<AFX_PMSG>(handler)};
}

// A message-map entry for a command, ON_COMMAND in classic terms: an
// accelerator's, or a button's click.
template <class T>
MessageMapEntry OnCommand(int id, void (T::*handler)()) {
  return {id, BN_CLICKED, static_cast<AFX_PMSG>(handler)};
}

// A message-map entry for any notification of a control (EN_CHANGE,
// LBN_SELCHANGE, ...), ON_CONTROL in classic terms.
template <class T>
MessageMapEntry OnControl(UINT notification, int id, void (T::*handler)()) {
  return {id, notification, static_cast<AFX_PMSG>(handler)};
}

class CDialog : public CWnd {
 public:
  explicit CDialog(const DialogTemplate& dialogTemplate, CWnd* parent = nullptr);
  ~CDialog() override;

  // Shows the dialog and runs its own message loop until EndDialog.
  virtual INT_PTR DoModal();

  // Builds the window and runs OnInitDialog without entering a loop: the part
  // of DoModal that tests drive. Calling it twice does nothing the second time.
  BOOL Create();
  void EndDialog(int result);
  // IDOK, IDCANCEL or what EndDialog was given; -1 while the dialog runs.
  int GetResult() const { return result_; }

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void OnSysCommand(UINT id, LPARAM lParam);
  // Sees the keys the dialog acts on itself (Escape, as WM_KEYDOWN with
  // VK_ESCAPE) before their usual handling; TRUE keeps that from running.
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual void OnPaint();
  // A timer set with SetTimer has run out; it runs again until KillTimer.
  virtual void OnTimer(UINT_PTR id);
  // Local files were dropped on the dialog (their paths, UTF-8), which
  // DragAcceptFiles asked for. Anything else dropped is left to the control
  // under it, as text dropped in a box is.
  virtual void OnDropFiles(const std::vector<std::string>& paths);
  void DragAcceptFiles(BOOL accept = TRUE);

  // Starts (or restarts) the timer of that number; OnTimer runs every
  // elapse milliseconds once the window's loop is idle.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse);
  BOOL KillTimer(UINT_PTR id);
  BOOL IsTimerSet(UINT_PTR id) const;

  // Dialog units to pixels of this dialog's font.
  void MapDialogRect(CRect* rect) const;
  // Makes the client area cy pixels high, its width kept. At the template's
  // height (plus what growing statics took) the window is fixed at that
  // size. Taller, it becomes one the user can size, down to that folded
  // size: it fits the free area of the screen it is on, moving up when it
  // would reach past its bottom, and the client area scrolls where the
  // window is the smaller.
  BOOL SetClientHeight(int cy);
  // Moves the window (unless SWP_NOMOVE) and gives the client area cx by cy
  // pixels, fitted to the screen as SetClientHeight does.
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  CWnd* GetDlgItem(int id);
  void SetDlgItemText(int id, const char* text);
  int GetDlgItemText(int id, CString& text);
  void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
  // The number a box holds; 0 with *translated FALSE when it holds none.
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE);
  void CheckRadioButton(int firstId, int lastId, int checkId);
  UINT IsDlgButtonChecked(int id);

  // The system menu (revert is ignored); items appended to it follow Close.
  CMenu* GetSystemMenu(BOOL revert);
  HICON SetIcon(HICON icon, BOOL big);

  // Shows the system menu with its corner at x, y on the screen: where the
  // pointer was right-clicked, or at the focused control for the keyboard.
  void ShowSystemMenu(int x, int y);

  // Runs work on a thread of its own and returns when it has returned (an
  // exception it throws is thrown again here). Meanwhile this thread goes on
  // handling the windows' events: painting, clicks and keys reach their
  // handlers, which may run before this returns. So work reads only what it
  // is given and what no handler changes; the caller's frame outlives it. A
  // modal box opened meanwhile holds the return until it closes, as its loop
  // runs inside this one.
  void RunInBackground(const std::function<void()>& work);

 protected:
  // The derived dialog's table of handlers; empty by default.
  virtual std::span<const MessageMapEntry> GetMessageMap() const { return {}; }
  // Lets the framework paint as it would without OnPaint.
  void Default();

 private:
  // The window reaches the handlers and the painting flag.
  friend class DialogWindow;
  void BuildWindow();
  // Builds the window, runs OnInitDialog, centres and shows it with the focus set.
  void Open(bool modal);
  void RouteCommand(int id, UINT notification);
  void RouteEscape();
  void RoutePaint();
  void RouteTimer(UINT_PTR id);
  void RouteDropFiles(const std::vector<std::string>& paths);
  // Runs a handler as the framework does: running out of memory ends it with
  // a message box and leaves the window open.
  void RunHandler(const std::function<void()>& handler);

  const DialogTemplate& template_;
  CWnd* parent_;
  std::unique_ptr<DialogWindow> window_;
  std::map<int, std::unique_ptr<CWnd>> controls_;
  CMenu systemMenu_;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  int result_ = -1;
  bool defaultPaint_ = false;
};

#pragma once
// A window or control of a dialog, addressed the classic way: show and hide,
// text, redraw, fonts and messages (the progress bar's PBM_ messages, the edit
// box's EM_LIMITTEXT). A CWnd does not own its widget; the dialog does.

#include "platform/cstring.h"
#include "platform/resources.h"
#include "platform/win_types.h"

class QWidget;
class CFont;

struct CRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

class CWnd {
 public:
  explicit CWnd(QWidget* widget = nullptr) : widget_(widget) {}
  virtual ~CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  BOOL ShowWindow(int command);  // returns whether it was visible before
  BOOL IsWindowVisible() const;
  // A disabled control takes no input; a disabled static is drawn dimmed.
  BOOL EnableWindow(BOOL enable);  // returns whether it was disabled before
  BOOL IsWindowEnabled() const;
  void SetWindowText(const char* text);
  void GetWindowText(CString& text) const;
  // Characters, without reading the text out: cheap even for a long text.
  int GetWindowTextLength() const;
  // Adds and removes the styles this layer can change after creation:
  // SS_SELECTABLE on a static.
  BOOL ModifyStyle(DWORD remove, DWORD add);
  // The text shown when the pointer rests on the control, and the name a
  // screen reader gives it where its own text says too little.
  void SetToolTip(const char* text);
  void SetAccessibleName(const char* name);
  // Whether every line of text fits the control's width in its font.
  BOOL LinesFitWidth(const char* text) const;
  // Sets a one-line box's text whole, even when it is longer than the box
  // lets typing enter (its width, or EM_LIMITTEXT): a value the program
  // holds is shown as it is, and the limit grows to hold it.
  void SetTextWhole(const char* text);
  // The window's rectangle on the screen, and a screen rectangle made
  // relative to this window's client area.
  void GetWindowRect(CRect* rect) const;
  void ScreenToClient(CRect* rect) const;
  // Repaints at once, whatever the flags: the callers want it on screen now.
  BOOL RedrawWindow(const CRect* rect = nullptr, void* region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SetFont(CFont* font, BOOL redraw = TRUE);
  BOOL IsIconic() const;
  // A dialog's client area is the whole of its controls' area, also where
  // its window shows only part of it and scrolls.
  void GetClientRect(CRect* rect) const;

  QWidget* GetSafeWidget() const { return widget_; }

 protected:
  QWidget* widget_;
};

/*
 * Runs a dialog made from a template: BuildWindow makes the Qt window and wraps its controls by
 * id, OnInitDialog prepares them, and events then come in through the Route methods. Commands,
 * timers, drops and system menu choices pass through RunHandler, which turns std::bad_alloc into a
 * message. DoModal waits for an end and takes the window down, while Create leaves it open.
 * Without a window, timer, size and item calls do nothing or answer zero, false, null or empty
 * text.
 */
#include "platform/cdialog.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>

#include <climits>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include "platform/afx_message_box.h"
#include "platform/cchartctrl.h"
#include "platform/dialog_window.h"
#include "platform/icon_data.h"

CDialog::CDialog(const DialogTemplate& dialogTemplate, CWnd* parent)
    : CWnd(nullptr), template_(dialogTemplate), parent_(parent) {}

CDialog::~CDialog() {
  // The wrappers go before the widgets they point to. window_ is destroyed with the members,
  // before the base class destructor runs, so widget_ is cleared here to leave the base no dead
  // pointer.
  controls_.clear();
  widget_ = nullptr;
}

void CDialog::BuildWindow() {
  QWidget* parentWidget = parent_ != nullptr ? parent_->GetSafeWidget() : nullptr;
  window_ = std::make_unique<DialogWindow>(*this, parentWidget);
  widget_ = window_.get();
  controls_.clear();
  const QHash<int, QWidget*> built = window_->Build(template_);
  for (auto it = built.begin(); it != built.end(); ++it) {
    controls_[it.key()] = std::make_unique<CWnd>(it.value());
  }
  // Controls with a class of their own get it, as the template names them.
  for (const ControlTemplate& c : template_.controls) {
    if (c.kind == ControlKind::Chart && built.contains(c.id)) {
      controls_[c.id] = std::make_unique<CChartCtrl>(built.value(c.id));
    }
  }
  // -1 stands for "not ended yet"; DoModal tests it after OnInitDialog has run.
  result_ = -1;
}

void CDialog::Open(bool modal) {
  BuildWindow();
  BOOL defaultFocus = TRUE;
  // If the handler runs out of memory, defaultFocus stays TRUE and the dialog still opens.
  RunHandler([&] { defaultFocus = OnInitDialog(); });
  if (template_.x == 0 && template_.y == 0) window_->Centre();
  // Qt applies a change of modality only when a window is next shown, so this comes before show().
  if (modal) window_->setWindowModality(parent_ != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  window_->show();
  if (defaultFocus && window_->FirstTabStop() != nullptr) window_->FirstTabStop()->setFocus();
}

BOOL CDialog::Create() {
  if (window_ == nullptr) Open(false);
  return TRUE;
}

INT_PTR CDialog::DoModal() {
  Open(true);
  // OnInitDialog may already have called EndDialog; entering the loop then would wait for an end
  // that has passed.
  if (result_ == -1) window_->exec();
  const int result = result_;
  // From here GetDlgItem finds nothing, so a handler must copy what it needs from the controls
  // before the dialog ends.
  controls_.clear();
  widget_ = nullptr;
  window_.reset();
  return result;
}

void CDialog::EndDialog(int result) {
  result_ = result;
  if (window_ != nullptr) window_->done(result);
}

BOOL CDialog::OnInitDialog() { return TRUE; }
void CDialog::OnOK() { EndDialog(IDOK); }
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnSysCommand(UINT id, LPARAM) {
  // The low four bits of the id are ignored in the comparison. An override that adds its own menu
  // items must pass the rest on to here, or Close stops working.
  if ((id & 0xFFF0) == SC_CLOSE) RouteCommand(IDCANCEL, BN_CLICKED);
}

BOOL CDialog::PreTranslateMessage(MSG*) { return FALSE; }

void CDialog::OnPaint() { Default(); }
void CDialog::OnTimer(UINT_PTR) {}
void CDialog::OnDropFiles(const std::vector<std::string>&) {}

void CDialog::DragAcceptFiles(BOOL accept) {
  if (window_ != nullptr) window_->AcceptFiles(accept != FALSE);
}

void CDialog::RouteDropFiles(const std::vector<std::string>& paths) {
  RunHandler([&] { OnDropFiles(paths); });
}

UINT_PTR CDialog::SetTimer(UINT_PTR id, UINT elapse) {
  // 0 is the answer for failure, so it cannot serve as a timer's id.
  if (window_ == nullptr || id == 0) return 0;
  window_->StartTimer(id, static_cast<int>(elapse));
  return id;
}

BOOL CDialog::KillTimer(UINT_PTR id) { return window_ != nullptr && window_->StopTimer(id) ? TRUE : FALSE; }

BOOL CDialog::IsTimerSet(UINT_PTR id) const { return window_ != nullptr && window_->HasTimer(id) ? TRUE : FALSE; }

void CDialog::RouteTimer(UINT_PTR id) {
  RunHandler([&] { OnTimer(id); });
}

void CDialog::MapDialogRect(CRect* rect) const {
  if (window_ == nullptr) return;
  rect->left = window_->DluToPixelsX(rect->left);
  rect->right = window_->DluToPixelsX(rect->right);
  rect->top = window_->DluToPixelsY(rect->top);
  rect->bottom = window_->DluToPixelsY(rect->bottom);
}

// Of the flags only SWP_NOMOVE is read, so callers must give a real size each time; cx and cy
// measure the client area, not the frame.
BOOL CDialog::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags) {
  if (window_ == nullptr) return FALSE;
  if (!(flags & SWP_NOMOVE)) window_->move(x, y);
  window_->SetClientSize(QSize(cx, cy));
  return TRUE;
}

BOOL CDialog::SetClientHeight(int cy) {
  if (window_ == nullptr) return FALSE;
  window_->SetClientSize(QSize(window_->Client()->width(), cy));
  return TRUE;
}

LRESULT CDialog::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* w = GetDlgItem(id);
  return w != nullptr ? w->SendMessage(message, wParam, lParam) : 0;
}
void CDialog::Default() { defaultPaint_ = true; }

void CDialog::RoutePaint() {
  // Reset for each paint: it stays false when an override of OnPaint draws without calling
  // Default.
  defaultPaint_ = false;
  OnPaint();
}

void CDialog::RunHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::bad_alloc&) {
    AfxMessageBox("Out of memory.", MB_OK | MB_ICONEXCLAMATION);
  }
}

void CDialog::RouteCommand(int id, UINT notification) {
  RunHandler([&] {
    // The first matching entry wins and ends the search, so an entry for IDOK or IDCANCEL replaces
    // the call to OnOK or OnCancel below.
    for (const MessageMapEntry& e : GetMessageMap()) {
      if (e.id == id && e.notification == notification) {
        (this->*e.handler)();
        return;
      }
    }
    if (notification != BN_CLICKED) return;
    if (id == IDOK) OnOK();
    if (id == IDCANCEL) OnCancel();
  });
}

void CDialog::RouteEscape() {
  RunHandler([this] {
    MSG msg{WM_KEYDOWN, VK_ESCAPE, 0};
    // A nonzero answer from PreTranslateMessage means the key is used up, and the dialog stays
    // open.
    if (!PreTranslateMessage(&msg)) RouteCommand(IDCANCEL, BN_CLICKED);
  });
}

// Runs work on another thread while a local event loop keeps the window alive, and returns once it
// is done. Other handlers can run in the meantime, and work itself must not touch widgets, which
// Qt allows only on the GUI thread.
void CDialog::RunInBackground(const std::function<void()>& work) {
  QEventLoop loop;
  std::exception_ptr failure;
  auto run = [&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    // Posting is safe from any thread; the loop outlives the post, as the
    // thread is joined before the loop goes.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  };
  std::thread worker;
  try {
    worker = std::thread(run);
  } catch (const std::system_error&) {
    // No thread to be had: the work still gets done, with the window waiting.
    run();
  }
  // The queued quit waits in the event queue if work finished before this line, as it does after
  // the fallback; a direct call to quit() would be lost and the loop would never end.
  loop.exec();
  if (worker.joinable()) worker.join();
  // Read only after the join, so the worker has finished writing it; the caller's RunHandler can
  // then catch a std::bad_alloc thrown by work.
  if (failure) std::rethrow_exception(failure);
}

CWnd* CDialog::GetDlgItem(int id) {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second.get();
}

void CDialog::SetDlgItemText(int id, const char* text) {
  if (CWnd* w = GetDlgItem(id)) w->SetWindowText(text);
}

int CDialog::GetDlgItemText(int id, CString& text) {
  if (CWnd* w = GetDlgItem(id)) {
    w->GetWindowText(text);
  } else {
    text = CString();
  }
  return text.GetLength();
}

void CDialog::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  // The same bits read two ways: 4294967295 is written as "-1" when signed.
  const std::string text =
      isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  SetDlgItemText(id, text.c_str());
}

// The whole text must be one number, with spaces allowed around it: " 12 " gives 12, while "12a"
// and an empty text fail. Failure returns 0 as well, so only translated tells it from a real zero.
UINT CDialog::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) {
  CString text;
  GetDlgItemText(id, text);
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = false;
  if (isSigned && *p == '-') {
    negative = true;
    ++p;
  }
  long long value = 0;
  bool ok = *p >= '0' && *p <= '9';
  for (; ok && *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Stopping here keeps value far inside long long: the largest it can reach is 4294967295 * 10
    // + 9.
    if (value > UINT_MAX) ok = false;
  }
  while (ok && *p == ' ') ++p;
  if (*p != '\0') ok = false;
  // The limits differ by sign: "-2147483648" passes, "2147483648" does not.
  if (ok && isSigned && (negative ? -value < INT_MIN : value > INT_MAX)) ok = false;
  if (translated != nullptr) *translated = ok ? TRUE : FALSE;
  if (!ok) return 0;
  // A negative number comes back as its unsigned bits: "-5" gives 4294967291, which the caller
  // casts to int.
  return negative ? static_cast<UINT>(-value) : static_cast<UINT>(value);
}

void CDialog::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) {
    if (CWnd* w = GetDlgItem(id)) {
      if (auto* b = qobject_cast<QAbstractButton*>(w->GetSafeWidget())) b->setChecked(id == checkId);
    }
  }
}

UINT CDialog::IsDlgButtonChecked(int id) {
  CWnd* w = GetDlgItem(id);
  auto* b = w != nullptr ? qobject_cast<QAbstractButton*>(w->GetSafeWidget()) : nullptr;
  return b != nullptr && b->isChecked() ? 1u : 0u;
}

CMenu* CDialog::GetSystemMenu(BOOL) {
  if (!(template_.style & WS_SYSMENU)) return nullptr;
  return &systemMenu_;
}

HICON CDialog::SetIcon(HICON icon, BOOL big) {
  HICON& slot = big ? bigIcon_ : smallIcon_;
  HICON previous = slot;
  slot = icon;
  if (window_ != nullptr && icon != nullptr) window_->setWindowIcon(icon->icon);
  return previous;
}

void CDialog::ShowSystemMenu(int x, int y) {
  if (window_ == nullptr || !(template_.style & WS_SYSMENU)) return;
  QMenu menu(window_.get());
  menu.addAction(QStringLiteral("&Close"))->setData(SC_CLOSE);
  // The menu is built anew each time, so items appended through GetSystemMenu show at the next
  // opening.
  for (const CMenu::Item& item : systemMenu_.Items()) {
    if (item.separator) {
      menu.addSeparator();
    } else {
      menu.addAction(QString::fromUtf8(item.text))->setData(item.id);
    }
  }
  QAction* chosen = menu.exec(QPoint(x, y));
  if (chosen == nullptr) return;
  const UINT id = chosen->data().toUInt();
  RunHandler([&] { OnSysCommand(id, 0); });
}

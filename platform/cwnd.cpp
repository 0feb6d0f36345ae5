/*
 * Maps classic window calls and messages onto the Qt widget held in widget_. The text calls and
 * SendMessage pick their behaviour by casting that widget to a Qt type at run time, and
 * SendMessage passes progress bars, multi-line boxes and lists to one helper each. Strings and
 * text offsets cross this boundary as UTF-8 bytes, while Qt counts UTF-16 units. Settings that Qt
 * has no place for are dynamic properties on the widget, several of them set when DialogWindow
 * creates the control. SetToolTip, LinesFitWidth and SetAccessibleName tolerate a null widget_;
 * calls such as SetWindowText and GetWindowRect need it attached first.
 */
#include "platform/cwnd.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>
#include <cstdint>

#include "platform/cfont.h"
#include "platform/cpaintdc.h"
#include "platform/dialog_window.h"

namespace {

LRESULT ProgressMessage(QProgressBar* bar, UINT message, WPARAM wParam, LPARAM lParam) {
  const int previous = bar->value();
  auto moveTo = [bar](int position) {
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    // Paints at once, so the bar moves even while a long handler keeps the event loop waiting.
    bar->repaint();
  };
  switch (message) {
    case PBM_SETRANGE: {
      const LRESULT old = MAKELPARAM(bar->minimum(), bar->maximum());
      // Low word is the minimum and high word the maximum, so both ends are limited to 0 to 65535.
      bar->setRange(LOWORD(lParam), HIWORD(lParam));
      bar->repaint();
      return old;
    }
    case PBM_SETPOS:
      moveTo(static_cast<int>(wParam));
      return previous;
    case PBM_DELTAPOS:
      // The cast to int lets a negative delta move the bar back. The clamp in moveTo stops it at
      // the ends: 95 plus 20 in a range of 0 to 100 gives 100.
      moveTo(previous + static_cast<int>(wParam));
      return previous;
    case PBM_SETSTEP: {
      // NewProgressBar sets this property to 10, the step used until a message changes it.
      const LRESULT old = bar->property("skarnetStep").toInt();
      bar->setProperty("skarnetStep", static_cast<int>(wParam));
      return old;
    }
    case PBM_STEPIT: {
      // A step past the top starts over from the bottom.
      const int low = bar->minimum();
      const int span = bar->maximum() - low + 1;
      int position = previous + bar->property("skarnetStep").toInt();
      // The wrap keeps the overshoot instead of resetting to the minimum. With a range of 0 to 100
      // and a step of 10, span is 101, so 100 goes to 110 and then to 110 % 101 = 9.
      if (position > bar->maximum() && span > 0) position = low + (position - low) % span;
      moveTo(position);
      return previous;
    }
    case PBM_GETPOS:
      return previous;
    default:
      return 0;
  }
}

// The character index of the UTF-8 byte offset bytes into text (the end when past it).
qsizetype CharIndexOfByte(const QString& text, std::uintmax_t bytes) {
  std::uintmax_t at = 0;
  qsizetype i = 0;
  // Counts the UTF-8 size of each character until the offset is reached. An offset inside a
  // character moves on to its end: in "aé", byte 2 falls within the two-byte é, so the result is
  // index 2.
  while (i < text.size() && at < bytes) {
    const char16_t c = text[i].unicode();
    // A surrogate pair is one character of four UTF-8 bytes but two QString units, so both units
    // are passed together and the index never lands between them.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size()) {
      at += 4;
      i += 2;
    } else {
      at += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
      ++i;
    }
  }
  return i;
}

// Inverse of CharIndexOfByte at character boundaries: index 2 in "aé" gives byte 3.
std::uintmax_t ByteOfCharIndex(const QString& text, qsizetype index) {
  return static_cast<std::uintmax_t>(text.left(index).toUtf8().size());
}

LRESULT TextBoxMessage(QPlainTextEdit* box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case EM_SETSEL: {
      const QString text = box->toPlainText();
      QTextCursor cursor = box->textCursor();
      // A negative end selects through to the end of the text. A start of -1 turns into a huge
      // unsigned offset, so -1 for both puts the cursor at the end with nothing selected.
      const qsizetype end = lParam < 0 ? text.size() : CharIndexOfByte(text, static_cast<std::uintmax_t>(lParam));
      // The first call drops the old selection and sets the anchor; the second must keep that
      // anchor to stretch the selection. The box changes only at setTextCursor, as textCursor
      // returns a copy.
      cursor.setPosition(static_cast<int>(CharIndexOfByte(text, wParam)));
      cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
      box->setTextCursor(cursor);
      box->ensureCursorVisible();
      return 0;
    }
    case EM_GETSEL: {
      const QString text = box->toPlainText();
      const QTextCursor cursor = box->textCursor();
      const std::uintmax_t start = ByteOfCharIndex(text, cursor.selectionStart());
      const std::uintmax_t end = ByteOfCharIndex(text, cursor.selectionEnd());
      // Callers must pass addresses of variables as wide as WPARAM and LPARAM, since the full
      // width is written. Either address may be zero to skip it.
      if (wParam != 0) *reinterpret_cast<WPARAM*>(wParam) = static_cast<WPARAM>(start);
      if (lParam != 0) *reinterpret_cast<LPARAM*>(lParam) = static_cast<LPARAM>(end);
      // The packed result has 16 bits for each offset, so larger ones read as 65535; the pointers
      // above receive the full values.
      return MAKELPARAM(static_cast<int>(std::min<std::uintmax_t>(start, 0xFFFF)),
                        static_cast<int>(std::min<std::uintmax_t>(end, 0xFFFF)));
    }
    case EM_REPLACESEL: {
      // One edit block is one step of undo, apart from whatever came before.
      QTextCursor cursor = box->textCursor();
      cursor.beginEditBlock();
      cursor.insertText(QString::fromUtf8(lParam != 0 ? reinterpret_cast<const char*>(lParam) : ""));
      cursor.endEditBlock();
      box->setTextCursor(cursor);
      return 0;
    }
    case EM_CANUNDO:
      return box->document()->isUndoAvailable() ? TRUE : FALSE;
    case EM_UNDO:
      box->undo();
      return TRUE;
    case EM_SETREADONLY:
      box->setReadOnly(wParam != FALSE);
      return TRUE;
    default:
      return 0;
  }
}

LRESULT ListBoxMessage(QListWidget* list, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only the user's choices notify, as with the classic list box.
  const QSignalBlocker quiet(list);
  const int index = static_cast<int>(wParam);
  switch (message) {
    case LB_ADDSTRING:
      list->addItem(QString::fromUtf8(lParam != 0 ? reinterpret_cast<const char*>(lParam) : ""));
      return list->count() - 1;
    case LB_RESETCONTENT:
      list->clear();
      return 0;
    case LB_SETCURSEL:
      list->setCurrentRow(index < 0 || index >= list->count() ? -1 : index);
      // Passing -1 clears the selection and still returns LB_ERR.
      return index < 0 || index >= list->count() ? LB_ERR : index;
    case LB_GETCURSEL:
      return list->currentRow() < 0 ? LB_ERR : list->currentRow();
    case LB_GETCOUNT:
      return list->count();
    case LB_GETTEXTLEN:
      if (index < 0 || index >= list->count()) return LB_ERR;
      return static_cast<LRESULT>(list->item(index)->text().toUtf8().size());
    case LB_GETTEXT: {
      // The caller's buffer must hold the length from LB_GETTEXTLEN plus one byte, because that
      // length leaves out the terminator written here.
      if (index < 0 || index >= list->count() || lParam == 0) return LB_ERR;
      const QByteArray text = list->item(index)->text().toUtf8();
      std::copy(text.begin(), text.end(), reinterpret_cast<char*>(lParam));
      reinterpret_cast<char*>(lParam)[text.size()] = '\0';
      return static_cast<LRESULT>(text.size());
    }
    case LB_SETITEMDATA:
      if (index < 0 || index >= list->count()) return LB_ERR;
      list->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(lParam));
      return 0;
    case LB_GETITEMDATA:
      if (index < 0 || index >= list->count()) return LB_ERR;
      // An item whose data was never set gives 0.
      return static_cast<LRESULT>(list->item(index)->data(Qt::UserRole).toLongLong());
    default:
      return 0;
  }
}

// A one-line static that ends in "..." when its text is longer than its width;
// the whole text stays its text.
void SetEllipsisText(QLabel* label, const QString& text) {
  // The label itself holds only the shortened text, so GetWindowText reads the whole text back
  // from this property. The cut is made for the label's width at this moment.
  label->setProperty("skarnetFullText", text);
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
}

// A dialog's client area is the widget its controls sit on, which scrolls
// inside the window when the window is the smaller.
const QWidget* ClientArea(const QWidget* widget) {
  const auto* dialog = dynamic_cast<const DialogWindow*>(widget);
  return dialog != nullptr ? dialog->Client() : widget;
}

// A growing static's lines decide where the controls below it go.
void LayOutAround(QWidget* widget) {
  // MakeLabel sets this property for SS_GROWDOWN labels; for other widgets it is missing, reads as
  // false and costs no layout.
  if (!widget->property("skarnetGrows").toBool()) return;
  if (auto* dialog = dynamic_cast<DialogWindow*>(widget->window())) dialog->LayOut();
}

}  // namespace

BOOL CWnd::EnableWindow(BOOL enable) {
  const BOOL wasDisabled = widget_->isEnabled() ? FALSE : TRUE;
  widget_->setEnabled(enable != FALSE);
  return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return widget_->isEnabled() ? TRUE : FALSE; }

int CWnd::GetWindowTextLength() const {
  // characterCount includes the document's closing paragraph separator, so an empty box counts 1
  // and gives 0 here.
  if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) return p->document()->characterCount() - 1;
  CString text;
  GetWindowText(text);
  return text.GetLength();
}

void CWnd::SetToolTip(const char* text) {
  if (widget_ != nullptr) widget_->setToolTip(QString::fromUtf8(text));
}

BOOL CWnd::LinesFitWidth(const char* text) const {
  if (widget_ == nullptr) return TRUE;
  const QFontMetrics metrics(widget_->font());
  // Measures each line by itself, so one line that is too wide fails the whole text. A line
  // exactly as wide as the widget fits.
  for (const QString& line : QString::fromUtf8(text).split('\n')) {
    if (metrics.horizontalAdvance(line) > widget_->width()) return FALSE;
  }
  return TRUE;
}

void CWnd::SetTextWhole(const char* text) {
  const QString whole = QString::fromUtf8(text);
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
    // QLineEdit cuts text to its maximum length, so the limit must rise before the text is set: a
    // limit of 10 becomes 14 for 14 characters. It stays raised afterwards and is never lowered
    // here.
    e->setMaxLength(std::max(e->maxLength(), static_cast<int>(whole.size())));
  }
  SetWindowText(text);
}

void CWnd::SetAccessibleName(const char* name) {
  if (widget_ != nullptr) widget_->setAccessibleName(QString::fromUtf8(name));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add) {
  auto* label = qobject_cast<QLabel*>(widget_);
  // Only SS_SELECTABLE on a label is handled; anything else returns FALSE with nothing changed. If
  // the flag is in both arguments, add wins.
  if (label == nullptr || !((remove | add) & SS_SELECTABLE)) return FALSE;
  label->setTextInteractionFlags((add & SS_SELECTABLE) ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                                       : Qt::NoTextInteraction);
  return TRUE;
}

void CWnd::GetWindowRect(CRect* rect) const {
  const QPoint topLeft = widget_->mapToGlobal(QPoint(0, 0));
  *rect = CRect{topLeft.x(), topLeft.y(), topLeft.x() + widget_->width(), topLeft.y() + widget_->height()};
}

void CWnd::ScreenToClient(CRect* rect) const {
  // The origin is that of the scrolled widget, so the result doesn't depend on the scroll
  // position. With the origin at (300, 200), a screen point (350, 240) becomes (50, 40).
  const QPoint origin = ClientArea(widget_)->mapToGlobal(QPoint(0, 0));
  *rect = CRect{rect->left - origin.x(), rect->top - origin.y(), rect->right - origin.x(), rect->bottom - origin.y()};
}

BOOL CWnd::ShowWindow(int command) {
  // Qt reports a control as not visible while its window is hidden, even if the control itself was
  // never hidden.
  const BOOL wasVisible = widget_->isVisible() ? TRUE : FALSE;
  widget_->setVisible(command != SW_HIDE);
  LayOutAround(widget_);
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return widget_->isVisible() ? TRUE : FALSE; }

void CWnd::SetWindowText(const char* text) {
  const QString t = QString::fromUtf8(text != nullptr ? text : "");
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
    // A changed text emits textChanged, as setPlainText does for a text box, so the dialog is sent
    // EN_CHANGE from within this call, unlike the silent list box messages.
    e->setText(t);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) {
    p->setPlainText(t);
  } else if (auto* l = qobject_cast<QLabel*>(widget_)) {
    if (l->property("skarnetEllipsis").toBool()) {
      SetEllipsisText(l, t);
    } else {
      l->setText(t);
    }
    LayOutAround(l);
  } else if (auto* b = qobject_cast<QAbstractButton*>(widget_)) {
    b->setText(t);
  } else {
    widget_->setWindowTitle(t);
  }
}

void CWnd::GetWindowText(CString& text) const {
  QString t;
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
    t = e->text();
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) {
    t = p->toPlainText();
  } else if (auto* l = qobject_cast<QLabel*>(widget_)) {
    t = l->property("skarnetEllipsis").toBool() ? l->property("skarnetFullText").toString() : l->text();
  } else if (auto* b = qobject_cast<QAbstractButton*>(widget_)) {
    t = b->text();
  } else {
    t = widget_->windowTitle();
  }
  text = CString(t.toUtf8().toStdString());
}

BOOL CWnd::RedrawWindow(const CRect*, void*, UINT) {
  widget_->repaint();
  return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* bar = qobject_cast<QProgressBar*>(widget_)) {
    return ProgressMessage(bar, message, wParam, lParam);
  }
  if (auto* box = qobject_cast<QPlainTextEdit*>(widget_)) {
    return TextBoxMessage(box, message, wParam, lParam);
  }
  if (auto* list = qobject_cast<QListWidget*>(widget_)) {
    return ListBoxMessage(list, message, wParam, lParam);
  }
  if (message == EM_SETREADONLY) {
    auto* e = qobject_cast<QLineEdit*>(widget_);
    if (e != nullptr) e->setReadOnly(wParam != FALSE);
    return e != nullptr ? TRUE : FALSE;
  }
  if (message == EM_LIMITTEXT) {
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
      // Never more than fits the box, when the box takes only what fits.
      const QVariant fit = e->property("skarnetFitLength");
      // Zero asks for the largest limit, 32767. Capping before the cast keeps a huge wParam from
      // turning negative. With a fit length of 12, a request for 50 ends as 12.
      int limit = wParam == 0 ? 32767 : static_cast<int>(std::min<WPARAM>(wParam, 32767));
      if (fit.isValid()) limit = std::min(limit, fit.toInt());
      e->setMaxLength(limit);
    }
    return 0;
  }
  if (message == WM_ICONERASEBKGND && wParam != 0) {
    // Here wParam carries a CPaintDC pointer, not a handle, and the painter must be active on this
    // widget's coordinates.
    auto* dc = reinterpret_cast<CPaintDC*>(wParam);
    dc->GetPainter()->fillRect(widget_->rect(), widget_->palette().window());
    return 1;
  }
  return 0;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  // A null or not yet created font leaves the current one in place. Qt keeps its own copy of the
  // QFont, so the CFont need not outlive this call.
  if (font == nullptr || font->GetQFont() == nullptr) return;
  widget_->setFont(*font->GetQFont());
  if (redraw) widget_->update();
}

BOOL CWnd::IsIconic() const { return widget_->window()->isMinimized() ? TRUE : FALSE; }

void CWnd::GetClientRect(CRect* rect) const {
  // For a dialog this is the full size of the scrolled widget, which can exceed what the window
  // shows.
  const QWidget* client = ClientArea(widget_);
  *rect = CRect{0, 0, client->width(), client->height()};
}

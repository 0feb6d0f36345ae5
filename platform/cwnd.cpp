#include "cwnd.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>

#include "cfont.h"
#include "cpaintdc.h"

namespace {

LRESULT ProgressMessage(QProgressBar* bar, UINT message, WPARAM wParam, LPARAM lParam) {
  const int previous = bar->value();
  auto moveTo = [bar](int position) {
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
    bar->repaint();
  };
  switch (message) {
    case PBM_SETRANGE: {
      const LRESULT old = MAKELPARAM(bar->minimum(), bar->maximum());
      bar->setRange(LOWORD(lParam), HIWORD(lParam));
      bar->repaint();
      return old;
    }
    case PBM_SETPOS:
      moveTo(static_cast<int>(wParam));
      return previous;
    case PBM_DELTAPOS:
      moveTo(previous + static_cast<int>(wParam));
      return previous;
    case PBM_SETSTEP: {
      const LRESULT old = bar->property("skarnetStep").toInt();
      bar->setProperty("skarnetStep", static_cast<int>(wParam));
      return old;
    }
    case PBM_STEPIT: {
      // A step past the top starts over from the bottom.
      const int low = bar->minimum();
      const int span = bar->maximum() - low + 1;
      int position = previous + bar->property("skarnetStep").toInt();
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

}  // namespace

BOOL CWnd::ShowWindow(int command) {
  const BOOL wasVisible = widget_->isVisible() ? TRUE : FALSE;
  widget_->setVisible(command != SW_HIDE);
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return widget_->isVisible() ? TRUE : FALSE; }

void CWnd::SetWindowText(const char* text) {
  const QString t = QString::fromUtf8(text != nullptr ? text : "");
  if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
    e->setText(t);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget_)) {
    p->setPlainText(t);
  } else if (auto* l = qobject_cast<QLabel*>(widget_)) {
    l->setText(t);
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
    t = l->text();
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
  if (message == EM_LIMITTEXT) {
    if (auto* e = qobject_cast<QLineEdit*>(widget_)) {
      // Never more than fits the box, when the box takes only what fits.
      const QVariant fit = e->property("skarnetFitLength");
      int limit = wParam == 0 ? 32767 : static_cast<int>(std::min<WPARAM>(wParam, 32767));
      if (fit.isValid()) limit = std::min(limit, fit.toInt());
      e->setMaxLength(limit);
    }
    return 0;
  }
  if (message == WM_ICONERASEBKGND && wParam != 0) {
    auto* dc = reinterpret_cast<CPaintDC*>(wParam);
    dc->GetPainter()->fillRect(widget_->rect(), widget_->palette().window());
    return 1;
  }
  return 0;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  if (font == nullptr || font->GetQFont() == nullptr) return;
  widget_->setFont(*font->GetQFont());
  if (redraw) widget_->update();
}

BOOL CWnd::IsIconic() const { return widget_->window()->isMinimized() ? TRUE : FALSE; }

void CWnd::GetClientRect(CRect* rect) const {
  *rect = CRect{0, 0, widget_->width(), widget_->height()};
}

// How big the dialog's window is: fixed at the template's size, or sizable
// and fitted to its screen when the dialog asks for more; and where the
// controls below a growing static go.

#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

#include "platform/dialog_window.h"

int DialogWindow::ExtraHeight(const Placed& p) const {
  auto* label = qobject_cast<QLabel*>(p.widget);
  if (label == nullptr || label->isHidden()) return 0;
  return std::max(0, label->heightForWidth(label->width()) - DluToPixelsY(p.control->cy));
}

void DialogWindow::LayOut() {
  // Positions come from the template each time, so laying out twice moves nothing.
  std::vector<std::pair<int, int>> pushes;  // a growing static's template bottom, and its extra pixels
  for (const Placed& p : placed_) {
    if (!(p.control->style & SS_GROWDOWN)) continue;
    const int extra = ExtraHeight(p);
    pushes.emplace_back(p.control->y + p.control->cy, extra);
    p.widget->resize(p.widget->width(), DluToPixelsY(p.control->cy) + extra);
  }
  int growth = 0;
  for (const auto& [bottom, extra] : pushes) growth += extra;
  const auto shiftAt = [&pushes](int y) {
    int shift = 0;
    for (const auto& [bottom, extra] : pushes) shift += y >= bottom ? extra : 0;
    return shift;
  };
  for (const Placed& p : placed_) p.widget->move(p.widget->x(), DluToPixelsY(p.control->y) + shiftAt(p.control->y));
  if (band_ != nullptr) {
    const int bottom = bandArea_->y + bandArea_->cy;
    band_->resize(band_->width(), DluToPixelsY(bottom) + shiftAt(bottom));
  }
  SetGrowth(growth);
  PlaceBand();
}

void DialogWindow::SetGrowth(int growth) {
  const int change = growth - growth_;
  if (change == 0) return;
  growth_ = growth;
  client_->resize(ClientSize());
  // The window grows and shrinks at its bottom edge and never moves, as
  // growing is none of the user's doing and the pointer may be on a
  // control: one that moved would take the click meant for another. What
  // does not fit below the window's top scrolls.
  if (!sizable_) {
    FixSize();
    return;
  }
  // Grown by as much as the client area, from the height it would have
  // without the screen's limit: what the user gave it, or what fits all.
  // Taken before the new limits, which may already resize the window.
  const int wanted = wanted_ + change;
  SetSizeLimits();
  wanted_ = wanted;
  shown_ = Bounded(QSize(width(), wanted)).expandedTo(minimumSize()).boundedTo(maximumSize());
  shown_.setHeight(HeightBelowTop(shown_.height()));
  resize(shown_);
}

int DialogWindow::HeightBelowTop(int wanted) const {
  const QScreen* on = screen();
  if (on == nullptr || !isVisible()) return wanted;
  const int frameBelow = frameGeometry().bottom() - geometry().bottom();
  const int room = on->availableGeometry().bottom() + 1 - geometry().top() - frameBelow;
  // A window the user left reaching past the bottom keeps what it shows.
  return std::min(wanted, std::max(room, std::min(wanted, height())));
}

void DialogWindow::SetClientSize(QSize size) {
  asked_ = size - QSize(0, growth_);
  client_->resize(size);
  PlaceBand();
  if (asked_.height() <= templateSize_.height() && asked_.width() <= templateSize_.width()) {
    FixSize();
    return;
  }
  sizable_ = true;
  SetSizeLimits();
  ResizeTo(size);
}

void DialogWindow::ResizeTo(QSize wanted) {
  wanted_ = wanted.height();
  shown_ = Bounded(wanted).expandedTo(minimumSize()).boundedTo(maximumSize());
  resize(shown_);
  KeepOnScreen();
}

void DialogWindow::resizeEvent(QResizeEvent* event) {
  scroll_->setGeometry(rect());
  PlaceBand();
  // A size the layer did not give is the user's (or the window manager's).
  if (sizable_ && event->size() != shown_) wanted_ = event->size().height();
  QDialog::resizeEvent(event);
}

void DialogWindow::FixSize() {
  sizable_ = false;
  const QSize client = ClientSize();
  const int height = HeightBelowTop(client.height());
  // Short of the whole client area, a vertical scroll bar comes beside it.
  setFixedSize(client.width() + (height < client.height() ? ScrollBarWidth() : 0), height);
}

void DialogWindow::SetSizeLimits() {
  // Never smaller than the template (nor than the screen), never larger
  // than the whole client area beside a vertical scroll bar. A notice's
  // extra lines leave the least as it is, so that growing never needs more
  // room than the window has below its top.
  const QSize least = templateSize_.boundedTo(Room());
  const QSize most = ClientSize() + QSize(ScrollBarWidth(), 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setMinimumSize(least);
  setMaximumSize(most.expandedTo(least));
}

int DialogWindow::ScrollBarWidth() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
}

QSize DialogWindow::Room() const {
  // The free area of the screen the window is on, less the window manager's frame.
  const QScreen* on = screen();
  if (on == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  const QSize frame = frameGeometry().size() - geometry().size();
  return on->availableGeometry().size() - frame;
}

QSize DialogWindow::Bounded(QSize wanted) const {
  const QSize room = Room();
  const QSize client = ClientSize();
  QSize size = wanted.boundedTo(room);
  // A vertical scroll bar takes its width beside the controls, not from them.
  if (size.height() < client.height()) {
    size.setWidth(std::max(size.width(), std::min(client.width() + ScrollBarWidth(), room.width())));
  }
  return size;
}

void DialogWindow::KeepOnScreen() {
  const QScreen* on = screen();
  if (on == nullptr) return;
  const QRect free = on->availableGeometry();
  const QRect frame = frameGeometry();
  const auto within = [](int at, int length, int low, int high) {
    return length >= high - low ? low : std::clamp(at, low, high - length);
  };
  const QPoint at(within(frame.x(), frame.width(), free.left(), free.right() + 1),
                  within(frame.y(), frame.height(), free.top(), free.bottom() + 1));
  if (at != frame.topLeft()) move(at);
}

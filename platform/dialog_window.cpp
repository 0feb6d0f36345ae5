#include "platform/dialog_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QChartView>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimerEvent>
#include <QUrl>

#include <string>
#include <vector>

#include "platform/cdialog.h"
#include "platform/cfont.h"
#include "platform/cwinapp.h"
#include "platform/icon_data.h"

namespace {

// Rounded a * b / c, as dialog-unit conversion rounds.
int MulDiv(int a, int b, int c) { return (a * b + c / 2) / c; }

// A list box or multi-line box whose frame shows the focus in the highlight
// colour, as the desktop's style shows it on a one-line box: an empty list or
// a read-only box has no current item or cursor to show it otherwise.
template <class Box>
class FocusFramed : public Box {
 public:
  using Box::Box;

 protected:
  bool event(QEvent* event) override {
    const bool done = Box::event(event);
    // The scroll area paints its frame in its own paint event; its viewport
    // and scroll bars cover all but the frame, where the ring goes.
    if (event->type() == QEvent::Paint && this->hasFocus() && this->frameWidth() > 0) {
      QPainter painter(this);
      const int width = this->frameWidth();
      QPen pen(this->palette().color(QPalette::Highlight), width);
      pen.setJoinStyle(Qt::MiterJoin);
      painter.setPen(pen);
      const qreal half = width / 2.0;
      painter.drawRect(QRectF(this->rect()).adjusted(half, half, -half, -half));
    }
    return done;
  }
};

// A multi-line box that tells, after its own handling, that text was pasted
// or dropped into it, so that the dialog can look at what came in. The paste
// is told first and the change after it, so that the dialog sees the paste
// as a paste before it sees the text as an edit.
class PastingTextEdit : public FocusFramed<QPlainTextEdit> {
 public:
  PastingTextEdit(const QString& text, QWidget* parent, std::function<void()> pasted, std::function<void()> changed)
      : FocusFramed(text, parent), pasted_(std::move(pasted)), changed_(std::move(changed)) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
      if (!pasting_) changed_();
    });
  }

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    const QString before = toPlainText();
    pasting_ = true;
    QPlainTextEdit::insertFromMimeData(source);
    pasting_ = false;
    if (source != nullptr && source->hasText()) pasted_();
    if (toPlainText() != before) changed_();
  }

 private:
  std::function<void()> pasted_;
  std::function<void()> changed_;
  bool pasting_ = false;
};

// The local files a drag carries, as UTF-8 paths; empty when it carries
// anything else too, a web address or text alone.
std::vector<std::string> LocalFiles(const QMimeData* data) {
  std::vector<std::string> paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return {};
    paths.push_back(url.toLocalFile().toUtf8().toStdString());
  }
  return paths;
}

// The controls that tell the dialog nothing.
QWidget* NewGroupBox(const QString& text, QWidget* parent) {
  auto* g = new QGroupBox(text, parent);
  g->setFocusPolicy(Qt::NoFocus);
  return g;
}

QWidget* NewProgressBar(QWidget* parent) {
  auto* p = new QProgressBar(parent);
  p->setTextVisible(false);
  p->setRange(0, 100);
  p->setValue(0);
  p->setProperty("skarnetStep", 10);
  return p;
}

QWidget* NewChartView(QWidget* parent) {
  auto* view = new QChartView(parent);
  view->setRenderHint(QPainter::Antialiasing);
  view->setFocusPolicy(Qt::NoFocus);
  return view;
}

QWidget* NewIcon(int iconId, QWidget* parent) {
  auto* l = new QLabel(parent);
  if (HICON icon = AfxLoadIcon(static_cast<UINT>(iconId))) {
    const int size = GetSystemMetrics(SM_CXICON);
    l->setPixmap(icon->icon.pixmap(size, size));
  }
  return l;
}

}  // namespace

DialogWindow::DialogWindow(CDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner) {
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);
  client_ = new QWidget;
  scroll_->setWidget(client_);
  // A control that takes the focus, by Tab or otherwise, scrolls whole into
  // view when the window is too short to show every control at once (Qt's
  // own scrolling shows a text box's cursor line only).
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && client_->isAncestorOf(now)) ScrollIntoView(now);
  });
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceBand(); });
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  help->setContext(Qt::WindowShortcut);
  connect(help, &QShortcut::activated, this, [] {
    if (CWinApp* app = AfxGetApp()) app->OnHelp();
  });
  for (const QKeySequence& keys :
       {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::ALT | Qt::Key_Space)}) {
    auto* menu = new QShortcut(keys, this);
    menu->setContext(Qt::WindowShortcut);
    connect(menu, &QShortcut::activated, this, [this] { ShowSystemMenuAtFocus(); });
  }
}

void DialogWindow::ScrollIntoView(const QWidget* control) {
  const QRect r(control->mapTo(client_, QPoint(0, 0)), control->size());
  // covered: what shows of the top is not for this control (the band).
  const auto show = [](QScrollBar* bar, int from, int to, int covered, int visible) {
    if (to > bar->value() + visible) bar->setValue(to - visible);
    if (from < bar->value() + covered) bar->setValue(from - covered);
  };
  const bool inBand = band_ != nullptr && band_->isAncestorOf(control);
  show(scroll_->verticalScrollBar(), r.top(), r.top() + r.height(), inBand ? 0 : BandCover(),
       scroll_->viewport()->height());
  show(scroll_->horizontalScrollBar(), r.left(), r.left() + r.width(), 0, scroll_->viewport()->width());
}

void DialogWindow::PlaceBand() {
  if (band_ == nullptr) return;
  const int top = BandCover() > 0 ? scroll_->verticalScrollBar()->value() : 0;
  band_->setGeometry(0, top, client_->width(), band_->height());
  // A rule marks the edge where the details go under the band.
  bandEdge_->setGeometry(0, band_->height() - bandEdge_->sizeHint().height(), band_->width(),
                         bandEdge_->sizeHint().height());
  bandEdge_->setVisible(top > 0);
}

int DialogWindow::BandCover() const {
  if (band_ == nullptr || scroll_->viewport()->height() <= band_->height()) return 0;
  return band_->height();
}

void DialogWindow::ShowSystemMenuAtFocus() {
  // The keyboard's menu opens over the control it works on, wherever the
  // pointer happens to be.
  const QWidget* focus = focusWidget() != nullptr ? focusWidget() : this;
  const QPoint at = focus->mapToGlobal(focus->rect().center());
  owner_.ShowSystemMenu(at.x(), at.y());
}

Qt::WindowFlags DialogWindow::FrameFlags(DWORD style, DWORD exStyle) {
  // Exactly the frame the style names, never the window manager's defaults:
  // a fixed frame (no sizing), a title with WS_CAPTION, the system menu and
  // its close box with WS_SYSMENU, and the minimise and maximise buttons only
  // when asked for. An application window (WS_EX_APPWINDOW) is a window of
  // its own on the task bar; any other is a dialog, which window managers
  // keep off it.
  Qt::WindowFlags flags = (exStyle & WS_EX_APPWINDOW) ? Qt::Window : Qt::Dialog;
  flags |= Qt::CustomizeWindowHint;
  if (style & WS_CAPTION) flags |= Qt::WindowTitleHint;
  if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

int DialogWindow::DluToPixelsX(int x) const { return MulDiv(x, baseX_, 4); }
int DialogWindow::DluToPixelsY(int y) const { return MulDiv(y, baseY_, 8); }

QHash<int, QWidget*> DialogWindow::Build(const DialogTemplate& tmpl) {
  setWindowFlags(FrameFlags(tmpl.style, tmpl.exStyle));
  setWindowTitle(QString::fromUtf8(tmpl.caption));
  CFont font;
  font.CreatePointFont(tmpl.pointSize * 10, tmpl.faceName);
  setFont(*font.GetQFont());

  // A dialog unit is a quarter of the font's average character width and an
  // eighth of its height, the average taken over the 52 letters.
  const QFontMetrics metrics(*font.GetQFont());
  const int letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  baseX_ = (letters / 26 + 1) / 2;
  baseY_ = metrics.height();
  templateSize_ = QSize(DluToPixelsX(tmpl.cx), DluToPixelsY(tmpl.cy));
  asked_ = templateSize_;
  client_->resize(templateSize_);
  FixSize();

  for (const ControlTemplate& c : tmpl.controls) {
    if (c.kind == ControlKind::Label && (c.style & SS_KEEPINVIEW)) bandArea_ = &c;
  }
  if (bandArea_ != nullptr) {
    // Drawn over what scrolls beneath it, in the window's own background.
    band_ = new QWidget(client_);
    band_->setAutoFillBackground(true);
    band_->setGeometry(0, 0, templateSize_.width(), DluToPixelsY(bandArea_->y + bandArea_->cy));
    auto* edge = new QFrame(band_);
    edge->setFrameShape(QFrame::HLine);
    edge->setFrameShadow(QFrame::Sunken);
    edge->hide();
    bandEdge_ = edge;
  }
  const auto inBand = [this](const ControlTemplate& c) {
    return bandArea_ != nullptr && &c != bandArea_ && c.y >= bandArea_->y && c.y + c.cy <= bandArea_->y + bandArea_->cy;
  };

  QHash<int, QWidget*> controls;
  QWidget* previousTabStop = nullptr;
  for (const ControlTemplate& c : tmpl.controls) {
    if (c.style & WS_GROUP) radioGroup_ = nullptr;
    QWidget* w = MakeControl(c);
    // The band's origin is the client area's while nothing scrolls.
    if (inBand(c)) w->setParent(band_);
    w->setGeometry(DluToPixelsX(c.x), DluToPixelsY(c.y), DluToPixelsX(c.cx), DluToPixelsY(c.cy));
    if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && c.kind == ControlKind::Label) {
      FitLabel(*label, c);
    }
    w->setVisible(c.style & WS_VISIBLE);
    if (c.style & WS_TABSTOP) {
      if (previousTabStop != nullptr) QWidget::setTabOrder(previousTabStop, w);
      if (firstTabStop_ == nullptr) firstTabStop_ = w;
      previousTabStop = w;
    } else if (w->focusPolicy() != Qt::NoFocus) {
      w->setFocusPolicy(Qt::ClickFocus);
    }
    if (c.id != -1) controls.insert(c.id, w);
    placed_.push_back({w, &c});
  }
  if (band_ != nullptr) band_->raise();
  AddAccelerators(tmpl);
  LayOut();
  return controls;
}

void DialogWindow::AddAccelerators(const DialogTemplate& tmpl) {
  for (const ACCEL& a : tmpl.accelerators) {
    int keys = Qt::Key_A + (a.key - 'A');
    if (a.fVirt & FCONTROL) keys |= Qt::CTRL;
    if (a.fVirt & FSHIFT) keys |= Qt::SHIFT;
    if (a.fVirt & FALT) keys |= Qt::ALT;
    auto* shortcut = new QShortcut(QKeySequence(keys), this);
    shortcut->setContext(Qt::WindowShortcut);
    const int id = a.cmd;
    connect(shortcut, &QShortcut::activated, this, [this, id] { owner_.RouteCommand(id, BN_CLICKED); });
  }
}

void DialogWindow::AcceptFiles(bool accept) {
  acceptFiles_ = accept;
  setAcceptDrops(accept);
  // A box takes what is dropped on it as text, a file's path too: the
  // window looks at a drop first, and leaves all but files to the box.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->acceptDrops()) w->installEventFilter(this);
  }
}

bool DialogWindow::TakeFiles(QEvent* event) {
  auto* drop = static_cast<QDropEvent*>(event);
  const std::vector<std::string> paths = acceptFiles_ ? LocalFiles(drop->mimeData()) : std::vector<std::string>();
  if (paths.empty()) return false;
  drop->acceptProposedAction();
  if (event->type() == QEvent::Drop) owner_.RouteDropFiles(paths);
  return true;
}

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!TakeFiles(event)) QDialog::dragEnterEvent(event);
}

void DialogWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (!TakeFiles(event)) QDialog::dragMoveEvent(event);
}

void DialogWindow::dropEvent(QDropEvent* event) {
  if (!TakeFiles(event)) QDialog::dropEvent(event);
}

void DialogWindow::FitLabel(QLabel& label, const ControlTemplate& c) {
  // Sized for the classic face, a one-line label may need a little more room
  // in the desktop's: it grows to its text rather than wrap out of sight.
  if (c.style & (SS_CENTER | SS_ENDELLIPSIS | SS_GROWDOWN)) return;
  const int width = label.fontMetrics().horizontalAdvance(label.text()) + 2;
  if (DluToPixelsY(c.cy) < 2 * label.fontMetrics().height() && width > label.width()) {
    label.setWordWrap(false);
    label.resize(std::min(width, templateSize_.width() - label.x()), label.height());
  }
}

QWidget* DialogWindow::MakeControl(const ControlTemplate& c) {
  const QString text = QString::fromUtf8(c.text != nullptr ? c.text : "");
  switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
      return MakePushButton(c, text);
    case ControlKind::Label:
      return MakeLabel(c, text);
    case ControlKind::Edit:
      return (c.style & ES_MULTILINE) ? MakeTextBox(c, text) : MakeLineBox(c, text);
    case ControlKind::GroupBox:
      return NewGroupBox(text, client_);
    case ControlKind::AutoRadioButton:
      return MakeRadioButton(c, text);
    case ControlKind::ProgressBar:
      return NewProgressBar(client_);
    case ControlKind::ListBox:
      return MakeListBox(c);
    case ControlKind::Chart:
      return NewChartView(client_);
    case ControlKind::Icon:
      return NewIcon(c.iconId, client_);
  }
  return new QWidget(client_);
}

std::function<void()> DialogWindow::Notifier(int id, UINT notification) {
  return [this, id, notification] { owner_.RouteCommand(id, notification); };
}

QWidget* DialogWindow::MakePushButton(const ControlTemplate& c, const QString& text) {
  auto* b = new QPushButton(text, client_);
  b->setDefault(c.kind == ControlKind::DefPushButton);
  connect(b, &QPushButton::clicked, this, Notifier(c.id, BN_CLICKED));
  return b;
}

QWidget* DialogWindow::MakeLabel(const ControlTemplate& c, const QString& text) {
  auto* l = new QLabel(text, client_);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setAlignment(((c.style & SS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
  if (c.style & SS_ENDELLIPSIS) {
    l->setWordWrap(false);
    l->setProperty("skarnetEllipsis", true);
  }
  if (c.style & SS_GROWDOWN) l->setProperty("skarnetGrows", true);
  if (c.style & SS_NOTIFY) {
    l->setProperty("skarnetNotifyId", c.id);
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
  }
  return l;
}

QWidget* DialogWindow::MakeTextBox(const ControlTemplate& c, const QString& text) {
  auto* e = new PastingTextEdit(text, client_, Notifier(c.id, EN_PASTE), Notifier(c.id, EN_CHANGE));
  e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  e->setVerticalScrollBarPolicy((c.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  e->setReadOnly(c.style & ES_READONLY);
  e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  e->setTabChangesFocus(true);
  if (!(c.style & WS_BORDER)) e->setFrameShape(QFrame::NoFrame);
  if (!(c.style & ES_WANTRETURN)) e->installEventFilter(this);
  return e;
}

QWidget* DialogWindow::MakeLineBox(const ControlTemplate& c, const QString& text) {
  auto* e = new QLineEdit(text, client_);
  e->setFrame(c.style & WS_BORDER);
  e->setReadOnly(c.style & ES_READONLY);
  connect(e, &QLineEdit::textChanged, this, Notifier(c.id, EN_CHANGE));
  if (c.style & ES_RIGHT) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (c.style & ES_NUMBER) {
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  }
  if (!(c.style & ES_AUTOHSCROLL)) FitLengthToWidth(*e, c);
  return e;
}

void DialogWindow::FitLengthToWidth(QLineEdit& e, const ControlTemplate& c) const {
  // Without horizontal scrolling a box takes only what fits its width.
  const int inner = DluToPixelsX(c.cx) - 10;
  const int perChar =
      e.fontMetrics().horizontalAdvance((c.style & ES_NUMBER) ? QStringLiteral("0") : QStringLiteral("x"));
  e.setMaxLength(std::max(1, inner / std::max(1, perChar)));
  e.setProperty("skarnetFitLength", e.maxLength());
}

QWidget* DialogWindow::MakeRadioButton(const ControlTemplate& c, const QString& text) {
  auto* r = new QRadioButton(text, client_);
  r->setAutoExclusive(false);
  if (radioGroup_ == nullptr) {
    radioGroup_ = new QButtonGroup(this);
    radioGroup_->setExclusive(true);
  }
  radioGroup_->addButton(r);
  connect(r, &QRadioButton::clicked, this, Notifier(c.id, BN_CLICKED));
  return r;
}

QWidget* DialogWindow::MakeListBox(const ControlTemplate& c) {
  auto* list = new FocusFramed<QListWidget>(client_);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setWordWrap(true);
  list->setTextElideMode(Qt::ElideNone);
  connect(list, &QListWidget::currentRowChanged, this, Notifier(c.id, LBN_SELCHANGE));
  return list;
}

void DialogWindow::Centre() {
  QRect area;
  if (parentWidget() != nullptr) {
    area = parentWidget()->window()->frameGeometry();
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  if (area.isValid()) move(area.center() - QPoint(width() / 2, height() / 2));
}

void DialogWindow::PressDefaultButton() {
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (b->isDefault() && b->isVisible() && b->isEnabled()) {
      b->click();
      return;
    }
  }
}

void DialogWindow::StartTimer(UINT_PTR id, int milliseconds) {
  StopTimer(id);
  timers_.insert(id, startTimer(milliseconds));
}

bool DialogWindow::StopTimer(UINT_PTR id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  killTimer(it.value());
  timers_.erase(it);
  return true;
}

void DialogWindow::timerEvent(QTimerEvent* event) {
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it.value() == event->timerId()) {
      owner_.RouteTimer(it.key());
      return;
    }
  }
  QDialog::timerEvent(event);
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) && TakeFiles(event)) {
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    const QVariant id = watched->property("skarnetNotifyId");
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (id.isValid() && mouse->button() == Qt::LeftButton) {
      owner_.RouteCommand(id.toInt(), STN_CLICKED);
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
      PressDefaultButton();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Qt's dialog rejects on Escape, and only then: the close box is closeEvent's.
void DialogWindow::reject() { owner_.RouteEscape(); }

void DialogWindow::closeEvent(QCloseEvent* event) {
  // The close box is the system menu's Close: the dialog decides through its
  // cancel handling, and ends itself if it agrees.
  event->ignore();
  owner_.RunHandler([this] { owner_.OnSysCommand(SC_CLOSE, 0); });
}

void DialogWindow::paintEvent(QPaintEvent* event) {
  if (inPaint_) return;
  inPaint_ = true;
  owner_.RoutePaint();
  if (owner_.defaultPaint_) QDialog::paintEvent(event);
  inPaint_ = false;
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  // A right click opens the menu at the pointer; the Menu key sends the event
  // to the focused control first, at its place.
  owner_.ShowSystemMenu(event->globalPos().x(), event->globalPos().y());
}

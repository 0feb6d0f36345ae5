#pragma once
// Waits of the window tests: on the event itself, each with a deadline, never
// a guessed sleep. A window that does not come within the deadline fails the
// test instead of hanging it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace skarnet::test {

// How long a window may take to come up or settle; generous, since it is only
// reached when something is wrong.
inline constexpr int kWindowDeadlineMs = 5000;

// Whether the window is shown, exposed and the active one, waiting for it
// until the deadline.
inline bool WaitForActive(QWidget* window) {
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window, kWindowDeadlineMs);
}

// Whether the window is shown and exposed, waiting for it until the deadline.
inline bool WaitForExposed(QWidget* window) { return QTest::qWaitForWindowExposed(window, kWindowDeadlineMs); }

// Runs fn on the window that find() returns once there is one, looking as the
// event loop runs: inside the loop of the popup menu or modal box that the
// test opens next. The test fails if none comes within the deadline. The look
// ends with owner, so it never reaches into a later test.
inline void WhenUp(QObject* owner, std::function<QWidget*()> find, std::function<void(QWidget*)> fn) {
  auto* timer = new QTimer(owner);
  timer->setInterval(1);
  const QDeadlineTimer deadline(kWindowDeadlineMs);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, find = std::move(find), fn = std::move(fn)] {
    QWidget* window = find();
    if (window == nullptr && !deadline.hasExpired()) return;
    timer->stop();
    timer->deleteLater();
    if (window == nullptr) {
      ADD_FAILURE() << "no window came up within " << kWindowDeadlineMs << " ms";
      return;
    }
    fn(window);
  });
  timer->start();
}

// The popup menu that is up, or the modal box.
inline QWidget* PopupUp() { return QApplication::activePopupWidget(); }
inline QWidget* ModalUp() { return QApplication::activeModalWidget(); }

}  // namespace skarnet::test

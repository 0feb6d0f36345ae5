#pragma once
// A dark desktop scheme, as a theme sets one, for the window tests that
// picture or check the windows in it: the offscreen platform has no theme of
// its own. ScopedPalette sets it for the application and puts the old one back.

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace skarnet::test {

inline QPalette DarkPalette() {
  // The colours newer Qt versions give the Fusion style on a desktop set to
  // dark, with the disabled shades that tell a disabled control.
  const QColor text(240, 240, 240);
  const QColor window(50, 50, 50);
  const QColor mid = window.darker(130);
  const QColor dark = window.darker(150);
  const QColor disabledText(130, 130, 130);
  QPalette palette(text, window, window.lighter(150), dark, mid, text, window.darker(140));
  palette.setColor(QPalette::Midlight, mid.lighter(110));
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Shadow, dark.darker(135));
  palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
  palette.setColor(QPalette::HighlightedText, text);
  palette.setColor(QPalette::Link, QColor(48, 140, 198).lighter(130));
  QColor placeholder = text;
  placeholder.setAlpha(128);
  palette.setColor(QPalette::PlaceholderText, placeholder);
  palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
  palette.setColor(QPalette::Disabled, QPalette::Base, window);
  palette.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
  palette.setColor(QPalette::Disabled, QPalette::Shadow, dark.darker(135).lighter(150));
  palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
  return palette;
}

class ScopedPalette {
 public:
  explicit ScopedPalette(const QPalette& palette) : old_(QApplication::palette()) { Set(palette); }
  ~ScopedPalette() { Set(old_); }
  ScopedPalette(const ScopedPalette&) = delete;
  ScopedPalette& operator=(const ScopedPalette&) = delete;

 private:
  // The windows take a new palette as the event loop runs.
  static void Set(const QPalette& palette) {
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
  }

  QPalette old_;
};

}  // namespace skarnet::test

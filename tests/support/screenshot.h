#pragma once
// Saves a picture of a window for a person to look at, and checks what was
// saved: read back from the file, it has the window's size in pixels at the
// window's scale, and it is not blank.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

#include <string>

namespace skarnet::test {

// Whether the image has more than one colour.
inline bool HasSeveralColours(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const QRgb first = rgb.pixel(0, 0);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      if (line[x] != first) return true;
    }
  }
  return false;
}

// Use as EXPECT_TRUE(SaveScreenshot(window, path)).
inline ::testing::AssertionResult SaveScreenshot(QWidget* window, const QString& path) {
  const std::string name = path.toStdString();
  if (!window->grab().save(path)) return ::testing::AssertionFailure() << "could not save " << name;
  const QImage saved(path);
  if (saved.isNull()) return ::testing::AssertionFailure() << "could not read back " << name;
  const QSize expected = window->size() * window->devicePixelRatio();
  if (saved.size() != expected) {
    return ::testing::AssertionFailure() << name << " is " << saved.width() << "x" << saved.height()
                                         << " pixels, the window " << expected.width() << "x" << expected.height()
                                         << " (" << window->width() << "x" << window->height() << " at scale "
                                         << window->devicePixelRatio() << ")";
  }
  if (!HasSeveralColours(saved)) return ::testing::AssertionFailure() << name << " is blank: one colour throughout";
  return ::testing::AssertionSuccess();
}

}  // namespace skarnet::test

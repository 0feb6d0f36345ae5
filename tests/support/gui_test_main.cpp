// GoogleTest's main for the window tests: one QApplication for all of them,
// on the offscreen platform unless another is asked for.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/cwinapp.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt wants a private runtime directory and warns on every run without one;
  // a temporary directory is made private (0700) and goes when the tests end.
  QTemporaryDir runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  }
  // The settings the windows keep go to a file of the tests' own, never the
  // user's; it goes when the tests end.
  QTemporaryDir settings;
  if (settings.isValid()) AfxSetProfilePath(settings.filePath("settings.ini").toStdString());
  // Laid out as the program lays its windows out.
  AfxInitScaling();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

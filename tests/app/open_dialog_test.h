#pragma once
// A fixture that shows a dialog of type Dlg before each test, as the active
// window, and ends it after; its controls are reached by number.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/cwnd.h"
#include "tests/support/window_waits.h"

template <class Dlg>
class OpenDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dlg.Create();
    ASSERT_TRUE(skarnet::test::WaitForActive(dlg.GetSafeWidget()));
  }
  void TearDown() override {
    if (dlg.GetResult() == -1) dlg.EndDialog(IDCANCEL);
  }

  QWidget* Item(int id) { return dlg.GetDlgItem(id)->GetSafeWidget(); }
  template <class T>
  T* Item(int id) {
    return qobject_cast<T*>(Item(id));
  }

  Dlg dlg;
};

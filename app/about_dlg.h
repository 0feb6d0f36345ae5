#pragma once
// The About box, opened from the main window's system menu.

#include "platform/cdialog.h"

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(CWnd* parent = nullptr);
};

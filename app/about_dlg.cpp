#include "about_dlg.h"

#include "skarnet_resources.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(kAboutDialogTemplate, parent) {
  RegisterSkarnetResources();
}

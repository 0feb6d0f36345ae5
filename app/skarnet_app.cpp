#include "app/skarnet_app.h"

#include "app/skarnet_dlg.h"

CSkarnetApp::CSkarnetApp() : CWinApp("Skarnet") {}

BOOL CSkarnetApp::InitInstance() {
  Enable3dControlsStatic();
  CSkarnetDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
  // The dialog has ended: leave without a message loop of our own.
  return FALSE;
}

#include "app/skarnet_app.h"

#include "app/skarnet_dlg.h"

CSkarnetApp::CSkarnetApp() : CWinApp("Skarnet") {}

BOOL CSkarnetApp::InitInstance() {
  Enable3dControlsStatic();
  // skarnet FILE opens the fight in it, as the desktop does for a file.
  CCommandLineInfo commandLine;
  ParseCommandLine(commandLine);
  CSkarnetDlg dlg;
  dlg.SetStartFile(commandLine.m_strFileName.str());
  m_pMainWnd = &dlg;
  dlg.DoModal();
  m_pMainWnd = nullptr;
  // The dialog has ended: leave without a message loop of our own.
  return FALSE;
}

/*
 * Creates the About box from its template, then registers the resources.
 */
#include "app/about_dlg.h"

#include "app/skarnet_resources.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(kAboutDialogTemplate, parent) {
  RegisterSkarnetResources();
}

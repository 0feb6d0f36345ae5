#include "cwinapp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <string>

#include "afx_message_box.h"

namespace {
CWinApp* theApplication = nullptr;
}

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName) { theApplication = this; }

CWinApp::~CWinApp() {
  if (theApplication == this) theApplication = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

CWinApp* AfxGetApp() { return theApplication; }

CString AfxFindHelpFile() {
  const QFileInfo exe(QCoreApplication::applicationFilePath());
  const QString name = exe.completeBaseName();
  const QDir dir = exe.absoluteDir();
  const QString candidates[] = {
      dir.filePath(name + ".html"),
      dir.filePath("../share/" + name + "/" + name + ".html"),
      dir.filePath("../share/doc/" + name + "/" + name + ".html"),
  };
  for (const QString& path : candidates) {
    if (QFileInfo(path).isFile()) return CString(QDir::cleanPath(path).toUtf8().toStdString());
  }
  return CString();
}

void CWinApp::OnHelp() {
  const CString path = AfxFindHelpFile();
  if (path.IsEmpty()) {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const std::string text = "The help file " + name.toStdString() + ".html could not be found.";
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.str())))) {
    const std::string text = "No viewer could open the help file " + path.str() + ".";
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
  }
}

void AfxInitScaling() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

int AfxWinMain(int argc, char** argv) {
  AfxInitScaling();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName());
  QGuiApplication::setDesktopFileName(QApplication::applicationName());
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return 1;
  if (!app->InitInstance()) return 0;
  return QApplication::exec();
}

#include "platform/cwinapp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#include <optional>

#include "platform/afx_message_box.h"
#include "platform/help_window.h"
#include "platform/viewer_launch.h"

namespace {

CWinApp* theApplication = nullptr;
// The help window, once shown; it goes with the window it was opened over.
QPointer<HelpWindow> helpWindow;
// The viewer F1 starts, once chosen or set.
std::optional<QStringList> helpViewer;
// The words of the command line after the program's name, UTF-8.
std::vector<std::string> commandLine;

// On X11 and Wayland, Qt's own services hand a page to xdg-open and report
// only that it started, never that the browser it picked failed: there F1
// runs xdg-open itself, to see it fail. Elsewhere the platform's services
// open the page and say at once whether they could.
QStringList DesktopViewer() {
  const QString platform = QGuiApplication::platformName();
  if (platform != "xcb" && !platform.startsWith("wayland")) return {};
  const QString opener = QStandardPaths::findExecutable("xdg-open");
  return opener.isEmpty() ? QStringList() : QStringList{opener};
}

// Where the help page can be: beside the executable, or where the install
// puts it beside bin/.
QStringList HelpFilePlaces() {
  const QFileInfo exe(QCoreApplication::applicationFilePath());
  const QString base = exe.completeBaseName();
  const QString name = base + ".html";
  const QDir dir = exe.absoluteDir();
  return {QDir::cleanPath(dir.filePath(name)), QDir::cleanPath(dir.filePath("../share/" + base + "/" + name)),
          QDir::cleanPath(dir.filePath("../share/doc/" + base + "/" + name))};
}

void SayHelpIsMissing() {
  const QStringList places = HelpFilePlaces();
  const QString text = "The help file " + QFileInfo(places.front()).fileName() +
                       " could not be found. It was looked for at:\n" + places.join("\n");
  AfxMessageBox(text.toUtf8().constData(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void AfxShowHelpWindow(const char* path) {
  if (helpWindow == nullptr) {
    const CWinApp* app = AfxGetApp();
    QWidget* over = app != nullptr && app->m_pMainWnd != nullptr ? app->m_pMainWnd->GetSafeWidget() : nullptr;
    if (over == nullptr) over = QApplication::activeWindow();
    // Closed, it stays for the next time; over no window, for the process's life.
    helpWindow = new HelpWindow(over);
  }
  helpWindow->ShowPage(QString::fromUtf8(path));
}

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName) { theApplication = this; }

CWinApp::~CWinApp() {
  if (theApplication == this) theApplication = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL) {
  if (!flag && m_strFileName.IsEmpty()) m_strFileName = param;
}

void AfxParseCommandLine(const std::vector<std::string>& words, CCommandLineInfo& info) {
  bool flagsEnd = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const BOOL last = i + 1 == words.size() ? TRUE : FALSE;
    if (!flagsEnd && word == "--") {
      flagsEnd = true;
    } else if (!flagsEnd && word.size() > 1 && word[0] == '-') {
      info.ParseParam(word.c_str() + 1, TRUE, last);
    } else {
      info.ParseParam(word.c_str(), FALSE, last);
    }
  }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) { AfxParseCommandLine(commandLine, info); }

CWinApp* AfxGetApp() { return theApplication; }

CString AfxFindHelpFile() {
  for (const QString& path : HelpFilePlaces()) {
    if (QFileInfo(path).isFile()) return CString(path.toUtf8().toStdString());
  }
  return CString();
}

void CWinApp::OnHelp() {
  const CString path = AfxFindHelpFile();
  if (path.IsEmpty()) {
    SayHelpIsMissing();
    return;
  }
  const QString page = QString::fromStdString(path.str());
  if (!helpViewer) helpViewer = DesktopViewer();
  if (!helpViewer->isEmpty()) {
    ViewerLaunch::Start(*helpViewer, page, [page] { AfxShowHelpWindow(page.toUtf8().constData()); });
  } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page))) {
    AfxShowHelpWindow(path);
  }
}

void AfxSetHelpViewer(const std::vector<std::string>& command) {
  QStringList viewer;
  for (const std::string& word : command) viewer << QString::fromStdString(word);
  helpViewer = viewer;
}

bool AfxHelpViewerWatched() { return ViewerLaunch::Watching(); }

void AfxInitScaling() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

int AfxWinMain(int argc, char** argv) {
  AfxInitScaling();
  QApplication application(argc, argv);
  // Qt has taken its own options out of argv by now.
  for (int i = 1; i < argc; ++i) commandLine.push_back(QString::fromLocal8Bit(argv[i]).toUtf8().toStdString());
  QApplication::setApplicationName(QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName());
  QGuiApplication::setDesktopFileName(QApplication::applicationName());
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return 1;
  if (!app->InitInstance()) return 0;
  return QApplication::exec();
}

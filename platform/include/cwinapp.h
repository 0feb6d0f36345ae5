#pragma once
// The application object. Exactly one exists, made during static
// initialisation; the framework's start-up (main) then calls InitInstance and
// ends the process when it returns FALSE. OnHelp is the framework's default
// help handler, which F1 in any dialog reaches.

#include <string>
#include <vector>

#include "platform/cwnd.h"
#include "platform/win_types.h"

// What the command line asks for: ParseParam sees each word after the
// program's name, a flag without its '-'. The first word that is not a flag
// names a file to open.
class CCommandLineInfo {
 public:
  virtual ~CCommandLineInfo() = default;
  virtual void ParseParam(const char* param, BOOL flag, BOOL last);

  CString m_strFileName;
};

// Hands words of a command line to info as ParseCommandLine does: a word
// starting with '-' as a flag, until a word "--" after which every word is
// a file.
void AfxParseCommandLine(const std::vector<std::string>& words, CCommandLineInfo& info);

class CWinApp {
 public:
  explicit CWinApp(const char* appName = nullptr);
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();

  // Hands each word of the command line the program was started with (less
  // the toolkit's own options) to info, in order.
  void ParseCommandLine(CCommandLineInfo& info);

  // Opens the help file named like the executable with the extension .html,
  // found beside the executable or where the install puts it, with the
  // desktop's viewer, or in a help window of the layer's own when no viewer
  // takes it: when none starts, or the one started fails soon after (as a
  // browser that refuses to run does). A message box names the places looked
  // at when there is no file.
  virtual void OnHelp();

  // The user's settings, kept between runs in the application's settings
  // file (an INI file in the user's configuration folder, named after the
  // application): values by section and entry, the default when unset.
  CString GetProfileString(const char* section, const char* entry, const char* defaultValue = "");
  BOOL WriteProfileString(const char* section, const char* entry, const char* value);
  UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
  BOOL WriteProfileInt(const char* section, const char* entry, int value);

  // Three-dimensional controls: the desktop draws them so already.
  BOOL Enable3dControlsStatic() { return TRUE; }

  const char* m_pszAppName;
  CWnd* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();

// The help file OnHelp would open, or empty when none is found.
CString AfxFindHelpFile();

// Shows the HTML page at path in the layer's own help window ("<app> Help"),
// which OnHelp falls back on; one window, raised again for the next page.
void AfxShowHelpWindow(const char* path);

// The program OnHelp starts on the page, as its words (the page's path comes
// last): by default xdg-open on X11 and Wayland. Empty, the platform's own
// services open the page, as they do by default elsewhere.
void AfxSetHelpViewer(const std::vector<std::string>& command);
// Whether a viewer OnHelp started is still watched for failing to show the
// page; once not, the help window shows if it failed.
bool AfxHelpViewerWatched();

// Keeps the settings in the INI file at path instead of the user's
// configuration folder (tests use a temporary one); empty goes back.
void AfxSetProfilePath(const std::string& path);

// Settles, before the Qt application exists, how windows follow a large
// desktop font or a dense screen: by whole device pixels only, the rest by
// the font itself, which the dialog units follow. A fractional scale (1.5 at
// 144 dpi) would draw one-pixel frames across pixel edges and lose some.
void AfxInitScaling();

// The framework's start-up: makes the Qt application, runs InitInstance, and
// returns the process's exit status.
int AfxWinMain(int argc, char** argv);

#pragma once
// The desktop's file dialog, for Open and Save As: shown modally over a
// window, it answers the path the user chose, or nothing when cancelled.
// The filter is written the classic way, "Name (*.ext)|*.ext|All files
// (*)|*||". Save As asks itself before replacing a file, and adds the default
// extension to a name typed without one. Tests answer in its place through
// AfxSetFileDialogHook, so that no dialog shows.

#include <functional>
#include <string>

#include "platform/cstring.h"
#include "platform/win_types.h"

class CWnd;

class CFileDialog {
 public:
  // openFileDialog: TRUE for Open (an existing file), FALSE for Save As.
  // fileName: the path offered at first, or null.
  CFileDialog(BOOL openFileDialog, const char* defExt = nullptr, const char* fileName = nullptr,
              const char* filter = nullptr, CWnd* parent = nullptr);

  // IDOK with a path chosen, IDCANCEL without.
  INT_PTR DoModal();
  // The path chosen, and its name without the folder.
  CString GetPathName() const { return path_; }
  CString GetFileName() const;

  BOOL IsOpenDialog() const { return open_; }
  // The path offered at first.
  const CString& GetOfferedPathName() const { return offered_; }

 private:
  BOOL open_;
  CString defExt_;
  CString offered_;
  CString filter_;
  CWnd* parent_;
  CString path_;
};

// For tests: while set, DoModal asks the hook instead of showing a dialog;
// it answers the path chosen, or empty to cancel.
void AfxSetFileDialogHook(std::function<std::string(const CFileDialog& dialog)> hook);

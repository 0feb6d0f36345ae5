#pragma once
// Message boxes. A handler that runs out of memory (std::bad_alloc) ends, and
// the dialog shows "Out of memory." with one of these (platform/cdialog.h).

#include <functional>
#include <string>

#include "platform/win_types.h"

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;

constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal message box over the active window; returns IDOK.
int AfxMessageBox(const char* text, UINT type = MB_OK | MB_ICONEXCLAMATION);

// For tests: while set, message boxes go to the hook instead of the screen.
void AfxSetMessageBoxHook(std::function<void(const std::string& text)> hook);

// Asks, before changes would be lost, whether to save them: Save (IDYES),
// Don't Save (IDNO) or Cancel (IDCANCEL), the desktop's words for it, which
// need no question read to be understood. Save is the default, and Escape
// cancels.
int AfxAskToSave(const char* text);

// For tests: while set, AfxAskToSave asks the hook instead of the user. Unset
// while the message box hook is set, the question goes to that one and is
// answered Cancel, which loses nothing.
void AfxSetAskToSaveHook(std::function<int(const std::string& text)> hook);

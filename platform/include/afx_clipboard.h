#pragma once
// The desktop's clipboard, as far as a dialog needs it: put plain text on it.

#include "platform/win_types.h"

// Replaces what the clipboard holds with the UTF-8 text; FALSE when there is
// no clipboard to put it on.
BOOL AfxSetClipboardText(const char* text);

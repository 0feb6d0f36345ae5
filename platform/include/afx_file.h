#pragma once
// Whole files read and written for a document: the text the window opens and
// saves. A read is bounded, so a file far too big is refused from its size
// without being read; a write replaces the file whole or not at all, so a
// save that fails (a full disk, a folder one may not write to) leaves the old
// file as it was. Not for streams, logs or the settings (CWinApp keeps those).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cstring.h"
#include "platform/win_types.h"

// Reads the regular file at path into text. TRUE with the file's bytes, or
// with text left empty and size set when it holds more than maxBytes; FALSE
// with the system's reason ("No such file or directory", "Is a folder") when
// it cannot be read.
BOOL AfxReadFile(const char* path, std::size_t maxBytes, std::string& text, std::uintmax_t& size, CString& reason);

// Writes text as the file at path: first to a new file in the same folder,
// which then takes the old one's place. FALSE with the system's reason when
// it cannot, and the file at path is then as it was.
BOOL AfxWriteFile(const char* path, std::string_view text, CString& reason);

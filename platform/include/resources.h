#pragma once
// The application's resources: its string table and its icons. The
// application registers them once at start-up (they are constant data of its
// own); dialogs and CString look them up by number.

#include <cstddef>
#include <span>

#include "platform/win_types.h"

struct StringResource {
  UINT id;
  const char* text;
};

struct IconResource {
  UINT id;
  const unsigned char* data;  // the bytes of an .ico (or .png) file
  std::size_t size;
};

// Opaque handle of a loaded icon.
struct IconData;
using HICON = IconData*;

void AfxSetResources(std::span<const StringResource> strings, std::span<const IconResource> icons);

// Null when there is no such string.
const char* AfxFindString(UINT id);

// The icon of that number, loaded once and kept for the life of the process;
// null when there is no such icon.
HICON AfxLoadIcon(UINT id);

// GetSystemMetrics for the icon sizes.
int GetSystemMetrics(int index);

#include "cstring.h"

#include <cstdarg>
#include <cstdio>

#include "resources.h"

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) {
    text_.clear();
  } else {
    text_.assign(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text_.data(), text_.size(), format, args);
    text_.resize(static_cast<std::size_t>(length));
  }
  va_end(args);
}

BOOL CString::LoadString(UINT id) {
  const char* text = AfxFindString(id);
  text_ = text != nullptr ? text : "";
  return text != nullptr ? TRUE : FALSE;
}

#pragma once
// A string of 8-bit text (UTF-8 where it meets the window system) that can be
// loaded from the string table. A thin value type over std::string; not a
// general string class.

#include <string>

#include "platform/win_types.h"

class CString {
 public:
  CString() = default;
  CString(const char* text) : text_(text != nullptr ? text : "") {}
  CString(std::string text) : text_(std::move(text)) {}

  // The string resource of that number; FALSE (and empty) if there is none.
  BOOL LoadString(UINT id);

  BOOL IsEmpty() const { return text_.empty(); }
  int GetLength() const { return static_cast<int>(text_.size()); }
  operator const char*() const { return text_.c_str(); }
  const std::string& str() const { return text_; }

  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }

 private:
  std::string text_;
};

#pragma once
// Byte-level helpers for reading stat-block text the way the C library does in
// its default locale. Every byte is taken as an unsigned value: bytes 128..255
// are neither digits, letters nor white space, whatever the process locale.
// These never read past the terminating NUL.

namespace skarnet {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The C library's isspace: blank, tab, line feed, vertical tab, form feed, return.
constexpr bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The C library's atoi: leading white space, one optional sign, decimal digits;
// 0 when no digit follows. A value beyond the signed 32-bit range is clamped to
// INT_MIN or INT_MAX (where the C library leaves the result undefined).
int Atoi(const char* text);

}  // namespace skarnet

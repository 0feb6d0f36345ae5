#include "engine/quoted_text.h"

#include <algorithm>

#include "engine/c_locale.h"

namespace skarnet::notes {
namespace {

bool WordStop(char c) { return IsSpace(c) || c == '(' || c == ')' || c == ';' || c == ','; }

// A byte inside a UTF-8 sequence, after its first byte.
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// A UTF-8 character is at most this many bytes long.
constexpr std::size_t kMaxCharBytes = 4;

}  // namespace

QuotedText::QuotedText(const char* text) : t_(text), sv_(text) {}

std::string QuotedText::Quote(std::size_t from, std::size_t to) const {
  to = std::min(to, sv_.size());
  if (to <= from) return "\"\"";
  if (to - from <= kQuoteBytes) return "\"" + std::string(sv_.substr(from, to - from)) + "\"";
  // Stepping back over a character's continuation bytes leaves it out whole.
  // A longer run of them is no character, and is cut anywhere.
  std::size_t cut = from + kQuoteBytes;
  for (std::size_t k = 1; k < kMaxCharBytes && cut > from && IsContinuation(Byte(cut)); ++k) --cut;
  return "\"" + std::string(sv_.substr(from, cut - from)) + "...\"";
}

std::size_t QuotedText::FieldEnd(std::size_t from) const {
  std::size_t i = from;
  while (i < sv_.size() && i - from <= kQuoteBytes && t_[i] != ';' && t_[i] != ',' &&
         t_[i] != '\n' && t_[i] != '\r') {
    ++i;
  }
  return i;
}

std::size_t QuotedText::TrimEnd(std::size_t from, std::size_t to) const {
  to = std::min(to, from + kQuoteBytes + 1);
  while (to > from && IsSpace(t_[to - 1])) --to;
  return to;
}

std::pair<std::size_t, std::size_t> QuotedText::Word(std::size_t i, std::size_t size) const {
  std::size_t a = i;
  while (a > 0 && i - a < kWordReach && !WordStop(t_[a - 1])) --a;
  std::size_t b = i + size;
  while (b < sv_.size() && b - (i + size) < kWordReach && !WordStop(t_[b])) ++b;
  return {a, b};
}

std::size_t QuotedText::NumberBefore(std::size_t i) const {
  std::size_t a = i;
  while (a > 0 && i - a <= kQuoteBytes && IsDigit(t_[a - 1])) --a;
  return a < i ? a : kNpos;
}

}  // namespace skarnet::notes

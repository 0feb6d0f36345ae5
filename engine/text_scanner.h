#pragma once
// The scans that dice, attack and attack-list parsing make over the rest of a
// line: "the first blank, letter, sign, '(' ... at or after here", atoi at a
// place, the slashes between two places, the last slashes before a ',' or ')'.
// The parsing rules are written once, as templates over a scanner, and run
// with one of two:
//  - DirectScanner walks the text for every question. No set-up and no
//    allocation, which suits the stat blocks people write.
//  - IndexedScanner answers each question in constant time from tables built
//    once over the text. Every entry's scans may run to the end of the line, so
//    walking would make a long line with many entries quadratic; the tables
//    keep a megabyte line linear (at most 44 bytes of tables per byte of
//    text). Each table is built when a question first needs it, so a caller
//    that asks only some kinds of question pays only for those.
// Both give the same answers; the parsers do not know which they have.

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/c_locale.h"

namespace skarnet {

enum class CharClass : int {
  Blank,            // ' '
  Letter,           // A-Z a-z
  Sign,             // '+' '-'
  OpenParen,        // '('
  LowerD,           // 'd'
  UpperD,           // 'D'
  NotDigitOrBlank,  // anything but 0-9 and ' '
  CritStop,         // ')' ','
};
constexpr int kCharClasses = 8;

constexpr bool InClass(char c, CharClass k) {
  switch (k) {
    case CharClass::Blank: return c == ' ';
    case CharClass::Letter: return IsLetter(c);
    case CharClass::Sign: return c == '+' || c == '-';
    case CharClass::OpenParen: return c == '(';
    case CharClass::LowerD: return c == 'd';
    case CharClass::UpperD: return c == 'D';
    case CharClass::NotDigitOrBlank: return !IsDigit(c) && c != ' ';
    case CharClass::CritStop: return c == ')' || c == ',';
  }
  return false;
}

// The last slashes in a stretch of text, by kind: "/x" marks a multiplier,
// any other '/' a threat threshold. Null when there is none.
struct LastSlashes {
  const char* threshold = nullptr;
  const char* multiplier = nullptr;
};

class DirectScanner {
 public:
  // The first byte of the class at or after p, or the terminating NUL.
  const char* FirstOf(const char* p, CharClass k) const {
    while (*p != '\0' && !InClass(*p, k)) ++p;
    return p;
  }
  int AtoiAt(const char* p) const { return Atoi(p); }
  // The slashes in [from, to).
  int CountSlashes(const char* from, const char* to) const {
    int n = 0;
    for (; from < to; ++from) n += *from == '/';
    return n;
  }
  LastSlashes LastSlashesIn(const char* from, const char* to) const {
    LastSlashes last;
    for (; from < to; ++from) {
      if (*from != '/') continue;
      (from[1] == 'x' ? last.multiplier : last.threshold) = from;
    }
    return last;
  }
};

class IndexedScanner {
 public:
  // Indexes the text from base to its NUL; every question must lie in it.
  explicit IndexedScanner(const char* base);

  const char* FirstOf(const char* p, CharClass k) const {
    const std::vector<std::uint32_t>& next = next_[static_cast<int>(k)];
    if (next.empty()) IndexClass(k);
    return base_ + next[Offset(p)];
  }
  int AtoiAt(const char* p) const;
  int CountSlashes(const char* from, const char* to) const {
    if (slashesBefore_.empty()) IndexSlashes();
    return static_cast<int>(slashesBefore_[Offset(to)] - slashesBefore_[Offset(from)]);
  }
  LastSlashes LastSlashesIn(const char* from, const char* to) const;

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;
  std::uint32_t Offset(const char* p) const { return static_cast<std::uint32_t>(p - base_); }
  void IndexClass(CharClass k) const;
  void IndexSlashes() const;

  const char* base_;
  std::size_t size_;
  // Each table has size_ + 1 rows once built; empty until then.
  mutable std::vector<std::uint32_t> next_[kCharClasses];
  mutable std::vector<std::uint32_t> slashesBefore_;
  mutable std::vector<std::uint32_t> lastThresholdBefore_;
  mutable std::vector<std::uint32_t> lastMultiplierBefore_;
  // Many entries can share one far-off number (a bonus read from later text);
  // each is read once.
  mutable std::unordered_map<std::uint32_t, int> atoiMemo_;
};

// Lines up to this long are scanned directly; longer ones get an index.
constexpr std::size_t kDirectScanLimit = 4096;

// Calls read(scanner) with the scanner that suits the text from text to its
// NUL, so that every reader of a line makes the same choice.
template <class Read>
void WithScannerFor(const char* text, Read read) {
  if (std::strlen(text) <= kDirectScanLimit) {
    read(DirectScanner{});
  } else {
    const IndexedScanner scanner(text);
    read(scanner);
  }
}

}  // namespace skarnet

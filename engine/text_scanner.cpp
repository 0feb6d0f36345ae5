/*
 * Fills the indexed scanner's tables and answers from them. A built table has at least one row,
 * even for empty text, so emptiness alone tells a question to build it.
 */
#include "engine/text_scanner.h"

namespace skarnet {

IndexedScanner::IndexedScanner(const char* base) : base_(base), size_(std::strlen(base)) {}

void IndexedScanner::IndexClass(CharClass k) const {
  const std::size_t n = size_;
  std::vector<std::uint32_t>& next = next_[static_cast<int>(k)];
  next.resize(n + 1);
  next[n] = static_cast<std::uint32_t>(n);
  // Right to left, so a row can copy its neighbour's answer: for blanks in "a b" the rows are 1,
  // 1, 3, 3.
  for (std::size_t i = n; i-- > 0;) {
    next[i] = InClass(base_[i], k) ? static_cast<std::uint32_t>(i) : next[i + 1];
  }
}

void IndexedScanner::IndexSlashes() const {
  const std::size_t n = size_;
  slashesBefore_.resize(n + 1);
  lastThresholdBefore_.resize(n + 1);
  lastMultiplierBefore_.resize(n + 1);
  std::uint32_t slashes = 0, threshold = kNone, multiplier = kNone;
  for (std::size_t i = 0; i <= n; ++i) {
    // Stored before the slash at i is counted, so row i covers [0, i) and two rows subtract to a
    // range's count.
    slashesBefore_[i] = slashes;
    lastThresholdBefore_[i] = threshold;
    lastMultiplierBefore_[i] = multiplier;
    if (i < n && base_[i] == '/') {
      ++slashes;
      (base_[i + 1] == 'x' ? multiplier : threshold) = static_cast<std::uint32_t>(i);
    }
  }
}

int IndexedScanner::AtoiAt(const char* p) const {
  const auto [it, inserted] = atoiMemo_.try_emplace(Offset(p), 0);
  if (inserted) it->second = Atoi(p);
  return it->second;
}

LastSlashes IndexedScanner::LastSlashesIn(const char* from, const char* to) const {
  if (lastThresholdBefore_.empty()) IndexSlashes();
  LastSlashes last;
  const std::uint32_t lo = Offset(from);
  const std::uint32_t threshold = lastThresholdBefore_[Offset(to)];
  const std::uint32_t multiplier = lastMultiplierBefore_[Offset(to)];
  // The nearest slash before to may still lie before from, outside the range.
  if (threshold != kNone && threshold >= lo) last.threshold = base_ + threshold;
  if (multiplier != kNone && multiplier >= lo) last.multiplier = base_ + multiplier;
  return last;
}

}  // namespace skarnet

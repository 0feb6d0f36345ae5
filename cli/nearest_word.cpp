/*
 * Compares a typed word with each known word by edit distance and keeps the closest one that
 * passes the limit.
 */
#include "cli/nearest_word.h"

#include <algorithm>

namespace skarnet::cli {

int EditDistance(std::string_view a, std::string_view b) {
  // Three rows of the dynamic-programming table: the row two back is what
  // a swap of neighbours needs.
  std::vector<int> older(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  // Row zero: making the first j letters of b out of nothing takes j insertions.
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const int substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
      // "ab" to "ba" costs 1 here, where two substitutions would cost 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        current[j] = std::min(current[j], older[j - 2] + 1);
      }
    }
    std::swap(older, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

std::optional<std::string> NearestWord(std::string_view typed, const std::vector<std::string>& words) {
  std::optional<std::string> best;
  int bestDistance = 0;
  for (const std::string& word : words) {
    const int d = EditDistance(typed, word);
    const auto longer = static_cast<int>(std::max(typed.size(), word.size()));
    // With one edit the longer word needs three letters, with two edits five.
    if (d > 2 || 2 * d >= longer) continue;
    // The strict comparison lets the earlier word win a tie.
    if (!best || d < bestDistance) {
      best = word;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace skarnet::cli

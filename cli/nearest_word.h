#pragma once
// "Did you mean": the known word nearest a mistyped one, as git and ninja
// suggest it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skarnet::cli {

// Insertions, deletions, substitutions and swaps of neighbours that turn a
// into b.
int EditDistance(std::string_view a, std::string_view b);

// The first of words nearest typed, when it is near enough to be what was
// meant: at most 2 edits, and fewer than half the longer word's letters.
std::optional<std::string> NearestWord(std::string_view typed, const std::vector<std::string>& words);

}  // namespace skarnet::cli

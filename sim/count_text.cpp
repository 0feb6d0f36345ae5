/*
 * Builds count phrases from two independent parts, the digits with commas and the name in singular
 * or plural. The plural is chosen by the ending of the name alone, and the first rule that matches
 * wins.
 */
#include "sim/count_text.h"

namespace skarnet {

std::string GroupedCount(long long count) {
  // Negated as unsigned, so that the least long long has digits too.
  const unsigned long long magnitude = count < 0 ? 0ULL - static_cast<unsigned long long>(count) : count;
  const std::string digits = std::to_string(magnitude);
  std::string grouped = count < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 12000 gets one before index
    // 2. Skipping index 0 keeps 123456 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool IsVowel(char c) { return std::string("aeiouAEIOU").find(c) != std::string::npos; }

// English plurals of the usual kinds: enough for monsters' names.
std::string Plural(std::string name) {
  if (EndsWith(name, "man")) return name.substr(0, name.size() - 3) + "men";
  if (EndsWith(name, "fe")) return name.substr(0, name.size() - 2) + "ves";
  if (EndsWith(name, "lf") || EndsWith(name, "rf")) return name.substr(0, name.size() - 1) + "ves";
  // Harpy becomes Harpies, but a vowel before the y, as in Donkey, falls through to a plain s.
  if (name.size() > 1 && name.back() == 'y' && !IsVowel(name[name.size() - 2])) {
    return name.substr(0, name.size() - 1) + "ies";
  }
  for (const char* end : {"s", "x", "z", "ch", "sh"}) {
    if (EndsWith(name, end)) return name + "es";
  }
  return name + "s";
}

}  // namespace

std::string CountOf(long long count, std::string name) {
  if (name.empty()) name = "monster";
  // Only exactly 1 keeps the singular, so 0 gives "0 Ogres" and -1 gives "-1 Ogres".
  return GroupedCount(count) + " " + (count == 1 ? name : Plural(std::move(name)));
}

}  // namespace skarnet

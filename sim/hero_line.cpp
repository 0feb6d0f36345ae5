/*
 * Tells a reference fighter's short form from a stat block and builds the hero group from it.
 * HeroOf takes only a positive level as a fighter; both 0 and -1 pass the text on as a stat block,
 * with fighterLevel 0.
 */
#include "sim/hero_line.h"

#include "sim/fighter_table.h"

namespace skarnet {

namespace {

constexpr std::string_view kFighter = "Fighter";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int FighterLevelOf(std::string_view text) {
  if (text.substr(0, kFighter.size()) != kFighter) return 0;
  std::size_t i = kFighter.size();
  if (i == text.size() || !IsBlank(text[i])) return 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const std::string_view digits = text.substr(i);
  // Three digits at most keep std::stoi from overflowing: "Fighter 25" gives -1, but "Fighter
  // 1000" gives 0.
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return 0;
  }
  const int level = std::stoi(std::string(digits));
  return level >= kMinFighterLevel && level <= kMaxFighterLevel ? level : -1;
}

HeroGroup HeroOf(const std::string& text, int count) {
  const int level = FighterLevelOf(text);
  return level > 0 ? HeroGroup{"", level, count} : HeroGroup{text, 0, count};
}

}  // namespace skarnet

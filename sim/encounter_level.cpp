#include "sim/encounter_level.h"

#include <cmath>

#include "engine/creature.h"
#include "sim/monster_count.h"

namespace skarnet {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from at, at most nine of them, as a number; at moves past them.
std::optional<long> ReadNumber(const std::string& text, std::size_t& at) {
  const std::size_t from = at;
  while (at < text.size() && IsDigit(text[at]) && at - from < 9) ++at;
  if (at == from) return std::nullopt;
  return std::stol(text.substr(from, at - from));
}

// What one monster of the rating adds to the sum.
double Weight(double rating) { return rating >= 1 ? std::pow(2.0, rating / 2) : rating * std::sqrt(2.0); }

std::string Label(std::size_t index, const std::string& statBlock) {
  const std::string name = Creature(statBlock.c_str()).name;
  return "group " + std::to_string(index + 1) + (name.empty() ? "" : " (" + name + ")");
}

}  // namespace

std::optional<StatedRating> StatedChallengeRating(const std::string& statBlock) {
  const std::size_t key = statBlock.find(" CR ");
  if (key == std::string::npos) return std::nullopt;
  std::size_t at = key + 4;
  const std::optional<long> whole = ReadNumber(statBlock, at);
  if (!whole) return std::nullopt;
  StatedRating rating{static_cast<double>(*whole), std::to_string(*whole)};
  if (at < statBlock.size() && statBlock[at] == '/') {
    ++at;
    const std::optional<long> under = ReadNumber(statBlock, at);
    if (!under || *under == 0) return std::nullopt;
    rating.value = static_cast<double>(*whole) / static_cast<double>(*under);
    rating.text += "/" + std::to_string(*under);
  }
  return rating;
}

EncounterLevel BookEncounterLevel(const std::vector<MonsterGroup>& groups) {
  EncounterLevel el;
  double sum = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const int count = FightingCount(groups[i].count);
    if (count == 0) continue;  // a group of no monster adds nothing, rated or not
    const std::optional<StatedRating> rating = StatedChallengeRating(groups[i].statBlock);
    if (!rating) {
      el.leftOut.push_back(Label(i, groups[i].statBlock) + " states no CR");
      continue;
    }
    el.anyRated = true;
    sum += count * Weight(rating->value);
    el.from += (el.from.empty() ? "" : ", ") + std::to_string(count) + " \xC3\x97 CR " + rating->text;
  }
  // A level without a group's monsters would read as an easier fight than it is.
  if (sum > 0 && el.leftOut.empty()) el.level = static_cast<int>(std::floor(2 * std::log2(sum) + 0.5));
  return el;
}

std::string EncounterLevel::Text() const {
  if (level) return "Book encounter level " + std::to_string(*level) + " (" + from + ")";
  std::string text = "No book encounter level";
  if (leftOut.empty()) return text + ": no group holds a monster with a CR above 0";
  for (std::size_t i = 0; i < leftOut.size(); ++i) text += (i == 0 ? ": " : "; ") + leftOut[i];
  return text;
}

}  // namespace skarnet

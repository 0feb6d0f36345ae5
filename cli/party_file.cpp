#include "cli/party_file.h"

#include "cli/encounter_file.h"
#include "engine/creature.h"
#include "sim/fighter_table.h"

namespace skarnet::cli {

namespace {

constexpr std::string_view kFighter = "Fighter";

// The level of "Fighter N" (blanks between, digits only), or 0 when the text
// is a stat block; -1 for a level out of the table's range.
int FighterLevelOf(std::string_view text) {
  if (text.substr(0, kFighter.size()) != kFighter) return 0;
  std::size_t i = kFighter.size();
  if (i == text.size() || (text[i] != ' ' && text[i] != '\t')) return 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::string_view digits = text.substr(i);
  if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return 0;
  }
  const int level = std::stoi(std::string(digits));
  return level >= kMinFighterLevel && level <= kMaxFighterLevel ? level : -1;
}

}  // namespace

PartyFile ParsePartyFile(std::string_view text) {
  PartyFile party;
  const EncounterFile lines = ParseCountedLines(text);
  if (lines.Refused()) {
    party.refusal = lines.refusal;
    return party;
  }
  for (std::size_t i = 0; i < lines.groups.size(); ++i) {
    const MonsterGroup& line = lines.groups[i];
    const int level = FighterLevelOf(line.statBlock);
    if (level < 0) {
      party.refusal = Refusal("line " + std::to_string(lines.lines[i]) + ": \"" + line.statBlock +
                              "\": a reference fighter's level is from 1 to 20");
      party.heroes.clear();
      party.lines.clear();
      return party;
    }
    party.heroes.push_back(level > 0 ? HeroGroup{"", level, line.count} : HeroGroup{line.statBlock, 0, line.count});
    party.lines.push_back(lines.lines[i]);
  }
  if (party.heroes.empty()) {
    party.refusal = Refusal("the file holds no heroes: write one a line, such as 4 x Fighter 5 or 1 x Cleric: AC 18; ...");
  }
  return party;
}

Json PartyToJson(const std::vector<HeroGroup>& heroes) {
  Json list = Json::array();
  for (const HeroGroup& hero : heroes) {
    Json j = {{"name", Creature(hero.Line().c_str()).name}, {"count", hero.count}};
    if (hero.fighterLevel > 0) j["fighterLevel"] = hero.fighterLevel;
    list.push_back(j);
  }
  return list;
}

}  // namespace skarnet::cli

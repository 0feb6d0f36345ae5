#include "cli/party_file.h"

#include "cli/encounter_file.h"
#include "engine/creature.h"
#include "sim/hero_line.h"

namespace skarnet::cli {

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
                              "\": " + kFighterLevelRange);
      party.heroes.clear();
      party.lines.clear();
      return party;
    }
    party.heroes.push_back(HeroOf(line.statBlock, line.count));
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

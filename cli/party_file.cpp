/*
 * Reads a party through the fight file parser and turns its lines into hero groups, or into a
 * refusal that says why it could not.
 */
#include "cli/party_file.h"

#include "engine/creature.h"
#include "fight/fight_file.h"
#include "sim/hero_line.h"

namespace skarnet::cli {

PartyFile ParsePartyFile(std::string_view text) {
  const FightFile file = ReadFightFile(text);
  if (file.Refused()) {
    PartyFile party;
    party.refusal = file.refusal;
    return party;
  }
  // A [party] section wins; without one, the file's ordinary groups are taken as heroes.
  return file.party.empty() ? HeroesOf(file.groups, file.groupLines) : HeroesOf(file.party, file.partyLines);
}

PartyFile HeroesOf(const std::vector<MonsterGroup>& lines, const std::vector<int>& numbers) {
  PartyFile party;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const MonsterGroup& line = lines[i];
    if (FighterLevelOf(line.statBlock) < 0) {
      // Drops the heroes gathered so far, so a refused party never carries half a list.
      party = {};
      party.refusal = Refusal("line " + std::to_string(numbers[i]) + ": \"" + line.statBlock + "\": " +
                              kFighterLevelRange);
      return party;
    }
    party.heroes.push_back(HeroOf(line.statBlock, line.count));
    // lines and numbers run in parallel, so numbers needs an entry for each line.
    party.lines.push_back(numbers[i]);
  }
  if (party.heroes.empty()) {
    party.refusal = Refusal("the file holds no heroes: write one a line, such as 4 x Fighter 5 or 1 x Cleric: AC 18; ...");
  }
  return party;
}

Json PartyToJson(const std::vector<HeroGroup>& heroes) {
  Json list = Json::array();
  for (const HeroGroup& hero : heroes) {
    // The name comes from parsing the hero's line, as HeroGroup is not asked for one.
    Json j = {{"name", Creature(hero.Line().c_str()).name}, {"count", hero.count}};
    if (hero.fighterLevel > 0) j["fighterLevel"] = hero.fighterLevel;
    list.push_back(j);
  }
  return list;
}

}  // namespace skarnet::cli

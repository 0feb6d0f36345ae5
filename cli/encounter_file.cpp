/*
 * Reads a fight file for the command line, adding the rule that it must name at least one group,
 * and turns such groups into JSON.
 */
#include "cli/encounter_file.h"

#include "cli/notes_output.h"
#include "engine/creature.h"
#include "engine/notes/reading_notes.h"

namespace skarnet::cli {

FightFile ParseEncounterFile(std::string_view text) {
  FightFile file = ReadFightFile(text);
  if (!file.Refused() && file.groups.empty()) {
    // Emptied before the refusal is set, so no party or settings read from the text travel with
    // it. A text already refused keeps its own reason.
    file = {};
    file.refusal = Refusal("the file holds no groups: write one a line, such as 4 x Kobold: AC 15; ...");
  }
  return file;
}

Json GroupsToJson(const std::vector<MonsterGroup>& groups) {
  Json list = Json::array();
  for (const MonsterGroup& group : groups) {
    const Creature monster(group.statBlock.c_str());
    list.push_back({{"name", monster.name},
                    {"count", group.count},
                    {"notes", NotesToJson(ReadingNotes(group.statBlock.c_str()))}});
  }
  return list;
}

}  // namespace skarnet::cli

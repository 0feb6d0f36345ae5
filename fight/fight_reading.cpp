#include "fight/fight_reading.h"

#include "engine/creature_description.h"
#include "fight/notice_line.h"

namespace skarnet {

namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// A monster that no part of the reader found: no armour class, no hit points
// or hit dice, and no attack in either group.
bool NothingFound(const Creature& c) {
  const bool hitDice = c.hitDice.count != 0 || c.hitDice.bonus != 0;
  return c.attr[AC] == 0 && c.attr[HP] == 0 && !hitDice && c.AttackCount(Reach::kMelee) == 0 &&
         c.AttackCount(Reach::kRanged) == 0;
}

// Why one stat block gives no monster to fight, or nothing.
Refusal Unreadable(const std::string& text, const Creature& monster) {
  if (IsBlank(text)) return Refusal("the stat block is empty");
  if (NothingFound(monster)) return Refusal("no armour class, hit points or attacks were found in the text");
  return {};
}

}  // namespace

FightReading FightReading::Of(std::string text) { return Of(std::vector<MonsterGroup>{{std::move(text), 1}}); }

FightReading FightReading::Of(std::vector<MonsterGroup> groups) {
  FightReading r;
  r.groups = std::move(groups);
  const bool several = r.groups.size() > 1;
  bool anyMonster = false;
  for (std::size_t i = 0; i < r.groups.size(); ++i) {
    const std::string& text = r.groups[i].statBlock;
    const Creature monster(text.c_str());
    if (i == 0) r.monster = monster;
    anyMonster = anyMonster || !Unreadable(text, monster).Refused();
    const std::string label = several ? Capitalized(GroupLabel(i, monster.name)) + ": " : "";
    if (several) r.readAs += (i > 0 ? "\n" : "") + GroupLine(r.groups[i].count, monster.name) + "\n";
    r.readAs += DescribeCreature(monster);
    for (ReadingNote note : ReadingNotes(text.c_str())) {
      note.text = label + note.text;
      r.notes.push_back(std::move(note));
      r.noteGroups.push_back(i);
    }
  }
  // Several groups fight as read as long as one of them holds a monster.
  if (r.groups.empty()) {
    r.unreadable = Refusal("the stat block is empty");
  } else if (!several) {
    r.unreadable = Unreadable(r.groups.front().statBlock, r.monster);
  } else if (!anyMonster) {
    r.unreadable = Refusal("no armour class, hit points or attacks were found in any group's text");
  }
  return r;
}

bool FightReading::ReadsAtOnce(const std::vector<MonsterGroup>& groups) {
  std::size_t bytes = 0;
  for (const MonsterGroup& g : groups) bytes += g.statBlock.size();
  return bytes <= kReadAtOnceBytes;
}

}  // namespace skarnet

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
  return c.attr[AC] == 0 && c.attr[HP] == 0 && !hitDice && c.AttackCount(kMelee) == 0 &&
         c.AttackCount(kRanged) == 0;
}

}  // namespace

FightReading FightReading::Of(std::string text) {
  FightReading r;
  r.text = std::move(text);
  r.monster = Creature(r.text.c_str());
  r.notes = ReadingNotes(r.text.c_str());
  r.readAs = DescribeCreature(r.monster);
  if (IsBlank(r.text)) {
    r.unreadable = Refusal("the stat block box is empty");
  } else if (NothingFound(r.monster)) {
    r.unreadable = Refusal("no armour class, hit points or attacks were found in the text");
  }
  return r;
}

FightReading FightReading::OfGroups(const std::vector<MonsterGroup>& groups) {
  FightReading r;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const FightReading one = Of(groups[i].statBlock);
    const std::string label = Capitalized(GroupLabel(i, one.monster.name)) + ": ";
    r.readAs += (i > 0 ? "\n" : "") + GroupLine(groups[i].count, one.monster.name) + "\n" + one.readAs;
    for (ReadingNote note : one.notes) {
      note.text = label + note.text;
      r.notes.push_back(std::move(note));
    }
  }
  return r;
}

}  // namespace skarnet

#include "creature.h"

#include <cstring>

#include "entry_parsing.h"
#include "saturating.h"
#include "text_scanner.h"
#include "text_scan.h"

namespace skarnet {

const AttrKey AttrKeyTable[kAttrCount] = {
    {" CR ", "Challenge Rating"}, {" AC ", "Armor Class"},
    {" hp ", "Hit Points"},       {" SR ", "Spell Resistance"},
    {" AL ", "Alignment"},        {" Init ", "Initiative"},
    {" Spd ", "Speed"},           {" Sz ", "Size"},
};

const AlignmentCode AlignmentTable[kAlignmentRows] = {
    {"LG", "lawful good"},  {"LN", "lawful neutral"}, {"LE", "lawful evil"},
    {"CG", "chaotic good"}, {"CN", "chaotic neutral"}, {"CE", "chaotic evil"},
    {"NG", "neutral good"}, {"NE", "neutral evil"},   {"L", "lawful"},
    {"C", "chaotic"},       {"G", "good"},            {"E", "evil"},
    {"N", "neutral"},       {"", ""},
};

namespace {

// The text right after the first occurrence of key, or null.
const char* After(const char* text, const char* key) {
  const char* at = std::strstr(text, key);
  return at == nullptr ? nullptr : at + std::strlen(key);
}

// Entries are split at every comma, inside parentheses or not; ", or " starts
// the next group, and every group after the first is ranged.
template <class Scanner>
void ParseAttackList(const char* p, Creature& creature, const Scanner& scanner) {
  int group = 0;
  while (*p != '\0') {
    Attack& entry = (group == 0 ? creature.melee : creature.ranged).emplace_back();
    detail::ParseAttack(entry, p, scanner);
    p += std::strcspn(p, ",;");
    if (*p != ',') break;
    // A list that ends right after a comma ends there: nothing follows to read.
    if (p[1] == '\0') break;
    if (std::strncmp(p + 2, "or ", 3) == 0) {
      ++group;
      p += 5;
    } else {
      p += 2;
    }
  }
}

}  // namespace

Creature::Creature(const char* text) {
  if (const char* colon = std::strchr(text, ':')) name.assign(text, colon);

  for (int i = 0; i < kAttrCount; ++i) {
    if (const char* value = After(text, AttrKeyTable[i].key)) attr[i] = Atoi(value);
  }
  if (const char* dice = After(text, " HD ")) hitDice.Parse(dice);
  if (const char* list = After(text, " Atk ")) {
    if (std::strlen(list) <= kDirectScanLimit) {
      ParseAttackList(list, *this, DirectScanner{});
    } else {
      ParseAttackList(list, *this, IndexedScanner(list));
    }
  }

  attr[AL] = kNoAlignment;
  if (const char* code = After(text, " AL ")) {
    for (int row = 0; row < kAlignmentRows; ++row) {
      const char* c = AlignmentTable[row].code;
      if (std::strncmp(code, c, std::strlen(c)) == 0) {
        attr[AL] = row;
        break;
      }
    }
  }
  damage = 0;
}

int Creature::RolledHitPoints() const {
  const int rolled = hitDice.RollHitPoints();
  return rolled > 0 ? rolled : attr[HP];
}

int Creature::RollHitPoints() { return attr[HP] = RolledHitPoints(); }

int Creature::AttackCount(int group) const {
  int total = 0;
  for (const Attack& a : Group(group)) total = SaturatingAdd(total, a.Count());
  return total;
}

int Creature::RollAttack(int group, int n, int targetAC, int modifier, int enough) const {
  for (const Attack& a : Group(group)) {
    if (n < a.Count()) return a.Resolve(n, targetAC, modifier, false, enough);
    n -= a.Count();
  }
  return 0;
}

int Creature::PerformAttack(int group, int n, Creature& target, int modifier) const {
  const int dealt = RollAttack(group, n, target.GetAttr(AC), modifier);
  target.TakeDamage(dealt);
  return dealt;
}


void Creature::TakeDamage(int amount) { damage = SaturatingAdd(damage, amount); }

int Creature::HitPointsLeft() const { return SaturatingSub(attr[HP], damage); }

}  // namespace skarnet

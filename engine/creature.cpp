/*
 * Builds a combatant from one line of text and plays out its attacks. The constructor searches the
 * whole line afresh for each key, so the fields may stand in any order. In a fight, an attack
 * number is mapped to an entry, the entry is resolved against an armour class, and the damage is
 * added to the target's running total, from which the hit points left are worked out.
 */
#include "engine/creature.h"

#include <cstring>

#include "engine/attack_list_splitter.h"
#include "engine/c_locale.h"
#include "engine/entry_parsing.h"
#include "engine/saturating.h"
#include "engine/text_scanner.h"

namespace skarnet {

// Two-letter codes must stand before their one-letter prefixes, or "LG" would match "L" first.
const AlignmentCode AlignmentTable[kAlignmentRows] = {
    {"LG", "lawful good"},  {"LN", "lawful neutral"}, {"LE", "lawful evil"},
    {"CG", "chaotic good"}, {"CN", "chaotic neutral"}, {"CE", "chaotic evil"},
    {"NG", "neutral good"}, {"NE", "neutral evil"},   {"L", "lawful"},
    {"C", "chaotic"},       {"G", "good"},            {"E", "evil"},
    {"N", "neutral"},       {"", ""},
};

namespace {

// The text right after the first occurrence of the key, or null.
const char* After(const char* text, const AttrKey& key) {
  // The key includes its leading blank, so a field at the very start of the text is not found.
  const char* at = std::strstr(text, key.key);
  return at == nullptr ? nullptr : at + key.Length();
}

template <class Scanner>
void ParseAttackList(const char* list, Creature& creature, const Scanner& scanner) {
  for (AttackListSplitter entries(list); entries.HasEntry(); entries.Next()) {
    Attack& entry = (entries.Group() == 0 ? creature.melee : creature.ranged).emplace_back();
    detail::ParseAttack(entry, entries.Start(), scanner);
  }
}

}  // namespace

Creature::Creature(const char* text) {
  if (const char* colon = std::strchr(text, ':')) name.assign(text, colon);

  for (int i = 0; i < kAttrCount; ++i) {
    if (const char* value = After(text, AttrKeyTable[i])) attr[i] = Atoi(value);
  }
  if (const char* dice = After(text, kHitDiceKey)) hitDice.Parse(dice);
  if (const char* list = After(text, kAttackKey)) {
    WithScannerFor(list, [&](const auto& scanner) { ParseAttackList(list, *this, scanner); });
  }

  // The attribute loop has put Atoi's reading of the letters in this slot, so it is set again
  // here.
  attr[AL] = kNoAlignment;
  if (const char* code = After(text, AttrKeyTable[AL])) {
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

// Damage already taken is kept and counts against the new total.
int Creature::RollHitPoints() { return attr[HP] = RolledHitPoints(); }

int Creature::AttackCount(Reach group) const {
  int total = 0;
  for (const Attack& a : Group(group)) total = SaturatingAdd(total, a.Count());
  return total;
}

Creature::NumberedAttack Creature::FindAttack(Reach group, int n) const {
  for (const Attack& a : Group(group)) {
    // With entries of 2 and 3 attacks, n = 3 passes the first, drops to 1 and yields the second
    // entry with seq 1.
    if (n < a.Count()) return {&a, n};
    n -= a.Count();
  }
  return {nullptr, 0};
}

int Creature::RollAttack(Reach group, int n, int targetAC, int modifier, int enough) const {
  const NumberedAttack attack = FindAttack(group, n);
  return attack.entry != nullptr ? attack.entry->Resolve(attack.seq, targetAC, modifier, false, enough) : 0;
}

int Creature::PerformAttack(Reach group, int n, Creature& target, int modifier) const {
  const int dealt = RollAttack(group, n, target.GetAttr(AC), modifier);
  target.TakeDamage(dealt);
  return dealt;
}

void Creature::TakeDamage(int amount) { damage = SaturatingAdd(damage, amount); }

// Goes below 0 when damage exceeds HP.
int Creature::HitPointsLeft() const { return SaturatingSub(attr[HP], damage); }

}  // namespace skarnet

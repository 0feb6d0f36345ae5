#include "attack.h"

#include <algorithm>
#include <cstring>

#include "random.h"
#include "saturating.h"
#include "text_scan.h"

namespace skarnet {

Attack::Attack(const char* text) {
  const char* start = text;
  if (IsDigit(*text)) {
    hasCount = true;
    count = Atoi(text);
    // The name starts at the blank after the count, looked for over the rest
    // of the line. With no blank anywhere after the count there is no such
    // place; the name then starts at the count itself ("2claws" stays whole).
    if (const char* blank = std::strchr(text, ' ')) start = blank;
  }

  const char* p = start;
  while (*p != '\0' && !IsLetter(*p)) ++p;
  const char* q = p + std::strcspn(p, "+-");

  // The name is everything up to the sign but the blank in front of it.
  if (q - start > 1) name.assign(start, q - 1);
  bonus = Atoi(q);

  const char* r = q;
  for (; *r != '\0' && *r != '('; ++r) {
    if (*r == '/' && !hasCount) count = SaturatingAdd(count, 1);
  }
  // With no '(' after the bonus the entry has no damage expression: the damage
  // stays 0d0+0, so each hit deals the minimum of 1, and there is no critical
  // range to read either.
  if (*r != '(') return;
  damage.Parse(r + 1);

  for (; *r != '\0' && *r != ')' && *r != ','; ++r) {
    if (*r != '/') continue;
    if (r[1] == 'x') {
      critMultiplier = Atoi(r + 2);
    } else {
      critThreshold = Atoi(r + 1);
    }
  }
}

int Attack::AttackBonus(int seq) const {
  if (hasCount) return bonus;
  return SaturatingSub(bonus, SaturatingMul(5, seq));
}

int Attack::Resolve(int seq, int targetAC, int modifier, bool confirming) const {
  const int d = RollDie(20);
  const long long total = static_cast<long long>(d) + AttackBonus(seq) + modifier;
  const bool hit = d == 20 || (d > 1 && total >= targetAC);
  if (!hit) return 0;

  const long long rolls = confirming ? static_cast<long long>(critMultiplier) - 1 : 1;
  int dealt = 0;
  for (long long i = 0; i < rolls; ++i) dealt = SaturatingAdd(dealt, std::max(1, damage.Roll()));

  if (confirming || d < critThreshold) return dealt;
  return SaturatingAdd(dealt, Resolve(seq, targetAC, modifier, true));
}

}  // namespace skarnet

#pragma once
// One attack of a creature's group readied against one armour class: the
// attack roll reduced to two thresholds and the damage dice to a reciprocal,
// so that resolving it takes a few multiplies and compares. Attacks in a row
// that roll alike (the attacks of "9 bites", or iterative attacks that only
// a natural 20 lets hit) share one Strike, counted by repeat.

#include <algorithm>
#include <cstdint>

#include "engine/attack.h"
#include "engine/random.h"
#include "engine/saturating.h"

namespace skarnet {

// d20 faces compare through the low 32 bits of draw x kD20Reciprocal: for a
// draw below 2^15 those bits lie in [r x kD20Reciprocal, (r + 1) x kD20Reciprocal)
// where r = draw % 20, so "face >= f" is "low bits >= (f - 1) x kD20Reciprocal".
inline constexpr std::uint64_t kD20Reciprocal = detail::kReciprocal[20];
inline std::uint64_t D20Order(int draw) {
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(draw) * kD20Reciprocal);
}
// The first D20Order of the face f, for f = 1..21 (21: past every face).
constexpr std::uint64_t D20OrderFrom(int f) { return static_cast<std::uint64_t>(f - 1) * kD20Reciprocal; }

// Dice::Roll readied: count dice of sides plus bonus.
struct DamageRoll {
  int count = 0;
  int faces = 0;  // |sides|; 0 when no die is drawn (no dice, or dice without sides)
  std::uint64_t reciprocal = 0;
  int bonus = 0;

  DamageRoll() = default;
  explicit DamageRoll(const Dice& d)
      : count(d.count),
        faces(d.count > 0 && d.sides != 0 ? DieFaces(d.sides) : 0),
        reciprocal(detail::kReciprocal[faces]),
        bonus(d.bonus) {}

  int DrawsPerRoll() const { return faces != 0 ? count : 0; }

  // The same total and draws as Dice::Roll.
  template <class Stream>
  int Roll(Stream& g) const {
    int total = count + bonus;
    if (faces == 0) return total;
    for (int i = 0; i < count; ++i) total += detail::ModuloByReciprocal(g.Next(), reciprocal, faces);
    return total;
  }
};

struct Strike {
  std::uint64_t hitFrom = 0;     // the D20Order from which a roll hits
  std::uint64_t threatFrom = 0;  // the D20Order from which a hit threatens
  std::uint64_t criticalFrom = 0;  // the D20Order from which a roll hits and threatens
  // Whether to roll the damage of every attack roll and keep it only on a
  // hit: when the hit chance is neither small nor large, the branch on it
  // is mispredicted so often that rolling for nothing costs less.
  bool damageByMask = false;
  long long confirmedRolls = 0;  // damage rolls a confirmed critical adds
  DamageRoll damage;
  long long repeat = 1;          // attacks in a row that this strike makes

  Strike() = default;
  // Attack seq of the entry against targetAC, with no modifier.
  Strike(const Attack& a, int seq, int targetAC);

  bool RollsAlike(const Strike& other) const {
    return hitFrom == other.hitFrom && threatFrom == other.threatFrom && damageByMask == other.damageByMask &&
           confirmedRolls == other.confirmedRolls && damage.count == other.damage.count &&
           damage.faces == other.damage.faces && damage.bonus == other.damage.bonus;
  }

  // Attack::Resolve with no modifier and confirming false: the same damage
  // and the same draws, skipped ones included.
  template <class Stream>
  int Resolve(int enough, Stream& g) const {
    const std::uint64_t face = D20Order(g.Next());
    int dealt = 0;
    if constexpr (Stream::kCanDrawAhead) {
      if (damageByMask && enough > 0) {
        Stream ahead = g;
        const int rolled = std::max(1, damage.Roll(ahead));
        const bool hit = face >= hitFrom;
        g.Keep(hit, ahead);
        dealt = rolled & -static_cast<int>(hit);
        if (face < criticalFrom) return dealt;
        return Confirm(enough, dealt, g);
      }
    }
    if (face < hitFrom) return 0;
    if (enough > 0) {
      dealt = std::max(1, damage.Roll(g));
    } else {
      g.Skip(static_cast<std::uint64_t>(damage.DrawsPerRoll()));
    }
    if (face < threatFrom) return dealt;
    return Confirm(enough, dealt, g);
  }

  // The rest of Resolve after a hit that threatens: the confirmation roll
  // and, when it hits, the critical's further damage rolls.
  template <class Stream>
  int Confirm(int enough, int dealt, Stream& g) const {
    if (D20Order(g.Next()) < hitFrom) return dealt;  // the critical is not confirmed
    const int need = SaturatingSub(enough, dealt);
    int extra = 0;
    for (long long i = 0; i < confirmedRolls; ++i) {
      if (extra >= need) {
        g.Skip(static_cast<std::uint64_t>(confirmedRolls - i) * static_cast<std::uint64_t>(damage.DrawsPerRoll()));
        break;
      }
      extra = SaturatingAdd(extra, std::max(1, damage.Roll(g)));
    }
    return SaturatingAdd(dealt, extra);
  }
};

}  // namespace skarnet

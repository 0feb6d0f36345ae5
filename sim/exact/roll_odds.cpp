#include "sim/exact/roll_odds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <tuple>

#include "engine/random.h"

namespace skarnet {

namespace {

constexpr int kD20 = 20;
// Hit points are never capped: no sum of hit dice comes near this.
constexpr std::int64_t kNoCap = std::numeric_limits<std::int64_t>::max() / 4;

double Log2(double n) { return std::max(1.0, std::ceil(std::log2(n))); }

// The largest value one damage roll can take, at least 1.
std::int64_t MostOfOneRoll(const Dice& d) {
  const std::int64_t dice = d.DrawsPerRoll() == 0 ? d.count : static_cast<std::int64_t>(d.count) * DieFaces(d.sides);
  return std::max<std::int64_t>(1, dice + d.bonus);
}

std::int64_t RollsCounted(const AttackKind& kind, std::int64_t cap) {
  // Each roll deals at least 1, so cap rolls already reach the cap.
  return std::min<std::int64_t>(kind.confirmedRolls, cap);
}

}  // namespace

AttackKind KindOf(const Attack& attack, int seq, int targetAC) {
  AttackKind kind;
  kind.damage = attack.damage;
  kind.confirmedRolls = attack.ConfirmedRolls();
  for (int face = 1; face <= kD20; ++face) {
    if (!attack.Hits(face, seq, targetAC, 0)) continue;
    ++kind.hitFaces;
    if (attack.Threatens(face)) ++kind.threatFaces;
  }
  return kind;
}

std::vector<AttackKind> RoundKinds(const Creature& creature, Reach group, int targetAC) {
  using Key = std::tuple<int, int, int, int, int, long long>;
  std::map<Key, long long> times;
  for (const Attack& a : creature.Group(group)) {
    // The faces that hit only fall as the sequence number grows (iteratives
    // at -5), so attacks that roll alike are runs, found by halving.
    for (int seq = 0; seq < a.Count();) {
      const AttackKind kind = KindOf(a, seq, targetAC);
      const auto same = [&](int s) {
        const AttackKind k = KindOf(a, s, targetAC);
        return k.hitFaces == kind.hitFaces && k.threatFaces == kind.threatFaces;
      };
      int low = seq, high = a.Count() - 1;
      while (low < high) {
        const int mid = low + (high - low + 1) / 2;
        if (same(mid)) {
          low = mid;
        } else {
          high = mid - 1;
        }
      }
      const Key key{kind.damage.count, kind.damage.sides, kind.damage.bonus, kind.hitFaces, kind.threatFaces,
                    kind.confirmedRolls};
      times[key] += static_cast<long long>(low) - seq + 1;
      seq = low + 1;
    }
  }
  std::vector<AttackKind> kinds;
  for (const auto& [key, n] : times) {
    AttackKind kind;
    kind.damage = Dice(std::get<0>(key), std::get<1>(key), std::get<2>(key));
    kind.hitFaces = std::get<3>(key);
    kind.threatFaces = std::get<4>(key);
    kind.confirmedRolls = std::get<5>(key);
    kind.times = n;
    kinds.push_back(kind);
  }
  return kinds;
}

Distribution DamageRollOdds(const Dice& damage, std::int64_t cap) {
  cap = std::max<std::int64_t>(cap, 1);
  // Dice that draw nothing roll the same every time; the engine says what.
  if (damage.DrawsPerRoll() == 0) return Distribution::Point(std::min<std::int64_t>(cap, std::max(1, damage.Roll())));
  // The dice alone must reach cap - bonus for the roll to reach the cap.
  const std::int64_t diceCap = cap - damage.bonus;
  if (diceCap <= 1) return Distribution::Point(cap);
  const Distribution dice = Distribution::Point(0).PlusDice(damage.count, DieFaces(damage.sides), 0, diceCap);
  return dice.Shifted(damage.bonus).Clamped(1, cap);
}

Distribution KindOdds(const AttackKind& kind, std::int64_t cap) {
  cap = std::max<std::int64_t>(cap, 1);
  const Distribution roll = DamageRollOdds(kind.damage, cap);
  const Distribution none = Distribution::Point(0);
  const double hit = kind.hitFaces / double(kD20), threat = kind.threatFaces / double(kD20);
  // A threat that is not confirmed deals the one roll of any hit.
  const double plain = hit - threat + threat * (1 - hit);
  const double confirmed = threat * hit;
  Distribution critical;
  if (confirmed > 0) {
    const Distribution extra = roll.SumOfDrawsCapped(RollsCounted(kind, cap), cap);
    critical = Distribution::SumCapped(roll, extra, cap);
  }
  Distribution odds = Distribution::Mixture({{1 - hit, &none}, {plain, &roll}, {confirmed, &critical}});
  odds.Trim();
  return odds;
}

Distribution AttackNumberOdds(const Creature& creature, Reach group, int n, int targetAC, std::int64_t cap) {
  const Creature::NumberedAttack attack = creature.FindAttack(group, n);
  if (attack.entry == nullptr) return Distribution::Point(0);
  return KindOdds(KindOf(*attack.entry, attack.seq, targetAC), cap);
}

Distribution RoundOdds(const std::vector<AttackKind>& kinds, std::int64_t cap) {
  Distribution round = Distribution::Point(0);
  for (const AttackKind& kind : kinds) {
    round = Distribution::SumCapped(round, KindOdds(kind, cap).SumOfDrawsCapped(kind.times, cap), cap);
  }
  return round;
}

Distribution HitPointOdds(const Creature& monster) {
  const Dice& d = monster.hitDice;
  // Without draws the roll is fixed, and the creature itself says what it gives.
  if (d.count <= 0 || d.sides == 0) return Distribution::Point(monster.RolledHitPoints());
  // Each die counts at least 1, so the roll is above 0 and always replaces HP.
  return Distribution::Point(0).PlusDice(d.count, DieFaces(d.sides), d.HitPointShare(), kNoCap);
}

double RoundOddsWork(const std::vector<AttackKind>& kinds, std::int64_t cap) {
  cap = std::max<std::int64_t>(cap, 1);
  const double capWidth = static_cast<double>(cap) + 1;
  double work = 1;
  for (const AttackKind& kind : kinds) {
    const double rollMost = static_cast<double>(MostOfOneRoll(kind.damage));
    const double rolls = static_cast<double>(RollsCounted(kind, cap));
    const double rollWidth = std::min(capWidth, rollMost + 1);
    const double width = std::min(capWidth, rollMost * (rolls + 1) + 1);
    const double grown = std::min(capWidth, width * static_cast<double>(kind.times));
    work += kind.damage.DrawsPerRoll() * (rollWidth + 256) + 2 * Log2(rolls + 1) * width * width +
            (2 * Log2(static_cast<double>(kind.times) + 1) + 1) * grown * grown;
  }
  return work;
}

double HitPointOddsWork(const Creature& monster) {
  const Dice& d = monster.hitDice;
  if (d.count <= 0 || d.sides == 0) return 1;
  const double perDie = DieFaces(d.sides) + std::abs(d.HitPointShare()) + 1;
  // Each die is one pass over the values so far, with a compensated running sum.
  return 2 * static_cast<double>(d.count) * d.count * perDie;
}

}  // namespace skarnet

#include "tests/sim/whole_state_chain.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/creature.h"
#include "sim/encounter.h"
#include "sim/exact/roll_odds.h"
#include "sim/fighter_table.h"

namespace skarnet::test {

namespace {

constexpr std::int64_t kUncapped = 1 << 20;

// The odds of the fighter's damage after one more attack, which fells him at `stands`.
std::map<int, double> Hit(const std::map<int, double>& taken, const Distribution& attack, int stands) {
  std::map<int, double> after;
  for (const auto& [d, p] : taken) {
    for (std::int64_t x = attack.First(); x <= attack.Last(); ++x) {
      if (attack.At(x) > 0) after[static_cast<int>(std::min<std::int64_t>(stands, d + x))] += p * attack.At(x);
    }
  }
  return after;
}

struct Kind {
  std::vector<Distribution> theirs;  // its attacks of a round against the fighter
  std::vector<Distribution> his;     // the fighter's attacks of a round against it
};

}  // namespace

double WholeStateWins(int level, const std::vector<MonsterGroup>& groups, Reach group) {
  const Creature fighter(FighterStatBlock(level));
  const int stands = fighter.HitPointsLeft();
  std::vector<Kind> kinds;
  std::vector<std::size_t> slotKind;
  using State = std::vector<int>;  // the fighter's damage, then each slot's hit points left (0: dead)
  std::map<State, double> states{{State{0}, 1.0}};
  for (const MonsterGroup& g : groups) {
    const Creature monster(g.statBlock.c_str());
    Kind kind;
    for (int n = 0; n < monster.AttackCount(group); ++n) {
      kind.theirs.push_back(AttackNumberOdds(monster, group, n, fighter.GetAttr(AC), kUncapped));
    }
    for (int j = 0; j < fighter.AttackCount(group); ++j) {
      kind.his.push_back(AttackNumberOdds(fighter, group, j, monster.GetAttr(AC), kUncapped));
    }
    kinds.push_back(std::move(kind));
    const Distribution hp = HitPointOdds(monster);
    for (int i = 0; i < g.count; ++i) {
      slotKind.push_back(kinds.size() - 1);
      std::map<State, double> more;
      for (const auto& [s, p] : states) {
        for (std::int64_t v = hp.First(); v <= hp.Last(); ++v) {
          State t = s;
          t.push_back(static_cast<int>(std::max<std::int64_t>(0, v)));
          more[t] += p * hp.At(v);
        }
      }
      states = std::move(more);
    }
  }
  const auto attacks = [&](std::size_t slot) { return !kinds[slotKind[slot]].theirs.empty(); };
  const int limit = Encounter::EngagementLimit(group, static_cast<int>(slotKind.size()));

  // What a monsters' half-round deals, by the slots engaged.
  std::map<std::vector<std::size_t>, std::map<int, double>> halves;
  const auto monstersHalf = [&](const State& s) -> const std::map<int, double>& {
    std::vector<std::size_t> engaged;
    for (std::size_t i = 0; i < slotKind.size() && static_cast<int>(engaged.size()) < limit; ++i) {
      if (s[i + 1] > 0) engaged.push_back(slotKind[i]);
    }
    auto [at, added] = halves.try_emplace(engaged);
    if (!added) return at->second;
    std::map<int, double> dealt{{0, 1.0}};
    for (const std::size_t k : engaged) {
      for (const Distribution& a : kinds[k].theirs) dealt = Hit(dealt, a, stands);
    }
    at->second = std::move(dealt);
    return at->second;
  };

  // The fighter's half-round: from hit points left (index 0 unused) to their odds after it.
  std::map<State, std::map<State, double>> hisHalves;
  const auto hisHalf = [&](const State& before) -> const std::map<State, double>& {
    auto [at, added] = hisHalves.try_emplace(before);
    if (!added) return at->second;
    std::map<std::pair<State, int>, double> half{{{before, 0}, 1.0}};  // with the kills this round
    for (std::size_t j = 0; j < static_cast<std::size_t>(fighter.AttackCount(group)); ++j) {
      std::map<std::pair<State, int>, double> after;
      for (const auto& [key, r] : half) {
        const auto& [h, kills] = key;
        const auto target = std::find_if(h.begin() + 1, h.end(), [](int v) { return v > 0; });
        if (kills >= limit || target == h.end()) {
          after[key] += r;
          continue;
        }
        const auto slot = static_cast<std::size_t>(target - h.begin());
        const Distribution& a = kinds[slotKind[slot - 1]].his[j];
        // Damage of the target's hit points or more all fells it.
        const int left = *target;
        double fells = 0;
        for (std::int64_t x = a.First(); x <= a.Last(); ++x) {
          if (x >= left) {
            fells += a.At(x);
          } else if (a.At(x) > 0) {
            State t = h;
            t[slot] = left - static_cast<int>(x);
            after[{t, kills}] += r * a.At(x);
          }
        }
        State t = h;
        t[slot] = 0;
        after[{t, kills + 1}] += r * fells;
      }
      half = std::move(after);
    }
    for (const auto& [key, r] : half) at->second[key.first] += r;
    return at->second;
  };

  double wins = 0;
  for (double left = 1; left > 1e-16;) {
    std::map<State, double> next;
    for (const auto& [s, p] : states) {
      // Won once no monster that attacks stands.
      bool attackerStands = false;
      for (std::size_t i = 0; i < slotKind.size(); ++i) attackerStands = attackerStands || (s[i + 1] > 0 && attacks(i));
      if (!attackerStands) {
        wins += p;
        continue;
      }
      State hp = s;
      hp[0] = 0;
      const std::map<State, double>& afterHim = hisHalf(hp);
      for (const auto& [dealt, q] : monstersHalf(s)) {
        const int d = std::min(stands, s[0] + dealt);
        if (d >= stands) continue;  // felled in the monsters' half: no attacks
        for (const auto& [after, r] : afterHim) {
          State t = after;
          t[0] = d;
          next[t] += p * q * r;
        }
      }
    }
    states = std::move(next);
    left = 0;
    for (const auto& [s, p] : states) left += p;
  }
  return wins;
}

}  // namespace skarnet::test

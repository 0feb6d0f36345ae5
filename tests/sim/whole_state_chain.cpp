/*
 * Computes the chance of winning a combat by carrying the probability of every full state from
 * round to round: the damage on each fighter or hero, then the hit points left in each monster
 * slot. WholeStateWins does this for one fighter of a given level, PartyChain for a party with a
 * targeting rule. Both start from every roll of monster hit points, let the monsters strike first
 * in a round, take decided states out of the chain, and stop once at most 1e-16 is undecided.
 * Half-rounds are remembered by the part of the state they depend on.
 */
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

// Damage is cut off at the target's hit points by the code below, in Hit and StrikeSlot, so the
// attack odds are asked for with a limit of 1,048,576.
constexpr std::int64_t kUncapped = 1 << 20;

// The odds of the fighter's damage after one more attack, which fells him at `stands`.
std::map<int, double> Hit(const std::map<int, double>& taken, const Distribution& attack, int stands) {
  // All fatal damage gathers in one entry: with stands at 12, damage of 9 and a hit for 5 give 12,
  // not 14. That keeps the map small and lets d >= stands mean felled.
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

// An attack of damage odds a, weight r, on the monster in `slot` of state h
// (hit points left from there on): into after, each state it leaves with the
// kills of the round, one more where it fells him.
void StrikeSlot(std::map<std::pair<std::vector<int>, int>, double>& after, const std::vector<int>& h,
                std::size_t slot, int kills, double r, const Distribution& a) {
  const int left = h[slot];
  // With 5 hit points left, every damage from 5 up ends in the same state, so its odds are summed
  // first and entered once. Damage of 3 leaves 2 and no new kill.
  double fells = 0;
  for (std::int64_t x = a.First(); x <= a.Last(); ++x) {
    if (x >= left) {
      fells += a.At(x);
    } else if (a.At(x) > 0) {
      std::vector<int> t = h;
      t[slot] = left - static_cast<int>(x);
      after[{t, kills}] += r * a.At(x);
    }
  }
  std::vector<int> t = h;
  t[slot] = 0;
  after[{t, kills + 1}] += r * fells;
}

}  // namespace

double WholeStateWins(int level, const std::vector<MonsterGroup>& groups, Reach group) {
  const Creature fighter(FighterStatBlock(level));
  const int stands = fighter.HitPointsLeft();
  std::vector<Kind> kinds;
  // One entry per monster, in the order of the groups: groups of 2 and 1 give 0, 0, 1. Slot i has
  // its hit points at index i + 1 of a state, behind the fighter's damage.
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
        // Each monster rolls its own hit points, so each slot multiplies the starting states by
        // its possible values. A roll below zero counts as 0, a monster dead from the start.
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
  // Used twice: as the number of monsters that can attack in a round, and as the number of kills
  // after which the fighter's remaining attacks of the round are lost.
  const int limit = Encounter::EngagementLimit(group, static_cast<int>(slotKind.size()));

  // What a monsters' half-round deals, by the slots engaged.
  std::map<std::vector<std::size_t>, std::map<int, double>> halves;
  const auto monstersHalf = [&](const State& s) -> const std::map<int, double>& {
    std::vector<std::size_t> engaged;
    for (std::size_t i = 0; i < slotKind.size() && static_cast<int>(engaged.size()) < limit; ++i) {
      // Dead slots are passed over, so monsters further back move up into the free places. The key
      // holds kinds and not slot numbers, so different slots with the same kinds share one result.
      if (s[i + 1] > 0) engaged.push_back(slotKind[i]);
    }
    auto [at, added] = halves.try_emplace(engaged);
    if (!added) return at->second;
    // Starts from no damage and not from the fighter's present damage, so one result serves every
    // state with these monsters. The caller adds the two and cuts the sum at stands.
    std::map<int, double> dealt{{0, 1.0}};
    for (const std::size_t k : engaged) {
      for (const Distribution& a : kinds[k].theirs) dealt = Hit(dealt, a, stands);
    }
    at->second = std::move(dealt);
    return at->second;
  };

  // The fighter's half-round: from hit points left (index 0 unused) to their odds after it.
  std::map<State, std::map<State, double>> hisHalves;
  // The caller sets index 0 to zero, so states that differ only in the fighter's damage share an
  // entry. The returned reference stays valid while more entries are added, because a std::map
  // does not move its nodes.
  const auto hisHalf = [&](const State& before) -> const std::map<State, double>& {
    auto [at, added] = hisHalves.try_emplace(before);
    if (!added) return at->second;
    std::map<std::pair<State, int>, double> half{{{before, 0}, 1.0}};  // with the kills this round
    for (std::size_t j = 0; j < static_cast<std::size_t>(fighter.AttackCount(group)); ++j) {
      std::map<std::pair<State, int>, double> after;
      for (const auto& [key, r] : half) {
        const auto& [h, kills] = key;
        const auto target = std::find_if(h.begin() + 1, h.end(), [](int v) { return v > 0; });
        // With the kill limit reached or nobody left to strike, the state passes through
        // unchanged, so its probability is not lost.
        if (kills >= limit || target == h.end()) {
          after[key] += r;
          continue;
        }
        const auto slot = static_cast<std::size_t>(target - h.begin());
        // Damage of the target's hit points or more all fells it.
        StrikeSlot(after, h, slot, kills, r, kinds[slotKind[slot - 1]].his[j]);
      }
      half = std::move(after);
    }
    // The kill count matters only within a round, so states that differ in nothing else merge
    // here.
    for (const auto& [key, r] : half) at->second[key.first] += r;
    return at->second;
  };

  double wins = 0;
  // Won states add to wins and lost ones are dropped, so left is the probability of combats still
  // going on. It is summed afresh each round.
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
      // The monsters' half is taken from the state at the start of the round, so a monster that
      // falls to the fighter in this round has still dealt its damage.
      for (const auto& [dealt, q] : monstersHalf(s)) {
        const int d = std::min(stands, s[0] + dealt);
        if (d >= stands) continue;  // felled in the monsters' half: no attacks
        // Once the fighter survives, the two halves are independent and their odds multiply.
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

namespace {

// A party's combat as a chain over its whole state: each hero's damage
// (capped at his hit points), then each slot's hit points left (0: dead).
class PartyChain {
 public:
  PartyChain(const std::vector<std::string>& heroes, const std::vector<MonsterGroup>& groups, Reach group,
             Targeting targeting);
  double Wins();

 private:
  using State = std::vector<int>;
  struct Monster {
    bool attacks = false;
    std::vector<std::vector<Distribution>> on;  // by hero: its attacks of a round against him
  };
  struct Hero {
    int stands = 0;                             // hit points
    std::vector<std::vector<Distribution>> his;  // by kind: his attacks of a round against it
  };

  // Indices of the heroes still standing, in party order. A hero with no hit points has stands 0
  // and is never among them.
  std::vector<int> Living(const State& s) const;
  bool AttackerStands(const State& s) const;
  std::map<State, double> MonstersHalf(const State& s) const;
  std::map<State, double> HeroesHalf(const State& s) const;
  std::size_t Id(const State& s);
  const std::vector<std::pair<std::size_t, double>>& Round(std::size_t id);
  void Strike(std::map<std::pair<State, int>, double>& after, const State& h, int kills, std::size_t hero,
              std::size_t j, double r) const;

  std::vector<Hero> heroes_;
  std::vector<Monster> kinds_;
  std::vector<std::size_t> slotKind_;
  std::map<State, double> start_;
  // ids_ gives a state its number, and known_, rounds_ and done_ are indexed by that number. Id
  // extends all three together, which keeps them the same length.
  std::map<State, std::size_t> ids_;
  std::vector<State> known_;
  std::vector<std::vector<std::pair<std::size_t, double>>> rounds_;
  std::vector<bool> done_;
  // Keyed by reduced states that Round builds, not by states of the chain.
  std::map<State, std::map<State, double>> monstersHalves_, heroesHalves_;
  bool melee_;
  Targeting targeting_;
};

PartyChain::PartyChain(const std::vector<std::string>& heroes, const std::vector<MonsterGroup>& groups, Reach group,
                       Targeting targeting)
    : melee_(group == Reach::kMelee), targeting_(targeting) {
  std::vector<Creature> heroCreatures;
  for (const std::string& line : heroes) heroCreatures.emplace_back(line.c_str());
  for (const Creature& c : heroCreatures) heroes_.push_back({std::max(0, c.GetAttr(HP)), {}});
  start_ = {{State(heroes.size(), 0), 1.0}};
  for (const MonsterGroup& g : groups) {
    const Creature monster(g.statBlock.c_str());
    Monster kind;
    kind.attacks = monster.AttackCount(group) > 0;
    for (std::size_t h = 0; h < heroes_.size(); ++h) {
      const Creature& hero = heroCreatures[h];
      kind.on.emplace_back();
      for (int n = 0; n < monster.AttackCount(group); ++n) {
        kind.on.back().push_back(AttackNumberOdds(monster, group, n, hero.GetAttr(AC), kUncapped));
      }
      heroes_[h].his.emplace_back();
      for (int j = 0; j < hero.AttackCount(group); ++j) {
        heroes_[h].his.back().push_back(AttackNumberOdds(hero, group, j, monster.GetAttr(AC), kUncapped));
      }
    }
    kinds_.push_back(std::move(kind));
    const Distribution hp = HitPointOdds(monster);
    for (int i = 0; i < g.count; ++i) {
      slotKind_.push_back(kinds_.size() - 1);
      std::map<State, double> more;
      for (const auto& [s, p] : start_) {
        for (std::int64_t v = hp.First(); v <= hp.Last(); ++v) {
          State t = s;
          t.push_back(static_cast<int>(std::max<std::int64_t>(0, v)));
          more[t] += p * hp.At(v);
        }
      }
      start_ = std::move(more);
    }
  }
}

std::vector<int> PartyChain::Living(const State& s) const {
  std::vector<int> living;
  for (std::size_t h = 0; h < heroes_.size(); ++h) {
    if (s[h] < heroes_[h].stands) living.push_back(static_cast<int>(h));
  }
  return living;
}

bool PartyChain::AttackerStands(const State& s) const {
  for (std::size_t i = 0; i < slotKind_.size(); ++i) {
    if (s[heroes_.size() + i] > 0 && kinds_[slotKind_[i]].attacks) return true;
  }
  return false;
}

std::map<PartyChain::State, double> PartyChain::MonstersHalf(const State& s) const {
  // Fixed for the whole half: a hero felled by an earlier monster still draws the attacks aimed at
  // him, which are then wasted. Outside melee at least one hero must be standing, because place is
  // worked out from the living; Wins sees to that before it calls Round.
  const std::vector<int> living = Living(s);
  const auto standing = static_cast<long long>(living.size());
  const long long cap = melee_ ? 5 * standing : static_cast<long long>(slotKind_.size());
  std::map<State, double> dealt{{s, 1.0}};
  long long engaged = 0;
  for (std::size_t i = 0; i < slotKind_.size() && engaged < cap; ++i) {
    if (s[heroes_.size() + i] <= 0) continue;
    // With two heroes standing in melee at most 10 monsters engage. Spread sends them to the
    // heroes in turn, 0, 1, 0, 1; otherwise the first five go to the first hero and the next five
    // to the second. Since engaged stays below 5 * standing, engaged / 5 is always a valid index.
    const long long place = targeting_ == Targeting::kSpread ? engaged % standing : melee_ ? engaged / 5 : 0;
    const auto target = static_cast<std::size_t>(living[static_cast<std::size_t>(place)]);
    for (const Distribution& a : kinds_[slotKind_[i]].on[target]) {
      std::map<State, double> after;
      for (const auto& [t, p] : dealt) {
        for (std::int64_t x = a.First(); x <= a.Last(); ++x) {
          if (a.At(x) == 0) continue;
          State u = t;
          u[target] = static_cast<int>(std::min<std::int64_t>(heroes_[target].stands, t[target] + x));
          after[u] += p * a.At(x);
        }
      }
      dealt = std::move(after);
    }
    // A living monster without attacks takes up a place too.
    ++engaged;
  }
  return dealt;
}

void PartyChain::Strike(std::map<std::pair<State, int>, double>& after, const State& h, int kills, std::size_t hero,
                        std::size_t j, double r) const {
  const std::size_t first = heroes_.size();
  // The limit is for each hero's own kills in the round. Outside melee it equals the number of
  // slots, so it never stops him while a target is left.
  const int limit = melee_ ? 5 : static_cast<int>(slotKind_.size());
  const auto target =
      std::find_if(h.begin() + static_cast<std::ptrdiff_t>(first), h.end(), [](int v) { return v > 0; });
  if (kills >= limit || target == h.end()) {
    after[{h, kills}] += r;
    return;
  }
  const auto slot = static_cast<std::size_t>(target - h.begin());
  StrikeSlot(after, h, slot, kills, r, heroes_[hero].his[slotKind_[slot - first]][j]);
}

std::map<PartyChain::State, double> PartyChain::HeroesHalf(const State& s) const {
  std::map<State, double> half{{s, 1.0}};
  // The heroes strike one after another, each at what those before him left standing, and each
  // starts with no kills.
  for (const int hero : Living(s)) {
    const auto h = static_cast<std::size_t>(hero);
    std::map<std::pair<State, int>, double> mid;  // with his kills this round
    for (const auto& [t, r] : half) mid[{t, 0}] += r;
    // A hero has the same number of attacks against every kind, so the first kind stands for all
    // of them.
    const std::size_t attacks = heroes_[h].his.empty() ? 0 : heroes_[h].his.front().size();
    for (std::size_t j = 0; j < attacks; ++j) {
      std::map<std::pair<State, int>, double> after;
      for (const auto& [key, r] : mid) Strike(after, key.first, key.second, h, j, r);
      mid = std::move(after);
    }
    half.clear();
    for (const auto& [key, r] : mid) half[key.first] += r;
  }
  return half;
}

std::size_t PartyChain::Id(const State& s) {
  // The next free number is the present length of known_, so it must be taken before the state is
  // appended.
  const auto [at, added] = ids_.try_emplace(s, known_.size());
  if (added) {
    known_.push_back(s);
    rounds_.emplace_back();
    done_.push_back(false);
  }
  return at->second;
}

// Both halves from state `id`, worked out once: the chain meets each state
// round after round. The monsters' half reads only which monsters live, the
// heroes' half only which heroes do: each is worked out once for what it reads.
const std::vector<std::pair<std::size_t, double>>& PartyChain::Round(std::size_t id) {
  if (done_[id]) return rounds_[id];
  const State s = known_[id];
  const std::size_t first = heroes_.size();
  State alive = s;
  // Hit points become 1 or 0, because the monsters' half only asks who is alive. In its result
  // only the heroes' damage is meaningful, and only that part is used below.
  for (std::size_t i = first; i < s.size(); ++i) alive[i] = s[i] > 0 ? 1 : 0;
  auto [dealtAt, newDealt] = monstersHalves_.try_emplace(alive);
  if (newDealt) dealtAt->second = MonstersHalf(alive);
  std::map<State, double> next;
  for (const auto& [dealt, q] : dealtAt->second) {
    // The whole party is down, so the combat is lost and its probability leaves the chain.
    if (Living(dealt).empty()) continue;
    State strikers = s;
    // A hero's damage is reduced to standing or down, 0 or his full hit points. The slots keep
    // their real hit points from s, which the strikes need.
    for (std::size_t h = 0; h < first; ++h) strikers[h] = dealt[h] < heroes_[h].stands ? 0 : heroes_[h].stands;
    auto [struckAt, newStruck] = heroesHalves_.try_emplace(strikers);
    if (newStruck) struckAt->second = HeroesHalf(strikers);
    for (const auto& [struck, r] : struckAt->second) {
      State t = struck;
      // Puts the real damage back over the reduced values, which leaves the slots as the heroes'
      // strikes made them.
      std::copy(dealt.begin(), dealt.begin() + static_cast<std::ptrdiff_t>(first), t.begin());
      next[t] += q * r;
    }
  }
  std::vector<std::pair<std::size_t, double>> to;
  for (const auto& [t, r] : next) to.emplace_back(Id(t), r);
  // Stored only after every successor has its number, since Id can grow rounds_ and move its
  // elements.
  rounds_[id] = std::move(to);
  done_[id] = true;
  return rounds_[id];
}

double PartyChain::Wins() {
  std::vector<double> mass;
  for (const auto& [s, p] : start_) {
    const std::size_t id = Id(s);
    mass.resize(known_.size(), 0.0);
    mass[id] += p;
  }
  double wins = 0;
  for (double left = 1; left > 1e-16;) {
    std::vector<double> next(known_.size(), 0.0);
    for (std::size_t id = 0; id < mass.size(); ++id) {
      // StrikeSlot can enter states of weight zero, and numbered states can lose all their
      // probability. Skipping them avoids working out rounds nobody reaches.
      if (mass[id] == 0) continue;
      // Do not read s after the call to Round below: new states can make known_ reallocate and
      // leave the reference dangling.
      const State& s = known_[id];
      // All down wins even a party down from the start; else only heroes left standing win.
      if (!AttackerStands(s)) {
        const bool allDown = std::all_of(s.begin() + static_cast<std::ptrdiff_t>(heroes_.size()), s.end(),
                                         [](int v) { return v <= 0; });
        if (!Living(s).empty() || allDown) wins += mass[id];
        continue;
      }
      if (Living(s).empty()) continue;
      for (const auto& [to, r] : Round(id)) {
        // Round may have numbered new states since next was sized, so a successor can lie past its
        // end.
        if (to >= next.size()) next.resize(known_.size(), 0.0);
        next[to] += mass[id] * r;
      }
    }
    mass = std::move(next);
    left = 0;
    for (const double p : mass) left += p;
  }
  return wins;
}

}  // namespace

// The chain and its remembered rounds live for this one call, so nothing carries over between
// parties.
double WholeStatePartyWins(const std::vector<std::string>& heroes, const std::vector<MonsterGroup>& groups, Reach group,
                           Targeting targeting) {
  return PartyChain(heroes, groups, group, targeting).Wins();
}

}  // namespace skarnet::test

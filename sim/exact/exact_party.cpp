#include "sim/exact/exact_party.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "sim/exact/hero_fall.h"
#include "sim/exact/heroes_half.h"
#include "sim/exact/roll_odds.h"
#include "sim/exact/tail_bound.h"
#include "sim/monster_count.h"

namespace skarnet {

namespace {

// A state of less mass is dropped and counted as unresolved: each state a
// round costs at least kLookUp steps, so the budget visits a few hundred
// thousand at most, and what they drop stays well below 1e-12.
constexpr double kDropBelow = kSettled * 1e-4;

// A state's look-up in the chain's map, in arithmetic steps: the key's
// allocation, its hash and its comparison.
constexpr double kLookUp = 300;

// What makes a computation big, for a refusal.
struct Size {
  long long heroes = 0;
  long long monsters = 0;
  std::int64_t mostHitPoints = 0;
};

std::string Describe(const Size& size) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "%lld hero%s against %lld monster%s of up to %lld hit points", size.heroes,
                size.heroes == 1 ? "" : "es", size.monsters, size.monsters == 1 ? "" : "s",
                static_cast<long long>(size.mostHitPoints));
  return buffer;
}

double Capped(std::int64_t draws) { return std::min(static_cast<double>(draws), 1e15); }

}  // namespace

ExactParty::ExactParty(const std::vector<HeroGroup>& party, const std::vector<MonsterGroup>& groups, Reach reach,
                       Targeting targeting)
    : reach_(reach), targeting_(targeting) {
  for (const HeroGroup& h : party) {
    heroKinds_.emplace_back(h.Line().c_str());
    const Creature& hero = heroKinds_.back();
    // As the simulation reads a hero (sim/encounter.h): hit dice and no hit points roll.
    rolls_.push_back(hero.GetAttr(HP) <= 0 && hero.hitDice.GivesHitPoints());
    heroCounts_.push_back(FightingCount(h.count));
    heroes_ += heroCounts_.back();
  }
  MonsterRuns read(groups);
  monsters_ = read.monsters;
  kinds_ = std::move(read.kinds);
  runs_ = std::move(read.runs);
}

// The odds the chain builds on, and the slots and heroes it follows.
struct ExactParty::Odds {
  std::vector<Distribution> hitPoints;  // by kind: a fresh monster's
  std::vector<int> attacker;            // by kind: its place among the kinds that attack, or -1
  int attackers = 0;
  long long living = 0;       // monsters alive at the start
  long long slotCount = 0;    // of them, those up to the last that attacks
  std::vector<int> slotKind;  // the kind of each of those
  std::int64_t widest = 1;    // the most hit points among their kinds
  std::vector<std::size_t> heroGroup;                        // by place: his group
  std::vector<std::int64_t> heroHitPoints;                   // by group, at least 1
  std::vector<bool> heroStands;                              // by group: whether he stands at the start
  std::vector<std::vector<Distribution>> rounds;             // by group, by attacking kind: a monster-round on him
  std::vector<std::vector<std::vector<Distribution>>> hits;  // by group, by attack, by kind: its damage
  Size size;
};

void ExactParty::ReadSlots(Odds& o) const {
  o.attacker.assign(kinds_.size(), -1);
  for (std::size_t k = 0; k < kinds_.size(); ++k) {
    if (kinds_[k].AttackCount(reach_) > 0) o.attacker[k] = o.attackers++;
  }
  // Monsters down from the start take no turn and no blow, and those past
  // the last that attacks never matter: the party has won once they alone stand.
  for (const auto& [kind, count] : runs_) {
    if (o.hitPoints[kind].Last() < 1) continue;
    o.living += count;
    if (o.attacker[kind] >= 0) o.slotCount = o.living;
  }
  long long before = 0;
  for (const auto& [kind, count] : runs_) {
    if (o.hitPoints[kind].Last() < 1 || before >= o.slotCount) continue;
    o.widest = std::max(o.widest, o.hitPoints[kind].Last());
    before += count;
  }
}

void ExactParty::FillSlots(Odds& o) const {
  for (const auto& [kind, count] : runs_) {
    if (o.hitPoints[kind].Last() < 1) continue;
    const long long room = o.slotCount - static_cast<long long>(o.slotKind.size());
    o.slotKind.insert(o.slotKind.end(), static_cast<std::size_t>(std::min(room, count)), static_cast<int>(kind));
    if (room <= count) break;
  }
}

void ExactParty::ReadHeroes(Odds& o) const {
  for (std::size_t g = 0; g < heroKinds_.size(); ++g) {
    const Creature& hero = heroKinds_[g];
    o.heroGroup.insert(o.heroGroup.end(), static_cast<std::size_t>(heroCounts_[g]), g);
    const std::int64_t hitPoints = std::max(hero.GetAttr(HP), 1);
    o.heroHitPoints.push_back(hitPoints);
    o.heroStands.push_back(hero.GetAttr(HP) >= 1);
    std::vector<Distribution> rounds;
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
      if (o.attacker[k] >= 0) rounds.push_back(RoundOdds(RoundKinds(kinds_[k], reach_, hero.GetAttr(AC)), hitPoints));
    }
    o.rounds.push_back(std::move(rounds));
    std::vector<std::vector<Distribution>> hits;
    for (int j = 0; j < hero.AttackCount(reach_); ++j) {
      std::vector<Distribution> onKinds;
      for (std::size_t k = 0; k < kinds_.size(); ++k) {
        const std::int64_t most = std::max<std::int64_t>(o.hitPoints[k].Last(), 1);
        onKinds.push_back(AttackNumberOdds(hero, reach_, j, kinds_[k].GetAttr(AC), most));
      }
      hits.push_back(std::move(onKinds));
    }
    o.hits.push_back(std::move(hits));
  }
}

std::optional<ExactOdds> ExactParty::ReadOdds(Odds& o, double& steps, const ExactBudget& budget) const {
  ExactOdds odds;
  if (heroes_ > kMostHeroes) {
    odds.refusal = Refusal("the exact odds follow at most " + std::to_string(kMostHeroes) + " heroes, not " +
                           std::to_string(heroes_));
    return odds;
  }
  for (std::size_t g = 0; g < heroKinds_.size(); ++g) {
    if (heroCounts_[g] > 0 && rolls_[g]) {
      odds.refusal = Refusal("the exact odds take a hero's hit points from his line, not rolled from his hit dice");
      return odds;
    }
  }
  o.size = {heroes_, monsters_, 0};
  for (const Creature& k : kinds_) steps += HitPointOddsWork(k);
  if (odds.OverBudget(steps, 0, Describe(o.size), budget)) return odds;
  for (const Creature& k : kinds_) o.hitPoints.push_back(HitPointOdds(k));
  ReadSlots(o);
  o.size.mostHitPoints = o.widest;
  // RunCombat's end tests, in its order: every monster down wins even for a
  // party down from the start; else only heroes left standing win.
  if (o.living == 0) return ExactOdds::Certain(1.0);
  bool stands = false;
  for (std::size_t g = 0; g < heroKinds_.size(); ++g) {
    stands = stands || (heroCounts_[g] > 0 && heroKinds_[g].GetAttr(HP) >= 1);
  }
  if (!stands) return ExactOdds::Certain(0.0);
  if (o.slotCount == 0) return ExactOdds::Certain(1.0);
  for (const Creature& hero : heroKinds_) {
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
      steps += RoundOddsWork(RoundKinds(kinds_[k], reach_, hero.GetAttr(AC)), std::max(hero.GetAttr(HP), 1));
      for (int j = 0; j < hero.AttackCount(reach_); ++j) {
        const Creature::NumberedAttack a = hero.FindAttack(reach_, j);
        steps += RoundOddsWork({KindOf(*a.entry, a.seq, kinds_[k].GetAttr(AC))}, o.hitPoints[k].Last());
      }
    }
  }
  if (odds.OverBudget(steps, 4.0 * static_cast<double>(o.slotCount), Describe(o.size), budget)) return odds;
  FillSlots(o);
  ReadHeroes(o);
  return std::nullopt;
}

// The work of the chain at its least: each hero's fall as far as he surely
// lasts, the slots, the heroes' half of the whole party, and one round of
// one state.
double ExactParty::ChainSteps(const Odds& o) const {
  double steps = 0;
  std::vector<double> widths;
  for (const Distribution& hp : o.hitPoints) {
    widths.push_back(static_cast<double>(std::max<std::int64_t>(hp.Last(), 1)));
  }
  int attacks = 0;
  for (const std::size_t g : o.heroGroup) attacks += static_cast<int>(o.hits[g].size());
  for (std::size_t g = 0; g < heroKinds_.size(); ++g) {
    if (heroCounts_[g] == 0) continue;
    steps += HeroFall::Work(o.rounds[g], o.heroHitPoints[g], Lasts(o, g));
  }
  // Each set of living heroes reads the slots into its heroes' half.
  const double slots = static_cast<double>(o.slotCount) * static_cast<double>(1 << o.heroGroup.size());
  return steps + slots + HeroesHalf::Work(attacks, widths, 1) +
         HeroesHalf::PlayWork(attacks, static_cast<double>(o.widest));
}

// Monster-rounds after which hero group g has surely fallen, whatever kinds dealt them.
double ExactParty::Lasts(const Odds& o, std::size_t g) {
  double draws = 1;
  for (const Distribution& round : o.rounds[g]) {
    draws = std::max(draws, Capped(TailBound(round, o.heroHitPoints[g]).DrawsToFall(kSettled)));
  }
  return draws;
}

// Memory at its least: the slots, each hero's fall and the heroes' half's sums.
double ExactParty::ChainBytes(const Odds& o) const {
  double bytes = 4.0 * static_cast<double>(o.slotCount);
  int attacks = 0;
  for (const std::size_t g : o.heroGroup) attacks += static_cast<int>(o.hits[g].size());
  for (std::size_t g = 0; g < heroKinds_.size(); ++g) {
    if (heroCounts_[g] == 0) continue;
    const double hitPoints = static_cast<double>(o.heroHitPoints[g]);
    bytes += o.rounds[g].size() == 1 ? 8 * 4 * hitPoints
                                     : 8 * hitPoints * Lasts(o, g) * static_cast<double>(o.rounds[g].size());
  }
  const double p = attacks;
  return bytes + 8 * p * (p + 1) / 2 * static_cast<double>(o.widest) * static_cast<double>(o.hitPoints.size());
}

// The combat as a chain of states, round by round. A state is the living
// heroes, the first living monster's slot and each living hero's count of
// monster-rounds by kind; it holds the odds of that monster's hit points
// left, [h - 1] for h. The monsters behind it are fresh.
struct ExactParty::Chain {
  using Key = std::vector<std::int32_t>;  // mask of living heroes, slot, then counts by hero and attacking kind

  Chain(const Odds& odds, Reach reach, Targeting targeting);

  // One round of every state: what wins and loses leaves the chain. False,
  // part-played, once its work passes `steps`.
  bool Round(double steps);
  // The mass still in play.
  double Left() const;
  // Arithmetic steps done so far, and the states' memory.
  double Work() const;
  double Bytes() const;

  const Odds& o;
  bool melee;
  Targeting targeting;
  int heroes;
  std::vector<HeroFall> falls;  // by hero group
  std::map<int, std::unique_ptr<HeroesHalf>> halves;  // by mask of the heroes who strike
  std::map<int, HeroesHalf::Outcome> outcomes;
  // Hashed: the states are looked up far more often than they are walked.
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      std::size_t h = key.size();
      for (const std::int32_t v : key) h = h * 0x9E3779B97F4A7C15ULL + static_cast<std::uint32_t>(v);
      return h ^ (h >> 29);
    }
  };
  std::unordered_map<Key, std::vector<double>, KeyHash> states, next;
  double won = 0, lost = 0, dropped = 0, work = 0;

 private:
  void MonstersHalf(const Key& key, const std::vector<double>& hp);
  // The heroes of `key`'s mask strike the state's monsters; weight: its chance.
  void HeroesStrike(Key& key, const std::vector<double>& hp, double weight);
  HeroesHalf& HalfOf(int mask);
  double Stands(int hero, const Key& before, const Key& after);
  std::size_t At(int hero) const { return 2 + static_cast<std::size_t>(hero * o.attackers); }
};

ExactParty::Chain::Chain(const Odds& odds, Reach reach, Targeting aim)
    : o(odds), melee(reach == Reach::kMelee), targeting(aim), heroes(static_cast<int>(odds.heroGroup.size())) {
  for (std::size_t g = 0; g < o.rounds.size(); ++g) falls.emplace_back(o.rounds[g], o.heroHitPoints[g]);
  int mask = 0;
  for (int h = 0; h < heroes; ++h) {
    if (o.heroStands[o.heroGroup[static_cast<std::size_t>(h)]]) mask |= 1 << h;
  }
  Key start(At(heroes), 0);
  start[0] = mask;
  const Distribution& fresh = o.hitPoints[static_cast<std::size_t>(o.slotKind.front())];
  std::vector<double> hp(static_cast<std::size_t>(fresh.Last()), 0.0);
  for (std::int64_t h = std::max<std::int64_t>(fresh.First(), 1); h <= fresh.Last(); ++h) {
    hp[static_cast<std::size_t>(h - 1)] = fresh.At(h);
  }
  states.emplace(std::move(start), std::move(hp));
}

HeroesHalf& ExactParty::Chain::HalfOf(int mask) {
  std::unique_ptr<HeroesHalf>& half = halves[mask];
  if (half) return *half;
  std::vector<HeroesHalf::Attack> attacks;
  for (int h = 0; h < heroes; ++h) {
    if ((mask >> h & 1) == 0) continue;
    for (const std::vector<Distribution>& damage : o.hits[o.heroGroup[static_cast<std::size_t>(h)]]) {
      attacks.push_back({h, damage});
    }
  }
  // Five kills stop a hero in melee; at range nothing does.
  const int killLimit = melee ? 5 : INT_MAX;
  half = std::make_unique<HeroesHalf>(std::move(attacks), killLimit, HeroesHalf::Line{o.slotKind, o.hitPoints});
  outcomes.emplace(mask, half->MakeOutcome());
  return *half;
}

double ExactParty::Chain::Stands(int hero, const Key& before, const Key& after) {
  HeroFall& fall = falls[o.heroGroup[static_cast<std::size_t>(hero)]];
  const double was = fall.At(before.data() + At(hero));
  return was > 0 ? std::clamp(fall.At(after.data() + At(hero)) / was, 0.0, 1.0) : 0.0;
}

void ExactParty::Chain::MonstersHalf(const Key& key, const std::vector<double>& hp) {
  const int mask = key[0];
  const int slot = key[1];
  int living[kMostHeroes];
  int standing = 0;
  for (int h = 0; h < heroes; ++h) {
    if ((mask >> h & 1) != 0) living[standing++] = h;
  }
  // Dealt out as the half begins, among the heroes living then.
  const long long cap = melee ? 5LL * standing : LLONG_MAX;
  const long long engaged = std::min(cap, static_cast<long long>(o.slotKind.size()) - slot);
  Key after = key;
  int dealt = 0;
  for (long long e = 0; e < engaged; ++e) {
    const int attacker = o.attacker[static_cast<std::size_t>(o.slotKind[static_cast<std::size_t>(slot + e)])];
    if (attacker < 0) continue;
    const long long place = targeting == Targeting::kSpread ? e % standing : melee ? e / 5 : 0;
    const int target = living[place];
    ++after[At(target) + static_cast<std::size_t>(attacker)];
    dealt |= 1 << target;
  }
  double stands[kMostHeroes] = {};
  for (int h = 0; h < heroes; ++h) {
    if ((dealt >> h & 1) != 0) stands[h] = Stands(h, key, after);
  }
  double mass = 0;
  for (const double m : hp) mass += m;
  // Each hero dealt monsters stands or falls on his own.
  for (int falls = dealt;; falls = (falls - 1) & dealt) {
    double chance = 1;
    for (int h = 0; h < heroes; ++h) {
      if ((dealt >> h & 1) != 0) chance *= (falls >> h & 1) != 0 ? 1 - stands[h] : stands[h];
    }
    const int left = mask & ~falls;
    if (left == 0) {
      lost += chance * mass;
    } else if (chance > 0) {
      Key fallen = after;
      fallen[0] = left;
      for (int h = 0; h < heroes; ++h) {
        if ((left >> h & 1) == 0) std::fill_n(fallen.begin() + static_cast<std::ptrdiff_t>(At(h)), o.attackers, 0);
      }
      HeroesStrike(fallen, hp, chance);
    }
    if (falls == 0) break;
  }
}

void ExactParty::Chain::HeroesStrike(Key& key, const std::vector<double>& hp, double weight) {
  HeroesHalf& half = HalfOf(key[0]);
  HeroesHalf::Outcome& out = outcomes.at(key[0]);
  const int slot = key[1];
  half.Play(slot, hp.data(), hp.size(), weight, out);
  won += out.won;
  for (std::size_t c = 0; c < out.left.size(); ++c) {
    const auto used = static_cast<std::size_t>(out.used[c]);
    if (used == 0) continue;
    key[1] = slot + static_cast<int>(c);
    std::vector<double>& to = next[key];
    work += kLookUp;
    if (to.empty()) {
      const auto kind = static_cast<std::size_t>(o.slotKind[static_cast<std::size_t>(key[1])]);
      const std::int64_t most = o.hitPoints[kind].Last();
      to.assign(static_cast<std::size_t>(most), 0.0);
    }
    for (std::size_t i = 0; i < used; ++i) to[i] += out.left[c][i];
    work += static_cast<double>(used);
  }
  out.Clear();
}

bool ExactParty::Chain::Round(double steps) {
  next.clear();
  for (const auto& [key, hp] : states) {
    work += static_cast<double>(hp.size()) + kLookUp;
    MonstersHalf(key, hp);
    if (Work() > steps) return false;
  }
  states.swap(next);
  for (auto it = states.begin(); it != states.end();) {
    double mass = 0;
    for (const double m : it->second) mass += m;
    if (mass < kDropBelow) {
      dropped += mass;
      it = states.erase(it);
    } else {
      ++it;
    }
  }
  return true;
}

double ExactParty::Chain::Left() const {
  double left = 0;
  for (const auto& [key, hp] : states) {
    for (const double m : hp) left += m;
  }
  return left;
}

double ExactParty::Chain::Work() const {
  double total = work;
  for (const auto& [mask, half] : halves) total += half->Work();
  for (const HeroFall& fall : falls) total += fall.Work();
  return total;
}

double ExactParty::Chain::Bytes() const {
  double bytes = 0;
  for (const auto& [key, hp] : states) bytes += 8.0 * static_cast<double>(hp.size() + key.size()) + 64;
  return bytes;
}

ExactOdds ExactParty::Evaluate(const ExactBudget& budget) const {
  Odds o;
  double steps = 0;
  if (std::optional<ExactOdds> known = ReadOdds(o, steps, budget)) return *known;
  ExactOdds odds;
  steps += ChainSteps(o);
  if (odds.OverBudget(steps, ChainBytes(o), Describe(o.size), budget)) return odds;
  Chain chain(o, reach_, targeting_);
  for (double left = 1; left >= kSettled; left = chain.Left()) {
    // The chain was weighed at its least; what it does is held to the budget.
    if (!chain.Round(budget.steps - steps)) {
      odds.RanPastBudget(Describe(o.size), budget);
      return odds;
    }
    if (chain.Bytes() > static_cast<double>(budget.bytes)) {
      odds.OverBudget(steps + chain.Work(), chain.Bytes(), Describe(o.size), budget);
      return odds;
    }
  }
  // Rounding can carry a sum of probabilities a few ulps past 1.
  odds.probability = std::clamp(chain.won, 0.0, 1.0);
  odds.unresolved = std::min(chain.Left() + chain.dropped, 1 - odds.probability);
  return odds;
}

}  // namespace skarnet

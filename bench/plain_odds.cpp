// A party's odds as a plain reading of the rules plays them, the yardstick
// skarnet-cli odds is timed against as a whole process: every combat reads
// each hero and monster anew from its line, rolls hit points through
// Creature::RollHitPoints and makes every attack through
// Creature::PerformAttack, one after another on one thread, with nothing
// readied ahead. Its win share is the same as odds gives, within the noise.
//
//   skarnet_plain_odds COMBATS SCENARIO SEED
//
// SCENARIO 1: four fifth-level fighters against four Ogres; 2: two
// fifth-level fighters, a cleric and a wizard against two Ogres and four
// orcs. Both in melee, the monsters spread over the heroes.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_monsters.h"
#include "engine/creature.h"
#include "engine/random.h"
#include "sim/fighter_table.h"

namespace skarnet {
namespace {

struct Line {
  std::string text;
  int count;
};

struct Scenario {
  std::vector<Line> heroes;
  std::vector<Line> monsters;
};

Scenario ScenarioOf(int n) {
  if (n == 1) return {{{FighterStatBlock(5), 4}}, {{bench::kOgre, 4}}};
  return {{{FighterStatBlock(5), 2}, {bench::kCleric, 1}, {bench::kWizard, 1}},
          {{bench::kOgre, 2}, {bench::kOrc, 4}}};
}

std::vector<std::unique_ptr<Creature>> Read(const std::vector<Line>& lines, bool heroes) {
  std::vector<std::unique_ptr<Creature>> all;
  for (const Line& line : lines) {
    for (int i = 0; i < line.count; ++i) {
      auto c = std::make_unique<Creature>(line.text.c_str());
      // A hero keeps the hit points of his line unless it gives only hit dice.
      if (!heroes || c->GetAttr(HP) <= 0) c->RollHitPoints();
      all.push_back(std::move(c));
    }
  }
  return all;
}

bool AnyStands(const std::vector<std::unique_ptr<Creature>>& side) {
  for (const auto& c : side) {
    if (!c->IsDead()) return true;
  }
  return false;
}

bool AnyCanAttack(const std::vector<std::unique_ptr<Creature>>& monsters) {
  for (const auto& m : monsters) {
    if (!m->IsDead() && m->AttackCount(Reach::kMelee) > 0) return true;
  }
  return false;
}

void MonstersAttack(std::vector<std::unique_ptr<Creature>>& monsters, std::vector<std::unique_ptr<Creature>>& heroes) {
  std::vector<Creature*> living;
  for (auto& h : heroes) {
    if (!h->IsDead()) living.push_back(h.get());
  }
  const std::size_t cap = 5 * living.size();
  std::size_t engaged = 0;
  for (auto& m : monsters) {
    if (engaged >= cap) break;
    if (m->IsDead()) continue;
    Creature& target = *living[engaged % living.size()];
    for (int k = 0; k < m->AttackCount(Reach::kMelee); ++k) m->PerformAttack(Reach::kMelee, k, target, 0);
    ++engaged;
  }
}

void HeroesAttack(std::vector<std::unique_ptr<Creature>>& heroes, std::vector<std::unique_ptr<Creature>>& monsters) {
  for (auto& h : heroes) {
    if (h->IsDead()) continue;
    int kills = 0;
    for (int j = 0; j < h->AttackCount(Reach::kMelee) && kills < 5; ++j) {
      Creature* target = nullptr;
      for (auto& m : monsters) {
        if (!m->IsDead()) {
          target = m.get();
          break;
        }
      }
      if (target == nullptr) return;
      h->PerformAttack(Reach::kMelee, j, *target, 0);
      if (target->IsDead()) ++kills;
    }
  }
}

// One combat from fresh creatures; true when the party wins. Hit points to
// a side, first left hit: fallen tells whether a hero fell.
bool RunCombat(const Scenario& s, bool& fallen) {
  std::vector<std::unique_ptr<Creature>> heroes = Read(s.heroes, true);
  std::vector<std::unique_ptr<Creature>> monsters = Read(s.monsters, false);
  while (AnyStands(heroes) && AnyStands(monsters) && AnyCanAttack(monsters)) {
    MonstersAttack(monsters, heroes);
    HeroesAttack(heroes, monsters);
  }
  fallen = false;
  for (const auto& h : heroes) fallen = fallen || h->IsDead();
  return !AnyStands(monsters) || (AnyStands(heroes) && !AnyCanAttack(monsters));
}

}  // namespace
}  // namespace skarnet

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: skarnet_plain_odds COMBATS SCENARIO SEED\n");
    return 2;
  }
  const long combats = std::atol(argv[1]);
  const skarnet::Scenario scenario = skarnet::ScenarioOf(std::atoi(argv[2]));
  skarnet::SeedRandom(static_cast<std::uint32_t>(std::atol(argv[3])));
  long wins = 0;
  long fallen = 0;
  for (long i = 0; i < combats; ++i) {
    bool fell = false;
    if (skarnet::RunCombat(scenario, fell)) ++wins;
    if (fell) ++fallen;
  }
  std::printf("{\"wins\":%ld,\"combats\":%ld,\"heroFallen\":%ld}\n", wins, combats, fallen);
  return 0;
}

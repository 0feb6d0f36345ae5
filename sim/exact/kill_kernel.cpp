#include "sim/exact/kill_kernel.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace skarnet {

namespace {

// One attack's damage: the values it can take with their odds, and the
// chance to deal at least h for each h.
struct DenseAttack {
  std::vector<std::pair<std::int64_t, double>> odds;  // (value, probability), probability > 0
  std::vector<double> atLeast;                        // atLeast[h] = P(damage >= h), h = 0..most + 1
  std::int64_t most = 0;
};

DenseAttack Dense(const Distribution& damage) {
  DenseAttack d;
  d.most = std::max<std::int64_t>(damage.Last(), 0);
  d.atLeast.assign(static_cast<std::size_t>(d.most + 2), 0.0);
  for (std::int64_t x = d.most; x >= 0; --x) {
    const double p = damage.At(x);
    if (p > 0) d.odds.emplace_back(x, p);
    d.atLeast[static_cast<std::size_t>(x)] = d.atLeast[static_cast<std::size_t>(x + 1)] + p;
  }
  return d;
}

// Hit points left of one monster under attack, values first .. first + size - 1.
struct Standing {
  std::int64_t first = 1;
  std::vector<double> p;
  std::vector<double> next;

  // Takes one attack; returns the mass that falls.
  double Strike(const DenseAttack& d) {
    const auto size = static_cast<std::int64_t>(p.size());
    const std::int64_t newFirst = std::max<std::int64_t>(1, first - d.most);
    next.assign(static_cast<std::size_t>(first + size - newFirst), 0.0);
    // Hit points above the most damage never fall; four sums keep the adds from waiting on each other.
    const std::int64_t reachable = std::clamp<std::int64_t>(d.most - first + 1, 0, size);
    double sums[4] = {};
    for (std::int64_t i = 0; i < reachable; ++i) {
      sums[i % 4] += p[static_cast<std::size_t>(i)] * d.atLeast[static_cast<std::size_t>(first + i)];
    }
    const double falls = (sums[0] + sums[1]) + (sums[2] + sums[3]);
    // Damage x leaves h - x of the h >= x + 1: one long multiply-add per value.
    for (const auto& [x, q] : d.odds) {
      const std::int64_t from = std::max<std::int64_t>(0, x + 1 - first);
      if (from >= size) continue;
      const double* in = p.data() + from;
      double* out = next.data() + (first + from - x - newFirst);
      const auto n = static_cast<std::size_t>(size - from);
      for (std::size_t k = 0; k < n; ++k) out[k] += q * in[k];
    }
    std::size_t begin = 0, end = next.size();
    while (begin < end && next[begin] == 0) ++begin;
    while (end > begin && next[end - 1] == 0) --end;
    next.resize(end);
    next.erase(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(begin));
    p.swap(next);
    first = newFirst + static_cast<std::int64_t>(begin);
    return falls;
  }

  double Total() const {
    double total = 0;
    for (const double m : p) total += m;
    return total;
  }

  // Drops the hit points above most; returns their mass.
  double DropAbove(std::int64_t most) {
    const std::int64_t keep = std::clamp<std::int64_t>(most - first + 1, 0, static_cast<std::int64_t>(p.size()));
    double dropped = 0;
    for (std::size_t i = static_cast<std::size_t>(keep); i < p.size(); ++i) dropped += p[i];
    p.resize(static_cast<std::size_t>(keep));
    return dropped;
  }
};

// Follows one fresh monster from the fighter's attack firstAttack of a round
// (0: a round is about to start) until it has fallen or is given up.
KillKernel::Falls FollowFrom(const Distribution& hitPoints, const std::vector<DenseAttack>& attacks, int firstAttack,
                             SurvivalCurve& fighterStands, const KillKernel::Limits& limits) {
  const auto n = static_cast<int>(attacks.size());
  std::int64_t mostARound = 0;
  for (const DenseAttack& d : attacks) mostARound += d.most;
  KillKernel::Falls falls;
  Standing standing{hitPoints.First(), hitPoints.Masses(), {}};
  int rounds = firstAttack == 0 ? 1 : 0;
  for (int j = firstAttack, checked = -1; ; ) {
    if (checked != rounds) {
      checked = rounds;
      // Hit points the fighter cannot take before he surely has fallen.
      // A fighter who never falls (kNeverFalls) lets nothing be dropped.
      const std::int64_t roundsLeft = std::max<std::int64_t>(0, limits.fighterFallsBy - rounds);
      if (mostARound == 0 || roundsLeft <= INT64_MAX / mostARound) {
        falls.unresolved += standing.DropAbove(roundsLeft * mostARound) * limits.giveUpBelow;
      }
      // Each monster-round it stands costs the fighter another round of attacks.
      const double left = standing.Total() * fighterStands.At(rounds);
      if (left <= limits.giveUpBelow || rounds >= limits.roundCap) {
        falls.unresolved += left;
        break;
      }
    }
    const double fell = standing.Strike(attacks[static_cast<std::size_t>(j)]);
    const auto slot = static_cast<std::size_t>(rounds) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j);
    if (falls.at.size() <= slot) falls.at.resize(slot + 1, 0.0);
    falls.at[slot] += fell;
    if (++j < n) continue;
    j = 0;
    ++rounds;
  }
  return falls;
}

}  // namespace

int KillKernel::StateCount(int attacks, int killLimit) {
  const int kills = killLimit < attacks ? killLimit - 1 : 1;
  return 1 + (attacks - 1) * kills;
}

int KillKernel::MidState(int attack, int kills) const {
  if (!countKills_) return attack;
  return 1 + (attack - 1) * (killLimit_ - 1) + (kills - 1);
}

KillKernel::KillKernel(const Distribution& hitPoints, const std::vector<Distribution>& attacks, int killLimit,
                       SurvivalCurve& fighterStands, const Limits& limits, Places places)
    : attacks_(static_cast<int>(attacks.size())),
      killLimit_(killLimit),
      // Kills this round can stop the fighter only if they can reach the limit
      // before his attacks run out; otherwise they need not be told apart.
      countKills_(killLimit < attacks_) {
  std::vector<DenseAttack> dense;
  for (const Distribution& d : attacks) dense.push_back(Dense(d));
  const int states = StateCount(attacks_, killLimit_);
  exits_.assign(static_cast<std::size_t>(states), {});
  unresolved_.assign(static_cast<std::size_t>(states), 0.0);

  // The fighter's attacks from which some monster is taken over: a round's
  // start, then wherever a fall leaves him, until no new place turns up.
  std::vector<bool> wanted(static_cast<std::size_t>(attacks_), places == Places::kEvery), done(wanted.size(), false);
  wanted[0] = true;
  for (bool again = true; again;) {
    again = false;
    for (int firstAttack = 0; firstAttack < attacks_; ++firstAttack) {
      if (!wanted[static_cast<std::size_t>(firstAttack)] || done[static_cast<std::size_t>(firstAttack)]) continue;
      done[static_cast<std::size_t>(firstAttack)] = true;
      const Falls falls = FollowFrom(hitPoints, dense, firstAttack, fighterStands, limits);
      AddExits(firstAttack, falls);
      for (std::size_t slot = 0; slot < falls.at.size() && places == Places::kWhereFallsLead; ++slot) {
        const std::size_t next = slot % static_cast<std::size_t>(attacks_) + 1;
        if (falls.at[slot] == 0 || next >= wanted.size() || wanted[next]) continue;
        wanted[next] = true;
        again = again || static_cast<int>(next) < firstAttack;
      }
    }
  }
}

void KillKernel::AddExits(int firstAttack, const Falls& falls) {
  const int startRounds = firstAttack == 0 ? 1 : 0;
  // Kills made before this monster in its first round: none at a round's start.
  const int mostKillsBefore = firstAttack == 0 ? 0 : countKills_ ? std::min(firstAttack, killLimit_ - 1) : 1;
  for (int killsBefore = firstAttack == 0 ? 0 : 1; killsBefore <= mostKillsBefore; ++killsBefore) {
    const int state = firstAttack == 0 ? 0 : MidState(firstAttack, killsBefore);
    std::map<std::pair<int, int>, double> byExit;  // (state, rounds) -> mass
    for (std::size_t slot = 0; slot < falls.at.size(); ++slot) {
      if (falls.at[slot] == 0) continue;
      const int rounds = static_cast<int>(slot / static_cast<std::size_t>(attacks_));
      const int j = static_cast<int>(slot % static_cast<std::size_t>(attacks_));
      const int kills = (rounds == startRounds ? killsBefore : 0) + 1;
      const bool goesOn = j + 1 < attacks_ && kills < killLimit_;
      byExit[{goesOn ? MidState(j + 1, kills) : 0, rounds}] += falls.at[slot];
      mostRounds_ = std::max(mostRounds_, rounds);
    }
    std::vector<Exit>& exits = exits_[static_cast<std::size_t>(state)];
    for (const auto& [key, mass] : byExit) exits.push_back({key.second, key.first, mass});
    unresolved_[static_cast<std::size_t>(state)] = falls.unresolved;
  }
}

double KillKernel::Work(const std::vector<Distribution>& attacks, Places places, double rounds, double width,
                        double growth, double widest) {
  double perRound = 0;
  for (const Distribution& d : attacks) {
    for (const double p : d.Masses()) perRound += p > 0 ? 1 : 0;
    perRound += 4;  // the falls, clearing, trimming and moving the hit points left
  }
  // The values followed: width + growth x round until they reach the widest.
  const double growing = growth > 0 ? std::clamp((widest - width) / growth, 0.0, rounds) : rounds;
  const double values = growing * (width + growth * growing / 2) + (rounds - growing) * widest;
  const double from = places == Places::kRoundStart ? 1 : static_cast<double>(attacks.size());
  return from * perRound * values;
}

}  // namespace skarnet

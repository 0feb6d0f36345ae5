/*
 * Works out, as exact odds, what one round's attacks leave of a line of monsters when each blow
 * lands on the first one still standing. Play hands that monster's hit points to Follow, which
 * splits their mass between outlasting the remaining attacks and falling to each of them in turn.
 * A fall leads through After and FreshAt to the next slot, where FreshAt calls Follow again for a
 * fresh monster. The tables of SumsOf, ClassOf and FreshAt stay in the object, so later calls to
 * Play reuse them.
 */
#include "sim/exact/heroes_half.h"

#include <algorithm>
#include <utility>

namespace skarnet {

namespace {

// Two look-ups in maps (the slot's class, then what follows it), in
// arithmetic steps.
constexpr double kLookUp = 200;

}  // namespace

// Zeroes only the entries below used[c], so whoever adds mass to left[c] must raise used[c] too,
// or stale mass survives into the next use.
void HeroesHalf::Outcome::Clear() {
  won = 0;
  for (std::size_t c = 0; c < left.size(); ++c) {
    std::fill(left[c].begin(), left[c].begin() + used[c], 0.0);
    used[c] = 0;
  }
}

HeroesHalf::HeroesHalf(std::vector<Attack> attacks, int killLimit, const Line& line)
    : attacks_(std::move(attacks)), killLimit_(std::max(killLimit, 1)), slotKind_(line.slotKind) {
  const auto count = static_cast<int>(attacks_.size());
  heroEnd_.assign(attacks_.size(), count);
  countsKills_.assign(attacks_.size(), false);
  for (int first = 0; first < count;) {
    int end = first;
    const int hero = attacks_[static_cast<std::size_t>(first)].hero;
    while (end < count && attacks_[static_cast<std::size_t>(end)].hero == hero) ++end;
    for (int a = first; a < end; ++a) {
      heroEnd_[static_cast<std::size_t>(a)] = end;
      // Kills matter only if the limit can cost him attacks: with a limit of 2, a hero with three
      // attacks is counted, while one with two has none left after his second kill.
      countsKills_[static_cast<std::size_t>(a)] = end - first > killLimit_;
    }
    first = end;
  }
  for (const Distribution& hp : line.hitPoints) {
    std::vector<double> dense(static_cast<std::size_t>(std::max<std::int64_t>(hp.Last(), 1)), 0.0);
    for (std::int64_t h = std::max<std::int64_t>(hp.First(), 1); h <= hp.Last(); ++h) {
      dense[static_cast<std::size_t>(h - 1)] = hp.At(h);
    }
    widest_ = std::max(widest_, dense.size());
    fresh_.push_back(std::move(dense));
  }
  // Filled in place as kinds are met: a reference to one stays good while another is filled.
  sums_.resize(fresh_.size());
}

HeroesHalf::Outcome HeroesHalf::MakeOutcome() const {
  Outcome out;
  out.left.assign(attacks_.size() + 1, std::vector<double>(widest_, 0.0));
  out.used.assign(attacks_.size() + 1, 0);
  return out;
}

// The kills carried in belong to the hero of attack `from`, so they count only if he also lands
// the fatal blow. With a limit of 2 and attacks 0-2 and 3-4 of two heroes, a monster taken over at
// attack 1 after one kill leads to {3, 0} if it falls to attack 1, and to {4, 0} if it falls to
// attack 3.
HeroesHalf::Place HeroesHalf::After(int fell, int from, int kills) const {
  const auto q = static_cast<std::size_t>(fell);
  const int made = (attacks_[q].hero == attacks_[static_cast<std::size_t>(from)].hero ? kills : 0) + 1;
  const int end = heroEnd_[q];
  // A hero who has made his kills for the round stops; the next one starts afresh.
  if (fell + 1 >= end || made >= killLimit_) return {end, 0};
  // Kills that cannot stop him are written as 0, so places with the same future share one entry in
  // followed_.
  return {fell + 1, countsKills_[q] ? made : 0};
}

// Built when a kind is first met. For each start p the sum grows by one attack at a time, so every
// end q is read off on the way.
const HeroesHalf::Sums& HeroesHalf::SumsOf(int kind) {
  Sums& sums = sums_[static_cast<std::size_t>(kind)];
  if (sums.ready) return sums;
  const std::size_t most = fresh_[static_cast<std::size_t>(kind)].size();
  const std::size_t count = attacks_.size();
  sums.atMost.resize(count);
  sums.exactly.resize(count);
  std::vector<double> dealt, next;  // values 0 .. most, the last for "most or more"
  for (std::size_t p = 0; p < count; ++p) {
    dealt.assign(most + 1, 0.0);
    dealt[0] = 1.0;
    for (std::size_t q = p; q < count; ++q) {
      const Distribution& damage = attacks_[q].damage[static_cast<std::size_t>(kind)];
      next.assign(most + 1, 0.0);
      for (std::int64_t x = std::max<std::int64_t>(damage.First(), 0); x <= damage.Last(); ++x) {
        const double m = damage.At(x);
        if (m == 0) continue;
        const auto shift = static_cast<std::size_t>(std::min<std::int64_t>(x, static_cast<std::int64_t>(most)));
        // Totals at or past the kind's most hit points pile up in the last entry: with a most of
        // 5, 3 and then 4 damage land in entry 5, not 7.
        for (std::size_t d = 0; d <= most; ++d) next[std::min(d + shift, most)] += m * dealt[d];
        work_ += static_cast<double>(most + 1);
      }
      dealt.swap(next);
      std::vector<double> atMost(most);
      double running = 0;
      for (std::size_t x = 0; x < most; ++x) atMost[x] = running += dealt[x];
      sums.atMost[p].push_back(std::move(atMost));
    }
    // The last entry is left out, since that much damage fells any monster of the kind.
    sums.exactly[p].assign(dealt.begin(), dealt.end() - 1);
  }
  sums.ready = true;
  return sums;
}

int HeroesHalf::ClassOf(int slot) {
  const auto found = classOfSlot_.find(slot);
  if (found != classOfSlot_.end()) return found->second;
  // What follows a monster taken over here depends on the kinds of the
  // slots a half can reach from it, and on where the slots end.
  const auto slots = static_cast<int>(slotKind_.size());
  const long long reach = static_cast<long long>(slot) + 1 + static_cast<long long>(attacks_.size());
  const int end = static_cast<int>(std::min<long long>(slots, reach));
  std::vector<int> window(slotKind_.begin() + slot, slotKind_.begin() + end);
  // The -1 sets windows that touch the end apart. With two attacks and five slots of kind 0, slots
  // 0 and 1 both give {0, 0, 0}, but slot 2 gives {0, 0, 0, -1}, because there a third kill wins.
  if (end == slots) window.push_back(-1);
  const int id = classes_.try_emplace(std::move(window), static_cast<int>(classes_.size())).first->second;
  classOfSlot_.emplace(slot, id);
  return id;
}

const HeroesHalf::Fresh& HeroesHalf::FreshAt(int slot, Place place) {
  const std::tuple<int, int, int> key{ClassOf(slot), place.position, place.kills};
  work_ += kLookUp;
  const auto found = followed_.find(key);
  if (found != followed_.end()) return found->second;
  Outcome out = MakeOutcome();
  const std::vector<double>& hp = fresh_[static_cast<std::size_t>(slotKind_[static_cast<std::size_t>(slot)])];
  // Followed with weight 1, so that Follow can scale the stored result by whatever mass falls. The
  // recursion ends because After always returns a position past the attack that felled the
  // monster.
  Follow(slot, hp.data(), hp.size(), place, 1.0, out);
  Fresh fresh;
  fresh.won = out.won;
  std::size_t kills = out.used.size();
  while (kills > 0 && out.used[kills - 1] == 0) --kills;
  for (std::size_t c = 0; c < kills; ++c) {
    fresh.left.emplace_back(out.left[c].begin(), out.left[c].begin() + out.used[c]);
  }
  // Inserting leaves references to those already followed good.
  return followed_.emplace(key, std::move(fresh)).first->second;
}

void HeroesHalf::Play(int slot, const double* hp, std::size_t width, double weight, Outcome& out) {
  Follow(slot, hp, width, {0, 0}, weight, out);
}

void HeroesHalf::Follow(int slot, const double* hp, std::size_t width, Place place, double weight, Outcome& out) {
  const auto count = static_cast<int>(attacks_.size());
  const int p = place.position;
  // Reached when the last attack felled the monster before, or when there are no attacks; the sums
  // have no row for this position.
  if (p == count) {
    // Untouched this half: as it was.
    for (std::size_t i = 0; i < width; ++i) out.left[0][i] += weight * hp[i];
    out.used[0] = std::max(out.used[0], static_cast<int>(width));
    work_ += static_cast<double>(width);
    return;
  }
  const Sums& sums = SumsOf(slotKind_[static_cast<std::size_t>(slot)]);
  // It outlasts every attack left: h hit points become h - d.
  const std::vector<double>& exactly = sums.exactly[static_cast<std::size_t>(p)];
  double* stays = out.left[0].data();
  for (std::size_t d = 0; d < width; ++d) {
    const double m = weight * exactly[d];
    if (m == 0) continue;
    // Index i stands for i + 1 hit points, so starting at i = d keeps only monsters with more than
    // d: 5 hit points less 2 goes from index 4 to index 2.
    for (std::size_t i = d; i < width; ++i) stays[i - d] += m * hp[i];
    work_ += static_cast<double>(width - d);
  }
  out.used[0] = std::max(out.used[0], static_cast<int>(width));
  // It falls to attack q when those before it dealt at most h - 1 and q does not.
  const std::vector<std::vector<double>>& atMost = sums.atMost[static_cast<std::size_t>(p)];
  const auto slots = static_cast<int>(slotKind_.size());
  for (int q = p; q < count; ++q) {
    const double* after = atMost[static_cast<std::size_t>(q - p)].data();
    const double* before = q == p ? nullptr : atMost[static_cast<std::size_t>(q - p - 1)].data();
    double falls = 0;
    // The chance to stand before attack q less the chance to stand after it. For 3 hit points and
    // attacks that surely deal 2, the first gives 1 - 1 = 0 and the second 1 - 0 = 1.
    for (std::size_t i = 0; i < width; ++i) falls += hp[i] * ((before != nullptr ? before[i] : 1.0) - after[i]);
    work_ += static_cast<double>(width);
    // Also skips the tiny negative differences that rounding can leave.
    if (falls <= 0) continue;
    falls *= weight;
    if (slot + 1 >= slots) {
      out.won += falls;
      continue;
    }
    const Fresh& next = FreshAt(slot + 1, After(q, p, place.kills));
    out.won += falls * next.won;
    // The kill just made shifts the counts by one. This stays within out.left, since the next
    // monster is met with at least one attack already spent.
    for (std::size_t c = 0; c < next.left.size(); ++c) {
      const std::vector<double>& from = next.left[c];
      double* to = out.left[c + 1].data();
      for (std::size_t i = 0; i < from.size(); ++i) to[i] += falls * from[i];
      out.used[c + 1] = std::max(out.used[c + 1], static_cast<int>(from.size()));
      work_ += static_cast<double>(from.size());
    }
  }
}

double HeroesHalf::Work(int attacks, const std::vector<double>& widths, double classes) {
  const double p = attacks;
  double work = 0;
  // There are p * (p + 1) / 2 stretches of attacks, each convolved over w + 1 values: four attacks
  // and ten hit points give 10 * 121 = 1210 steps.
  for (const double w : widths) {
    // The sums from every attack on, and each class's places followed once.
    work += p * (p + 1) / 2 * (w + 1) * (w + 1) + classes * p * PlayWork(attacks, w);
  }
  return work;
}

// The terms are the shifts of a monster that outlasts the attacks, the scans for its fall to each
// attack, and the adding up of what later monsters leave. Four attacks at width 10 make 50 + 40 +
// 80 = 170.
double HeroesHalf::PlayWork(int attacks, double width) {
  const double p = attacks;
  return width * width / 2 + p * width + p * p * width / 2;
}

}  // namespace skarnet

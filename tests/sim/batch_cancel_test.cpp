// A cancel reaching into a combat against a huge group, and the progress a
// batch reports. The cancel is pulled by the stream itself at a chosen draw,
// so where it lands in the combat is exact and nothing waits on a clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <tuple>

#include "engine/random.h"
#include "engine/random_stream.h"
#include "sim/batch_progress.h"
#include "sim/encounter.h"
#include "sim/even_match.h"
#include "sim/search_cancel.h"
#include "tests/support/scoped_seed.h"
#include "tests/support/stat_blocks.h"

namespace skarnet {
namespace {

using test::kOgre;

// Draws as a RandomStream from a seed, or only 0s without one (a natural 1
// on every die, so no attack hits and no combat ever ends), and pulls the
// cancel as its cancelAt-th draw is made, noting how many combats the
// progress counted by then.
class CancellingStream {
 public:
  static constexpr bool kCanDrawAhead = false;

  CancellingStream(std::optional<std::uint64_t> seed, std::uint64_t cancelAt, SearchCancel& cancel,
                   const BatchProgress& progress)
      : cancelAt_(cancelAt), cancel_(&cancel), progress_(&progress) {
    if (seed) random_.emplace(*seed);
  }

  int Next() {
    Count(1);
    return random_ ? random_->Next() : 0;
  }
  void Skip(std::uint64_t n) {
    Count(n);
    if (random_) random_->Skip(n);
  }

  std::uint64_t Draws() const { return draws_; }
  long long CountedAtCancel() const { return countedAtCancel_; }

 private:
  void Count(std::uint64_t n) {
    if (draws_ < cancelAt_ && draws_ + n >= cancelAt_) {
      cancel_->Cancel();
      countedAtCancel_ = progress_->Done();
    }
    draws_ += n;
  }

  std::optional<RandomStream> random_;
  std::uint64_t draws_ = 0;
  std::uint64_t cancelAt_;
  SearchCancel* cancel_;
  const BatchProgress* progress_;
  long long countedAtCancel_ = -1;
};

// Groups big enough for their combats to watch the cancel, and nothing hits,
// so every combat would go on for ever; the cancel lands at a known draw, and
// the combat must give up within a bounded number of draws more, counting
// for nothing.
TEST(BatchCancel, ReachesIntoTheCombat) {
  constexpr int kStride = CombatRules::kCancelStride;
  const struct {
    const char* what;
    const char* monster;
    int count;
    Reach group;
    std::uint64_t cancelAt;
    std::uint64_t mostDrawsAfter;
  } cases[] = {
      // 4d8 each: 4,000,000 draws of hit points before the first round.
      {"while a million ogres roll their hit points", kOgre, 1'000'000, Reach::kMelee, 2'000'000, 4ULL * kStride},
      // Fixed hit points, then one arrow (one draw) per archer in the first round.
      {"while a million archers shoot", "Archer: AC 15; hp 3; Atk dagger +3 (1d4), or arrow +0 (1d6)", 1'000'000,
       Reach::kRanged, 300'000, kStride},
      // 4 draws of hit points each, then rounds of five clubs and the
      // fighter's sword, a draw each.
      {"between rounds", kOgre, kStride + 1, Reach::kMelee, 4ULL * (kStride + 1) + 600'000, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Encounter e(1, c.monster, c.count, c.group);
    SearchCancel cancel;
    BatchProgress progress;
    CancellingStream g(std::nullopt, c.cancelAt, cancel, progress);
    const BatchResult r = e.PlayBatchFrom(g, 3, &cancel, &progress);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.combats, 0);
    EXPECT_EQ(r.wins, 0);
    EXPECT_EQ(progress.Done(), 0);
    EXPECT_GE(g.Draws(), c.cancelAt);
    EXPECT_LE(g.Draws() - c.cancelAt, c.mostDrawsAfter);
  }
}

// A cancel never pressed changes nothing: a huge group's combats, which
// watch it, draw and end exactly as they do with none to watch.
TEST(BatchCancel, NeverPressedDrawsAsNone) {
  for (const Reach group : {Reach::kMelee, Reach::kRanged}) {
    SCOPED_TRACE(group == Reach::kMelee ? "in melee" : "at range");
    const auto play = [group](const SearchCancel* cancel) {
      const test::ScopedSeed seed(17);
      Encounter e(12, kOgre, CombatRules::kCancelStride + 3, group);
      const BatchResult r = e.PlayBatch(4, cancel);
      return std::make_tuple(r.wins, r.rounds, r.cancelled, GeneratorState());
    };
    const SearchCancel neverPressed;
    EXPECT_EQ(play(&neverPressed), play(nullptr));
  }
}

// The progress ends at the combats the batch counted, whether it played them
// all, on the pool's threads or on this one, or was cancelled part-way or
// before it began; what it held before is forgotten. A lone ogre's combats
// are short, so they watch no cancel: the block the cancel comes in is
// played to its end.
TEST(BatchProgress, EndsAtTheCombatsCounted) {
  constexpr int kNever = 0;
  constexpr int kBlock = Encounter::kCancelBlock;
  const struct {
    const char* what;
    int combats;
    bool onThePool;
    std::uint64_t cancelAt;  // the stream's draw that pulls the cancel, or kNever
    bool cancelledBefore;
    int played;
  } cases[] = {
      {"a whole batch on the pool", 2 * Encounter::kChunkCombats + 5, true, kNever, false,
       2 * Encounter::kChunkCombats + 5},
      {"a whole batch on this thread", kBlock + 5, false, kNever, false, kBlock + 5},
      // About 18 draws a combat: the cancel comes in the third block.
      {"cancelled in its third block", 4 * kBlock, false, 90'000, false, 3 * kBlock},
      {"cancelled before it began", 4 * kBlock, true, kNever, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test::ScopedSeed seed(31);
    Encounter e(4, kOgre, 1, Reach::kMelee);
    SearchCancel cancel;
    if (c.cancelledBefore) cancel.Cancel();
    BatchProgress progress;
    progress.Add(7);
    BatchResult r;
    if (c.onThePool) {
      r = e.PlayBatch(c.combats, &cancel, &progress);
    } else {
      CancellingStream g(31, c.cancelAt == kNever ? ~0ULL : c.cancelAt, cancel, progress);
      r = e.PlayBatchFrom(g, c.combats, &cancel, &progress);
    }
    EXPECT_EQ(r.combats, c.played);
    EXPECT_EQ(r.cancelled, c.played < c.combats);
    EXPECT_EQ(progress.Done(), c.played);
  }
}

// Against a huge group each block is one combat, so the progress moves as
// each combat ends: when the cancel comes, every combat played to its end has
// been counted, and the one it cut short never is.
TEST(BatchProgress, CountsEachCombatOfAHugeGroup) {
  Encounter e(20, kOgre, CombatRules::kCancelStride + 1, Reach::kMelee);
  ASSERT_EQ(e.BlockCombats(), 1);
  SearchCancel cancel;
  BatchProgress progress;
  CancellingStream g(5, 1'000'000, cancel, progress);
  const BatchResult r = e.PlayBatchFrom(g, 1000, &cancel, &progress);
  EXPECT_TRUE(r.cancelled);
  EXPECT_GT(r.combats, 1);
  EXPECT_EQ(g.CountedAtCancel(), r.combats);
  EXPECT_EQ(progress.Done(), r.combats);
}

// A search's request carries its progress into each level's batch; once the
// search is cancelled a level is not even set up.
TEST(BatchProgress, FollowsTheRequestsMeasurements) {
  for (const bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "measured");
    const test::ScopedSeed seed(8);
    SearchCancel cancel;
    if (cancelled) cancel.Cancel();
    BatchProgress progress;
    progress.Add(5);
    MatchRequest request{{{kOgre, 2}}, Reach::kMelee, 3 * Encounter::kCancelBlock};
    request.cancel = &cancel;
    request.progress = &progress;
    const BatchResult r = PlayLevelBatch(request, 6);
    EXPECT_EQ(r.cancelled, cancelled);
    EXPECT_EQ(r.combats, cancelled ? 0 : request.combatsPerLevel);
    EXPECT_EQ(progress.Done(), r.combats);
  }
}

}  // namespace
}  // namespace skarnet

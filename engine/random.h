#pragma once
// The pseudo-random generator and the three primitives every random number of
// the simulation comes from. Results 0..32767 like the C library's rand, but
// lock-free and allocation-free: a draw is a multiply and an add. Each thread
// has its own state, so a program with one thread has one state, and
// simulations run side by side on several threads neither share nor disturb
// each other's draws. Not for anything that needs unpredictability.
//
// Two seams: SetFixedSeed makes every SeedFromClock use a given seed instead of
// the clock (repeatable command-line runs), and ScriptedDice (engine/scripted_dice.h)
// lets a test dictate the draws.

#include <array>
#include <cstdint>
#include <optional>

namespace skarnet {

class ScriptedDice;

// The generator's step: state * kLcgMultiplier + kLcgIncrement, modulo 2^64.
// Its period is the whole 2^64; a draw is the state's top 15 bits.
constexpr std::uint64_t kLcgMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kLcgIncrement = 1442695040888963407ULL;
constexpr std::uint64_t NextState(std::uint64_t state) { return state * kLcgMultiplier + kLcgIncrement; }
constexpr int DrawOf(std::uint64_t state) { return static_cast<int>(state >> 49); }

// The state n steps after state, in O(log n).
std::uint64_t JumpState(std::uint64_t state, std::uint64_t n);

// How many steps lead from state from to state to (modulo 2^64), in O(64):
// the n for which JumpState(from, n) == to. A loop that draws from a state
// of its own learns how many draws it made without counting each.
std::uint64_t StepsBetween(std::uint64_t from, std::uint64_t to);

// Streams that share one seed, for work cut into pieces that may run in any
// order on any thread: stream 0 is the seed's own sequence, and stream i
// starts i x kStreamStride draws further on. The stride leaves each stream
// 2^46 draws to itself for up to 2^17 streams, all within one period. It is
// odd: states a power of two apart agree in their low bits, and so their draws
// differ by a constant that repeats every few steps, while an odd stride
// leaves the streams' draws unrelated.
constexpr std::uint64_t kStreamStride = (std::uint64_t{1} << 46) + 1;
inline std::uint64_t StreamStart(std::uint64_t seedState, std::uint64_t stream) {
  return JumpState(seedState, stream * kStreamStride);
}

namespace detail {
inline thread_local std::uint64_t randomState = 0x853c49e6748fea9bULL;
inline thread_local std::uint64_t drawCount = 0;
inline thread_local ScriptedDice* activeScript = nullptr;
int ScriptedDraw();

// ceil(2^32 / d) for d = 1..128. For a draw x (below 2^15) the quotient x / d
// is then (x * kReciprocal[d]) >> 32 exactly, since the rounding error times x
// stays below 2^32; dice of up to 128 sides, which is every die a stat block
// can hold, roll without a division.
inline constexpr std::array<std::uint64_t, 129> kReciprocal = [] {
  std::array<std::uint64_t, 129> r{};
  for (std::uint64_t d = 1; d <= 128; ++d) r[d] = ((std::uint64_t{1} << 32) + d - 1) / d;
  return r;
}();

// draw % d for a draw 0..kRandMax, d = 1..128 and reciprocal = kReciprocal[d];
// callers that roll one die many times keep the reciprocal at hand.
inline int ModuloByReciprocal(int draw, std::uint64_t reciprocal, int d) {
  const auto quotient = static_cast<int>((static_cast<std::uint64_t>(draw) * reciprocal) >> 32);
  return draw - quotient * d;
}

// draw % n for a draw 0..kRandMax and n != 0, as the C operator gives it.
inline int DrawModulo(int draw, int n) {
  if (n < -128 || n > 128) return draw % n;
  const int d = n < 0 ? -n : n;  // the remainder of a non-negative draw keeps its sign
  return ModuloByReciprocal(draw, kReciprocal[d], d);
}
}  // namespace detail

constexpr int kRandMax = 32767;

// One draw, 0..kRandMax. The top 15 bits of a 64-bit linear congruential step.
inline int Rand() {
  ++detail::drawCount;
  if (detail::activeScript != nullptr) [[unlikely]] return detail::ScriptedDraw();
  detail::randomState = NextState(detail::randomState);
  return DrawOf(detail::randomState);
}

// Draws made by this thread so far (scripted ones included).
inline std::uint64_t DrawCount() { return detail::drawCount; }

// Moves the generator on by n draws without making them, in O(log n): it ends
// where n calls of Rand() would leave it. Lets a caller drop rolls whose values
// no longer matter while later draws stay exactly as they would have been.
void SkipDraws(std::uint64_t n);

// Restarts the generator: the same seed gives the same sequence of draws.
void SeedRandom(std::uint32_t seed);

// This thread's generator state, and a way to put it back: a caller that
// draws from a RandomStream (engine/random_stream.h) of its own hands the state over.
inline std::uint64_t GeneratorState() { return detail::randomState; }
inline void SetGeneratorState(std::uint64_t state) { detail::randomState = state; }

// Adds draws made on this thread's behalf elsewhere to DrawCount.
inline void CountDraws(std::uint64_t n) { detail::drawCount += n; }

// Whether a ScriptedDice dictates this thread's draws.
inline bool DrawsAreScripted() { return detail::activeScript != nullptr; }

// Seeds with the current time in whole seconds, or with the fixed seed if one is set.
void SeedFromClock();

// A seed that SeedFromClock uses in place of the clock, on every thread;
// nullopt restores the clock. Set it before starting simulations.
void SetFixedSeed(std::optional<std::uint32_t> seed);

// How many faces a die of n sides (a dice field's 8-bit value) shows: RollDie
// gives 1..DieFaces(n), and a die with no sides only 1.
constexpr int DieFaces(int n) { return n == 0 ? 1 : n < 0 ? -n : n; }

// A die of n sides: Rand() % n + 1, so 1..n, and 1..|n| for a negative n (the
// remainder of a non-negative draw keeps the dividend's sign). A die with no
// sides has no defined draw; it shows 1 and draws nothing.
inline int RollDie(int n) {
  if (n == 0) return 1;
  return detail::DrawModulo(Rand(), n) + 1;
}

// count dice of sides sides: count plus the sum of Rand() % sides over count
// draws. A count of 0 or less is returned as it is with no draw, and dice with
// no sides show 1 each without drawing, as RollDie does.
inline int SumDice(int count, int sides) {
  if (count <= 0 || sides == 0) return count;
  int total = count;
  for (int i = 0; i < count; ++i) total += detail::DrawModulo(Rand(), sides);
  return total;
}

}  // namespace skarnet

#include "engine/random.h"

#include <ctime>

namespace skarnet {

namespace {
std::optional<std::uint32_t> fixedSeed;

// Spreads neighbouring seeds (consecutive seconds) over the whole state, so
// batches seeded a second apart do not start with correlated draws.
std::uint64_t MixSeed(std::uint64_t z) {
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

std::uint64_t JumpState(std::uint64_t state, std::uint64_t n) {
  // n steps compose into one step state * multiplier + increment, built by
  // squaring the single step.
  std::uint64_t multiplier = 1, increment = 0;
  std::uint64_t stepMultiplier = kLcgMultiplier, stepIncrement = kLcgIncrement;
  for (; n > 0; n >>= 1) {
    if (n & 1) {
      multiplier *= stepMultiplier;
      increment = increment * stepMultiplier + stepIncrement;
    }
    stepIncrement *= stepMultiplier + 1;
    stepMultiplier *= stepMultiplier;
  }
  return state * multiplier + increment;
}

std::uint64_t StepsBetween(std::uint64_t from, std::uint64_t to) {
  // Bit k of the distance is fixed by bit k of the states once the lower bits
  // agree: the low k bits of a state of this generator repeat every 2^k steps.
  std::uint64_t multiplier = kLcgMultiplier, increment = kLcgIncrement;
  std::uint64_t steps = 0;
  for (std::uint64_t bit = 1; from != to; bit <<= 1) {
    if ((from & bit) != (to & bit)) {
      from = from * multiplier + increment;
      steps |= bit;
    }
    increment *= multiplier + 1;
    multiplier *= multiplier;
  }
  return steps;
}

void SkipDraws(std::uint64_t n) {
  detail::drawCount += n;
  if (detail::activeScript != nullptr) {
    for (; n > 0; --n) detail::ScriptedDraw();
    return;
  }
  detail::randomState = JumpState(detail::randomState, n);
}

void SeedRandom(std::uint32_t seed) { detail::randomState = MixSeed(seed); }

void SeedFromClock() {
  SeedRandom(fixedSeed ? *fixedSeed : static_cast<std::uint32_t>(std::time(nullptr)));
}

void SetFixedSeed(std::optional<std::uint32_t> seed) { fixedSeed = seed; }

}  // namespace skarnet

#include "random.h"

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

void SkipDraws(std::uint64_t n) {
  detail::drawCount += n;
  if (detail::activeScript != nullptr) {
    for (; n > 0; --n) detail::ScriptedDraw();
    return;
  }
  // Jump-ahead of a linear congruential generator by squaring the step.
  std::uint64_t multiplier = 1, increment = 0;
  std::uint64_t stepMultiplier = 6364136223846793005ULL, stepIncrement = 1442695040888963407ULL;
  for (; n > 0; n >>= 1) {
    if (n & 1) {
      multiplier *= stepMultiplier;
      increment = increment * stepMultiplier + stepIncrement;
    }
    stepIncrement *= stepMultiplier + 1;
    stepMultiplier *= stepMultiplier;
  }
  detail::randomState = detail::randomState * multiplier + increment;
}

void SeedRandom(std::uint32_t seed) { detail::randomState = MixSeed(seed); }

void SeedFromClock() {
  SeedRandom(fixedSeed ? *fixedSeed : static_cast<std::uint32_t>(std::time(nullptr)));
}

void SetFixedSeed(std::optional<std::uint32_t> seed) { fixedSeed = seed; }

}  // namespace skarnet

#pragma once
// Fixes the generator's seed for the life of a scope, so a test that fails
// half-way never leaves its seed behind for the tests after it.

#include <cstdint>
#include <optional>

#include "engine/random.h"

namespace skarnet::test {

class ScopedSeed {
 public:
  explicit ScopedSeed(std::uint32_t seed) { SetFixedSeed(seed); }
  ~ScopedSeed() { SetFixedSeed(std::nullopt); }
  ScopedSeed(const ScopedSeed&) = delete;
  ScopedSeed& operator=(const ScopedSeed&) = delete;
};

}  // namespace skarnet::test

// A few combats of a reference fighter against monsters read from the input:
// the first byte picks the fighter's level, the second the monster count (0 to
// 7), the third melee or ranged; the rest is the stat block. A fixed seed and
// few combats, so every input replays the same way.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "encounter.h"
#include "random.h"

using namespace skarnet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int level = 1 + data[0] % 20;
  const int monsters = data[1] % 8;
  const int group = data[2] & 1;
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

  SetFixedSeed(20261215);
  Encounter encounter(level, text.c_str(), monsters, group);
  const BatchResult result = encounter.PlayBatch(3);
  if (result.winPercentage < 0 || result.winPercentage > 100 || result.wins > 3) std::abort();
  return 0;
}

// A few combats of a reference fighter against monsters read from the input:
// the first byte picks the fighter's level, the second the monster count (0 to
// 7), the third melee or ranged; the rest is the stat block. A fixed seed and
// few combats, so every input replays the same way. The exact odds of the
// same combat, on a small budget, must be a probability or a clean refusal
// that agrees with the combats played. A stat block with a line break is an
// encounter of two groups, the second line the second group's stat block and
// the second byte's high bits its count: the two fill the slots in order.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/random.h"
#include "sim/encounter.h"
#include "sim/exact/exact_encounter.h"
#include "sim/exact/exact_groups.h"

using namespace skarnet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int level = 1 + data[0] % 20;
  const int monsters = data[1] % 8;
  const Reach group = (data[2] & 1) != 0 ? Reach::kRanged : Reach::kMelee;
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

  SetFixedSeed(20261215);
  BatchResult result;
  ExactOdds odds;
  // A fifth of the usual budget keeps each input quick.
  const ExactBudget budget{kExactStepsPerSecond * 0.01, std::uint64_t{64} << 20};
  if (const std::size_t cut = text.find('\n'); cut != std::string::npos) {
    const std::string first = text.substr(0, cut);
    const std::string second = text.substr(cut + 1);
    const int others = data[1] / 8 % 8;
    Encounter mixed(level, {{first.c_str(), monsters}, {second.c_str(), others}}, group);
    result = mixed.PlayBatch(3);
    odds = ExactGroups(level, {{first, monsters}, {second, others}}, group).Evaluate(budget);
  } else {
    Encounter encounter(level, text.c_str(), monsters, group);
    result = encounter.PlayBatch(3);
    odds = ExactEncounter(level, text.c_str(), monsters, group).Evaluate(budget);
  }
  if (result.winPercentage < 0 || result.winPercentage > 100 || result.wins > 3 || result.combats != 3) std::abort();
  if (odds.Refused()) {
    if (odds.refusal.Reason().empty() || odds.RefusalText().rfind("exact odds refused: ", 0) != 0) std::abort();
    return 0;
  }
  if (!(odds.probability >= 0 && odds.probability <= 1)) std::abort();
  if (!(odds.unresolved >= 0 && odds.probability + odds.unresolved <= 1 + 1e-12)) std::abort();
  if (odds.WinPercentage() < 0 || odds.WinPercentage() > 100) std::abort();
  // What cannot happen does not: a won combat means a chance above 0, a lost one below 1.
  if (result.wins > 0 && odds.probability + odds.unresolved == 0) std::abort();
  if (result.wins < 3 && odds.probability == 1) std::abort();
  return 0;
}

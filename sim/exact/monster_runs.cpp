/*
 * Walks the groups once, in order, parsing each new stat block text and joining neighbours of one
 * kind into runs.
 */
#include "sim/exact/monster_runs.h"

#include <map>
#include <string>

#include "sim/monster_count.h"

namespace skarnet {

MonsterRuns::MonsterRuns(const std::vector<MonsterGroup>& groups) {
  std::map<std::string, std::size_t> seen;
  for (const MonsterGroup& g : groups) {
    const long long count = FightingCount(g.count);
    monsters += count;
    const auto [at, added] = seen.try_emplace(g.statBlock, kinds.size());
    if (added) kinds.emplace_back(g.statBlock.c_str());
    // An empty group leaves its neighbours adjacent: 3 of A, 0 of B and 2 of A give one run of 5.
    if (count == 0) continue;
    if (!runs.empty() && runs.back().kind == at->second) {
      runs.back().count += count;
    } else {
      runs.push_back({at->second, count});
    }
  }
}

}  // namespace skarnet

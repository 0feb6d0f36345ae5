#pragma once
// Groups of monsters as the exact odds read them: each stat block parsed
// once however many groups repeat it, and the slots in order as runs of one
// kind, so that neighbouring groups of one stat block are one run.

#include <cstddef>
#include <vector>

#include "engine/creature.h"
#include "sim/even_match.h"

namespace skarnet {

struct MonsterRuns {
  // A stretch of slots held by monsters of one kind.
  struct Run {
    std::size_t kind;
    long long count;
  };

  // A negative count is taken as 0; a group of none takes no slot.
  explicit MonsterRuns(const std::vector<MonsterGroup>& groups);

  std::vector<Creature> kinds;  // each stat block once, in the order first met
  std::vector<Run> runs;        // in slot order
  long long monsters = 0;       // in every group, the dead and the harmless too
};

}  // namespace skarnet

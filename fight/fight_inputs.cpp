#include "fight/fight_inputs.h"

namespace skarnet {

MatchRequest FightInputs::Request(const SearchCancel* cancel, BatchProgress* progress) const {
  MatchRequest request{statBlock, monsterCount, group, CombatsPerLevel(), cancel, progress, groups};
  return request;
}

}  // namespace skarnet

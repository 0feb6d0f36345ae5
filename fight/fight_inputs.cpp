#include "fight_inputs.h"

namespace skarnet {

MatchRequest FightInputs::Request(const SearchCancel* cancel, BatchProgress* progress) const {
  (void)progress;
  return MatchRequest{statBlock, monsterCount, group, CombatsPerLevel(), cancel};
}

}  // namespace skarnet

#include "fight_inputs.h"

namespace skarnet {

MatchRequest FightInputs::Request(const SearchCancel* cancel, BatchProgress* progress) const {
  MatchRequest request{statBlock, monsterCount, group, CombatsPerLevel(), cancel};
  request.progress = progress;
  return request;
}

}  // namespace skarnet

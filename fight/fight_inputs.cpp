/*
 * Packs the inputs, cancel and progress into one request, converting combatCount to combats per
 * level.
 */
#include "fight/fight_inputs.h"

namespace skarnet {

MatchRequest FightInputs::Request(const SearchCancel* cancel, BatchProgress* progress) const {
  return MatchRequest{groups, reach, CombatsPerLevel(), cancel, progress, party, fighters, targeting};
}

}  // namespace skarnet

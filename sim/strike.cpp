#include "sim/strike.h"

namespace skarnet {

namespace {

// The lowest natural roll that hits: 20 always hits and 1 never does.
int LowestHittingFace(const Attack& a, int seq, int targetAC) {
  for (int face = 2; face < 20; ++face) {
    if (a.Hits(face, seq, targetAC, 0)) return face;
  }
  return 20;
}

}  // namespace

Strike::Strike(const Attack& a, int seq, int targetAC)
    : threatFrom(D20OrderFrom(std::clamp(a.critThreshold, 1, 21))),
      confirmedRolls(a.ConfirmedRolls()),
      damage(a.damage) {
  const int lowestHit = LowestHittingFace(a, seq, targetAC);
  hitFrom = D20OrderFrom(lowestHit);
  criticalFrom = std::max(hitFrom, threatFrom);
  // Hitting on 5..16 is a chance of 25% to 80%; a roll of more dice than a
  // few costs more than the mispredictions it saves.
  damageByMask = lowestHit >= 5 && lowestHit <= 16 && damage.DrawsPerRoll() <= 4;
}

}  // namespace skarnet

#include "strike.h"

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
    : hitFrom(D20OrderFrom(LowestHittingFace(a, seq, targetAC))),
      threatFrom(D20OrderFrom(std::clamp(a.critThreshold, 1, 21))),
      confirmedRolls(a.ConfirmedRolls()),
      damage(a.damage) {}

}  // namespace skarnet

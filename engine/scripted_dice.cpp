/*
 * Feeds draws from the innermost living script; scripts nest, so they must be destroyed in reverse
 * order of creation.
 */
#include "engine/scripted_dice.h"

#include "engine/random.h"

namespace skarnet {

int detail::ScriptedDraw() { return activeScript->Next(); }

ScriptedDice::ScriptedDice(std::initializer_list<int> faces)
    : faces_(faces), previous_(detail::activeScript) {
  detail::activeScript = this;
}

ScriptedDice::~ScriptedDice() { detail::activeScript = previous_; }

void ScriptedDice::Add(std::initializer_list<int> faces) {
  faces_.insert(faces_.end(), faces);
}

int ScriptedDice::Next() {
  if (next_ >= faces_.size()) {
    overrun_ = true;
    return 0;
  }
  int face = faces_[next_++];
  // A face of 0 or less draws 0, just as face 1 does.
  return face > 0 ? face - 1 : 0;
}

}  // namespace skarnet

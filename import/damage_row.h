#pragma once
// The layout of the first edition of the book's 3.x rules gives an attack's
// bonus and its damage in two rows: "Attacks: 2 claws +6 melee, bite +1
// melee" and "Damage: Claw 1d4+4, bite 1d6+2". The one-line form writes each
// attack's damage in parentheses after its bonus, so the two rows are put
// together here into one attack list as the later layouts write it.

#include <optional>

#include "import/change_list.h"
#include "import/source_text.h"

namespace skarnet::import {

// attacks with each attack's damage from damage after it in parentheses:
// "Claw +6 melee (1d4+4), bite +1 melee (1d6+2)". An attack takes the damage
// named as it is (a count and a plural aside), else the damage at its own
// place in the row when both rows hold as many; with neither it is left
// without, and is then no attack the reader can use. changes hears that the
// rows were put together. nullopt when no attack found its damage.
std::optional<SourceText> AttacksWithDamage(const SourceText& attacks, const SourceText& damage,
                                            ChangeList& changes);

}  // namespace skarnet::import

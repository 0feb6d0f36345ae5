#pragma once
// The JSON shapes skarnet-cli prints. A parsed creature: name, hitDice, attr
// (by slot name), melee and ranged entries, with dice fields as their stored
// signed 8-bit values and HP as it is before any hit-point roll.

#include <nlohmann/json.hpp>

#include "engine/creature.h"

namespace skarnet::cli {

// Keys stay in the order they are written.
using Json = nlohmann::ordered_json;

Json DiceToJson(const Dice& d);
Json AttackToJson(const Attack& a);
Json CreatureToJson(const Creature& c);

// One line of JSON; invalid UTF-8 in strings becomes U+FFFD.
std::string DumpJson(const Json& j);

}  // namespace skarnet::cli

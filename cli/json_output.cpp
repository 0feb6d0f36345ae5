/*
 * Builds JSON from parsed creatures, with attacks and dice nested inside, and writes any such
 * value as text.
 */
#include "cli/json_output.h"

namespace skarnet::cli {

Json DiceToJson(const Dice& d) {
  return {{"count", d.count}, {"sides", d.sides}, {"bonus", d.bonus}};
}

Json AttackToJson(const Attack& a) {
  return {{"name", a.name},
          {"hasCount", a.hasCount},
          {"count", a.count},
          {"bonus", a.bonus},
          {"critThreshold", a.critThreshold},
          {"critMultiplier", a.critMultiplier},
          {"damage", DiceToJson(a.damage)}};
}

namespace {
Json GroupToJson(const std::vector<Attack>& group) {
  // Made an array at once, so a group without attacks prints as [] and not as null.
  Json list = Json::array();
  for (const Attack& a : group) list.push_back(AttackToJson(a));
  return list;
}
}  // namespace

Json CreatureToJson(const Creature& c) {
  Json attr = Json::object();
  // Entry i of AttrKeyTable names value i of attr, so the two must keep the same order.
  for (int i = 0; i < kAttrCount; ++i) attr[AttrKeyTable[i].slot] = c.attr[i];
  return {{"name", c.name},
          {"hitDice", DiceToJson(c.hitDice)},
          {"attr", attr},
          {"melee", GroupToJson(c.melee)},
          {"ranged", GroupToJson(c.ranged)}};
}

std::string DumpJson(const Json& j) {
  // The replace handler matters because the default one throws on invalid UTF-8; -1 keeps the
  // output on one line.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace skarnet::cli

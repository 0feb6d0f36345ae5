#include "text_format.h"

#include <nlohmann/json.hpp>

namespace skarnet::cli {

std::string FormatDice(const Dice& d) {
  if (d.count == 0 && d.sides == 0) return std::to_string(d.bonus);
  std::string s = std::to_string(d.count) + "d" + std::to_string(d.sides);
  if (d.bonus > 0) s += "+" + std::to_string(d.bonus);
  if (d.bonus < 0) s += std::to_string(d.bonus);
  return s;
}

std::string FormatThreat(int critThreshold) {
  // A natural 1 always misses, so it never threatens.
  if (critThreshold > 20) return "none";
  if (critThreshold == 20) return "20";
  return std::to_string(critThreshold < 2 ? 2 : critThreshold) + "-20";
}

std::string Quoted(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false,
                                                 nlohmann::json::error_handler_t::replace);
}

}  // namespace skarnet::cli

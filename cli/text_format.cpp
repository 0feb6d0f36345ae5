/*
 * Turns a critical threshold and raw text into strings fit to print.
 */
#include "text_format.h"

#include <nlohmann/json.hpp>

namespace skarnet::cli {

std::string FormatThreat(int critThreshold) {
  // A natural 1 always misses, so it never threatens.
  if (critThreshold > 20) return "none";
  if (critThreshold == 20) return "20";
  return std::to_string(critThreshold < 2 ? 2 : critThreshold) + "-20";
}

std::string Quoted(std::string_view text) {
  // By default dump throws on invalid UTF-8; the replace handler keeps odd input printable.
  return nlohmann::json(std::string(text)).dump(-1, ' ', false,
                                                 nlohmann::json::error_handler_t::replace);
}

}  // namespace skarnet::cli

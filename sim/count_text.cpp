#include "sim/count_text.h"

namespace skarnet {

std::string GroupedCount(long long count) {
  // Negated as unsigned, so that the least long long has digits too.
  const unsigned long long magnitude = count < 0 ? 0ULL - static_cast<unsigned long long>(count) : count;
  std::string digits = std::to_string(magnitude);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return (count < 0 ? "-" : "") + digits;
}

}  // namespace skarnet

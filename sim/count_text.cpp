#include "sim/count_text.h"

namespace skarnet {

std::string GroupedCount(long long count) {
  // Negated as unsigned, so that the least long long has digits too.
  const unsigned long long magnitude = count < 0 ? 0ULL - static_cast<unsigned long long>(count) : count;
  const std::string digits = std::to_string(magnitude);
  std::string grouped = count < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace skarnet

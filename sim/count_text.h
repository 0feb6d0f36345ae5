#pragma once
// Counts as people read them, for the sentences every layer above words:
// refusals, notices, advice and reports.

#include <string>

namespace skarnet {

// "12,000", "-5", "2,000,000,000".
std::string GroupedCount(long long count);

}  // namespace skarnet

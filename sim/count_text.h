#pragma once
// Counts as people read them, for the sentences every layer above words:
// refusals, notices, advice and reports.

#include <string>

namespace skarnet {

// "12,000", "-5", "2,000,000,000".
std::string GroupedCount(long long count);

// The count with the name, in the plural but for one: "1 Ogre", "7 Ogres",
// "3 Dire Wolves", "2 Harpies", "1,000 Foxes"; "monster" for no name.
std::string CountOf(long long count, std::string name);

}  // namespace skarnet

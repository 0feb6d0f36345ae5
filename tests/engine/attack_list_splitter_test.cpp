#include "engine/attack_list_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skarnet {
namespace {

// Each entry as "[text up to its separator] group", with " or" when ", or "
// follows it.
std::vector<std::string> Entries(const char* list) {
  std::vector<std::string> entries;
  for (AttackListSplitter s(list); s.HasEntry(); s.Next()) {
    entries.push_back("[" + std::string(s.Start(), s.End()) + "] " + std::to_string(s.Group()) +
                      (s.OrFollows() ? " or" : ""));
  }
  return entries;
}

TEST(AttackListSplitter, CutsAtEveryCommaAndStopsAtTheFirstSemicolon) {
  const struct {
    const char* list;
    std::vector<std::string> entries;
  } cases[] = {
      {"claw +5 (1d4), or bite +3 (1d6), or sting", {"[claw +5 (1d4)] 0 or", "[bite +3 (1d6)] 1 or",
                                                     "[sting] 2"}},
      {"a (1d6, DC 14), b; c, d", {"[a (1d6] 0", "[DC 14)] 0", "[b] 0"}},
      // Only "or " two bytes after the comma counts; the byte between is not looked at.
      {"a,xor b", {"[a] 0 or", "[b] 1"}},
      {"a,or b", {"[a] 0", "[r b] 0"}},
      {"a,", {"[a] 0"}},      // a comma that ends the text ends the list
      {"a, ", {"[a] 0"}},     // and nothing after ", " is no entry
      {", or ", {"[] 0 or"}},  // an empty entry, then a group with none
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(Entries(c.list), c.entries);
  }
}

}  // namespace
}  // namespace skarnet

/*
 * Pins Atoi to the C library's reading of decimal text: leading white space, at most one sign,
 * then digits up to the first other character, and 0 when there are none.
 */
#include "engine/c_locale.h"

#include <gtest/gtest.h>

#include <climits>

namespace skarnet {
namespace {

TEST(Atoi, ReadsLikeTheCLibrary) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"", 0},
      {"42", 42},
      {"  42", 42},
      {"\t\n\v\f\r 5", 5},
      {"+7", 7},
      {"-1", -1},
      {"- 1", 0},  // no digit right after the sign
      {"+-3", 0},
      {"12abc", 12},
      {"19-20", 19},
      {"\xa0" "5", 0},  // a non-breaking space is not white space
      {"x3", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Atoi(c.text), c.value);
  }
}

// Values beyond either end stay at that end instead of wrapping. Leading zeros must not count
// towards the size, so a long run of them before 12 still reads as 12.
TEST(Atoi, ClampsBeyondTheIntRange) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999999999999999999", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"-99999999999999999999999999", INT_MIN},
      {"00000000000000000000000012", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Atoi(c.text), c.value);
  }
}

}  // namespace
}  // namespace skarnet

#pragma once
// Checks on a ScriptedDice for the tests: that a roll drew exactly the faces
// it was given and no more.

#include <gtest/gtest.h>

#include <cstddef>

#include "engine/scripted_dice.h"

namespace skarnet::test {

// ScriptedDice::UsedExactly, saying what was drawn when it fails. Use as
// EXPECT_TRUE(UsedExactly(script, n)).
inline ::testing::AssertionResult UsedExactly(const ScriptedDice& script, std::size_t n) {
  if (script.UsedExactly(n)) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << "the script had " << n << " face(s) to draw";
  if (script.Used() != n) failure << ", " << script.Used() << " were drawn";
  if (script.Overrun()) failure << ", and a draw went past its end";
  return failure;
}

}  // namespace skarnet::test

// The one rule match, curve and batch follow when the exact odds are refused.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/exact_fallback.h"

namespace skarnet::cli {
namespace {

TEST(ExactFallback, FailsOrSimulatesAsTheModeSays) {
  const struct {
    const char* name;
    ExactMode mode;
    std::string refusal;  // what computing the odds returns
    bool interrupted;
    bool computes;
    ExactOutcome outcome;
    std::string said;  // the whole of err
  } cases[] = {
      {"off", ExactMode::kOff, "too slow", false, false, ExactOutcome::kSimulate, ""},
      {"on, computed", ExactMode::kOn, "", false, true, ExactOutcome::kExact, ""},
      {"auto, computed", ExactMode::kAuto, "", false, true, ExactOutcome::kExact, ""},
      {"on, refused", ExactMode::kOn, "too slow", false, true, ExactOutcome::kRefused,
       "skarnet-cli: line 4: too slow\n"},
      {"auto, refused", ExactMode::kAuto, "too slow", false, true, ExactOutcome::kSimulate,
       "skarnet-cli: line 4: too slow; simulating instead\n"},
      // Stopped by Ctrl+C: whatever the computing returned, nothing is said.
      {"on, interrupted", ExactMode::kOn, "cancelled", true, true, ExactOutcome::kInterrupted, ""},
      {"auto, interrupted", ExactMode::kAuto, "", true, true, ExactOutcome::kInterrupted, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SearchCancel interrupt;
    bool computed = false;
    std::ostringstream err;
    const ExactOutcome outcome = TryExactOdds(
        c.mode,
        [&] {
          computed = true;
          if (c.interrupted) interrupt.Cancel();
          return Refusal(c.refusal);
        },
        &interrupt, err, "line 4: ");
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(computed, c.computes);
    EXPECT_EQ(err.str(), c.said);
  }
}

}  // namespace
}  // namespace skarnet::cli

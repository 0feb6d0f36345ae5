#pragma once
// A generator whose state its user holds, for loops that draw millions of
// times: the state lives in a register rather than in thread-local memory,
// and nothing is tested per draw. Its draws are exactly those of Rand() from
// the same state. Two kinds share one interface, so rules written once as a
// template over the kind can run either way:
//  - RandomStream draws from its own state and counts its draws;
//  - ThreadStream draws through Rand(), the thread's generator with its seams
//    (ScriptedDice and DrawCount), for tests and single steps.

#include <cstdint>

#include "engine/random.h"

namespace skarnet {

class RandomStream {
 public:
  explicit RandomStream(std::uint64_t state) : start_(state), state_(state) {}

  int Next() {
    state_ = NextState(state_);
    return DrawOf(state_);
  }
  void Skip(std::uint64_t n) { state_ = JumpState(state_, n); }

  // Takes ahead's state when keep is true, by mask rather than by branch;
  // ahead must be a copy of this stream that has drawn on.
  static constexpr bool kCanDrawAhead = true;
  void Keep(bool keep, const RandomStream& ahead) {
    state_ ^= (state_ ^ ahead.state_) & (0 - static_cast<std::uint64_t>(keep));
  }

  std::uint64_t State() const { return state_; }
  // Draws made (and skipped) since the stream was made, fewer than 2^64.
  std::uint64_t Draws() const { return StepsBetween(start_, state_); }

 private:
  std::uint64_t start_;
  std::uint64_t state_;
};

class ThreadStream {
 public:
  static constexpr bool kCanDrawAhead = false;
  int Next() { return Rand(); }
  void Skip(std::uint64_t n) { SkipDraws(n); }
};

}  // namespace skarnet

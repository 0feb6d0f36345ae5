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

#include "random.h"

namespace skarnet {

class RandomStream {
 public:
  explicit RandomStream(std::uint64_t state) : state_(state) {}

  int Next() {
    ++draws_;
    state_ = NextState(state_);
    return DrawOf(state_);
  }
  void Skip(std::uint64_t n) {
    draws_ += n;
    state_ = JumpState(state_, n);
  }

  std::uint64_t State() const { return state_; }
  std::uint64_t Draws() const { return draws_; }

 private:
  std::uint64_t state_;
  std::uint64_t draws_ = 0;
};

class ThreadStream {
 public:
  int Next() { return Rand(); }
  void Skip(std::uint64_t n) { SkipDraws(n); }
};

}  // namespace skarnet

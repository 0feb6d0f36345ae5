#pragma once
// The streams a command reads and writes, so tests can run commands in-process
// with string streams in place of the terminal.

#include <functional>
#include <iosfwd>

#include "sim/search_cancel.h"

namespace skarnet::cli {

struct CliIo {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool errIsTerminal = false;  // progress may be drawn on err
  // Ctrl+C: main cancels it from its signal handler once armInterrupt has
  // been called, which a command does when its input is read and its search
  // begins; before that Ctrl+C ends the program the default way. The
  // searches stop within a block of combats, and the command then ends with
  // kExitInterrupted and prints no answer.
  const SearchCancel* interrupt = nullptr;
  std::function<void()> armInterrupt;

  bool Interrupted() const { return interrupt != nullptr && interrupt->Cancelled(); }
  void ArmInterrupt() const {
    if (armInterrupt) armInterrupt();
  }
};

}  // namespace skarnet::cli

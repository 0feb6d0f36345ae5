#pragma once
// The streams a command reads and writes, so tests can run commands in-process
// with string streams in place of the terminal.

#include <iosfwd>

namespace skarnet::cli {

struct CliIo {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool errIsTerminal = false;  // progress may be drawn on err
};

}  // namespace skarnet::cli

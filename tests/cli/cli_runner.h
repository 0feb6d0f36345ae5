#pragma once
// Runs skarnet-cli in-process with string streams for its input and output.

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"

namespace skarnet::cli {

struct CliResult {
  int code;
  std::string out;
  std::string err;
};

// interrupt stands for Ctrl+C: cancelled beforehand, it stops every search at once.
inline CliResult RunCliWith(std::vector<std::string> args, const std::string& input = "",
                            const SearchCancel* interrupt = nullptr) {
  args.insert(args.begin(), "skarnet-cli");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::istringstream in(input);
  std::ostringstream out, err;
  CliIo io{in, out, err, false, interrupt, {}};
  const int code = RunCli(static_cast<int>(argv.size()), argv.data(), io);
  return {code, out.str(), err.str()};
}

}  // namespace skarnet::cli

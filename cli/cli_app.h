#pragma once
// skarnet-cli: the simulation's rules from the command line. Subcommands are
// listed in one table in cli_app.cpp, which also makes the help text.
// Exit status: 0 on success or help, 2 for any usage error, 1 when the work
// itself fails (memory runs out), 130 when Ctrl+C stopped it.

#include "cli/cli_io.h"

namespace skarnet::cli {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInterrupted = 128 + 2;  // as a shell reports a program ended by SIGINT

int RunCli(int argc, const char* const* argv, CliIo& io);

}  // namespace skarnet::cli

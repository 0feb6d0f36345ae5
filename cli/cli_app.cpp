#include "cli_app.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <string_view>

#include "batch_command.h"
#include "convert_command.h"
#include "curve_command.h"
#include "match_command.h"
#include "parse_command.h"
#include "skarnet_version.h"

namespace skarnet::cli {

namespace {

// A subcommand's setup adds its options to its CLI::App and returns the
// function that runs it once the command line has been parsed.
using Runner = std::function<int(CliIo&)>;

struct Subcommand {
  const char* name;
  const char* description;
  Runner (*setup)(CLI::App&);
};

constexpr Subcommand kSubcommands[] = {
    {"parse", "Show how a stat block is read, as the simulation reads it", SetupParseCommand},
    {"match", "Find the fighter level that is an even match, as the window's Fight does",
     SetupMatchCommand},
    {"curve", "Measure the fighter's win percentage at every level 1 to 20", SetupCurveCommand},
    {"batch", "Find the even match of every stat block of a file, on every core", SetupBatchCommand},
    {"convert", "Turn a stat block pasted from a book or web page into the one-line form",
     SetupConvertCommand},
};

bool IsSubcommand(std::string_view name) {
  for (const Subcommand& s : kSubcommands) {
    if (name == s.name) return true;
  }
  return false;
}

}  // namespace

int RunCli(int argc, const char* const* argv, CliIo& io) {
  CLI::App app{"Skarnet: finds the fighter level that is an even match for a group of monsters.",
               "skarnet-cli"};
  app.set_version_flag("--version", std::string("skarnet-cli ") + kSkarnetVersion);
  app.require_subcommand(1);

  Runner chosen;
  for (const Subcommand& s : kSubcommands) {
    CLI::App* sub = app.add_subcommand(s.name, s.description);
    Runner run = s.setup(*sub);
    sub->callback([&chosen, run] { chosen = run; });
  }

  // CLI11 would report an unknown command only as a missing subcommand.
  if (argc > 1 && argv[1][0] != '-' && !IsSubcommand(argv[1])) {
    io.err << "skarnet-cli: unknown command '" << argv[1] << "'; run skarnet-cli --help\n";
    return kExitUsage;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      return app.exit(e, io.out, io.err);
    }
    io.err << "skarnet-cli: " << e.what() << "\n";
    return kExitUsage;
  }
  if (!chosen) return kExitUsage;
  try {
    return chosen(io);
  } catch (const std::bad_alloc&) {
    io.err << "skarnet-cli: Out of memory.\n";
    return kExitFailure;
  }
}

}  // namespace skarnet::cli

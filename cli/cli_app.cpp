#include "cli/cli_app.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_command.h"
#include "cli/command_words.h"
#include "cli/convert_command.h"
#include "cli/curve_command.h"
#include "cli/help_formatter.h"
#include "cli/match_command.h"
#include "cli/odds_command.h"
#include "cli/nearest_word.h"
#include "cli/parse_command.h"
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
    {"odds", "Play a party of heroes against an encounter: how often it wins, and how often a hero falls",
     SetupOddsCommand},
    {"convert", "Turn a stat block pasted from a book or web page into the one-line form",
     SetupConvertCommand},
};

// The first option word of the command line that neither the subcommand nor
// the program knows, and the known one nearest it.
std::optional<std::string> SuggestionForUnknownOption(const CLI::App& app, int argc, const char* const* argv) {
  std::vector<std::string> known = OptionNames(app);
  if (const CLI::App* chosen = argc > 1 ? FindSubcommand(app, argv[1]) : nullptr) {
    const std::vector<std::string> own = OptionNames(*chosen);
    known.insert(known.end(), own.begin(), own.end());
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word.size() < 2 || word[0] != '-') continue;
    const std::string name(word.substr(0, word.find('=')));
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    return NearestWord(name, known);
  }
  return std::nullopt;
}

}  // namespace

int RunCli(int argc, const char* const* argv, CliIo& io) {
  CLI::App app{"Skarnet: finds the fighter level that is an even match for a group of monsters.",
               "skarnet-cli"};
  app.set_version_flag("--version", kSkarnetVersionText);
  // Set before the subcommands are added: each takes its parent's formatter.
  app.formatter(std::make_shared<HelpFormatter>());
  app.require_subcommand(1);

  Runner chosen;
  for (const Subcommand& s : kSubcommands) {
    CLI::App* sub = app.add_subcommand(s.name, s.description);
    Runner run = s.setup(*sub);
    sub->callback([&chosen, run] { chosen = run; });
  }

  // The shell's Tab completion asks for the words that may come next.
  if (argc > 1 && std::string_view(argv[1]) == "--complete") {
    for (const std::string& word : CompletionWords(app, std::vector<std::string>(argv + 2, argv + argc))) {
      io.out << word << "\n";
    }
    return 0;
  }

  // CLI11 would report an unknown command only as a missing subcommand.
  if (argc > 1 && argv[1][0] != '-' && FindSubcommand(app, argv[1]) == nullptr) {
    io.err << "skarnet-cli: unknown command '" << argv[1] << "'; ";
    if (const auto meant = NearestWord(argv[1], SubcommandNames(app))) {
      io.err << "did you mean '" << *meant << "'?\n";
    } else {
      io.err << "run skarnet-cli --help\n";
    }
    return kExitUsage;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      return app.exit(e, io.out, io.err);
    }
    io.err << "skarnet-cli: " << e.what() << "\n";
    if (const auto meant = SuggestionForUnknownOption(app, argc, argv)) {
      io.err << "skarnet-cli: did you mean " << *meant << "?\n";
    }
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

#pragma once
// The words a skarnet-cli command line can hold, read off the same CLI11
// definitions that --help prints: the shell's Tab completion and the "did you
// mean" of a mistyped word both come from here, never from a copy.

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace skarnet::cli {

// The subcommand of app with that name; null when there is none.
const CLI::App* FindSubcommand(const CLI::App& app, const std::string& name);

// The subcommands' names, in the order --help lists them.
std::vector<std::string> SubcommandNames(const CLI::App& app);

// Every name of every option of app (or of a subcommand): "--seed", "-m".
std::vector<std::string> OptionNames(const CLI::App& app);

// What Tab may put in place of the last of words, the words typed after the
// program's name (the last one may be empty): subcommands first, then the
// chosen subcommand's options, and the fighter levels after an option that
// takes a LEVEL. Only words that begin with the last one are given.
std::vector<std::string> CompletionWords(const CLI::App& app, const std::vector<std::string>& words);

}  // namespace skarnet::cli

#pragma once
// Where a command's stat block comes from: the positional argument, or one
// line of standard input when the argument is "-" or absent.

#include <iosfwd>
#include <string>

namespace CLI {
class App;
class Option;
}

namespace skarnet::cli {

struct StatBlockArgument {
  std::string text;
  bool given = false;
};

// Adds the positional STATBLOCK to a subcommand.
CLI::Option* AddStatBlockArgument(CLI::App& sub, StatBlockArgument& arg);

// The argument's text, or one line read from in (without its line break; a
// closed or empty input gives an empty stat block). The text ends at its first
// NUL byte when it is parsed, as any C string does.
std::string ReadStatBlock(const StatBlockArgument& arg, std::istream& in);

}  // namespace skarnet::cli

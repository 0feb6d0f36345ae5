#pragma once
// Where a command's stat block comes from: the positional argument, or one
// line of standard input when the argument is "-" or absent (all of it for a
// text to convert).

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

// Adds the positional STATBLOCK (or another name) to a subcommand.
CLI::Option* AddStatBlockArgument(
    CLI::App& sub, StatBlockArgument& arg, const std::string& name = "STATBLOCK",
    const std::string& help =
        "The monster's stat block line; - or nothing reads one line from standard input");

// The argument's text, or all of in when the argument is "-" or absent, for
// text that spans several lines, such as a stat block to convert.
std::string ReadWholeText(const StatBlockArgument& arg, std::istream& in);

// The argument's text, or one line read from in (without its line break; a
// closed or empty input gives an empty stat block). The text ends at its first
// NUL byte when it is parsed, as any C string does.
std::string ReadStatBlock(const StatBlockArgument& arg, std::istream& in);

}  // namespace skarnet::cli

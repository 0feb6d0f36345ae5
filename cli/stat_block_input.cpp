/*
 * Takes a command's text from a parsed argument or from a stream. The option's callback fills the
 * StatBlockArgument while the command line is parsed, so the two readers give the right answer
 * only afterwards.
 */
#include "cli/stat_block_input.h"

#include <CLI/CLI.hpp>

#include <istream>
#include <sstream>

namespace skarnet::cli {

CLI::Option* AddStatBlockArgument(CLI::App& sub, StatBlockArgument& arg, const std::string& name,
                                  const std::string& help) {
  return sub
      .add_option_function<std::string>(
          name,
          [&arg](const std::string& text) {
            arg.text = text;
            arg.given = true;
          },
          help)
      ->allow_extra_args(false);
}

std::string ReadWholeText(const StatBlockArgument& arg, std::istream& in) {
  if (arg.given && arg.text != "-") return arg.text;
  std::ostringstream all;
  all << in.rdbuf();
  return std::move(all).str();
}

std::string ReadStatBlock(const StatBlockArgument& arg, std::istream& in) {
  if (arg.given && arg.text != "-") return arg.text;
  std::string line;
  std::getline(in, line);
  // getline removes just the line feed, so a line ending in CR LF would otherwise keep its CR.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace skarnet::cli

#include "stat_block_input.h"

#include <CLI/CLI.hpp>

#include <istream>

namespace skarnet::cli {

CLI::Option* AddStatBlockArgument(CLI::App& sub, StatBlockArgument& arg) {
  return sub
      .add_option_function<std::string>(
          "STATBLOCK",
          [&arg](const std::string& text) {
            arg.text = text;
            arg.given = true;
          },
          "The monster's stat block line; - or nothing reads one line from standard input")
      ->allow_extra_args(false);
}

std::string ReadStatBlock(const StatBlockArgument& arg, std::istream& in) {
  if (arg.given && arg.text != "-") return arg.text;
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace skarnet::cli

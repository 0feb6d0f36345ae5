#pragma once
// The help text's layout: CLI11's, except for an option whose value may be
// written against its name. Its option text opens with "[=" and is shown
// joined to the name, as the option is typed ("--exact[=auto]"), rather than
// as CLI11 shows a flag that gives a value of its own ("--exact{on} [=auto]").

#include <CLI/CLI.hpp>

#include <string>

namespace skarnet::cli {

class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_option_name(const CLI::Option* option, bool positional) const override;
  std::string make_option_opts(const CLI::Option* option) const override;
};

}  // namespace skarnet::cli

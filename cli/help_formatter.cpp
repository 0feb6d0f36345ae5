#include "cli/help_formatter.h"

namespace skarnet::cli {

namespace {

bool TakesAttachedValue(const CLI::Option& option) { return option.get_option_text().rfind("[=", 0) == 0; }

}  // namespace

std::string HelpFormatter::make_option_name(const CLI::Option* option, bool positional) const {
  if (positional || !TakesAttachedValue(*option)) return CLI::Formatter::make_option_name(option, positional);
  // The names alone: CLI11 would mark each with the value the bare flag gives.
  std::string names;
  for (const std::string& s : option->get_snames()) names += (names.empty() ? "-" : ",-") + s;
  for (const std::string& l : option->get_lnames()) names += (names.empty() ? "--" : ",--") + l;
  return names;
}

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
  if (!TakesAttachedValue(*option)) return CLI::Formatter::make_option_opts(option);
  return option->get_option_text();
}

}  // namespace skarnet::cli

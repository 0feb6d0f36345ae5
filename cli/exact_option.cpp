#include "cli/exact_option.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace skarnet::cli {

void AddExactOption(CLI::App& sub, ExactMode& mode) {
  // The flag's text lives as long as the option, which holds the callback.
  auto text = std::make_shared<std::string>();
  sub.add_flag("--exact{on}", *text,
               "Compute each level's win probability exactly instead of simulating; with =auto, simulate "
               "when the exact odds would take too long")
      ->option_text("[=auto]")  // joined to the name in the help (cli/help_formatter.h)
      ->check(CLI::IsMember({"on", "auto"}))
      ->each([text, &mode](const std::string& value) { mode = value == "auto" ? ExactMode::kAuto : ExactMode::kOn; });
}

ExactUse ExactUseOf(ExactMode mode, ExactUse withoutFlag) {
  switch (mode) {
    case ExactMode::kOn: return ExactUse::kOnly;
    case ExactMode::kAuto: return ExactUse::kPreferred;
    case ExactMode::kOff: break;
  }
  return withoutFlag;
}

}  // namespace skarnet::cli

/*
 * Looks up subcommands, options and their values in a CLI11 definition, and works out from them
 * what Tab may complete. CompletionWords takes the last word as the prefix being typed, finds the
 * subcommand among the words before it, picks one list of candidates and keeps those that begin
 * with the prefix. It reads the definitions without parsing, so they must be complete before the
 * call, but the command line need not be.
 */
#include "cli/command_words.h"

#include <CLI/CLI.hpp>

#include "sim/fighter_table.h"

namespace skarnet::cli {

namespace {

const CLI::Option* FindOption(const CLI::App& app, const std::string& name) {
  for (const CLI::Option* option : app.get_options()) {
    // CLI11 keeps names without their dashes, so these are put back before comparing: "seed"
    // matches "--seed".
    for (const std::string& l : option->get_lnames()) {
      if (name == "--" + l) return option;
    }
    for (const std::string& s : option->get_snames()) {
      if (name == "-" + s) return option;
    }
  }
  return nullptr;
}

// The values an option's argument can take, when there are few enough to
// list: fighter levels, or the choices its help writes as "spread|focus".
std::vector<std::string> ValueWords(const CLI::Option& option) {
  std::vector<std::string> values;
  const std::string text = option.get_option_text();
  if (text == "LEVEL" || option.check_lname("level")) {
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) values.push_back(std::to_string(level));
  } else if (text.find('|') != std::string::npos) {
    // For "spread|focus" the first bar is at 6 and gives "spread"; from 7 no bar is found, so the
    // rest, "focus", is taken and the loop ends.
    for (std::size_t from = 0, bar = 0; bar != std::string::npos; from = bar + 1) {
      bar = text.find('|', from);
      values.push_back(text.substr(from, bar - from));
    }
  }
  return values;
}

}  // namespace

const CLI::App* FindSubcommand(const CLI::App& app, const std::string& name) {
  const auto found = app.get_subcommands([&](const CLI::App* sub) { return sub->get_name() == name; });
  return found.empty() ? nullptr : found.front();
}

std::vector<std::string> SubcommandNames(const CLI::App& app) {
  std::vector<std::string> names;
  // The filter that accepts everything is needed: without one, CLI11 returns only the subcommands
  // already parsed.
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) {
    names.push_back(sub->get_name());
  }
  return names;
}

std::vector<std::string> OptionNames(const CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& l : option->get_lnames()) names.push_back("--" + l);
    for (const std::string& s : option->get_snames()) names.push_back("-" + s);
  }
  return names;
}

std::vector<std::string> CompletionWords(const CLI::App& app, const std::vector<std::string>& words) {
  const std::string current = words.empty() ? "" : words.back();
  const std::vector<std::string> before(words.begin(), words.end() - (words.empty() ? 0 : 1));

  const CLI::App* chosen = &app;
  for (const std::string& word : before) {
    if (word.empty() || word[0] == '-') continue;
    if (const CLI::App* sub = FindSubcommand(app, word)) chosen = sub;
    break;
  }
  std::vector<std::string> candidates;
  const CLI::Option* previous = before.empty() ? nullptr : FindOption(*chosen, before.back());
  // A flag takes no value, so after --json the option names are offered again. An option whose
  // values cannot be listed gives no words.
  if (previous != nullptr && previous->get_type_size_max() > 0) {
    candidates = ValueWords(*previous);
  } else if (chosen != &app) {
    candidates = OptionNames(*chosen);
  } else {
    candidates = SubcommandNames(app);
    if (!current.empty() && current[0] == '-') candidates = OptionNames(app);
  }
  std::vector<std::string> matching;
  for (const std::string& c : candidates) {
    if (c.compare(0, current.size(), current) == 0) matching.push_back(c);
  }
  return matching;
}

}  // namespace skarnet::cli

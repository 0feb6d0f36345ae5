/*
 * Reads one stat block, typed, piped or built in, and shows what the parser made of it. The
 * creature and the notes come from two separate readings of the same text, and either output form
 * shows both.
 */
#include "cli/parse_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "cli/json_output.h"
#include "cli/notes_output.h"
#include "engine/creature_description.h"
#include "sim/fighter_table.h"

namespace skarnet::cli {

std::function<int(CliIo&)> SetupParseCommand(CLI::App& sub) {
  auto options = std::make_shared<ParseOptions>();
  // Kept so that --fighter can exclude it: a command line names one source or the other.
  CLI::Option* text = AddStatBlockArgument(sub, options->statBlock);
  sub.add_option("--fighter", options->fighterLevel,
                 "Parse the built-in reference fighter of this level instead")
      ->option_text("LEVEL")
      ->check(CLI::Range(kMinFighterLevel, kMaxFighterLevel))
      ->excludes(text);
  sub.add_flag("--json", options->json, "Print one JSON object");
  return [options](CliIo& io) { return RunParseCommand(*options, io); };
}

int RunParseCommand(const ParseOptions& options, CliIo& io) {
  // Level 0 means --fighter was not given; the option's range check rejects a typed 0.
  const std::string text = options.fighterLevel != 0 ? FighterStatBlock(options.fighterLevel)
                                                     : ReadStatBlock(options.statBlock, io.in);
  const Creature creature(text.c_str());
  const std::vector<ReadingNote> notes = ReadingNotes(text.c_str());
  if (options.json) {
    Json j = CreatureToJson(creature);
    j["notes"] = NotesToJson(notes);
    io.out << DumpJson(j) << "\n";
  } else {
    io.out << DescribeCreature(creature);
    // The heading appears only when there are notes, while the JSON has its "notes" key either
    // way.
    if (!notes.empty()) io.out << "Notes:\n";
    PrintNotes(io.out, notes, "  ");
  }
  return 0;
}

}  // namespace skarnet::cli

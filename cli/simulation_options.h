#pragma once
// The options that match, curve and batch share: the stat block, -m, -c,
// --ranged, --seed, --threads, --convert, --exact and --json, and the request
// they make for the search.

#include <cstdint>
#include <optional>

#include "cli/cli_io.h"
#include "cli/exact_search.h"
#include "cli/stat_block_input.h"
#include "fight/fight_defaults.h"
#include "fight/fight_inputs.h"
#include "sim/even_match.h"

namespace CLI {
class App;
}

namespace skarnet::cli {

struct SimulationOptions {
  StatBlockArgument statBlock;
  int monsters = kDefaultMonsterCount;
  int combats = kDefaultCombatCount;
  bool ranged = false;
  std::optional<std::uint32_t> seed;
  unsigned threads = 0;  // --threads; 0: one per core
  bool json = false;
  bool details = false;
  bool quiet = false;
  bool convert = false;  // convert each stat block first (cli/convert_command.h)
  // --encounter FILE (cli/encounter_file.h): the groups that fight, in place of
  // the stat block and -m; empty when not given.
  std::string encounter;
  ExactMode exact = ExactMode::kOff;  // --exact[=auto] (cli/exact_search.h)
};

// The stat block and every option; withStatBlock false leaves out the stat
// block, --json, --details and --quiet (for commands that read many).
void AddSimulationOptions(CLI::App& sub, SimulationOptions& options, bool withStatBlock = true);

// Reads the stat block (from standard input if need be; all of it with
// --convert, which then converts it), or the groups of --encounter (each
// converted with --convert), and fixes the seed, or lets the clock
// seed every batch again, and the simulation's threads (ApplyRunOptions). A text that cannot be converted is refused:
// nullopt, with the reason written to io.err. A search too big for this machine's
// memory is refused: nullopt, with the reason written to io.err. Otherwise the
// stat block's reading notes go to io.err, unless --quiet, each group's named.
std::optional<MatchRequest> PrepareRequest(const SimulationOptions& options, CliIo& io);

// Fixes the seed, or lets the clock seed every batch again, and sets how many
// threads play each batch: what every command that simulates does first.
void ApplyRunOptions(const SimulationOptions& options);

// The fight's inputs for one stat block with these options.
FightInputs InputsFor(const SimulationOptions& options, std::string statBlock);
// The fight's inputs for a prepared request: its stat block or groups.
FightInputs InputsFor(const SimulationOptions& options, const MatchRequest& request);

// The request for one stat block with these options, stopped by interrupt.
// Leaves the seed alone, so it may run on any thread once the seed is set.
MatchRequest RequestFor(const SimulationOptions& options, std::string statBlock,
                        const SearchCancel* interrupt = nullptr);

}  // namespace skarnet::cli

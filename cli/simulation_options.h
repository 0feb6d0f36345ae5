#pragma once
// The options that match, curve and batch share: the stat block, -m, -c,
// --ranged, --seed, --threads, --convert, --exact and --json, and the fight's
// inputs they make.

#include <cstdint>
#include <functional>
#include <optional>

#include "cli/cli_io.h"
#include "cli/exact_option.h"
#include "cli/stat_block_input.h"
#include "fight/fight_defaults.h"
#include "fight/fight_inputs.h"

namespace CLI {
class App;
}

namespace skarnet::cli {

struct SimulationOptions {
  StatBlockArgument statBlock;
  int monsters = kDefaultMonsterCount;
  // Any whole number: below 0 the fight refuses it, with the window's words.
  long long combats = kDefaultCombatCount;
  bool ranged = false;
  bool melee = false;  // --melee: says so over a fight file's reach: ranged
  std::optional<std::uint32_t> seed;
  unsigned threads = 0;  // --threads; 0: one per core
  bool json = false;
  bool details = false;
  bool quiet = false;
  bool convert = false;  // convert each stat block first (cli/convert_command.h)
  // --encounter FILE (cli/encounter_file.h): the groups that fight, in place of
  // the stat block and -m; empty when not given.
  std::string encounter;
  ExactMode exact = ExactMode::kOff;  // --exact[=auto] (cli/exact_option.h)
  // Who fights: --fighters K reference fighters, of the level under test or
  // of --level N; or --party FILE (cli/party_file.h), in place of both.
  int fighters = 1;
  int level = 0;
  std::string party;
  Targeting targeting = Targeting::kSpread;  // --targeting
  // Which of them the command line gave, so that a fight file's own settings
  // and party stand where it gave none.
  struct Given {
    bool combats = false;
    bool reach = false;
    bool seed = false;
    bool fighters = false;
    bool targeting = false;
    bool party = false;  // --party, or --fighters or --level
  } given;
  // Whether the command fights a fixed party: the one a fight file names.
  bool takesParty = false;
  // Whether it needs one (odds): with no --party or --level, the fight file must name it.
  bool needsParty = false;
};

// Which of the party's options a command takes: --fighters and --targeting
// for the level searches (match, curve, batch), and with them --level and
// --party for a fixed party (match's count search, odds).
enum class PartyOptions { kFighters, kFixedParty };

// The stat block and every option; withStatBlock false leaves out the stat
// block, --json, --details and --quiet (for commands that read many).
// check, when given, runs with the options' own checks once the command
// line is read, and throws CLI::ValidationError to refuse it.
void AddSimulationOptions(CLI::App& sub, SimulationOptions& options, bool withStatBlock = true,
                          PartyOptions party = PartyOptions::kFighters, std::function<void()> check = {});

// The fight's inputs: the stat block (from standard input if need be; all of
// it with --convert, which then converts it) with -m as one group, or the
// groups of --encounter (each converted with --convert), with -c and
// --ranged, and the heroes of --party, or --fighters (of --level); the
// fight file of --encounter gives its party and settings wherever the
// command line gives none. Fixes the seed, or lets the clock seed every batch again, and the
// simulation's threads (ApplyRunOptions). A file that cannot be read or a text
// that cannot be converted is refused: nullopt, with the reason written to
// io.err. Otherwise the reading notes go to io.err unless --quiet, each
// group's named, and Ctrl+C now stops the work. Whether the inputs can be
// fought is the fight's to say (Fight::Check).
std::optional<FightInputs> PrepareInputs(const SimulationOptions& options, CliIo& io);

// Fixes the seed, or lets the clock seed every batch again, and sets how many
// threads play each batch: what every command that simulates does first.
void ApplyRunOptions(const SimulationOptions& options);

// The fight's inputs for one stat block with these options.
FightInputs InputsFor(const SimulationOptions& options, std::string statBlock);

}  // namespace skarnet::cli

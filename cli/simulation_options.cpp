/*
 * Declares the options that the simulation commands share and turns them into the FightInputs a
 * run starts from. Parsing fills SimulationOptions, then a single callback runs the checks that
 * span several options and records which ones were typed. PrepareInputs later applies seed and
 * threads, reads the party, and takes the monsters from an encounter file or a single stat block.
 * What was typed outranks what the file says, which is why the record of given options matters.
 * Failures while reading go to io.err and come back as nullopt, while bad command lines throw
 * CLI::ValidationError.
 */
#include "cli/simulation_options.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "cli/conversion_output.h"
#include "cli/encounter_file.h"
#include "cli/notes_output.h"
#include "cli/party_file.h"
#include "fight/notice_line.h"
#include "fight/run_settings.h"
#include "import/lost_attack_notes.h"

namespace skarnet::cli {

namespace {

// Whole numbers only: digits and nothing else (no hex, no fraction), with a
// minus sign when signed, from -max (or 0) to max. Returns the value; throws
// CLI::ValidationError otherwise.
long long ParseWholeNumber(const std::string& option, const std::string& text, long long max, bool isSigned) {
  const std::string range =
      "a whole number from " + (isSigned ? "-" + std::to_string(max) : std::string("0")) + " to " + std::to_string(max);
  // A minus sign is stripped only for signed options; for the others "-5" fails the digit test
  // below.
  const bool negative = isSigned && !text.empty() && text[0] == '-';
  const std::string digits = text.substr(negative ? 1 : 0);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
    throw CLI::ValidationError(option, "'" + text + "' is not " + range);
  }
  // Counts digits without leading zeros: "007" gives 3 - 2 = 1. For "000" the search finds
  // nothing, and std::min clamps its result to 3, giving 0.
  const std::size_t significant = digits.size() - std::min(digits.find_first_not_of('0'), digits.size());
  // The digit count is tested first because 18 digits always fit a long long, so std::stoll cannot
  // throw for being out of range.
  if (significant > 18 || std::stoll(digits) > max) {
    throw CLI::ValidationError(option, text + " is too large: expected " + range);
  }
  return negative ? -std::stoll(digits) : std::stoll(digits);
}

// A whole-number option up to max stored into target, named in its errors.
template <typename T>
CLI::Option* AddWholeNumber(CLI::App& sub, const std::string& names, const std::string& shownName,
                            T& target, long long max, const std::string& help, bool isSigned = false) {
  return sub.add_option_function<std::string>(
      names,
      [&target, shownName, max, isSigned](const std::string& text) {
        // Runs during parsing and writes through a reference, so target must still exist then.
        target = static_cast<T>(ParseWholeNumber(shownName, text, max, isSigned));
      },
      help);
}

}  // namespace

// --fighters and --targeting, and for a fixed party --level and --party;
// what to check once the command line is read, into checks.
void AddPartyOptions(CLI::App& sub, SimulationOptions& options, PartyOptions which,
                     std::vector<std::function<void()>>& checks) {
  CLI::Option* fighters =
      AddWholeNumber(sub, "--fighters", "--fighters", options.fighters, 100,
                     "Reference fighters that fight together as a party (default 1)")
          ->option_text("K");
  sub.add_option_function<std::string>(
         "--targeting",
         [&options](const std::string& text) {
           // The IsMember check below runs before this callback, so anything other than "focus" is
           // "spread" here.
           options.targeting = text == "focus" ? Targeting::kFocus : Targeting::kSpread;
         },
         "How the monsters pick their heroes: spread deals them out in turn (the default), focus sends five at "
         "a time to one hero in melee, and all to the first at range")
      ->option_text("spread|focus")
      ->check(CLI::IsMember({"spread", "focus"}));
  // Without a fixed party, --level and --party do not exist on the command and no check is added
  // for them.
  if (which == PartyOptions::kFighters) return;
  CLI::Option* level = AddWholeNumber(sub, "--level", "--level", options.level, kMaxFighterLevel,
                                      "The level of the --fighters, 1 to 20, for a party of fixed level")
                           ->option_text("N");
  CLI::Option* party = sub.add_option("--party", options.party,
                                      "Fight with the heroes of FILE, one group a line (\"2 x STATBLOCK\" or "
                                      "\"4 x Fighter 5\"); - reads standard input")
                           ->option_text("FILE");
  checks.push_back([fighters, level, party] {
    // Asks whether the options were typed, not what they hold, so even --fighters 1, which equals
    // the default, conflicts with a file.
    if (party->count() > 0 && (fighters->count() > 0 || level->count() > 0)) {
      throw CLI::ValidationError("--party", "the file names every hero, so it takes no --fighters or --level");
    }
    // AddWholeNumber accepts any number from 0, so --level 0 gets this far. It has to be refused
    // because a level of 0 later means that none was given.
    if (level->count() > 0 && level->as<int>() < kMinFighterLevel) {
      throw CLI::ValidationError("--level", "a reference fighter's level is from 1 to 20");
    }
  });
}

void AddSimulationOptions(CLI::App& sub, SimulationOptions& options, bool withStatBlock, PartyOptions party,
                          std::function<void()> check) {
  // CLI11 keeps one callback for a parsed command: every check goes through it.
  std::vector<std::function<void()>> checks;
  // The command's own check goes first, so its message is the one shown when several checks would
  // fail.
  if (check) checks.push_back(std::move(check));
  // Null when the command takes no stat block; only the check added under withStatBlock below uses
  // it.
  CLI::Option* statBlock = withStatBlock ? AddStatBlockArgument(sub, options.statBlock) : nullptr;
  CLI::Option* monsters =
      AddWholeNumber(sub, "-m,--monsters", "--monsters", options.monsters, INT_MAX,
                     "Monsters fighting together (default " + std::to_string(kDefaultMonsterCount) + ")")
          ->option_text("N");
  if (withStatBlock) {
    CLI::Option* encounter =
        sub.add_option("--encounter", options.encounter,
                       "Fight the groups of FILE, one a line (\"4 x STATBLOCK\"), in place of a stat "
                       "block; - reads standard input")
            ->option_text("FILE");
    // The file names every group and its count, so neither may be given too.
    checks.push_back([statBlock, monsters, encounter] {
      // Without --encounter, a stat block and -m are both welcome.
      if (encounter->count() == 0) return;
      if (statBlock->count() > 0) {
        throw CLI::ValidationError("--encounter", "the file names every group, so it takes no STATBLOCK");
      }
      if (monsters->count() > 0) {
        throw CLI::ValidationError("--encounter", "the file gives each group its count, so it takes no -m");
      }
    });
  }
  // The final argument lets -c take a minus sign, which the other whole-number options here
  // refuse.
  CLI::Option* combats = AddWholeNumber(sub, "-c,--combats", "--combats", options.combats, INT_MAX,
                 "Combats in all; each level is measured with a fifth of them, at least 1 (default " +
                     std::to_string(kDefaultCombatCount) + ")",
                 true)
      ->option_text("N");
  // --ranged and --melee are separate flags so that --melee can overrule a file that asks for
  // range; leaving both out lets the file decide.
  CLI::Option* ranged = sub.add_flag("--ranged", options.ranged, "Fight at range instead of in melee");
  CLI::Option* melee =
      sub.add_flag("--melee", options.melee, "Fight in melee (the default), whatever the --encounter file says")
          ->excludes(ranged);
  sub.add_flag("--convert", options.convert,
               "Convert each stat block to the one-line form first, as the convert command does");
  CLI::Option* seed = AddWholeNumber(sub, "--seed", "--seed", options.seed, UINT32_MAX,
                 "Seed every batch with S instead of the clock, so a run repeats exactly")
      ->option_text("S");
  sub.add_option("--threads", options.threads,
                 "Threads that play each batch (default: one per core); the results do not depend on it")
      ->option_text("N")
      ->check(CLI::Range(1u, 1024u));
  AddExactOption(sub, options.exact);
  AddPartyOptions(sub, options, party, checks);
  options.takesParty = party == PartyOptions::kFixedParty;
  // Added last, so the record is filled only after the other checks have passed. It holds options
  // and sub by reference, and both must outlive parsing.
  checks.push_back([&options, &sub, combats, ranged, melee, seed] {
    const auto given = [&sub](const char* name) {
      // Looked up by name because --level and --party are missing on some commands; a missing
      // option counts as not given.
      const CLI::Option* option = sub.get_option_no_throw(name);
      return option != nullptr && option->count() > 0;
    };
    // These values are positional and must keep the order of the fields in Given. Any one of
    // --party, --fighters and --level counts as naming a party, so --fighters 4 alone already
    // keeps the file's [party] out.
    options.given = {combats->count() > 0, ranged->count() > 0 || melee->count() > 0, seed->count() > 0,
                     given("--fighters"), given("--targeting"),
                     given("--party") || given("--fighters") || given("--level")};
  });
  // The list is copied into the callback, since checks itself ends with this function. The first
  // check to throw stops the rest.
  sub.parse_complete_callback([checks] {
    for (const std::function<void()>& c : checks) c();
  });
  // Commands without a stat block get none of the output flags below.
  if (!withStatBlock) return;
  sub.add_flag("--json", options.json, "Print one JSON object");
  sub.add_flag("--details", options.details,
               "Show each measured level's interval, combats, time and speed");
  sub.add_flag("--quiet", options.quiet, "Leave out the notes on how the stat block was read");
}

void ApplyRunOptions(const SimulationOptions& options) {
  // Comes before any file is read, so a seed from the encounter file can still replace this one
  // when --seed was not typed.
  FixSeed(options.seed);
  SetSimulationThreads(static_cast<int>(options.threads));
}

namespace {

// The text of a file named by an option (- for standard input), or nullopt
// with the reason on io.err.
std::optional<std::string> ReadFileText(const std::string& name, CliIo& io) {
  if (name == "-") return ReadWholeText({}, io.in);
  // Binary mode keeps the bytes as they are, without line ending translation on Windows.
  std::ifstream file(name, std::ios::binary);
  if (!file) {
    io.err << "skarnet-cli: cannot read " << name << ": " << std::strerror(errno) << "\n";
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The fight file of --encounter, its groups each converted with --convert,
// with each group's reading notes on io.err unless quiet; nullopt, with the
// reason on io.err, when the file cannot be read or a group cannot be
// converted.
std::optional<FightFile> ReadEncounter(const SimulationOptions& options, CliIo& io) {
  const std::optional<std::string> text = ReadFileText(options.encounter, io);
  if (!text) return std::nullopt;
  FightFile file = ParseEncounterFile(*text);
  if (file.Refused()) {
    io.err << "skarnet-cli: " << options.encounter << ": " << file.refusal.Reason() << "\n";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < file.groups.size(); ++i) {
    MonsterGroup& group = file.groups[i];
    // Stays empty without --convert, so the notes below are then matched against no changes.
    std::vector<import::Change> changes;
    if (options.convert) {
      const std::string label = "line " + std::to_string(file.groupLines[i]) + ": ";
      std::optional<import::Conversion> conversion =
          ConvertForRun(group.statBlock, options.quiet, io, "skarnet-cli: " + label);
      // One group that cannot be converted gives up the whole encounter, so a fight never starts
      // with a group short.
      if (!conversion) return std::nullopt;
      group.statBlock = std::move(conversion->line);
      changes = std::move(conversion->changes);
    }
    // Only the notes are skipped; by now the group has already been converted.
    if (options.quiet) continue;
    std::vector<ReadingNote> notes = ReadingNotes(group.statBlock.c_str());
    import::PointNotesAtLostAttacks(notes, changes);
    // The creature is parsed here only to put its name in the label before each note.
    PrintNotes(io.err, notes, "skarnet-cli: " + GroupLabel(i, Creature(group.statBlock.c_str()).name) + ": ");
  }
  return file;
}

// Puts the fight file's settings and party into inputs wherever the command
// line gave none; false, with the reason on io.err, when its party cannot fight.
bool ApplyFightFile(const FightFile& file, const SimulationOptions& options, FightInputs& inputs, CliIo& io) {
  // A setting moves over only when the file has it and the command line does not. With 500 combats
  // in the file, -c 1000 keeps 1000, and no -c gives 500.
  const FightSettings& settings = file.settings;
  const SimulationOptions::Given& given = options.given;
  if (settings.combats && !given.combats) inputs.combatCount = *settings.combats;
  if (settings.reach && !given.reach) inputs.reach = *settings.reach;
  if (settings.fighters && !given.fighters) inputs.fighters = *settings.fighters;
  if (settings.targeting && !given.targeting) inputs.targeting = *settings.targeting;
  // Goes straight to FixSeed because the seed is not part of FightInputs.
  if (settings.seed && !given.seed) FixSeed(*settings.seed);
  if (file.party.empty() || given.party) return true;
  // Only a message, not a failure: the run goes on with the reference fighters.
  if (!options.takesParty) {
    io.err << "skarnet-cli: " << options.encounter
           << ": this command plays reference fighters, so the file's [party] is left out\n";
    return true;
  }
  PartyFile party = HeroesOf(file.party, file.partyLines);
  if (party.Refused()) {
    io.err << "skarnet-cli: " << options.encounter << ": " << party.refusal.Reason() << "\n";
    return false;
  }
  inputs.party = std::move(party.heroes);
  return true;
}

// The stat block of the argument or standard input, converted with
// --convert, its notes on io.err unless quiet; nullopt when it cannot be
// converted.
std::optional<std::string> ReadOneStatBlock(const SimulationOptions& options, CliIo& io) {
  std::string statBlock;
  std::vector<import::Change> changes;
  if (options.convert) {
    std::optional<import::Conversion> conversion =
        ConvertForRun(ReadWholeText(options.statBlock, io.in), options.quiet, io);
    if (!conversion) return std::nullopt;
    statBlock = std::move(conversion->line);
    changes = std::move(conversion->changes);
  } else {
    // Conversion works from the whole text, while a block that is not converted goes through
    // ReadStatBlock.
    statBlock = ReadStatBlock(options.statBlock, io.in);
  }
  // Armed before the notes are written, so that whoever reads them knows
  // that Ctrl+C now stops the search.
  io.ArmInterrupt();
  if (!options.quiet) {
    std::vector<ReadingNote> notes = ReadingNotes(statBlock.c_str());
    import::PointNotesAtLostAttacks(notes, changes);
    PrintNotes(io.err, notes, "skarnet-cli: ");
  }
  return statBlock;
}

}  // namespace

// The heroes of --party, or of --fighters at --level; nullopt, with the
// reason on io.err, when the file cannot be read.
std::optional<std::vector<HeroGroup>> ReadParty(const SimulationOptions& options, CliIo& io) {
  if (options.party.empty()) {
    // An empty list means no fixed party and is a success, unlike nullopt, which ends the command.
    if (options.level == 0) return std::vector<HeroGroup>{};
    // --fighters 4 --level 5 becomes a single group of four, not four groups of one.
    return std::vector<HeroGroup>{{"", options.level, options.fighters}};
  }
  const std::optional<std::string> text = ReadFileText(options.party, io);
  if (!text) return std::nullopt;
  PartyFile file = ParsePartyFile(*text);
  if (file.Refused()) {
    io.err << "skarnet-cli: " << options.party << ": " << file.refusal.Reason() << "\n";
    return std::nullopt;
  }
  // The explicit move is needed: returning a member of a local would otherwise copy the list.
  return std::move(file.heroes);
}

// The order matters: run options come first so that the file can override the seed, and the
// command line's party is in place before ApplyFightFile decides whether to replace it.
std::optional<FightInputs> PrepareInputs(const SimulationOptions& options, CliIo& io) {
  ApplyRunOptions(options);
  FightInputs inputs = InputsFor(options, "");
  std::optional<std::vector<HeroGroup>> party = ReadParty(options, io);
  if (!party) return std::nullopt;
  inputs.party = std::move(*party);
  if (!options.encounter.empty()) {
    std::optional<FightFile> file = ReadEncounter(options, io);
    // ApplyFightFile reads the settings and party from the file, so the groups are moved out only
    // after it returns.
    if (!file || !ApplyFightFile(*file, options, inputs, io)) return std::nullopt;
    inputs.groups = std::move(file->groups);
    // Can be decided only now, since the file's [party] may have supplied the heroes.
    if (options.needsParty && inputs.party.empty()) {
      io.err << "skarnet-cli: name the party: --party FILE, --fighters K --level N, or [party] in the "
                "--encounter file\n";
      return std::nullopt;
    }
    // Waits until the file has been read and accepted. On the other path ReadOneStatBlock does the
    // arming.
    io.ArmInterrupt();
    return inputs;
  }
  std::optional<std::string> statBlock = ReadOneStatBlock(options, io);
  if (!statBlock) return std::nullopt;
  // Replaces the placeholder group that InputsFor built before the stat block was read.
  inputs.groups = {{std::move(*statBlock), options.monsters}};
  return inputs;
}

FightInputs InputsFor(const SimulationOptions& options, std::string statBlock) {
  FightInputs inputs;
  inputs.groups = {{std::move(statBlock), options.monsters}};
  inputs.combatCount = options.combats;
  // Melee wins if both flags are set, and it is also the result when neither is.
  inputs.reach = options.ranged && !options.melee ? Reach::kRanged : Reach::kMelee;
  inputs.fighters = options.fighters;
  inputs.targeting = options.targeting;
  return inputs;
}

}  // namespace skarnet::cli

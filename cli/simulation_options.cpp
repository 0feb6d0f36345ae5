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
#include "engine/random.h"
#include "fight/notice_line.h"
#include "import/lost_attack_notes.h"
#include "sim/memory_fit.h"
#include "sim/simulation_pool.h"

namespace skarnet::cli {

namespace {

// Whole numbers only: digits and nothing else (no sign, no hex, no fraction),
// at most max. Returns the value; throws CLI::ValidationError otherwise.
long long ParseWholeNumber(const std::string& option, const std::string& text, long long max) {
  const std::string range = "a whole number from 0 to " + std::to_string(max);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    throw CLI::ValidationError(option, "'" + text + "' is not " + range);
  }
  const std::size_t digits = text.size() - std::min(text.find_first_not_of('0'), text.size());
  if (digits > 19 || std::stoll(text) > max) {
    throw CLI::ValidationError(option, text + " is too large: expected " + range);
  }
  return std::stoll(text);
}

// A whole-number option 0..max stored into target, named in its errors.
template <typename T>
CLI::Option* AddWholeNumber(CLI::App& sub, const std::string& names, const std::string& shownName,
                            T& target, long long max, const std::string& help) {
  return sub.add_option_function<std::string>(
      names,
      [&target, shownName, max](const std::string& text) {
        target = static_cast<T>(ParseWholeNumber(shownName, text, max));
      },
      help);
}

}  // namespace

void AddSimulationOptions(CLI::App& sub, SimulationOptions& options, bool withStatBlock) {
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
    sub.parse_complete_callback([statBlock, monsters, encounter] {
      if (encounter->count() == 0) return;
      if (statBlock->count() > 0) {
        throw CLI::ValidationError("--encounter", "the file names every group, so it takes no STATBLOCK");
      }
      if (monsters->count() > 0) {
        throw CLI::ValidationError("--encounter", "the file gives each group its count, so it takes no -m");
      }
    });
  }
  AddWholeNumber(sub, "-c,--combats", "--combats", options.combats, INT_MAX,
                 "Combats in all; each level is measured with a fifth of them (default " +
                     std::to_string(kDefaultCombatCount) + ")")
      ->option_text("N");
  sub.add_flag("--ranged", options.ranged, "Fight at range instead of in melee");
  sub.add_flag("--convert", options.convert,
               "Convert each stat block to the one-line form first, as the convert command does");
  AddWholeNumber(sub, "--seed", "--seed", options.seed, UINT32_MAX,
                 "Seed every batch with S instead of the clock, so a run repeats exactly")
      ->option_text("S");
  sub.add_option("--threads", options.threads,
                 "Threads that play each batch (default: one per core); the results do not depend on it")
      ->option_text("N")
      ->check(CLI::Range(1u, 1024u));
  AddExactOption(sub, options.exact);
  if (!withStatBlock) return;
  sub.add_flag("--json", options.json, "Print one JSON object");
  sub.add_flag("--details", options.details,
               "Show each measured level's interval, combats, time and speed");
  sub.add_flag("--quiet", options.quiet, "Leave out the notes on how the stat block was read");
}

void ApplyRunOptions(const SimulationOptions& options) {
  SetFixedSeed(options.seed);
  SimulationPool::Instance().SetThreads(static_cast<int>(options.threads));
}

namespace {

// The groups of --encounter, each converted with --convert, with each
// group's reading notes on io.err unless quiet; nullopt, with the reason on
// io.err, when the file cannot be read or a group cannot be converted.
std::optional<std::vector<MonsterGroup>> ReadEncounter(const SimulationOptions& options, CliIo& io) {
  std::string text;
  if (options.encounter == "-") {
    text = ReadWholeText({}, io.in);
  } else {
    std::ifstream file(options.encounter, std::ios::binary);
    if (!file) {
      io.err << "skarnet-cli: cannot read " << options.encounter << ": " << std::strerror(errno) << "\n";
      return std::nullopt;
    }
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  EncounterFile file = ParseEncounterFile(text);
  if (file.Refused()) {
    io.err << "skarnet-cli: " << options.encounter << ": " << file.refusal.Reason() << "\n";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < file.groups.size(); ++i) {
    MonsterGroup& group = file.groups[i];
    std::vector<import::Change> changes;
    if (options.convert) {
      const std::string label = "line " + std::to_string(file.lines[i]) + ": ";
      std::optional<import::Conversion> conversion =
          ConvertForRun(group.statBlock, options.quiet, io, "skarnet-cli: " + label);
      if (!conversion) return std::nullopt;
      group.statBlock = std::move(conversion->line);
      changes = std::move(conversion->changes);
    }
    if (options.quiet) continue;
    std::vector<ReadingNote> notes = ReadingNotes(group.statBlock.c_str());
    import::PointNotesAtLostAttacks(notes, changes);
    PrintNotes(io.err, notes, "skarnet-cli: " + GroupLabel(i, Creature(group.statBlock.c_str()).name) + ": ");
  }
  return std::move(file.groups);
}

}  // namespace

std::optional<MatchRequest> PrepareRequest(const SimulationOptions& options, CliIo& io) {
  ApplyRunOptions(options);
  if (!options.encounter.empty()) {
    std::optional<std::vector<MonsterGroup>> groups = ReadEncounter(options, io);
    if (!groups) return std::nullopt;
    MatchRequest request = RequestFor(options, groups->front().statBlock, io.interrupt);
    request.monsterCount = groups->front().count;
    request.groups = std::move(*groups);
    const MemoryFit fit = CheckMemoryFit(request);
    if (!fit.Fits()) {
      io.err << "skarnet-cli: " << fit.refusal.Reason() << "\n";
      return std::nullopt;
    }
    io.ArmInterrupt();
    return request;
  }
  std::string statBlock;
  std::vector<import::Change> changes;
  if (options.convert) {
    std::optional<import::Conversion> conversion =
        ConvertForRun(ReadWholeText(options.statBlock, io.in), options.quiet, io);
    if (!conversion) return std::nullopt;
    statBlock = std::move(conversion->line);
    changes = std::move(conversion->changes);
  } else {
    statBlock = ReadStatBlock(options.statBlock, io.in);
  }
  MatchRequest request = RequestFor(options, std::move(statBlock), io.interrupt);
  const MemoryFit fit = CheckMemoryFit(request);
  if (!fit.Fits()) {
    io.err << "skarnet-cli: " << fit.refusal.Reason() << "\n";
    return std::nullopt;
  }
  // Armed before the notes are written, so that whoever reads them knows
  // that Ctrl+C now stops the search.
  io.ArmInterrupt();
  if (!options.quiet) {
    std::vector<ReadingNote> notes = ReadingNotes(request.statBlock.c_str());
    import::PointNotesAtLostAttacks(notes, changes);
    PrintNotes(io.err, notes, "skarnet-cli: ");
  }
  return request;
}

FightInputs InputsFor(const SimulationOptions& options, const MatchRequest& request) {
  FightInputs inputs = InputsFor(options, request.statBlock);
  inputs.monsterCount = request.monsterCount;
  inputs.groups = request.groups;
  return inputs;
}

FightInputs InputsFor(const SimulationOptions& options, std::string statBlock) {
  FightInputs inputs;
  inputs.statBlock = std::move(statBlock);
  inputs.monsterCount = options.monsters;
  inputs.combatCount = options.combats;
  inputs.group = options.ranged ? kRanged : kMelee;
  return inputs;
}

MatchRequest RequestFor(const SimulationOptions& options, std::string statBlock,
                        const SearchCancel* interrupt) {
  return InputsFor(options, std::move(statBlock)).Request(interrupt);
}

}  // namespace skarnet::cli

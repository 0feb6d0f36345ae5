#include "simulation_options.h"

#include <CLI/CLI.hpp>

#include <climits>
#include <ostream>
#include <string>

#include "conversion_output.h"
#include "lost_attack_notes.h"
#include "memory_fit.h"
#include "notes_output.h"
#include "random.h"
#include "simulation_pool.h"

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
  if (withStatBlock) AddStatBlockArgument(sub, options.statBlock);
  AddWholeNumber(sub, "-m,--monsters", "--monsters", options.monsters, INT_MAX,
                 "Monsters fighting together (default " + std::to_string(kDefaultMonsterCount) + ")")
      ->option_text("N");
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

std::optional<MatchRequest> PrepareRequest(const SimulationOptions& options, CliIo& io) {
  ApplyRunOptions(options);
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
  if (!fit.fits) {
    io.err << "skarnet-cli: " << fit.Refusal() << "\n";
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

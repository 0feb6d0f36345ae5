#include "parse_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>
#include <sstream>

#include "dice.h"
#include "json_output.h"
#include "notes_output.h"
#include "fighter_table.h"
#include "text_format.h"

namespace skarnet::cli {

namespace {

// Beyond this many attacks an entry's bonuses are summarised, not listed: an
// entry such as "2000000000 bites" must not print two billion numbers.
constexpr int kBonusesListed = 8;

std::string DescribeBonuses(const Attack& a) {
  std::ostringstream s;
  const int listed = a.count < kBonusesListed ? a.count : kBonusesListed;
  for (int seq = 0; seq < listed; ++seq) {
    const int b = a.AttackBonus(seq);
    s << (seq > 0 ? "/" : "") << (b >= 0 ? "+" : "") << b;
  }
  if (a.count > listed) s << "/...";
  return s.str();
}

void DescribeGroup(std::ostream& s, const char* title, const Creature& c, int group) {
  const int total = c.AttackCount(group);
  s << title << ": " << total << (total == 1 ? " attack" : " attacks") << " per round\n";
  for (const Attack& a : c.Group(group)) {
    s << "  " << Quoted(a.name) << ": " << a.count << (a.count == 1 ? " attack" : " attacks");
    if (a.count > 0) s << " at " << DescribeBonuses(a);
    s << ", damage " << FormatDice(a.damage) << ", threat " << FormatThreat(a.critThreshold)
      << ", x" << a.critMultiplier << "\n";
  }
}

}  // namespace

std::string DescribeCreature(const Creature& c) {
  std::ostringstream s;
  s << "Name: " << Quoted(c.name) << "\n";
  s << "AC: " << c.attr[AC] << "\n";
  s << "HP: " << c.attr[HP] << "\n";
  s << "Hit dice: " << FormatDice(c.hitDice);
  if (c.hitDice.count > 0) {
    s << " (rolled for each monster, replacing HP)";
  } else if (c.hitDice.bonus > 0) {
    s << " (replaces HP for each monster)";
  } else {
    s << " (none; HP stands)";
  }
  s << "\n";
  DescribeGroup(s, "Melee", c, kMelee);
  DescribeGroup(s, "Ranged", c, kRanged);
  return s.str();
}

std::function<int(CliIo&)> SetupParseCommand(CLI::App& sub) {
  auto options = std::make_shared<ParseOptions>();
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
    if (!notes.empty()) io.out << "Notes:\n";
    PrintNotes(io.out, notes, "  ");
  }
  return 0;
}

}  // namespace skarnet::cli

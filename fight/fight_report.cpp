/*
 * Writes a fight's plain-text report from top to bottom: the inputs, how they were read, the
 * answer, a table of levels and the closing remarks. ReportText appends each part to one string
 * and takes the wording ready-made from its caller. A closing remark or list that is empty leaves
 * neither line nor heading behind. The table alone is worked out here, from raw wins and combats.
 */
#include "fight/fight_report.h"

#include <cstdio>
#include <map>

#include "engine/notes/note_text.h"
#include "sim/confidence.h"
#include "sim/fighter_table.h"

namespace skarnet {

namespace {

void Section(std::string& out, const char* title, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  out += title;
  out += "\n";
  for (const std::string& line : lines) out += "  " + line + "\n";
}

// Ends each line with a newline whether or not the text did, and keeps blank lines inside it: "a",
// a blank line and "b" give three indented lines.
std::string Indented(const std::string& text) {
  std::string out;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = text.find('\n', from);
    const std::size_t to = end == std::string::npos ? text.size() : end;
    out += "  " + text.substr(from, to - from) + "\n";
    from = to + 1;
  }
  return out;
}

}  // namespace

std::string ReportText(const FightReport& r) {
  std::string out;
  if (r.groups.empty()) {
    out = "Stat block: " + PrintableText(r.statBlock) + "\n";
    out += std::to_string(r.monsterCount) + (r.monsterCount == 1 ? " monster, " : " monsters, ");
  } else {
    Section(out, "Groups:", r.groups);
  }
  if (!r.party.empty()) {
    Section(out, "Party:", r.party);
    out += "Targeting: " + r.targeting + "\n";
  }
  out += std::string(ReachName(r.reach)) + ", " + std::to_string(r.combatCount) + (r.combatCount == 1 ? " combat (" : " combats (") +
         std::to_string(r.combatsPerLevel) + " per level)\n";
  out += "Read as:\n" + Indented(r.readAs);
  Section(out, "Reading notes:", r.notes);
  Section(out, "Converted from the paste:", r.changes);

  if (r.answer.empty()) {
    out += "Answer: none yet\n";
  } else {
    std::string answer = r.answer;
    // The answer's text can span lines; the report keeps it on one.
    for (char& c : answer) c = c == '\n' ? ' ' : c;
    out += "Answer: " + answer + (r.stale ? " (for inputs since changed)" : "") + "\n";
  }
  if (!r.encounterLevel.empty()) out += r.encounterLevel + "\n";
  for (const std::string& line : r.counted) out += line + "\n";

  std::map<int, const Measurement*> byLevel;
  // A later measurement of the same level replaces an earlier one in the table.
  for (const Measurement& m : r.measured) byLevel[m.level] = &m;
  out += "Level     Exact  Measured  95% interval\n";
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
    const auto found = byLevel.find(level);
    // With exact odds each level gets a row; without them only measured levels do.
    if (!r.exact && found == byLevel.end()) continue;
    char row[96];
    char exact[16] = "-";
    // The curve starts at level 1 in element 0, and holds shares: 0.771 prints as 77.10%.
    if (r.exact) std::snprintf(exact, sizeof exact, "%.2f%%", (*r.exact)[static_cast<std::size_t>(level - 1)] * 100);
    if (found != byLevel.end()) {
      const BatchResult& b = found->second->result;
      const Interval i = WilsonInterval(b.wins, b.combats);
      // The share won, rounded as its interval is: the truncated percentage
      // the search decides by can fall outside it.
      const double share = b.combats > 0 ? 100.0 * b.wins / b.combats : 0.0;
      std::snprintf(row, sizeof row, "%5d  %8s  %7.1f%%  %.1f-%.1f%%", level, exact, share, i.low * 100, i.high * 100);
    } else {
      std::snprintf(row, sizeof row, "%5d  %8s  %8s", level, exact, "-");
    }
    out += std::string(row) + "\n";
  }
  if (!r.exactRefusal.empty()) out += r.exactRefusal + "\n";
  if (!r.exactVerdict.empty()) out += r.exactVerdict + "\n";
  if (!r.closeCall.empty()) out += r.closeCall + "\n";
  return out;
}

}  // namespace skarnet

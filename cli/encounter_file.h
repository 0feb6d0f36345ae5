#pragma once
// The file that --encounter reads: one group a line, in the order the groups
// fill the slots. "4 x Kobold: AC 15; ..." (or "4 × ...") is four monsters
// of that stat block; a line with no count before its stat block is one
// monster; blank lines and lines starting with '#' are skipped. A file that
// cannot be read as groups is refused with the line and the reason.

#include <string>
#include <string_view>
#include <vector>

#include "cli/json_output.h"
#include "engine/refusal.h"
#include "sim/even_match.h"

namespace skarnet::cli {

struct EncounterFile {
  std::vector<MonsterGroup> groups;
  std::vector<int> lines;  // the line number of each group, from 1
  Refusal refusal;  // "line 3: ..."; nothing when the file reads

  bool Refused() const { return refusal.Refused(); }
};

EncounterFile ParseEncounterFile(std::string_view text);

// The lines of such a file as counted stat blocks, with the count's and the
// line's refusals; none for a file of no lines (ParseEncounterFile and
// ParsePartyFile each refuse that in their own words).
EncounterFile ParseCountedLines(std::string_view text);

// Whether a line of a file that lists stat blocks is skipped: blank, or a
// comment starting with '#'.
bool SkippedLine(std::string_view line);

// The groups as JSON: [{"name", "count", "notes"}], the notes as parse gives them.
Json GroupsToJson(const std::vector<MonsterGroup>& groups);

}  // namespace skarnet::cli

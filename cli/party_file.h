#pragma once
// The file that --party reads: the game master's own party, one hero group a
// line in the fight file's form ("2 x Cleric: AC 18; HD 6d8+6; ..."), in
// party order, where "Fighter N" in place of a stat block is the reference
// fighter of level N. A fight file's [party] serves as well: when the file
// has one, its heroes are the party. A file that cannot be read as heroes
// is refused with the line and the reason.

#include <string_view>
#include <vector>

#include "cli/json_output.h"
#include "engine/refusal.h"
#include "sim/even_match.h"

namespace skarnet::cli {

struct PartyFile {
  std::vector<HeroGroup> heroes;
  std::vector<int> lines;  // the line number of each group, from 1
  Refusal refusal;         // "line 3: ..."; nothing when the file reads

  bool Refused() const { return refusal.Refused(); }
};

PartyFile ParsePartyFile(std::string_view text);

// The heroes of a file's hero lines, each on its line: refused at the first
// "Fighter N" whose level is outside 1..20, or when there are none.
PartyFile HeroesOf(const std::vector<MonsterGroup>& lines, const std::vector<int>& numbers);

// The party as JSON: [{"name", "count", "fighterLevel"}], the level only for
// a reference fighter.
Json PartyToJson(const std::vector<HeroGroup>& heroes);

}  // namespace skarnet::cli

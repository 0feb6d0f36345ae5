// A few combats of a party against an encounter, both read from the input
// as the command line reads its files: the first byte picks melee or ranged
// (bit 0) and spread or focus (bit 1); the text up to the first form feed is
// the party file, the text after it the encounter file. Either file may be refused, with a line and a
// reason. Counts are cut down so that every input plays quickly; a fixed seed
// replays it the same way. The exact odds of the same fight, on a small
// budget, must be a probability or a clean refusal that agrees with the
// combats played.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/encounter_file.h"
#include "cli/party_file.h"
#include "engine/random.h"
#include "sim/even_match.h"
#include "sim/exact/exact_encounter.h"
#include "sim/search_fit.h"

using namespace skarnet;

namespace {

void CheckRefusal(const Refusal& refusal) {
  if (refusal.Reason().empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t cut = text.find('\f');
  if (cut == std::string_view::npos) return 0;
  const cli::PartyFile party = cli::ParsePartyFile(text.substr(0, cut));
  const FightFile encounter = cli::ParseEncounterFile(text.substr(cut + 1));
  if (party.Refused()) CheckRefusal(party.refusal);
  if (encounter.Refused()) CheckRefusal(encounter.refusal);
  if (party.Refused() || encounter.Refused()) return 0;

  MatchRequest request;
  request.reach = (data[0] & 1) != 0 ? Reach::kRanged : Reach::kMelee;
  request.targeting = (data[0] & 2) != 0 ? Targeting::kFocus : Targeting::kSpread;
  request.combatsPerLevel = 3;
  request.party = party.heroes;
  request.groups = encounter.groups;
  for (HeroGroup& h : request.party) h.count = std::min(h.count, 6);
  for (MonsterGroup& g : request.groups) g.count = std::min(g.count, 8);
  // The party decides who fights; a level names only a lone fighter's.
  const int level = 1;

  // What a search would refuse is never played: a hero of millions of hit
  // points stands for millions of rounds.
  if (!CheckSearchFit(request).Fits()) return 0;

  SetFixedSeed(20261218);
  const BatchResult result = PlayLevelBatch(request, level);
  if (result.combats != 3 || result.wins < 0 || result.wins > 3) std::abort();
  if (result.heroFallen < 0 || result.heroFallen > 3 || result.rounds < 0) std::abort();

  const ExactBudget budget{kExactStepsPerSecond * 0.01, std::uint64_t{64} << 20};
  const ExactOdds odds = ExactOddsAt(request, level, budget);
  if (odds.Refused()) {
    if (odds.refusal.Reason().empty() || odds.RefusalText().rfind("exact odds refused: ", 0) != 0) std::abort();
    return 0;
  }
  if (!(odds.probability >= 0 && odds.probability <= 1)) std::abort();
  if (!(odds.unresolved >= 0 && odds.probability + odds.unresolved <= 1 + 1e-12)) std::abort();
  // What cannot happen does not: a won combat means a chance above 0, a lost one below 1.
  if (result.wins > 0 && odds.probability + odds.unresolved == 0) std::abort();
  if (result.wins < 3 && odds.probability == 1) std::abort();
  return 0;
}

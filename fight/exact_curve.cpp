#include "fight/exact_curve.h"

namespace skarnet {

namespace {

bool IsCancelled(const SearchCancel* cancel) { return cancel != nullptr && cancel->Cancelled(); }

}  // namespace

std::vector<double> ExactCurve::Probabilities() const {
  std::vector<double> p;
  for (const ExactOdds& o : odds) p.push_back(o.probability);
  return p;
}

ExactCurve ExactCurve::Compute(const MatchRequest& request, const SearchCancel* cancel, const ExactBudget& budget) {
  ExactCurve curve;
  std::vector<ExactOdds> odds;
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
    if (IsCancelled(cancel)) {
      curve.cancelled = true;
      return curve;
    }
    const ExactOdds levelOdds = ExactOddsAt(request, level, budget);
    if (levelOdds.Refused()) {
      curve.refusal = Refusal("refused at level " + std::to_string(level) + ": " + levelOdds.refusal.Reason());
      return curve;
    }
    odds.push_back(levelOdds);
  }
  curve.odds = std::move(odds);
  SilentProgress silent;
  curve.verdict = SearchEvenMatch([&](int level) { return curve.Level(level).WinPercentage(); }, silent);
  return curve;
}

}  // namespace skarnet

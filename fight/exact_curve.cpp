/*
 * Works out exact odds level by level into a curve, either for the full range or just for the
 * levels the even-match search asks for. Both ways go through one step that checks for a stop,
 * times the level and records a refusal. That step leaves the curve's refusal and cancelled flags
 * set, and they decide whether its verdict counts.
 */
#include "fight/exact_curve.h"

#include <chrono>

namespace skarnet {

namespace {

bool IsCancelled(const SearchCancel* cancel) { return cancel != nullptr && cancel->Cancelled(); }

// Works out one level into the curve; false once the curve can go no further.
bool AddLevel(ExactCurve& curve, const MatchRequest& request, int level, const SearchCancel* cancel,
              const ExactBudget& budget) {
  // A refusal or cancel is final: later calls add nothing, even when a search keeps asking.
  if (curve.refusal.Refused() || curve.cancelled) return false;
  if (IsCancelled(cancel)) {
    curve.cancelled = true;
    return false;
  }
  // The measurement is stored before its refusal is checked, so a refused level stays last in
  // levels and Find can return it.
  const ExactMeasurement& m = curve.levels.emplace_back(TimedExactOdds(request, level, budget));
  if (m.odds.Refused()) {
    curve.refusal = Refusal("exact odds refused at level " + std::to_string(level) + ": " + m.odds.refusal.Reason());
    return false;
  }
  return true;
}

}  // namespace

ExactMeasurement TimedExactOdds(const MatchRequest& request, int level, const ExactBudget& budget) {
  // A steady clock keeps system time changes out of the measured seconds.
  const auto start = std::chrono::steady_clock::now();
  ExactMeasurement m{level, ExactOddsAt(request, level, budget), 0.0};
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return m;
}

const ExactMeasurement* ExactCurve::Find(int level) const {
  for (const ExactMeasurement& m : levels) {
    if (m.level == level) return &m;
  }
  return nullptr;
}

std::vector<double> ExactCurve::Probabilities() const {
  std::vector<double> p;
  for (const ExactMeasurement& m : levels) p.push_back(m.odds.probability);
  return p;
}

double ExactCurve::Seconds() const {
  double seconds = 0;
  for (const ExactMeasurement& m : levels) seconds += m.seconds;
  return seconds;
}

ExactCurve ExactCurve::Compute(const MatchRequest& request, const SearchCancel* cancel, SearchProgress* progress,
                               const ExactBudget& budget) {
  ExactCurve curve;
  curve.everyLevel = true;
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
    if (!AddLevel(curve, request, level, cancel, budget)) break;
    if (progress != nullptr) progress->Step();
  }
  // Past this point the loop ran to the end, so Find has a measurement for each level in the
  // fighter range.
  if (!curve.HasVerdict()) return curve;
  // Progress was already stepped per level above; the search now only looks up stored odds and
  // must not step it again.
  SilentProgress silent;
  curve.verdict = SearchEvenMatch([&](int level) { return curve.Find(level)->odds.WinPercentage(); }, silent);
  return curve;
}

ExactCurve ExactCurve::Search(const MatchRequest& request, const SearchCancel* cancel, SearchProgress* progress,
                              const ExactBudget& budget) {
  ExactCurve curve;
  SilentProgress silent;
  // The verdict is assigned even after a stop, when it rests on the 0 answers below.
  curve.verdict = SearchEvenMatch(
      [&](int level) {
        // After a refusal or the cancel the search runs out without working out another level.
        return AddLevel(curve, request, level, cancel, budget) ? curve.levels.back().odds.WinPercentage() : 0;
      },
      progress != nullptr ? *progress : silent);
  return curve;
}

}  // namespace skarnet

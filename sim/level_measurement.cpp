#include "level_measurement.h"

#include <chrono>
#include <cstdio>

namespace skarnet {

namespace {

std::string Percent(double fraction) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", fraction * 100);
  return buffer;
}

}  // namespace

Measurement MeasureTimed(const MatchRequest& request, int level) {
  const auto start = std::chrono::steady_clock::now();
  Measurement m{level, MeasureLevel(request, level), 0.0};
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return m;
}

MeasuredCurve MeasureEveryLevel(const MatchRequest& request, SearchProgress& progress) {
  MeasuredCurve byLevel{};
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
    byLevel[level] = MeasureTimed(request, level);
    progress.Step();
  }
  return byLevel;
}

double MeanRounds(const BatchResult& r) {
  return r.combats > 0 ? static_cast<double>(r.rounds) / r.combats : 0.0;
}

std::string DescribeMeasurement(const Measurement& m) {
  const Interval i = WilsonInterval(m.result.wins, m.result.combats);
  const double perSecond = m.seconds > 0 ? m.result.combats / m.seconds : 0.0;
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "Level %d: %d%% (%s-%s%%) of %d combats in %.2f ms, %.2f M combats/s",
                m.level, m.result.winPercentage, Percent(i.low).c_str(), Percent(i.high).c_str(),
                m.result.combats, m.seconds * 1000, perSecond / 1e6);
  return buffer;
}

CloseCall SearchCloseCall(const EvenMatch& match, const Measurement& low, const Measurement& high) {
  const long long n = low.result.combats;
  return match.low == match.high ? EndCloseCall(low.result.wins, n)
                                 : PairCloseCall(low.result.wins, high.result.wins, n);
}

std::string CloseCallAdvice(const EvenMatch& match, const Measurement& low, const Measurement& high,
                            const std::function<std::string(long long combatCount)>& settleWith) {
  const CloseCall call = SearchCloseCall(match, low, high);
  if (!call.tooClose) return {};
  const long long n = low.result.combats;
  std::string advice;
  if (match.low == match.high) {
    advice = "Too close to call at " + std::to_string(n) + " combats per level: level " +
             std::to_string(low.level) + " wins " + std::to_string(low.result.winPercentage) +
             "%, and its interval reaches across 50%.";
  } else {
    advice = "Too close to call at " + std::to_string(n) + " combats per level: levels " +
             std::to_string(low.level) + " (" + std::to_string(low.result.winPercentage) + "%) and " +
             std::to_string(high.level) + " (" + std::to_string(high.result.winPercentage) +
             "%) could swap which is nearer 50% within their intervals.";
  }
  if (call.combatsToSettle > 0) {
    advice += " About " + settleWith(CombatCountFor(call.combatsToSettle)) + " would settle it.";
  } else {
    advice += " They are as near 50% as each other; more combats will not settle it.";
  }
  return advice;
}

}  // namespace skarnet

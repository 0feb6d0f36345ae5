#include "sim/level_measurement.h"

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

Measurement PlayTimedBatch(const MatchRequest& request, int level) {
  const auto start = std::chrono::steady_clock::now();
  Measurement m{level, PlayLevelBatch(request, level), 0.0};
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return m;
}

double MeanRounds(const BatchResult& r) {
  return r.combats > 0 ? static_cast<double>(r.rounds) / r.combats : 0.0;
}

std::string DescribeMeasurement(const Measurement& m) {
  const Interval i = WilsonInterval(m.result.wins, m.result.combats);
  const double perSecond = m.seconds > 0 ? m.result.combats / m.seconds : 0.0;
  const double share = m.result.combats > 0 ? static_cast<double>(m.result.wins) / m.result.combats : 0.0;
  char buffer[240];
  std::snprintf(buffer, sizeof buffer,
                "Level %d: %s%% (%s-%s%%), counted as %d%%, of %d combats in %.2f ms, %.2f M combats/s", m.level,
                Percent(share).c_str(), Percent(i.low).c_str(), Percent(i.high).c_str(), m.result.winPercentage,
                m.result.combats, m.seconds * 1000, perSecond / 1e6);
  return buffer;
}

CloseCall SearchCloseCall(const EvenMatch& match, const Measurement& low, const Measurement& high) {
  const long long n = low.result.combats;
  return match.low == match.high ? EndCloseCall(low.result.wins, n)
                                 : PairCloseCall(low.result.wins, high.result.wins, n);
}

}  // namespace skarnet

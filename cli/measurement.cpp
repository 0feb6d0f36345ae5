#include "measurement.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "confidence.h"

namespace skarnet::cli {

namespace {

std::string Percent(double fraction) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", fraction * 100);
  return buffer;
}

}  // namespace

double RoundToDecimals(double v, int decimals) {
  // Dividing by a whole power of ten gives the double nearest the decimal, so
  // 1.91 prints as 1.91; multiplying by 0.01 would give 1.9100000000000001.
  const double scale = std::pow(10.0, decimals);
  return std::round(v * scale) / scale;
}

Measurement MeasureTimed(const MatchRequest& request, int level) {
  const auto start = std::chrono::steady_clock::now();
  Measurement m{level, MeasureLevel(request, level), 0.0};
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return m;
}

double MeanRounds(const BatchResult& r) {
  return r.combats > 0 ? static_cast<double>(r.rounds) / r.combats : 0.0;
}

Json MeasurementToJson(const Measurement& m, bool withRounds, bool withTime) {
  const Interval i = WilsonInterval(m.result.wins, m.result.combats);
  Json j = {{"level", m.level},
            {"wins", m.result.wins},
            {"combats", m.result.combats},
            {"winPercentage", m.result.winPercentage},
            {"interval", {RoundToDecimals(i.low * 100, 2), RoundToDecimals(i.high * 100, 2)}}};
  if (withRounds) j["meanRounds"] = RoundToDecimals(MeanRounds(m.result), 2);
  if (withTime) j["seconds"] = RoundToDecimals(m.seconds, kSecondsDecimals);
  return j;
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

std::string CloseCallAdvice(const EvenMatch& match, const Measurement& low, const Measurement& high) {
  const long long n = low.result.combats;
  const bool end = match.low == match.high;
  const CloseCall call = end ? EndCloseCall(low.result.wins, n) : PairCloseCall(low.result.wins, high.result.wins, n);
  if (!call.tooClose) return {};
  std::string advice;
  if (end) {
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
    advice += " About -c " + std::to_string(CombatCountFor(call.combatsToSettle)) + " would settle it.";
  } else {
    advice += " They are as near 50% as each other; more combats will not settle it.";
  }
  return advice;
}

}  // namespace skarnet::cli

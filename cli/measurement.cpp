/*
 * Turns simulated and exactly solved levels into JSON objects and one-line text. Each JSON builder
 * writes its fixed keys first and appends the optional ones after them. Win percentages and
 * probabilities go into the JSON unrounded, while interval bounds, mean rounds and seconds pass
 * through RoundToDecimals.
 */
#include "cli/measurement.h"

#include <cmath>
#include <cstdio>

namespace skarnet::cli {

double RoundToDecimals(double v, int decimals) {
  // Dividing by a whole power of ten gives the double nearest the decimal, so
  // 1.91 prints as 1.91; multiplying by 0.01 would give 1.9100000000000001.
  const double scale = std::pow(10.0, decimals);
  // std::round takes halves away from zero. At two decimals 48.1267 becomes 4812.67, then 4813,
  // then 48.13.
  return std::round(v * scale) / scale;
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

std::string PercentOf(double probability) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f%%", probability * 100);
  return buffer;
}

Json ExactMeasurementToJson(const ExactMeasurement& m, bool withTime) {
  Json j = {{"level", m.level},
            {"probability", m.odds.probability},
            {"unresolved", m.odds.unresolved},
            {"winPercentage", m.odds.WinPercentage()}};
  if (withTime) j["seconds"] = RoundToDecimals(m.seconds, kSecondsDecimals);
  return j;
}

std::string DescribeExactMeasurement(const ExactMeasurement& m) {
  char within[48] = "";
  // within stays empty when nothing is unresolved, so the line below then reads "exactly in" with
  // no gap or stray comma.
  if (m.odds.unresolved > 0) std::snprintf(within, sizeof within, ", to within %.0e,", m.odds.unresolved);
  char buffer[160];
  // Seconds become milliseconds here: 0.00004 s prints as 0.04 ms.
  std::snprintf(buffer, sizeof buffer, "Level %d: %s exactly%s in %.2f ms", m.level,
                PercentOf(m.odds.probability).c_str(), within, m.seconds * 1000);
  return buffer;
}

}  // namespace skarnet::cli

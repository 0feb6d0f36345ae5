#include "cli/measurement.h"

#include <cmath>

namespace skarnet::cli {

double RoundToDecimals(double v, int decimals) {
  // Dividing by a whole power of ten gives the double nearest the decimal, so
  // 1.91 prints as 1.91; multiplying by 0.01 would give 1.9100000000000001.
  const double scale = std::pow(10.0, decimals);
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

}  // namespace skarnet::cli

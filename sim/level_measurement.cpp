/*
 * Times a level's batch and turns batch results into the lines people read. PlayTimedBatch fills a
 * Measurement, the Describe functions format it or a bare BatchResult, and SearchCloseCall judges
 * the measurements a search ended on. Shares over zero combats are shown as 0 instead of being
 * divided.
 */
#include "sim/level_measurement.h"

#include <chrono>
#include <cstdio>

#include "sim/count_text.h"

namespace skarnet {

namespace {

// The clock's steps are too coarse to time a batch shorter than this.
constexpr double kShortestTimed = 0.001;

// Takes a fraction, not a percentage, and adds no % sign. It rounds, so 0.4996 reads 50.0 even
// where a truncated percentage beside it says 49.
std::string Percent(double fraction) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", fraction * 100);
  return buffer;
}

}  // namespace

Measurement PlayTimedBatch(const MatchRequest& request, int level) {
  const auto start = std::chrono::steady_clock::now();
  // The batch runs inside this initializer, so the start must be read before it and the end after
  // it.
  Measurement m{level, PlayLevelBatch(request, level), 0.0};
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return m;
}

double MeanRounds(const BatchResult& r) {
  return r.combats > 0 ? static_cast<double>(r.rounds) / r.combats : 0.0;
}

std::string DescribeMeasurement(const Measurement& m) {
  const Interval i = WilsonInterval(m.result.wins, m.result.combats);
  const double share = m.result.combats > 0 ? static_cast<double>(m.result.wins) / m.result.combats : 0.0;
  char buffer[240];
  std::snprintf(buffer, sizeof buffer, "Level %d: %s%% (%s-%s%%), counted as %d%%, of %d combats in ", m.level,
                Percent(share).c_str(), Percent(i.low).c_str(), Percent(i.high).c_str(), m.result.winPercentage,
                m.result.combats);
  std::string text = buffer;
  // Returning here also keeps the division by seconds below away from zero. From 1 ms on, 2,000
  // combats in 0.004 s read "4.00 ms, 0.50 M combats/s".
  if (m.seconds < kShortestTimed) return text + "under 1 ms";
  std::snprintf(buffer, sizeof buffer, "%.2f ms, %.2f M combats/s", m.seconds * 1000, m.result.combats / m.seconds / 1e6);
  return text + buffer;
}

std::string DescribeCount(const Measurement& m, bool exact) {
  if (exact) return "Count " + std::to_string(m.level) + ": " + std::to_string(m.result.winPercentage) + "% exactly";
  const std::string line = DescribeMeasurement(m);
  // Cuts "Level 4: 62.0% ..." at its first blank and puts "Count" in front, so this relies on
  // DescribeMeasurement starting with one word and a blank.
  return "Count" + line.substr(line.find(' '));
}

std::string PartyWinShare(const BatchResult& r) {
  const Interval i = WilsonInterval(r.wins, r.combats);
  const double share = r.combats > 0 ? static_cast<double>(r.wins) / r.combats : 0.0;
  return Percent(share) + "% (" + Percent(i.low) + "-" + Percent(i.high) + "%)";
}

std::vector<std::string> DescribePartyOdds(const BatchResult& r) {
  char rounds[32];
  std::snprintf(rounds, sizeof rounds, "%.1f", MeanRounds(r));
  const double fallen = r.combats > 0 ? static_cast<double>(r.heroFallen) / r.combats : 0.0;
  return {"The party wins " + PartyWinShare(r) + " of " + CountOf(r.combats, "combat"),
          "A combat lasts " + std::string(rounds) + " rounds on average",
          "A hero falls in " + Percent(fallen) + "% of them"};
}

CloseCall SearchCloseCall(const EvenMatch& match, const Measurement& low, const Measurement& high) {
  // The low batch's combats stand for both ends, so both must have been played with the same
  // number.
  const long long n = low.result.combats;
  return match.low == match.high ? EndCloseCall(low.result.wins, n)
                                 : PairCloseCall(low.result.wins, high.result.wins, n);
}

}  // namespace skarnet

/*
 * Brackets the answer between a count beaten and a count lost, then narrows that bracket until the
 * two are neighbours. The caller supplies the measurement, and 50 percent or more counts as
 * beaten. Counts skipped on the way are not checked, so the result relies on the percentage not
 * rising again as monsters are added.
 */
#include "sim/count_search.h"

#include <algorithm>

#include "sim/count_text.h"

namespace skarnet {

EvenCount SearchEvenCount(const std::function<int(int count)>& percentageAt, SearchProgress& progress) {
  EvenCount found;
  int steps = 0;
  const auto measure = [&](int count) {
    const int percentage = percentageAt(count);
    if (steps < kCountSearchSteps) {
      progress.Step();
      ++steps;
    }
    return percentage;
  };
  // Doubling: the party beats `beaten` and has not yet been seen to lose.
  int count = 1;
  int percentage = measure(count);
  while (percentage >= 50) {
    found.beaten = count;
    found.beatenPercentage = percentage;
    if (count == kMostCounted) {
      found.count = count;
      found.over = true;
      return found;
    }
    // Comparing with half the cap stops the doubling from passing it: 524,288 is followed by
    // 1,000,000, not 1,048,576.
    count = count > kMostCounted / 2 ? kMostCounted : count * 2;
    percentage = measure(count);
  }
  found.lost = count;
  found.lostPercentage = percentage;
  // Halving the gap between the last count beaten and the first lost.
  while (found.lost - found.beaten > 1) {
    const int mid = found.beaten + (found.lost - found.beaten) / 2;
    const int pct = measure(mid);
    if (pct >= 50) {
      found.beaten = mid;
      found.beatenPercentage = pct;
    } else {
      found.lost = mid;
      found.lostPercentage = pct;
    }
  }
  // If a single monster already wins too often, beaten is still 0 and lost is 1, so the halving is
  // skipped and the answer is 0.
  found.count = found.beaten;
  return found;
}

std::string EvenCountAnswer(const EvenCount& found, const std::string& monsterName) {
  const std::string count = CountOf(found.count, monsterName);
  return "Even Match For The Party:\n" + (found.over ? "Over " + count : count);
}

}  // namespace skarnet

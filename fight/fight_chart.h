#pragma once
// What the chart of every level shows, as plain numbers: the exact curve,
// the measured levels with their 95% intervals, and the answer's marker. The
// window draws it; the numbers are the core's, so what is charted and what
// How sure and the report say cannot disagree.

#include <optional>
#include <string>
#include <vector>

namespace skarnet {

struct FightChart {
  struct Point {
    double level = 0;
    double percent = 0;  // of combats won
    double low = 0;      // the 95% interval of a measured point, in percent
    double high = 0;
  };
  std::vector<Point> exact;     // levels 1..20 when the exact odds are known
  std::vector<Point> measured;  // the measurements of the current inputs
  std::optional<Point> answer;  // the answer of the current inputs, when a level
  int answerLevel = 0;
  // The answer's entry in the legend: "Answer: level 7". The other series and
  // the axes are named by fight_words.h.
  std::string answerName;
  // What the chart shows, in a sentence for a screen reader: "Wins (%) against
  // fighter level: exact odds at every level, 6 measured levels, the answer,
  // level 7".
  std::string description;
};

}  // namespace skarnet

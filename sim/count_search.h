#pragma once
// How many monsters a fixed party takes on: the largest count of them that
// it beats at least half the time, found as the level search finds a level.
// It measures one monster, then doubles the count until the party loses more
// often than it wins (or the count reaches kMostCounted), then halves the gap
// between the last count beaten and the first not. It trusts every
// measurement and measures no count twice.

#include <functional>
#include <string>

#include "sim/search_progress.h"

namespace skarnet {

// The most monsters the search counts to; a party that beats this many is
// "over" it.
constexpr int kMostCounted = 1'000'000;

// Progress steps a count search takes at the most: doubling to kMostCounted,
// then halving down to one.
constexpr int kCountSearchSteps = 40;

struct EvenCount {
  int count = 0;           // the largest count beaten at least half the time
  bool over = false;       // the party beats kMostCounted
  int beaten = 0;          // the count the answer stands on, and its percentage
  int beatenPercentage = 0;
  int lost = 0;            // the least count measured that the party beats less than half the time; 0 when none
  int lostPercentage = 0;
};

// The answer as the window shows it: "Even Match For The Party:", a line
// break, then "7 Ogres", or "Over 1,000,000 Ogres".
std::string EvenCountAnswer(const EvenCount& found, const std::string& monsterName);

// percentageAt gives the party's win percentage against count monsters.
// progress steps after every measurement, at most kCountSearchSteps times.
EvenCount SearchEvenCount(const std::function<int(int count)>& percentageAt, SearchProgress& progress);

}  // namespace skarnet

#pragma once
// The words of a fight's screen that more than one front end shows: the
// buttons, the headings of the details, the chart's titles and legend, and
// what the notes list says when it has nothing to list. The window's template
// and the page both take them from here, so they cannot drift apart. An '&'
// marks the window's access key (Alt and the letter after it); the page shows
// the words without it (WithoutAccessKey).

#include <string>

namespace skarnet::words {

inline constexpr const char* kFight = "Fight";
inline constexpr const char* kStop = "Stop";
inline constexpr const char* kStopped = "Stopped";
inline constexpr const char* kAddToGroup = "Add to &Group";
inline constexpr const char* kRemove = "&Remove";
inline constexpr const char* kUp = "&Up";
inline constexpr const char* kDown = "Do&wn";
inline constexpr const char* kDetails = "&Details";

// The party: who fights the monsters, and how many of them it takes on.
inline constexpr const char* kFighters = "# Fighters";
inline constexpr const char* kSpread = "&Spread";
inline constexpr const char* kFocus = "F&ocus";
inline constexpr const char* kSpreadHint = "Spread: the monsters are dealt out in turn, one to each standing hero";
inline constexpr const char* kFocusHint = "Focus: five monsters go for the first standing hero, the next five for the next; at range, all for the first";
inline constexpr const char* kParty = "Party";
inline constexpr const char* kAddToParty = "Add to &Party";
inline constexpr const char* kHowMany = "How Ma&ny?";
inline constexpr const char* kPartyWins = "The Party Wins:";

inline constexpr const char* kReadAs = "Read as";
inline constexpr const char* kNotes = "Reading notes and changes";
inline constexpr const char* kNoNotes = "The text reads as written: no notes.";
inline constexpr const char* kHowSure = "How sure";
inline constexpr const char* kMeasureEveryLevel = "&Measure every level";
inline constexpr const char* kCopyReport = "&Copy Report";

inline constexpr const char* kChartLevelAxis = "Fighter level";
inline constexpr const char* kChartWinsAxis = "Wins (%)";
inline constexpr const char* kChartHalf = "50%";
inline constexpr const char* kChartExact = "Exact";
inline constexpr const char* kChartMeasured = "Measured (95%)";

}  // namespace skarnet::words

namespace skarnet {

// The words as the page shows them: the access key's '&' left out.
std::string WithoutAccessKey(const char* words);

}  // namespace skarnet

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
inline constexpr const char* kAddToGroup = "Add to &Group";
inline constexpr const char* kRemove = "&Remove";
inline constexpr const char* kUp = "&Up";
inline constexpr const char* kDown = "Do&wn";
inline constexpr const char* kDetails = "&Details";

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

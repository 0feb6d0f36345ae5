#pragma once
// Everything a front end draws of a fight, in one value: the box and the
// group list, Fight or Stop, the progress bar and the answer, the notice and
// any alert, and the details (the reading with its notes, the chart and How
// sure). The window and the page each write their controls from it in one
// update, so they show the same state with the same words.

#include <cstddef>
#include <string>
#include <vector>

#include "fight/fight_chart.h"

namespace skarnet {

// Where a byte of UTF-8 text falls in the same text as UTF-16, the units a
// page's text box counts in: a four-byte character takes two, the others one.
std::size_t Utf16Offset(const std::string& utf8, std::size_t byte);

// A line of the notes list, and the bytes of the box it selects when clicked.
struct NoteLine {
  std::string text;
  bool selects = false;  // the box holds what the note speaks of
  std::size_t from = 0;  // bytes of the box's text
  std::size_t to = 0;
};

struct FormView {
  // The box and the list it edits.
  std::string boxText;
  int boxCount = 1;
  int boxVersion = 0;  // grows when the core changed the box: write it then
  std::string boxCaption;
  std::vector<std::string> groups;
  int selected = -1;
  bool canAdd = true;
  bool canRemove = false;
  bool canMoveUp = false;
  bool canMoveDown = false;

  // Who fights: reference fighters, how the monsters pick them, and the game
  // master's own party, a list edited through the same box.
  int fighters = 1;
  bool focus = false;  // Targeting::kFocus
  std::vector<std::string> party;
  int partySelected = -1;
  bool canAddToParty = true;
  bool canRemoveHero = false;
  bool canMoveHeroUp = false;
  bool canMoveHeroDown = false;
  // How Many?: the count search for the party, or for the fighters of the
  // answer shown; why it cannot run while it cannot.
  bool canHowMany = false;
  std::string howManyHint;

  // The run.
  bool working = false;
  std::string fightButton;  // "Fight", or "Stop" while work runs
  bool progressShown = false;
  int progressFull = 0;  // the bar's last step: 5 for a search, 20 for every level
  bool resultShown = false;
  std::string result;           // the answer, or why there is none
  bool resultIsReason = false;  // a sentence, not an answer
  bool resultStale = false;     // made for inputs since changed
  std::string notice;
  std::string alert;           // a refusal that stopped the last run, until the inputs change
  std::string undoConversion;  // the paste a conversion replaced, while the box holds its line

  // The details, when asked for.
  bool canMeasureEveryLevel = false;
  std::string measureHint;     // why Measure every level cannot run, while it cannot
  std::string encounterLevel;  // the book's, or why there is none
  std::string readAs;
  std::vector<NoteLine> notes;
  FightChart chart;
  std::string howSure;
};

}  // namespace skarnet

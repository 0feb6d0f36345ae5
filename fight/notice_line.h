#pragma once
// The notice beside an answer: what a search in progress is doing, why a
// text gives no monster, what the reader ignored or misread, what a paste's
// conversion did or why it was refused, why an answer is Under 1, whether the
// answer is too close to call, and the exact verdict. Worded here once, so
// every front end shows the same sentences; it wraps, so none is cut short.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/notes/reading_notes.h"
#include "engine/refusal.h"
#include "engine/reach.h"
#include "sim/count_text.h"
#include "sim/even_match.h"
#include "sim/level_measurement.h"

namespace skarnet {

// The text with its first letter raised: a part that starts a sentence.
std::string Capitalized(std::string text);


// What the stat block as read cannot do, whatever the fighter: fall (no hit
// points) or hurt him (no attacks in the chosen group). Empty when neither.
std::string WhyUnderOne(const Creature& monster, int monsterCount, Reach reach);

// The short close-call line, or empty when the call is not close:
// "Too close to call at 2,000 combats per level: 12,000 would settle it".
std::string CloseCallNotice(const CloseCall& call, long long combatsPerLevel);

// "4 × Kobold": a group of an encounter as the window lists it, from its
// monster's name as read.
std::string GroupLine(int count, const std::string& monsterName);
std::string GroupLine(const MonsterGroup& group);

// "group 2 (Kobold)": how notes name the group of an encounter that they
// belong to, by its place from 0 and its monster's name as read.
std::string GroupLabel(std::size_t index, const std::string& monsterName);

// "Fighting the group: 1 × Ogre, 4 × Kobold", or empty for no groups.
std::string EncounterNotice(const std::vector<MonsterGroup>& groups);

// A piece a converted paste shows that its conversion could not read, and so
// left out of the line: said beside the conversion, since what the line then
// lacks changes every answer.
struct LostPiece {
  enum class What { kArmorClass, kMelee, kRanged };
  What what = What::kArmorClass;
  std::string read;  // the paste's text there, already cut short
};

struct NoticeFacts {
  std::string status;           // SearchWatch::Status of work in progress
  std::string encounter;        // EncounterNotice of the groups that fight
  Refusal unreadable;           // why the text gives no monster to fight
  std::size_t changes = 0;      // a paste converted with this many changes
  std::string layout;           // ... read as this layout
  std::vector<LostPiece> lost;  // ... leaving these out
  Refusal refusal;              // a paste that was not converted, and why
  std::vector<ReadingNote> notes;
  std::string why;              // WhyUnderOne of a shown answer of Under 1
  std::string closeCall;        // CloseCallNotice of a shown answer
  std::string exact;            // "Exact odds: Fighter Level 6 (...)" beside it
  std::string odds;             // a party's odds: how long a combat lasts, how often a hero falls
  std::string encounterLevel;   // the book's, where it is 3 or more from the answer
};

// The parts that apply, most urgent first, each a sentence; empty when none.
std::string NoticeText(const NoticeFacts& facts);

}  // namespace skarnet

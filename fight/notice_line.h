#pragma once
// The main window's one-line notice: what the reader ignored or misread, what
// a paste's conversion did or why it was refused, why an answer is Under 1,
// and whether the last answer is too close to call. Worded here, in plain
// C++, so that the window only shows it and tests can read it.

#include <cstddef>
#include <string>
#include <vector>

#include "level_measurement.h"
#include "reading_notes.h"

// "12,000": a count as people read it.
std::string GroupedCount(long long count);

// What the stat block as read cannot do, whatever the fighter: fall (no hit
// points) or hurt him (no attacks in the chosen group). Empty when neither.
std::string WhyUnderOne(const skarnet::Creature& monster, int monsterCount, int group);

// The short close-call line, or empty when the call is not close:
// "Too close to call at 2,000 combats per level: 12,000 would settle it".
std::string CloseCallNotice(const skarnet::CloseCall& call, long long combatsPerLevel);

struct NoticeFacts {
  std::size_t changes = 0;      // a paste converted with this many changes
  std::string layout;           // ... read as this layout
  std::string refusal;          // a paste that was not converted, and why
  std::vector<skarnet::ReadingNote> notes;
  std::string why;              // WhyUnderOne of a shown answer of Under 1
  std::string closeCall;        // CloseCallNotice of a shown answer
};

// The parts that apply, most urgent first, joined by "; "; empty when none.
std::string NoticeText(const NoticeFacts& facts);

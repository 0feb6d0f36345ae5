/*
 * Keeps a list of monster groups and one box that is either a draft or the working copy of the
 * selected entry, where selected_ is -1 for no selection. Edit writes through to the selected
 * entry, so box and entry stay equal while a selection lasts.
 */
#include "fight/list_editor.h"

#include <utility>

#include "engine/creature.h"
#include "engine/notes/note_text.h"
#include "fight/fight_words.h"
#include "fight/notice_line.h"

namespace skarnet {

namespace {

std::string NameOf(const std::string& statBlock) { return Creature(statBlock.c_str()).name; }

}  // namespace

void ListEditor::Edit(const MonsterGroup& box) {
  box_ = box;
  if (selected_ >= 0) entries_[static_cast<std::size_t>(selected_)] = box;
}

bool ListEditor::Paste(const MonsterGroup& box) {
  bool newEntry = false;
  if (selected_ >= 0) {
    // An entry emptied before the paste is being written anew, not replaced.
    const std::string name = NameOf(entries_[static_cast<std::size_t>(selected_)].statBlock);
    // With an Ogre selected, a pasted Kobold gives true, while another Ogre block gives false and
    // overwrites the entry.
    newEntry = !name.empty() && name != NameOf(box.statBlock);
  }
  // Deselecting must come before Edit, which would otherwise write the paste over the entry.
  if (newEntry) selected_ = -1;
  Edit(box);
  return newEntry;
}

void ListEditor::Add() {
  entries_.push_back(box_);
  selected_ = -1;
}

void ListEditor::Select(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) {
    selected_ = -1;
    return;
  }
  selected_ = index;
  box_ = entries_[static_cast<std::size_t>(index)];
  ++boxVersion_;
}

void ListEditor::Remove() {
  if (selected_ < 0) return;
  // Later entries shift down by one, so the old index would now name a different entry or the end.
  entries_.erase(entries_.begin() + selected_);
  selected_ = -1;
}

bool ListEditor::CanMove(int steps) const {
  const int to = selected_ + steps;
  // The test of selected_ is needed by itself: with nothing selected, -1 + 1 is 0, which passes
  // the range tests.
  return selected_ >= 0 && to >= 0 && to < static_cast<int>(entries_.size());
}

void ListEditor::Move(int steps) {
  if (!CanMove(steps)) return;
  std::swap(entries_[static_cast<std::size_t>(selected_)], entries_[static_cast<std::size_t>(selected_ + steps)]);
  selected_ += steps;
}

std::vector<MonsterGroup> ListEditor::Fighting() const {
  if (entries_.empty()) return {box_};
  return entries_;
}

std::vector<std::string> ListEditor::Lines() const {
  std::vector<std::string> lines;
  for (const MonsterGroup& g : entries_) lines.push_back(GroupLine(g));
  return lines;
}

std::string ListEditor::BoxCaption() const {
  const std::string count = std::to_string(entries_.size());
  if (selected_ >= 0) {
    const std::string name = NameOf(box_.statBlock);
    return "Editing group " + std::to_string(selected_ + 1) + " of " + count +
           (name.empty() ? "" : " (" + PrintableText(name) + ")");
  }
  if (entries_.empty()) return {};
  return "A new group: " + WithoutAccessKey(words::kAddToGroup) + " adds it to the list";
}

}  // namespace skarnet

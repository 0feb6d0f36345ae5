#pragma once
// A list of groups and the box that edits them, for the window and the page
// alike: the stat block box with its count is either a new entry, which Add
// puts at the end of the list, or, while an entry is selected, that entry,
// edited in place as the box changes. Select, edit, deselect, remove and move
// follow one set of rules here, so the front ends only forward their clicks
// and draw the state; a second list of the same kind can hold a party.
//
// A paste of a different monster into the box of a selected entry starts a
// new entry instead of overwriting the selected one, which keeps what it
// held: a whole stat block pasted over another is a new monster, not an edit.

#include <string>
#include <vector>

#include "sim/even_match.h"

namespace skarnet {

class ListEditor {
 public:
  // What the box holds, as the front end last read it.
  void Edit(const MonsterGroup& box);
  // What a paste left in the box (after its conversion, if any). Returns
  // true when it started a new entry, leaving the selected one as it was.
  bool Paste(const MonsterGroup& box);

  // Appends the box as an entry; nothing is selected afterwards.
  void Add();
  // Selects the entry at index (the box takes what it holds), or deselects
  // with -1; any other index deselects too.
  void Select(int index);
  // Removes the selected entry; nothing is selected afterwards and the box
  // keeps its text, ready to be added again.
  void Remove();
  // Moves the selected entry by steps (-1 up, 1 down), when it can go there;
  // it stays selected.
  void Move(int steps);

  const std::vector<MonsterGroup>& Entries() const { return entries_; }
  int Selected() const { return selected_; }
  const MonsterGroup& Box() const { return box_; }
  // Grows whenever the editor, not the user, changes what the box holds
  // (Select), so a front end knows when to write its box.
  int BoxVersion() const { return boxVersion_; }
  bool CanRemove() const { return selected_ >= 0; }
  bool CanMove(int steps) const;

  // The groups that fight: the list, or while it is empty the box's one group.
  std::vector<MonsterGroup> Fighting() const;
  bool Listed() const { return !entries_.empty(); }
  // "1 × Ogre" a line, for the list.
  std::vector<std::string> Lines() const;
  // What the box edits, said above it: "Editing group 2 of 3 (Ogre)", "A new
  // group: Add to Group adds it to the list", or nothing while the box is the
  // one group that fights.
  std::string BoxCaption() const;

 private:
  std::vector<MonsterGroup> entries_;
  int selected_ = -1;
  MonsterGroup box_;
  int boxVersion_ = 0;
};

}  // namespace skarnet

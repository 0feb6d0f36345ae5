// The group list's rules, which the window and the page only forward clicks
// to: each row a sequence of actions on a list of A, B and C, and the list,
// selection and box it leaves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/list_editor.h"

namespace skarnet {
namespace {

// Runs short action sequences on a ListEditor and compares the entries, selection and box they
// leave. ThreeGroups fills the list with the editor's own Edit and Add, and Names shrinks the
// entries to one letter each, so a whole list compares as a short string such as "BAC". The table
// covers what selecting, editing, moving, removing and pasting do to the list; the two later tests
// cover which groups fight, the captions, and when the buttons and the box's version change.
const MonsterGroup kA{"A: AC 10; hp 5", 1};
const MonsterGroup kB{"B: AC 11; hp 6", 2};
const MonsterGroup kC{"C: AC 12; hp 7", 3};

// The list's entries by their stat blocks' first letters: "ABC".
std::string Names(const std::vector<MonsterGroup>& groups) {
  std::string names;
  // An empty stat block still takes a place: A, an emptied entry and C give "A-C", which cannot
  // pass for a list of two.
  for (const MonsterGroup& g : groups) names += g.statBlock.empty() ? '-' : g.statBlock[0];
  return names;
}

// A list of A, B and C, added in turn, with nothing selected.
ListEditor ThreeGroups() {
  ListEditor editor;
  // Add takes what the box holds, so Edit comes before it. The box keeps the last group added,
  // which is why rows that never select expect "C" in it.
  for (const MonsterGroup& g : {kA, kB, kC}) {
    editor.Edit(g);
    editor.Add();
  }
  return editor;
}

TEST(ListEditor, ActionsOnAListOfThree) {
  const struct {
    const char* what;
    void (*act)(ListEditor&);
    std::string entries;
    int selected;
    std::string box;  // the box's first letter
  } cases[] = {
      {"nothing", [](ListEditor&) {}, "ABC", -1, "C"},
      {"select", [](ListEditor& e) { e.Select(1); }, "ABC", 1, "B"},
      {"select past the end deselects", [](ListEditor& e) { e.Select(3); }, "ABC", -1, "C"},
      {"an edit changes the selected entry", [](ListEditor& e) {
         e.Select(0);
         e.Edit({"X: AC 1", 4});
       }, "XBC", 0, "X"},
      {"an edit while nothing is selected changes only the box", [](ListEditor& e) { e.Edit({"X: AC 1", 4}); },
       "ABC", -1, "X"},
      {"deselect, then edit", [](ListEditor& e) {
         e.Select(0);
         e.Select(-1);
         e.Edit({"X: AC 1", 4});
       }, "ABC", -1, "X"},
      {"remove the first", [](ListEditor& e) {
         // The removed entry stays in the box as an unselected draft, so the box still reads "A"
         // while the list is "BC".
         e.Select(0);
         e.Remove();
       }, "BC", -1, "A"},
      {"remove the last", [](ListEditor& e) {
         e.Select(2);
         e.Remove();
       }, "AB", -1, "C"},
      {"remove with nothing selected", [](ListEditor& e) { e.Remove(); }, "ABC", -1, "C"},
      {"up", [](ListEditor& e) {
         // The selection follows the entry that moved: B goes from index 1 to 0, and so does
         // Selected.
         e.Select(1);
         e.Move(-1);
       }, "BAC", 0, "B"},
      {"up at the top", [](ListEditor& e) {
         e.Select(0);
         e.Move(-1);
       }, "ABC", 0, "A"},
      {"down", [](ListEditor& e) {
         e.Select(1);
         e.Move(1);
       }, "ACB", 2, "B"},
      {"down at the bottom", [](ListEditor& e) {
         e.Select(2);
         e.Move(1);
       }, "ABC", 2, "C"},
      {"move with nothing selected", [](ListEditor& e) { e.Move(1); }, "ABC", -1, "C"},
      {"add the selected entry again", [](ListEditor& e) {
         e.Select(0);
         e.Add();
       }, "ABCA", -1, "A"},
      {"a new monster pasted over the selected one starts a new entry", [](ListEditor& e) {
         // Paste returns true when it starts a new entry: Centaur is not A's name, so A stays in
         // the list and only the box changes.
         e.Select(0);
         EXPECT_TRUE(e.Paste({"Centaur: AC 14; hp 20", 1}));
       }, "ABC", -1, "C"},
      {"then Add adds it beside the one it did not overwrite", [](ListEditor& e) {
         // The last C is the Centaur, not a second copy of group C.
         e.Select(0);
         e.Paste({"Centaur: AC 14; hp 20", 1});
         e.Add();
       }, "ABCC", -1, "C"},
      {"the same monster pasted edits it", [](ListEditor& e) {
         e.Select(1);
         EXPECT_FALSE(e.Paste({"B: AC 19; hp 60", 2}));
       }, "ABC", 1, "B"},
      {"a paste into an entry emptied first writes it", [](ListEditor& e) {
         // An emptied entry has no name that could differ, so the paste lands in it and it stays
         // selected; the middle C of "ACC" is the Centaur.
         e.Select(1);
         e.Edit({"", 2});
         EXPECT_FALSE(e.Paste({"Centaur: AC 14; hp 20", 2}));
       }, "ACC", 1, "C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ListEditor editor = ThreeGroups();
    c.act(editor);
    EXPECT_EQ(Names(editor.Entries()), c.entries);
    EXPECT_EQ(editor.Selected(), c.selected);
    EXPECT_EQ(editor.Box().statBlock.substr(0, 1), c.box);
  }
}

TEST(ListEditor, TheBoxIsTheFightUntilTheListHoldsGroups) {
  ListEditor editor;
  editor.Edit(kA);
  EXPECT_EQ(Names(editor.Fighting()), "A");
  EXPECT_EQ(editor.BoxCaption(), "");
  editor.Add();
  editor.Edit(kB);
  EXPECT_EQ(Names(editor.Fighting()), "A") << "the box is a new entry, not yet in the fight";
  EXPECT_EQ(editor.BoxCaption(), "A new group: Add to Group adds it to the list");
  editor.Select(0);
  EXPECT_EQ(editor.BoxCaption(), "Editing group 1 of 1 (A)");
  EXPECT_EQ(editor.Lines(), std::vector<std::string>{"1 \xC3\x97 A"});
}

TEST(ListEditor, ButtonsFollowTheSelection) {
  ListEditor editor = ThreeGroups();
  EXPECT_FALSE(editor.CanRemove());
  EXPECT_FALSE(editor.CanMove(-1));
  editor.Select(0);
  EXPECT_TRUE(editor.CanRemove());
  EXPECT_FALSE(editor.CanMove(-1));
  EXPECT_TRUE(editor.CanMove(1));
  editor.Select(2);
  EXPECT_TRUE(editor.CanMove(-1));
  EXPECT_FALSE(editor.CanMove(1));
  // Only the editor's own changes of the box count as new versions.
  const int version = editor.BoxVersion();
  // Entry 2 is still selected, so this edit writes A into it too, yet the version holds.
  editor.Edit(kA);
  EXPECT_EQ(editor.BoxVersion(), version);
  editor.Select(1);
  EXPECT_GT(editor.BoxVersion(), version);
}

}  // namespace
}  // namespace skarnet

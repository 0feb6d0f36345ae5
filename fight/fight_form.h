#pragma once
// A fight as a screen edits and runs it, for the window and the page alike:
// the stat block box with its count, the group list it edits (ListEditor),
// the combat count and melee or ranged, the one run from inputs to answer,
// and the view to draw (FormView). A front end forwards each action with its
// controls read once, and then draws the view in one update; the rules of
// editing, running and showing live here and nowhere else.

#include <climits>
#include <functional>
#include <optional>
#include <string>

#include "fight/fight.h"
#include "fight/form_view.h"
#include "fight/list_editor.h"

namespace skarnet {

// What a form holds, as data: enough to build the same form again (the page
// does so after Stop ends its worker).
struct FormState {
  std::vector<MonsterGroup> entries;
  int selected = -1;
  MonsterGroup box;
  long long combatCount = kDefaultCombatCount;
  Reach reach = Reach::kMelee;

  bool operator==(const FormState&) const = default;
};

class FightForm {
 public:
  FightForm();

  FormState State() const;
  // Builds the state's list, box and settings, as if typed in: no answer.
  void Restore(const FormState& state);

  // --- What the user did, as the front end read it.
  // The box's text changed by typing, deleting, undo or redo: any edit but
  // a paste's. Ends what is said of a converted paste unless the box still
  // holds its line.
  void EditText(const std::string& text);
  // A paste left the box holding text: it is converted to the one-line form
  // when it needs it, and a different monster pasted over a selected entry
  // starts a new one. The line to put in the box in place of the paste, or
  // nullopt to leave the box as it is.
  std::optional<std::string> Paste(const std::string& text);
  // # Monsters, taken as 0..INT_MAX.
  void EditCount(long long count);
  void SetCombatCount(long long count);
  void SetReach(Reach reach);
  // The group list (ListEditor); ignored while work runs.
  void AddGroup();
  void SelectGroup(int index);
  void RemoveGroup();
  void MoveGroup(int steps);

  // --- The work: each runs through runner (here when null).
  // Fight: the run with the exact odds beside its answer.
  FightOutcome Run(SearchProgress* progress, WorkRunner* runner, std::function<void()> afterBatch = {});
  // Measure every level, for the chart when the exact odds are refused.
  FightOutcome MeasureEveryLevel(SearchProgress* progress, WorkRunner* runner);
  void Stop() { fight_.Stop(); }
  bool Working() const { return fight_.Working(); }
  // Reads a long text, whose reading waited for the typing to pause.
  void Read(WorkRunner& runner) { fight_.Read(runner); }
  bool ReadingIsCurrent() const { return fight_.ReadingIsCurrent(); }
  // The details' exact odds, worked out when they would help.
  void EnsureExact(WorkRunner& runner) { fight_.EnsureExact(runner); }
  // The report Copy Report copies, with the reading and exact odds brought up to date.
  std::string Report(WorkRunner& runner);

  // --- What to draw. withDetails adds the reading, notes, chart and How sure.
  FormView View(bool withDetails = true) const;
  // The notice alone, status leading while work runs (SearchWatch::Status).
  std::string Notice() const;

  // The text a run refused with, as a message box or an alert says it:
  // "Out of memory.\n\nToo big for ..." for memory, the reason as a
  // sentence for the rest; empty for a run that was not refused or found no
  // monster, which the result area says.
  static std::string AlertText(const FightOutcome& outcome);

  const Fight& Core() const { return fight_; }
  Fight& Core() { return fight_; }
  const ListEditor& Editor() const { return editor_; }

 private:
  // Where the result area stands: nothing before the first answer, the
  // progress bar while work runs or after a refusal, or the answer.
  enum class Area { kNothing, kProgress, kAnswer };

  FightOutcome Settle(FightOutcome outcome, Area before);
  // Changes the list, unless work runs, and brings the inputs up to date.
  void ChangeList(const std::function<void()>& change);
  void Sync();
  std::vector<NoteLine> Notes() const;
  void DrawAnswer(FormView& view) const;

  Fight fight_;
  ListEditor editor_;
  long long combatCount_ = kDefaultCombatCount;
  Reach reach_ = Reach::kMelee;
  Area area_ = Area::kNothing;
  int progressFull_ = 0;
  std::string alert_;
  FightInputs alertFor_;  // the alert speaks of these inputs only
};

}  // namespace skarnet

#pragma once
// The main window: the monster's stat block, how many fight together and how
// many combats to play, melee or ranged, and Fight. It is a view over one
// fight of the core (fight/fight.h): each action reads the controls once, calls the
// core, and writes back what the core says: the answer, the notice, and in
// the unfolded details the reading, its notes, the chart, How sure and the
// report.
//
// Every long piece of work (each level's batch, Measure every level, the
// exact odds, reading a long text) runs on a worker while the window stays
// live; a search or a measurement holds the inputs, Fight reads Stop, and
// Stop, Escape, Exit and the close box end it at once.

#include <span>
#include <string>
#include <vector>

#include "fight/fight.h"
#include "platform/cdialog.h"
#include "platform/cfont.h"
#include "platform/cstring.h"

class CSkarnetDlg : public CDialog {
 public:
  explicit CSkarnetDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnSysCommand(UINT id, LPARAM lParam) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;
  // Exit and the close box: work in progress is cancelled, and the window
  // ends at once.
  void OnCancel() override;
  // Escape while work runs stops it, as Stop does, and leaves the window open.
  BOOL PreTranslateMessage(MSG* msg) override;

  // Reads the controls, runs the search and shows the answer; while work
  // runs, Fight reads Stop, and this stops it.
  void OnFight();
  // The search over EvaluateLevel, stepping the progress bar; 0, 1..20 or 21.
  int FindEvenMatch();
  // The win percentage of the fighter of that level against the group, its
  // batch played on a worker; once the work is cancelled, 0 at once.
  int EvaluateLevel(int level);
  void ShowResult(int level);
  bool IsSearching() const { return busy_; }

  // Typing, pasting and the other inputs.
  void OnStatBlockChange();
  void OnStatBlockPaste();
  void OnInputChange();
  // "Details >>" and "<< Details"; a click on the notice unfolds too.
  void OnDetails();
  void OnNoticeClicked();
  void OnNoteSelected();
  void OnMeasureEveryLevel();
  void OnCopyReport();

  // The encounter's groups. Add to Group appends the stat block and # Monsters
  // as they stand; selecting a group brings them back into the boxes, where
  // edits change that group; Remove, Up and Down act on the selected group.
  // While the list holds groups, Fight fights them all.
  void OnAddGroup();
  void OnGroupSelected();
  void OnRemoveGroup();
  void OnGroupUp();
  void OnGroupDown();
  const std::vector<skarnet::MonsterGroup>& Groups() const { return groups_; }

  // The report "Copy Report" copies.
  std::string ReportText();
  bool IsUnfolded() const { return unfolded_; }
  // The fight the window shows; tests script its measurements through it.
  skarnet::Fight& FightCore() { return fight_; }

  // The timer that reads a long stat block once typing pauses, the one that
  // brings the unfolded details up to date, and the one that shows the
  // progress line of long work.
  static constexpr UINT_PTR kReadTimer = 1;
  static constexpr UINT_PTR kDetailsTimer = 2;
  static constexpr UINT_PTR kStatusTimer = 3;
  // Texts up to this many characters are read at every keystroke (well under
  // a millisecond); longer ones on a worker once the typing pauses for
  // kReadDelayMs.
  static constexpr int kReadAtOnceLength = 16 * 1024;
  static constexpr UINT kReadDelayMs = 300;
  // The progress line is brought up to date this often.
  static constexpr UINT kStatusMs = 250;

  HICON m_hIcon;
  CFont resultFont;
  CString statBlockText;
  int monsterCount = 0;
  int combatsPerLevel = 1;
  int group = 0;

 protected:
  std::span<const MessageMapEntry> GetMessageMap() const override;

 private:
  // Takes the inputs from the user for the life of a search or measurement,
  // and gives them back; Fight reads Stop meanwhile.
  class WorkRunning;
  void StopWork();
  skarnet::FightInputs InputsFromControls();
  // The controls as they stand, into the core.
  void ReadInputs();
  // What the stat block box holds, read (on a worker when long).
  void ReadStatBlock();
  // The answer's dimming, the notice and, when unfolded, the details.
  void UpdateView();
  void ShowNotice(const std::string& text);
  void EnableMeasureEveryLevel();
  // The exact odds of the current inputs, computed on a worker when needed.
  void EnsureExactOdds();
  void ShowDetailControls(bool show);
  void RefreshDetails();
  void RefreshNotes();
  void RefreshChart();
  // The list shows groups_, the group at selected (or none) selected.
  void RefreshGroups(int selected);
  // Swaps the selected group with the one by steps from it.
  void MoveGroup(int steps);

  skarnet::Fight fight_;
  std::vector<skarnet::MonsterGroup> groups_;
  int editedGroup_ = -1;  // the selected group, which the boxes edit
  CFont reasonFont_;
  bool busy_ = false;       // a search or a measurement holds the inputs
  bool replacing_ = false;  // the conversion is writing the box
  bool reading_ = false;    // a long text is being read on a worker
  bool unfolded_ = false;
  // Stops a computation of exact odds whose inputs have changed.
  skarnet::SearchCancel exactCancel_;
  bool computingExact_ = false;
};

#pragma once
// The main window: the monster's stat block, how many fight together and how
// many combats to play, melee or ranged, the group list, and Fight. It is a
// view over one fight of the core (fight/fight_form.h), which it holds: each
// action reads the controls it concerns once and forwards them, and then one
// update writes every control from the core's view: the box and the list,
// Fight or Stop, the progress bar and the answer, the notice, and in the
// unfolded details the reading, its notes, the chart and How sure.
//
// Every long piece of work (each level's batch, Measure every level, the
// exact odds, reading a long text) runs on a worker while the window stays
// live; while a search or a measurement runs the inputs are read-only, Fight
// reads Stop, and Stop, Escape, Exit and the close box end it at once.
//
// The fight is kept in a file (fight/fight_file.h): Open, Save and Save As,
// a file dropped on the window or named on the command line. The title names
// the file and marks an edited fight, and no edited fight goes, by closing
// the window or opening another, without the user asked whether to save it.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "fight/fight_form.h"
#include "platform/cdialog.h"
#include "platform/cfont.h"

class ProgressBarSteps;

class CSkarnetDlg : public CDialog {
 public:
  explicit CSkarnetDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnSysCommand(UINT id, LPARAM lParam) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;
  // Exit, Escape and the close box: an edited fight asks whether to save it
  // first; then work in progress is stopped, and the window ends at once.
  void OnCancel() override;
  // Escape while work runs stops it, as Stop does, and leaves the window open.
  BOOL PreTranslateMessage(MSG* msg) override;

  // Reads the controls, runs the fight and shows the answer; while work
  // runs, Fight reads Stop, and this stops it.
  void OnFight();
  // Shows the answer of the last run, or why there is none.
  void ShowResult();
  bool IsSearching() const { return form_.Working(); }

  // Typing, pasting and the other inputs.
  void OnStatBlockChange();
  void OnStatBlockPaste();
  void OnMonsterCountChange();
  void OnCombatCountChange();
  void OnReachChange();
  // "Details >>" and "<< Details"; a click on the notice unfolds too.
  void OnDetails();
  void OnNoticeClicked();
  void OnNoteSelected();
  void OnMeasureEveryLevel();
  void OnCopyReport();

  // The group list, edited by the core's rules (fight/list_editor.h).
  void OnAddGroup();
  void OnGroupSelected();
  void OnRemoveGroup();
  void OnGroupUp();
  void OnGroupDown();

  // Who fights: # Fighters, Spread or Focus, and the party list, kept in the
  // settings between runs; How Many? counts the monsters the party takes on.
  void OnFighterCountChange();
  void OnTargetingChange();
  void OnAddToParty();
  void OnHeroSelected();
  void OnRemoveHero();
  void OnHeroUp();
  void OnHeroDown();
  void OnHowMany();

  // The fight's file: Open, Save and Save As, in the context menu and on
  // Ctrl+O, Ctrl+S and Ctrl+Shift+S; local files dropped on the window open
  // (the first of several). Open and a drop wait while work runs.
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnDropFiles(const std::vector<std::string>& paths) override;
  // The file the window opens as it starts (the command line's); set
  // before it starts.
  void SetStartFile(std::string path) { startFile_ = std::move(path); }
  // Where the fight is kept, UTF-8; empty until it is opened or saved.
  const std::string& FilePath() const { return path_; }

  // The report "Copy Report" copies.
  std::string ReportText();
  bool IsUnfolded() const { return unfolded_; }
  // The fight the window shows; tests read it and script its measurements.
  skarnet::FightForm& FightCore() { return form_; }

  // The timer that reads a long stat block once typing pauses, the one that
  // brings the unfolded details up to date, and the one that shows the
  // progress line of long work.
  static constexpr UINT_PTR kReadTimer = 1;
  static constexpr UINT_PTR kDetailsTimer = 2;
  static constexpr UINT_PTR kStatusTimer = 3;
  // Long texts are read once the typing pauses this long.
  static constexpr UINT kReadDelayMs = 300;
  // The progress line is brought up to date this often.
  static constexpr UINT kStatusMs = 250;

  HICON m_hIcon;
  CFont resultFont;

 protected:
  std::span<const MessageMapEntry> GetMessageMap() const override;

 private:
  // Runs the core's long work on a worker, drawing the working state once
  // as the first piece starts.
  class WorkerRunner : public skarnet::WorkRunner {
   public:
    explicit WorkerRunner(CSkarnetDlg& dlg) : dlg_(dlg) {}
    void Run(const std::function<void()>& work) override;

   private:
    CSkarnetDlg& dlg_;
    bool drawn_ = false;
  };

  // Runs work with the progress bar at 0 of steps, which the core steps as
  // each level's batch ends and the status timer within each batch of
  // perBatch combats (none when 0).
  using Work = std::function<skarnet::FightOutcome(skarnet::SearchProgress*, skarnet::WorkRunner*)>;
  skarnet::FightOutcome RunWithProgress(int steps, long long perBatch, const Work& work);
  // The message box of a run refused for its size.
  void ShowRefusal(const skarnet::FightOutcome& outcome);
  // The one update: every control from the core's view.
  void UpdateView();
  void ShowBox(const skarnet::FormView& view);
  void ShowGroups(const skarnet::FormView& view);
  void ShowParty(const skarnet::FormView& view);
  // A list box's lines and selection, rewritten only where they changed.
  void ShowList(int id, const std::vector<std::string>& lines, int selected);
  // The party, # Fighters and targeting from the settings, and back.
  void LoadParty();
  void KeepParty();
  void ShowWork(const skarnet::FormView& view);
  void ShowAnswer(const skarnet::FormView& view);
  void ShowNotice(const std::string& text);
  void ShowDetails(const skarnet::FormView& view);
  void ShowNotes(const skarnet::FormView& view);
  void ShowChart(const skarnet::FormView& view);
  void ShowDetailControls(bool show);
  // A long text, or the details, brought up to date on a worker.
  void ReadStatBlock();
  void RefreshDetails();
  // The fight's file (skarnet_dlg_file.cpp). Each says why in a message
  // box when it cannot, and returns whether it did.
  bool OpenFile(const std::string& path);
  bool Save();
  bool SaveAs();
  bool SaveTo(const std::string& path);
  // Whether the fight shown may go: it is not edited, or the user saved it
  // or chose not to; false when he cancelled, or the save failed.
  bool MayDiscardFight();
  // The file's menu items, after Close.
  void AddFileMenu();
  void ShowTitle();
  // The settings' controls (# Combats, Melee or Ranged, # Fighters, Spread
  // or Focus) from the core, after it opened a fight.
  void ShowSettings();
  // A control's text as the core takes it.
  std::string TextOf(int id);
  long long NumberOf(int id);
  // Writes a count the core holds into its box whole, even one (from a
  // file) longer than typing may enter, so the next Fight reads back the
  // whole of it.
  void ShowCount(int id, long long count);
  // Every input control into the core.
  void ReadControls();

  skarnet::FightForm form_;
  CFont reasonFont_;
  CFont compactFont_;
  bool replacing_ = false;  // the window is writing the stat block box itself
  bool reading_ = false;    // a long text is being read on a worker
  bool unfolded_ = false;
  int boxVersion_ = 0;      // the core's box last written into the controls
  ProgressBarSteps* running_ = nullptr;  // the bar of the work running
  skarnet::FormState kept_; // the party as the settings last held it
  std::string path_;        // the fight's file
  std::string startFile_;
  std::string title_;       // as last shown
};

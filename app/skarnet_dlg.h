#pragma once
// The main window: the monster's stat block, how many fight together and how
// many combats to play, melee or ranged, and Fight. Fight runs the even-match
// search of the simulation and shows its answer; the window only reads its
// controls, runs the search and writes the answer back.
//
// Around that: a notice line that says what the reader ignored or misread and
// whether the answer is a close call; a paste that the converter rewrites into
// the one-line form (one undo step brings the paste back); and "Details >>",
// which unfolds the window downward to how the text was read, its notes, a
// chart of every level's odds, how sure the answer is, and a report to copy.
//
// The search steps and decides on the interface thread, but each level's
// batch plays on a thread of its own while the window stays live: the inputs
// take nothing meanwhile, Fight reads Stop, and Stop, Escape, Exit and the
// close box cancel the batch within a block of combats.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cdialog.h"
#include "cfont.h"
#include "conversion.h"
#include "creature.h"
#include "cstring.h"
#include "exact_encounter.h"
#include "level_measurement.h"
#include "reading_notes.h"
#include "search_cancel.h"

class CSkarnetDlg : public CDialog {
 public:
  explicit CSkarnetDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnSysCommand(UINT id, LPARAM lParam) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;
  // Exit and the close box: a running search is cancelled, and the window
  // ends at once.
  void OnCancel() override;
  // Escape while a search runs stops it, as Stop does, and leaves the window open.
  BOOL PreTranslateMessage(MSG* msg) override;

  // Reads the controls, runs the search and shows the answer; while a search
  // runs, Fight reads Stop, and this stops it.
  void OnFight();
  // The search over EvaluateLevel, stepping the progress bar; 0, 1..20 or 21.
  int FindEvenMatch();
  // The win percentage of the fighter of that level against the group; once
  // the search is cancelled, 0 at once.
  virtual int EvaluateLevel(int level);
  void ShowResult(int level);
  bool IsSearching() const { return searching_; }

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

  // The report "Copy Report" copies.
  std::string ReportText();
  bool IsUnfolded() const { return unfolded_; }

  // The timer that reads a long stat block once typing pauses, and the one
  // that brings the unfolded details up to date.
  static constexpr UINT_PTR kReadTimer = 1;
  static constexpr UINT_PTR kDetailsTimer = 2;
  // Texts up to this many characters are read at every keystroke (well under
  // a millisecond); longer ones once the typing pauses for kReadDelayMs.
  static constexpr int kReadAtOnceLength = 16 * 1024;
  static constexpr UINT kReadDelayMs = 300;

  HICON m_hIcon;
  CFont resultFont;
  CString statBlockText;
  int monsterCount = 0;
  int combatsPerLevel = 1;
  int group = 0;

 protected:
  std::span<const MessageMapEntry> GetMessageMap() const override;
  // One batch of the request against the fighter of that level. It runs off
  // the interface thread, beside the window's handlers: it reads nothing of
  // the dialog but its arguments, and ends early once request.cancel is set.
  virtual skarnet::Measurement MeasureBatch(const skarnet::MatchRequest& request, int level) const;

 private:
  // Takes the inputs from the user for the life of a search, and gives them back.
  class SearchRunning;
  void StopSearch();
  void EnableMeasureEveryLevel();
  // What the stat block box holds, as last read.
  void ReadStatBlock();
  void UpdateNotice();
  void MarkStale();
  skarnet::MatchRequest RequestFromControls();
  void ShowDetailControls(bool show);
  void RefreshDetails();
  void RefreshExactOdds();
  void RefreshChart();
  void RefreshHowSure();
  std::vector<skarnet::Measurement> ChartedMeasurements() const;
  // The measurements of the answer's final pair, or nulls (no answer, or stale).
  std::pair<const skarnet::Measurement*, const skarnet::Measurement*> FinalPair() const;
  // The notice's short close-call line and How sure's full sentence.
  std::string CloseCallText() const;
  std::string CloseCallAdviceText() const;

  // The last paste: converted (line and changes) or refused (reason).
  skarnet::import::Conversion paste_;
  bool pasteConverted_ = false;
  bool replacing_ = false;

  std::string readText_;
  std::vector<skarnet::ReadingNote> notes_;
  std::string readAs_;
  std::optional<skarnet::Creature> monster_;

  // The last answer and the measurements behind it.
  bool hasAnswer_ = false;
  bool stale_ = false;
  skarnet::MatchRequest answered_;
  unsigned answeredCombatCount_ = 0;
  skarnet::EvenMatch match_;
  std::vector<skarnet::Measurement> searched_;
  skarnet::Measurement lastBatch_;
  bool everyLevelMeasured_ = false;
  skarnet::MeasuredCurve everyLevel_{};

  // The exact odds of levels 1 to 20 for the current inputs, or why not.
  bool exactKnown_ = false;
  std::vector<double> exact_;
  std::string exactRefusal_;

  bool unfolded_ = false;
  int foldedHeight_ = 0;

  bool searching_ = false;
  // Read by the batch on its own thread, set from the window's handlers.
  skarnet::SearchCancel cancel_;
};

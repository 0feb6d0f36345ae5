#pragma once
// One fight, whichever front end drives it: the inputs and how they read, a
// paste's conversion, the one run from inputs to answer (the checks in one
// order, then the even-match search or every level, simulated or exact, with
// progress and cancel), the exact odds beside the answer, and everything
// said about them: the answer's text, the notice, How sure, the chart's points
// and the report. The window, the command line and the page each read their
// own controls or options into FightInputs, run the fight and show what it
// says; nothing of a fight lives in a front end.
//
// Threads: a Fight belongs to the thread that drives it. The long work runs
// through a WorkRunner, which may hand it to a worker while the driving
// thread stays live; that work reads only what it was started with, and the
// watch (Watch()) is the only part of a Fight that both touch.
// An answer, a curve or exact odds belong to the inputs they were made for:
// once the inputs change they are stale, and the views leave them out.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fight/exact_curve.h"
#include "fight/fight_chart.h"
#include "fight/fight_inputs.h"
#include "fight/fight_outcome.h"
#include "fight/fight_reading.h"
#include "fight/notice_line.h"
#include "fight/search_watch.h"
#include "fight/work_runner.h"
#include "import/conversion.h"
#include "sim/count_search.h"
#include "sim/level_measurement.h"

namespace skarnet {

// The chart in a sentence, for a screen reader (FightChart::description).
std::string ChartDescription(const FightChart& chart);

// Plays one level's batch of a request: the seam through which tests script
// measurements. PlayTimedBatch by default.
using LevelMeasurer = std::function<Measurement(const MatchRequest& request, int level)>;

// How a front end runs a fight: the exact odds' part, the bar that the search
// steps, where the long work runs (here when null), and what to do as each
// level's batch begins, on the thread that plays it, and after it ends (the
// page, which plays on its one thread, reports its status at both).
struct FightRun {
  ExactUse exact = ExactUse::kBeside;
  SearchProgress* progress = nullptr;
  WorkRunner* runner = nullptr;
  std::function<void()> afterBatch;
  std::function<void()> batchBegun;
};

class Fight {
 public:
  Fight();

  // --- The inputs and how they read.
  // The inputs as the front end last read them. A short text is read at
  // once; a long one when it is asked for (Read), so that a front end can
  // read it on a worker. Exact odds being worked out for other inputs stop.
  void SetInputs(const FightInputs& inputs);
  const FightInputs& Inputs() const { return inputs_; }
  bool ReadingIsCurrent() const { return reading_.groups == inputs_.groups; }
  const FightReading& Reading() const { return reading_; }
  // Reads the inputs through runner unless their reading is current.
  void Read(WorkRunner& runner);

  // A pasted text, converted to the one-line form: the line to put in its
  // place, or nullopt when it is left as it is (a line that reads as meant,
  // or a refusal, which the notice then explains).
  std::optional<std::string> ConvertPaste(const std::string& text);
  // Any edit but the conversion's own ends what is said of the paste.
  void ForgetPaste();
  // The conversion whose line was put in place of a paste, or null.
  // While the inputs hold its line; a conversion kept while they hold the
  // paste instead (undone, and maybe redone) is not spoken of.
  const import::Conversion* ConvertedPaste() const { return PasteShown() ? &paste_ : nullptr; }
  // The conversion kept since the paste, whichever of the two the box holds.
  const import::Conversion* KeptConversion() const { return pasteConverted_ ? &paste_ : nullptr; }
  // The paste that conversion replaced: what undoing it brings back.
  const std::string& PastedText() const { return pasted_; }

  // --- The one run from inputs to answer.
  // Why the inputs get no run, checked in this order for every front end: a
  // negative number of combats, no monster to fight, more monsters than an
  // encounter holds, more than a search may simulate, more than this
  // machine's memory. An outcome that Answered() when the run can go ahead.
  FightOutcome Check() const;
  // The even-match search on the current inputs, after the checks.
  FightOutcome Run(const FightRun& how);
  // Every level in turn, for the chart and the command line's curve; its
  // match is what the search would pick from these levels.
  FightOutcome RunEveryLevel(const FightRun& how);
  // How many of the one group's monsters a fixed party takes on: the largest
  // count it beats at least half the time (sim/count_search.h), each count
  // measured with a level's batch, or worked out exactly when asked.
  FightOutcome RunCount(const FightRun& how);
  // A fixed party's odds against the encounter over every combat asked
  // for, with the exact odds beside them when they fit (or in their place,
  // as asked).
  FightOutcome RunOdds(const FightRun& how);
  // Works out the exact odds of the current inputs through runner, unless
  // they are known, cannot help, or are being worked out already.
  void EnsureExact(WorkRunner& runner);
  // Stops the run in progress and any exact odds being worked out, at once:
  // what remains of the work runs out without playing.
  void Stop();
  bool Working() const { return working_; }
  SearchWatch& Watch() { return watch_; }
  const SearchWatch& Watch() const { return watch_; }
  void SetMeasurer(LevelMeasurer measurer) { measurer_ = std::move(measurer); }

  // --- What is said about it (fight_views.cpp).
  bool HasAnswer() const { return answer_.has_value(); }
  // The answer was made for other inputs than those now read.
  bool IsStale() const { return answer_ && !(answer_->inputs == inputs_); }
  const EvenMatch* CurrentMatch() const;
  // The count search's answer for the current inputs, or null.
  const EvenCount* CurrentCount() const;
  // The odds played for the current inputs (RunOdds), or null.
  const Measurement* CurrentOdds() const;
  // "Even Match For:\nFighter Level 7" for a level's answer, "Even Match For
  // The Party:\n7 Ogres" for a count's, "The Party Wins:\n62.0% (59.9-64.1%)"
  // for a party's odds, or "No monster to fight:\n" and why for inputs that
  // have none; empty before an answer.
  std::string ResultText() const;
  // What the notice is made of; status (SearchWatch::Status) leads while work runs.
  NoticeFacts Facts(const std::string& status = {}) const;
  std::string Notice(const std::string& status = {}) const { return NoticeText(Facts(status)); }
  std::string HowSure() const;
  // The book's encounter level of the groups, or why there is none.
  std::string EncounterLevelText() const;
  // The measurements of the current inputs that the views show: every
  // level's when measured, else the answer's search, in the order made.
  std::vector<Measurement> Charted() const;
  FightChart Chart() const;
  std::string Report() const;
  // The exact odds of the current inputs, or null while they are not known.
  const ExactCurve* Exact() const;
  // The exact odds would help and are not known: Measure every level is
  // needed while they are not (refused, or not worked out yet).
  bool NeedsExact() const;
  // "Exact odds: Fighter Level 6 (level 5 wins 23.7%, level 6 wins 77.1%)",
  // or empty while they are not known.
  std::string ExactVerdictText() const;
  // The close-call advice of the current answer, or empty when it is not close.
  std::string CloseCallAdvice() const { return CloseCallText(true); }

 private:
  // What a run asked: the even-match level, how many monsters a party
  // takes on, or a party's odds against the encounter.
  enum class Asked { kLevel, kCount, kOdds };

  struct Measured {
    FightInputs inputs;
    // In the order they were made; a count search's hold the count it
    // measured where a level search's hold the level.
    std::vector<Measurement> levels;
    EvenMatch match;  // of a level search
    EvenCount count;  // of a count search
    Asked asked = Asked::kLevel;
    std::string monsterName;  // the one group's, as read, for a count's answer
  };

  // The even-match search, each level measured once on the runner.
  int EvaluateLevel(int level, const FightRun& how);
  void FindEvenMatch(const FightRun& how, FightOutcome& out);
  // The exact odds in place of simulation: true when they settled the run.
  bool RunExactly(const FightRun& how, bool everyLevel, FightOutcome& out);
  // The count search on exact odds, or on measurements played on the runner.
  EvenCount SearchCount(const FightRun& how, bool exactly, Refusal& refusal);
  // The checks of Check() on one request of the inputs.
  FightOutcome CheckRequest(const MatchRequest& request) const;
  // The batch of the work in progress against that level, timed (the
  // measurer); safe on a worker.
  Measurement PlayBatch(int level, const FightRun& how);
  void SetExact(const FightInputs& computedFor, ExactCurve curve);
  void Begin(int batches);
  void SetReading(FightReading reading);

  const Measured* CurrentAnswer() const;
  // The current answer when it is a level search's, else null.
  const Measured* CurrentLevelAnswer() const;
  const Measured* CurrentEveryLevel() const;
  std::string CloseCallText(bool full) const;
  // The advice's odds take milliseconds: kept until the answer or the exact
  // odds change, as long as the answer stays current.
  std::string WorkOutCloseCall(bool full) const;
  std::string WhyUnderOne() const;
  // The book's encounter level beside an answer of level, where they are 3
  // or more apart; else empty.
  std::string EncounterLevelGap(int level) const;
  void PointNotesAtPaste();
  bool PasteShown() const;

  FightInputs inputs_;
  FightReading reading_;
  import::Conversion paste_;
  bool pasteConverted_ = false;
  std::string pasted_;

  LevelMeasurer measurer_;
  SearchWatch watch_;
  bool working_ = false;
  FightInputs job_;  // what the work in progress was started with
  Measured running_;
  std::optional<Measured> answer_;
  std::optional<Measured> everyLevel_;
  std::optional<std::pair<FightInputs, ExactCurve>> exact_;
  // Stops exact odds worked out beside an answer once their inputs change.
  SearchCancel exactCancel_;
  bool computingExact_ = false;
  int generation_ = 0;  // counts changes of the answer and the exact odds
  mutable std::optional<std::pair<int, std::array<std::string, 2>>> closeCall_;
};

}  // namespace skarnet

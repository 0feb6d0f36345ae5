#pragma once
// One fight, whichever front end drives it: the inputs, how the text reads, a
// paste's conversion, the even-match search with its progress and cancel, the
// answer with the exact verdict beside it, and everything said about them
// (the answer's text, the notice, How sure, the chart's points and the
// report). The window and the command line each read their own controls or
// options into FightInputs, call the core and show what it says; nothing of
// a fight lives in a front end.
//
// Threads: a Fight belongs to the thread that drives it. The long work
// (PlayBatch, ExactCurve::Compute, FightReading::Of) reads only what the
// work in progress was started with, so a front end may run it on a worker
// while its own thread stays live; the watch (Watch()) is the only part of
// a Fight that both touch.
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
#include "fight/fight_reading.h"
#include "fight/search_watch.h"
#include "import/conversion.h"
#include "sim/level_measurement.h"

namespace skarnet {

// Plays one level's batch of a request: the seam through which tests script
// measurements. PlayTimedBatch by default.
using LevelMeasurer = std::function<Measurement(const MatchRequest& request, int level)>;

class Fight {
 public:
  Fight();

  // The inputs as the front end last read them. Cheap; the text is read
  // again only through SetReading.
  void SetInputs(const FightInputs& inputs);
  const FightInputs& Inputs() const { return inputs_; }
  // The notes of a converted paste's line point at what the paste held that
  // could not be converted.
  void SetReading(FightReading reading);
  const FightReading& Reading() const { return reading_; }
  // What the views show of the reading: the stat block's, or while groups
  // fight, every group's (FightReading::OfGroups).
  FightReading ShownReading() const;
  bool ReadingIsCurrent() const { return reading_.text == inputs_.statBlock; }

  // A pasted text, converted to the one-line form: the line to put in its
  // place, or nullopt when it is left as it is (a line that reads as meant,
  // or a refusal, which the notice then explains).
  std::optional<std::string> ConvertPaste(const std::string& text);
  // Any edit but the conversion's own ends what is said of the paste.
  void ForgetPaste();

  // Why the inputs get no search: a text with no monster in it (as last
  // read; nothing while the reading is not current, and while groups fight,
  // whatever the box holds), or a search too big for this machine's memory.
  // Nothing refused when the search can run.
  Refusal Unreadable() const;
  Refusal MemoryRefusal() const;

  // --- The long work. Start one, run its steps, then take its result.
  SearchWatch& Watch() { return watch_; }
  void SetMeasurer(LevelMeasurer measurer) { measurer_ = std::move(measurer); }

  // The search on the current inputs: evaluateLevel gives each level's
  // percentage (a front end plays the batch through PlayBatch wherever it
  // likes and hands it to Record). A search that ends uncancelled becomes the
  // answer; a cancelled one leaves none.
  EvenMatch Search(const std::function<int(int level)>& evaluateLevel, SearchProgress& progress);
  // Every level in turn, for the chart when the exact odds are refused.
  void MeasureEveryLevel(const std::function<int(int level)>& evaluateLevel, SearchProgress& progress);
  // Plays the batch of the work in progress against that level, timed (the
  // measurer, PlayTimedBatch unless a test scripts it); safe on a worker.
  Measurement PlayBatch(int level);
  // Keeps a measurement of the work in progress; its win percentage.
  int Record(const Measurement& m);

  // The exact odds of the current inputs, once a front end has computed
  // them (ExactCurve::Compute, on any thread) for these inputs and handed
  // them over. NeedsExact is false while they are known or cannot help.
  bool NeedsExact() const;
  void SetExact(const FightInputs& computedFor, ExactCurve curve);
  const ExactCurve* Exact() const;
  // "Exact odds: Fighter Level 6 (level 5 wins 23.7%, level 6 wins 77.1%)",
  // or empty while they are not known.
  std::string ExactVerdictText() const;
  // The close-call advice of the current answer, or empty when it is not close.
  std::string CloseCallAdvice() const { return CloseCallText(true); }

  // The changes of a converted paste, or null.
  const std::vector<import::Change>* PasteChanges() const { return pasteConverted_ ? &paste_.changes : nullptr; }

  // --- What is said about it.
  bool HasAnswer() const { return answer_.has_value(); }
  // The answer was made for other inputs than those now read.
  bool IsStale() const { return answer_ && !(answer_->inputs == inputs_); }
  const EvenMatch* CurrentMatch() const;
  // "Even Match For:\nFighter Level 7", or why there is no answer.
  std::string ResultText(int level) const;
  // The notice line; status (SearchWatch::Status) leads while work runs.
  std::string Notice(const std::string& status = {}) const;
  std::string HowSure() const;
  // The measurements of the current inputs that the views show: every
  // level's when measured, else the answer's search, in the order made.
  std::vector<Measurement> Charted() const;
  FightChart Chart() const;
  std::string Report() const;

 private:
  struct Measured {
    FightInputs inputs;
    std::vector<Measurement> levels;  // in the order they were made
    EvenMatch match;                  // of a search
  };

  // The exact odds ignore the combat count; they are current when the rest is.
  static bool SameGroup(const FightInputs& a, const FightInputs& b);
  const Measured* CurrentAnswer() const;
  const Measured* CurrentEveryLevel() const;
  std::string CloseCallText(bool full) const;
  // The advice's odds take milliseconds: kept until the answer or the exact
  // odds change, as long as the answer stays current.
  std::string WorkOutCloseCall(bool full) const;
  std::string WhyUnderOne() const;
  void PointNotesAtPaste();

  FightInputs inputs_;
  FightReading reading_;
  // FightReading::OfGroups of inputs_.groups, read again only when they change.
  FightReading groupsReading_;
  import::Conversion paste_;
  bool pasteConverted_ = false;

  LevelMeasurer measurer_;
  SearchWatch watch_;
  FightInputs job_;  // what the work in progress was started with
  Measured running_;
  std::optional<Measured> answer_;
  std::optional<Measured> everyLevel_;
  std::optional<std::pair<FightInputs, ExactCurve>> exact_;
  int generation_ = 0;  // counts changes of the answer and the exact odds
  mutable std::optional<std::pair<int, std::array<std::string, 2>>> closeCall_;
};

}  // namespace skarnet

/*
 * Carries a fight from its inputs to an answer: the groups are read, the request is checked, then
 * combats are played or exact odds worked out through a WorkRunner. Begin copies the inputs into
 * job_, which the searches play from, and running_ gathers their measurements until a finished run
 * copies it into answer_. Each result is kept with the inputs it was made for, and the Current
 * views compare those with inputs_ to leave out stale ones. generation_ goes up as answers and
 * exact odds change, so that text worked out from them can be renewed.
 */
#include "fight/fight.h"

#include <algorithm>
#include <climits>

#include "engine/notes/convert_hint.h"
#include "import/lost_attack_notes.h"
#include "import/stat_block_converter.h"
#include "sim/count_text.h"
#include "sim/search_fit.h"

namespace skarnet {

namespace {

// Batches a search plays when it passes both end tests: levels 1 and 20 and
// four bisections, five for some final pairs.
constexpr int kSearchBatches = 6;

FightOutcome::Refused RefusedFor(SearchFit::Unfit unfit) {
  switch (unfit) {
    case SearchFit::Unfit::kTooManyMonsters: return FightOutcome::Refused::kTooManyMonsters;
    case SearchFit::Unfit::kTooManyHeroes: return FightOutcome::Refused::kTooManyHeroes;
    case SearchFit::Unfit::kTooLong: return FightOutcome::Refused::kTooLong;
    case SearchFit::Unfit::kTooBig: return FightOutcome::Refused::kMemory;
    case SearchFit::Unfit::kFits: break;
  }
  return FightOutcome::Refused::kNo;
}

}  // namespace

Fight::Fight() : reading_(FightReading::Of(inputs_.groups)), measurer_(PlayTimedBatch) {}

void Fight::SetInputs(const FightInputs& inputs) {
  // The comparison needs the old inputs, so it comes before they are replaced. A change that
  // leaves the encounter the same lets the exact odds run on, since their result will still apply.
  if (computingExact_ && !inputs.SameEncounter(inputs_)) exactCancel_.Cancel();
  inputs_ = inputs;
  if (!ReadingIsCurrent() && FightReading::ReadsAtOnce(inputs_.groups)) SetReading(FightReading::Of(inputs_.groups));
}

void Fight::Read(WorkRunner& runner) {
  if (ReadingIsCurrent()) return;
  // The work gets its own copy, since a runner may read it on a worker while the driving thread
  // sets new inputs.
  const std::vector<MonsterGroup> groups = inputs_.groups;
  FightReading reading;
  runner.Run([&] { reading = FightReading::Of(groups); });
  SetReading(std::move(reading));
}

void Fight::SetReading(FightReading reading) {
  reading_ = std::move(reading);
  // A fight's notes are shown on a screen, where a paste is converted as it
  // lands; the command line prints notes of its own, with its own way.
  const std::string cli = notes::kOrConvertWithCli;
  for (ReadingNote& note : reading_.notes) {
    if (const std::size_t at = note.hint.find(cli); at != std::string::npos) note.hint.replace(at, cli.size(), notes::kOrPasteAgain);
  }
  PointNotesAtPaste();
}

// A refusal is kept in paste_ but not marked as converted, a line that comes back unchanged leaves
// the state of an earlier paste alone, and a real change is stored and its line returned.
std::optional<std::string> Fight::ConvertPaste(const std::string& text) {
  import::Conversion conversion = import::ConvertStatBlock(text);
  if (conversion.Refused()) {
    paste_ = std::move(conversion);
    pasteConverted_ = false;
    return std::nullopt;
  }
  // A line that reads as it was pasted is never touched.
  if (conversion.line == text) return std::nullopt;
  paste_ = std::move(conversion);
  pasteConverted_ = true;
  pasted_ = text;
  // Has an effect only when the line has already been read; otherwise SetReading does this once
  // the line comes back through the inputs.
  PointNotesAtPaste();
  return paste_.line;
}

void Fight::PointNotesAtPaste() {
  // Only a fight of the converted line's one group has notes in that line.
  if (pasteConverted_ && reading_.groups.size() == 1 && reading_.groups.front().statBlock == paste_.line) {
    import::PointNotesAtLostAttacks(reading_.notes, paste_.changes, false);
  }
}

bool Fight::PasteShown() const {
  if (!pasteConverted_) return false;
  return std::any_of(inputs_.groups.begin(), inputs_.groups.end(),
                     [this](const MonsterGroup& g) { return g.statBlock == paste_.line; });
}

void Fight::ForgetPaste() {
  paste_ = {};
  pasteConverted_ = false;
  pasted_.clear();
}

FightOutcome Fight::Check() const { return CheckRequest(inputs_.Request()); }

// The request comes apart from the inputs because RunOdds checks one with its own number of
// combats. The first reason found is the one returned.
FightOutcome Fight::CheckRequest(const MatchRequest& request) const {
  using Why = FightOutcome::Refused;
  if (inputs_.combatCount < 0) {
    return FightOutcome::RefusedWith(Why::kCombatCount,
                                     "the number of combats must be 0 or more, not " + GroupedCount(inputs_.combatCount));
  }
  // A const method cannot store a reading, so without a current one the groups are read here, on
  // the calling thread. The runs call Read first.
  const FightReading reading = ReadingIsCurrent() ? reading_ : FightReading::Of(inputs_.groups);
  if (reading.unreadable.Refused()) {
    return FightOutcome::RefusedWith(Why::kNoMonster, "no monster to fight: " + reading.unreadable.Reason());
  }
  if (request.TotalHeroes() == 0) {
    return FightOutcome::RefusedWith(Why::kNoHero, "no hero to fight: the party is empty");
  }
  const SearchFit fit = CheckSearchFit(request);
  if (!fit.Fits()) return FightOutcome::RefusedWith(RefusedFor(fit.unfit), fit.refusal.Reason());
  return {};
}

// Must come before any batch: PlayBatch reads job_, not inputs_, so the inputs may change while
// the work runs. Emptying running_ also lets RunCount start over without the levels of a refused
// exact search.
void Fight::Begin(int batches) {
  job_ = inputs_;
  running_ = Measured{inputs_, {}, {}, {}, Asked::kLevel, {}};
  watch_.Start(batches, inputs_.CombatsPerLevel());
}

FightOutcome Fight::RunCount(const FightRun& how) {
  InPlaceRunner here;
  Read(how.runner != nullptr ? *how.runner : here);
  FightOutcome out = Check();
  // Tested only once the shared checks have passed, so their reasons come first. SearchCount
  // varies the front group alone and relies on there being just one.
  if (out.Answered() && inputs_.groups.size() != 1) {
    out.refused = FightOutcome::Refused::kNotOneGroup;
    out.reason = Refusal("how many counts the monsters of one stat block, and the encounter holds " +
                         std::to_string(inputs_.groups.size()) + " groups");
  }
  if (!out.Answered()) return out;
  working_ = true;
  answer_.reset();
  ++generation_;
  Begin(kCountSearchSteps);
  const bool exactly = how.exact == ExactUse::kOnly || how.exact == ExactUse::kPreferred;
  Refusal refusal;
  EvenCount count = SearchCount(how, exactly, refusal);
  // A cancelled search is not handled as a refusal, or it would start again as a simulation.
  if (refusal.Refused() && !watch_.Cancelled()) {
    if (how.exact == ExactUse::kOnly) {
      out.refused = FightOutcome::Refused::kExactOdds;
      out.reason = refusal;
    } else {
      // Refused: the whole search simulated instead, as if never tried
      // exactly; the refusal, kept, would end every measurement at once.
      out.exactFellBack = refusal;
      Begin(kCountSearchSteps);
      Refusal none;
      count = SearchCount(how, false, none);
    }
  }
  out.cancelled = watch_.Cancelled();
  out.exact = exactly && !out.exactFellBack.Refused();
  out.count = count;
  running_.count = count;
  running_.asked = Asked::kCount;
  running_.monsterName = reading_.monster.name;
  if (out.Answered()) answer_ = running_;
  ++generation_;
  working_ = false;
  return out;
}

EvenCount Fight::SearchCount(const FightRun& how, bool exactly, Refusal& refusal) {
  InPlaceRunner here;
  WorkRunner& runner = how.runner != nullptr ? *how.runner : here;
  SilentProgress silent;
  return SearchEvenCount(
      [&](int count) {
        // Once refused or cancelled, the remaining counts report 0% at once, so the search runs to
        // its end without more work.
        if (refusal.Refused() || watch_.Cancelled()) return 0;
        job_.groups.front().count = count;
        Measurement m{count, {}, 0.0};
        if (exactly) {
          ExactMeasurement e;
          runner.Run([&] { e = TimedExactOdds(job_.Request(), 0); });
          if (e.odds.Refused()) refusal = Refusal("exact odds refused at " + GroupedCount(count) + " monsters: " +
                                                  e.odds.refusal.Reason());
          m.result.combats = 1;
          m.result.winPercentage = e.odds.WinPercentage();
          m.seconds = e.seconds;
        } else {
          runner.Run([&] { m = PlayBatch(count, how); });
          m.level = count;
        }
        // Added on the calling thread after Run has returned, so no worker touches running_. A
        // refused count is added too, but Begin empties the list before the simulated search.
        running_.levels.push_back(m);
        if (how.afterBatch) how.afterBatch();
        return m.result.winPercentage;
      },
      how.progress != nullptr ? *how.progress : silent);
}

FightOutcome Fight::RunOdds(const FightRun& how) {
  InPlaceRunner here;
  WorkRunner& runner = how.runner != nullptr ? *how.runner : here;
  Read(runner);
  MatchRequest request = inputs_.Request();
  // Every combat asked for plays against the one party.
  request.combatsPerLevel = static_cast<int>(std::clamp<long long>(inputs_.combatCount, 1, INT_MAX));
  // The clamp turns 0 combats into 1 and 3,000,000,000 into 2,147,483,647. A negative number is
  // still refused, because CheckRequest looks at inputs_.combatCount and not at the clamped value.
  FightOutcome out = CheckRequest(request);
  if (!out.Answered()) return out;
  working_ = true;
  job_ = inputs_;
  watch_.Start(1, request.combatsPerLevel);
  const bool exactly = how.exact != ExactUse::kOff;
  ExactCurve exact;
  if (exactly) {
    runner.Run([&] { exact.levels.push_back(TimedExactOdds(request, 0)); });
    if (exact.levels.back().odds.Refused()) {
      exact.refusal = Refusal("exact odds refused: " + exact.levels.back().odds.refusal.Reason());
    }
    // Under kBeside a refusal is neither an error nor a fallback; it is only kept in the curve
    // that SetExact stores.
    if (exact.refusal.Refused() && how.exact == ExactUse::kOnly) {
      out.refused = FightOutcome::Refused::kExactOdds;
      out.reason = exact.refusal;
    } else if (exact.refusal.Refused() && how.exact == ExactUse::kPreferred) {
      out.exactFellBack = exact.refusal;
    }
    out.exact = !exact.refusal.Refused();
    // Stored even when refused: Exact() then returns the curve with its refusal, and NeedsExact()
    // does not ask for the same odds again.
    SetExact(inputs_, exact);
  }
  // The exact odds stand in place of the combats only when asked to.
  if (out.Answered() && !(out.exact && how.exact != ExactUse::kBeside)) {
    request.cancel = &watch_.CancelSeam();
    request.progress = &watch_.Progress();
    Measurement m;
    runner.Run([&] {
      watch_.BeginBatch(0);
      if (how.batchBegun) how.batchBegun();
      m = measurer_(request, 0);
      watch_.EndBatch();
    });
    out.cancelled = watch_.Cancelled() || m.result.cancelled;
    // answer_ was not cleared at the start as it is in Run, so after a cancel the older answer
    // remains.
    if (!out.cancelled) {
      answer_ = Measured{inputs_, {m}, {}, {}, Asked::kOdds, {}};
      ++generation_;
    }
  }
  working_ = false;
  return out;
}

FightOutcome Fight::Run(const FightRun& how) {
  InPlaceRunner here;
  Read(how.runner != nullptr ? *how.runner : here);
  FightOutcome out = Check();
  if (out.refused == FightOutcome::Refused::kNoMonster) {
    // The inputs' answer is that they have none: an older one is gone.
    answer_.reset();
    ++generation_;
  }
  if (!out.Answered()) return out;
  working_ = true;
  answer_.reset();
  ++generation_;
  Begin(kSearchBatches);
  if (!RunExactly(how, false, out)) {
    FindEvenMatch(how, out);
    if (!out.cancelled && how.exact == ExactUse::kBeside) {
      // working_ is still true, so EnsureExact takes the run's own cancel and one Stop ends both
      // parts.
      EnsureExact(how.runner != nullptr ? *how.runner : here);
      out.cancelled = watch_.Cancelled();
    }
  }
  // Stopped at any point: no answer, as before the first search.
  if (out.cancelled) answer_.reset();
  ++generation_;
  working_ = false;
  return out;
}

FightOutcome Fight::RunEveryLevel(const FightRun& how) {
  InPlaceRunner here;
  Read(how.runner != nullptr ? *how.runner : here);
  FightOutcome out = Check();
  if (!out.Answered()) return out;
  working_ = true;
  Begin(kMaxFighterLevel);
  if (!RunExactly(how, true, out)) {
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel && !watch_.Cancelled(); ++level) {
      EvaluateLevel(level, how);
      if (how.progress != nullptr) how.progress->Step();
    }
    out.cancelled = watch_.Cancelled();
    if (!out.cancelled) {
      everyLevel_ = running_;
      MeasuredCurve byLevel{};
      // Files each batch under the level it carries, so a measurer must return the level it was
      // given, or the search below would read an empty entry.
      for (const Measurement& m : running_.levels) byLevel[m.level] = m;
      SilentProgress silent;
      out.match = SearchEvenMatch([&](int level) { return byLevel[level].result.winPercentage; }, silent);
      // The curve answers as the search would have: its answer replaces an older one.
      running_.match = out.match;
      answer_ = running_;
      ++generation_;
    }
  }
  working_ = false;
  return out;
}

// Returns false when simulation is still to be done: at once for kOff and kBeside, or after a
// refusal under kPreferred. True means out is filled in, with an answer, a cancel or, under kOnly,
// a refusal.
bool Fight::RunExactly(const FightRun& how, bool everyLevel, FightOutcome& out) {
  if (how.exact != ExactUse::kOnly && how.exact != ExactUse::kPreferred) return false;
  InPlaceRunner here;
  ExactCurve curve;
  const MatchRequest request = job_.Request();
  (how.runner != nullptr ? *how.runner : here).Run([&] {
    curve = everyLevel ? ExactCurve::Compute(request, &watch_.CancelSeam(), how.progress)
                       : ExactCurve::Search(request, &watch_.CancelSeam(), how.progress);
  });
  if (curve.cancelled) {
    out.cancelled = true;
    return true;
  }
  if (!curve.refusal.Refused()) {
    out.match = curve.verdict;
    out.exact = true;
    // Copies the verdict before the next line moves the curve away. When every level was asked
    // for, answer_ is left alone and the curve is reached through Exact().
    if (!everyLevel) answer_ = Measured{job_, {}, curve.verdict, {}, Asked::kLevel, {}};
    SetExact(job_, std::move(curve));
    return true;
  }
  if (how.exact == ExactUse::kOnly) {
    out.refused = FightOutcome::Refused::kExactOdds;
    out.reason = curve.refusal;
    return true;
  }
  out.exactFellBack = curve.refusal;
  return false;
}

void Fight::FindEvenMatch(const FightRun& how, FightOutcome& out) {
  SilentProgress silent;
  running_.match = SearchEvenMatch([&](int level) { return EvaluateLevel(level, how); },
                                   how.progress != nullptr ? *how.progress : silent);
  out.cancelled = watch_.Cancelled();
  out.match = running_.match;
  if (!out.cancelled) answer_ = running_;
}

int Fight::EvaluateLevel(int level, const FightRun& how) {
  InPlaceRunner here;
  Measurement m;
  (how.runner != nullptr ? *how.runner : here).Run([&] { m = PlayBatch(level, how); });
  // The batch may have played on a worker, but its result is added here on the calling thread.
  // Levels skipped after a cancel are added too.
  running_.levels.push_back(m);
  if (how.afterBatch) how.afterBatch();
  return m.result.winPercentage;
}

Measurement Fight::PlayBatch(int level, const FightRun& how) {
  // A cancelled piece of work runs out its remaining levels without playing them.
  if (watch_.Cancelled()) return {level, {0, 0, 0, 0, true}, 0.0};
  watch_.BeginBatch(level);
  if (how.batchBegun) how.batchBegun();
  // The request is built from job_, which changes only between batches, so a worker can read it
  // while inputs_ is being replaced.
  Measurement m = measurer_(job_.Request(&watch_.CancelSeam(), &watch_.Progress()), level);
  watch_.EndBatch();
  return m;
}

void Fight::EnsureExact(WorkRunner& runner) {
  if (!NeedsExact() || computingExact_) return;
  const FightInputs inputs = inputs_;
  // Within a run the run's own cancel stops them; otherwise a change of inputs or Stop.
  const SearchCancel* cancel = working_ ? &watch_.CancelSeam() : &exactCancel_;
  // Clears the mark of an earlier Stop or change of inputs; without this the new work would be
  // cancelled from the start.
  exactCancel_.Reset();
  computingExact_ = true;
  ExactCurve curve;
  runner.Run([&] { curve = ExactCurve::Compute(inputs.Request(), cancel); });
  computingExact_ = false;
  SetExact(inputs, std::move(curve));
}

// Both are needed, since EnsureExact listens to one or the other, depending on whether a run is in
// progress.
void Fight::Stop() {
  watch_.Cancel();
  exactCancel_.Cancel();
}

void Fight::SetExact(const FightInputs& computedFor, ExactCurve curve) {
  if (curve.cancelled) return;
  exact_.emplace(computedFor, std::move(curve));
  ++generation_;
}

// Any stored curve for this encounter counts as known, even one that holds a refusal, so refused
// odds are not tried over and over.
bool Fight::NeedsExact() const {
  // Until a long text is read it may hold a monster.
  return Exact() == nullptr && !(ReadingIsCurrent() && reading_.unreadable.Refused());
}

// Compares the encounter, where an answer needs equal inputs, so exact odds can outlast an edit
// that makes the answer stale. The pointer leads into exact_, whose content SetExact replaces.
const ExactCurve* Fight::Exact() const {
  return exact_ && exact_->first.SameEncounter(inputs_) ? &exact_->second : nullptr;
}

const Fight::Measured* Fight::CurrentAnswer() const { return answer_ && !IsStale() ? &*answer_ : nullptr; }

const Fight::Measured* Fight::CurrentEveryLevel() const {
  return everyLevel_ && everyLevel_->inputs == inputs_ ? &*everyLevel_ : nullptr;
}

const Fight::Measured* Fight::CurrentLevelAnswer() const {
  const Measured* answer = CurrentAnswer();
  return answer != nullptr && answer->asked == Asked::kLevel ? answer : nullptr;
}

const EvenCount* Fight::CurrentCount() const {
  const Measured* answer = CurrentAnswer();
  return answer != nullptr && answer->asked == Asked::kCount ? &answer->count : nullptr;
}

// front() needs a measurement to be there: only RunOdds makes a kOdds answer, and it stores
// exactly one.
const Measurement* Fight::CurrentOdds() const {
  const Measured* answer = CurrentAnswer();
  return answer != nullptr && answer->asked == Asked::kOdds ? &answer->levels.front() : nullptr;
}

const EvenMatch* Fight::CurrentMatch() const {
  const Measured* answer = CurrentLevelAnswer();
  return answer != nullptr ? &answer->match : nullptr;
}

// Every level's measurements come before the search's few. Odds are left out, as their one
// measurement was made at level 0, and an answer from RunExactly has no levels to give.
std::vector<Measurement> Fight::Charted() const {
  if (const Measured* every = CurrentEveryLevel()) return every->levels;
  const Measured* answer = CurrentAnswer();
  if (answer != nullptr && answer->asked != Asked::kOdds) return answer->levels;
  return {};
}

}  // namespace skarnet

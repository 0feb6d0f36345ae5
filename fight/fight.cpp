#include "fight/fight.h"

#include "fight/notice_line.h"
#include "import/lost_attack_notes.h"
#include "import/stat_block_converter.h"
#include "sim/memory_fit.h"

namespace skarnet {

namespace {

// Batches a search plays when it passes both end tests: levels 1 and 20 and
// four bisections, five for some final pairs.
constexpr int kSearchBatches = 6;

}  // namespace

Fight::Fight() : reading_(FightReading::Of(inputs_.statBlock)), measurer_(PlayTimedBatch) {}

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
  PointNotesAtPaste();
  return paste_.line;
}

void Fight::SetInputs(const FightInputs& inputs) {
  if (inputs.groups != inputs_.groups) groupsReading_ = FightReading::OfGroups(inputs.groups);
  inputs_ = inputs;
}

FightReading Fight::ShownReading() const { return inputs_.groups.empty() ? reading_ : groupsReading_; }

void Fight::SetReading(FightReading reading) {
  reading_ = std::move(reading);
  PointNotesAtPaste();
}

void Fight::PointNotesAtPaste() {
  if (pasteConverted_ && reading_.text == paste_.line) import::PointNotesAtLostAttacks(reading_.notes, paste_.changes);
}

void Fight::ForgetPaste() {
  paste_ = {};
  pasteConverted_ = false;
}

Refusal Fight::Unreadable() const {
  // The groups fight, whatever the box holds.
  if (!inputs_.groups.empty() || !ReadingIsCurrent()) return {};
  return reading_.unreadable;
}

Refusal Fight::MemoryRefusal() const {
  const MemoryFit fit = CheckMemoryFit(inputs_.Request());
  if (fit.Fits()) return {};
  return Refusal("Out of memory.\n\n" + Capitalized(fit.refusal.Reason()) + ".");
}

EvenMatch Fight::Search(const std::function<int(int level)>& evaluateLevel, SearchProgress& progress) {
  answer_.reset();
  ++generation_;
  job_ = inputs_;
  running_ = Measured{inputs_, {}, {}};
  watch_.Start(kSearchBatches, inputs_.CombatsPerLevel());
  running_.match = SearchEvenMatch(evaluateLevel, progress);
  if (!watch_.Cancelled()) answer_ = running_;
  ++generation_;
  return running_.match;
}

void Fight::MeasureEveryLevel(const std::function<int(int level)>& evaluateLevel, SearchProgress& progress) {
  job_ = inputs_;
  running_ = Measured{inputs_, {}, {}};
  watch_.Start(kMaxFighterLevel, inputs_.CombatsPerLevel());
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel && !watch_.Cancelled(); ++level) {
    evaluateLevel(level);
    progress.Step();
  }
  if (!watch_.Cancelled()) everyLevel_ = running_;
}

Measurement Fight::PlayBatch(int level) {
  // A cancelled piece of work runs out its remaining levels without playing them.
  if (watch_.Cancelled()) return {level, {0, 0, 0, 0, true}, 0.0};
  watch_.BeginBatch(level);
  Measurement m = measurer_(job_.Request(&watch_.CancelSeam(), &watch_.Progress()), level);
  watch_.EndBatch();
  return m;
}

int Fight::Record(const Measurement& m) {
  running_.levels.push_back(m);
  return m.result.winPercentage;
}

bool Fight::SameGroup(const FightInputs& a, const FightInputs& b) {
  return a.statBlock == b.statBlock && a.monsterCount == b.monsterCount && a.groups == b.groups &&
         a.group == b.group;
}

bool Fight::NeedsExact() const { return Exact() == nullptr && !Unreadable().Refused(); }

void Fight::SetExact(const FightInputs& computedFor, ExactCurve curve) {
  if (curve.cancelled) return;
  exact_.emplace(computedFor, std::move(curve));
  ++generation_;
}

const ExactCurve* Fight::Exact() const {
  return exact_ && SameGroup(exact_->first, inputs_) ? &exact_->second : nullptr;
}

const Fight::Measured* Fight::CurrentAnswer() const { return answer_ && !IsStale() ? &*answer_ : nullptr; }

const Fight::Measured* Fight::CurrentEveryLevel() const {
  return everyLevel_ && everyLevel_->inputs == inputs_ ? &*everyLevel_ : nullptr;
}

const EvenMatch* Fight::CurrentMatch() const {
  const Measured* answer = CurrentAnswer();
  return answer != nullptr ? &answer->match : nullptr;
}

std::vector<Measurement> Fight::Charted() const {
  if (const Measured* every = CurrentEveryLevel()) return every->levels;
  if (const Measured* answer = CurrentAnswer()) return answer->levels;
  return {};
}

}  // namespace skarnet

#include "fight/fight_form.h"

#include <algorithm>
#include <cstring>

#include "engine/notes/note_text.h"
#include "fight/fight_words.h"
#include "import/change_description.h"

namespace skarnet {

namespace {

// The bytes a note points at: from its position to the end of the word there.
NoteLine NoteAt(std::string text, const std::string& box, std::size_t at) {
  constexpr std::size_t kMostBytes = 40;
  const std::size_t from = std::min(at, box.size());
  std::size_t to = from;
  while (to < box.size() && to - from < kMostBytes && std::strchr(" ;,\r\n", box[to]) == nullptr) ++to;
  if (to == from && from < box.size()) ++to;
  return {std::move(text), true, from, to};
}

}  // namespace

std::size_t Utf16Offset(const std::string& utf8, std::size_t byte) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < std::min(byte, utf8.size()); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;  // a lead byte starts a character
  }
  return units;
}

FightForm::FightForm() {
  editor_.Edit(fight_.Inputs().groups.front());
  Sync();
}

FormState FightForm::State() const {
  return {editor_.Entries(), editor_.Selected(), editor_.Box(), combatCount_, reach_};
}

void FightForm::Restore(const FormState& state) {
  editor_ = ListEditor();
  for (const MonsterGroup& entry : state.entries) {
    editor_.Edit(entry);
    editor_.Add();
  }
  editor_.Select(state.selected);
  editor_.Edit(state.box);
  combatCount_ = state.combatCount;
  reach_ = state.reach;
  Sync();
}

void FightForm::Sync() {
  FightInputs inputs;
  inputs.groups = editor_.Fighting();
  inputs.combatCount = combatCount_;
  inputs.reach = reach_;
  fight_.SetInputs(inputs);
}

void FightForm::EditText(const std::string& text) {
  if (text == editor_.Box().statBlock) return;
  const import::Conversion* paste = fight_.ConvertedPaste();
  if (paste == nullptr || paste->line != text) fight_.ForgetPaste();
  editor_.Edit({text, editor_.Box().count});
  Sync();
}

std::optional<std::string> FightForm::Paste(const std::string& text) {
  if (fight_.Working()) return std::nullopt;
  std::optional<std::string> line = fight_.ConvertPaste(text);
  editor_.Paste({line ? *line : text, editor_.Box().count});
  Sync();
  return line;
}

void FightForm::EditCount(long long count) {
  const int clamped = static_cast<int>(std::clamp<long long>(count, 0, INT_MAX));
  if (clamped == editor_.Box().count) return;
  editor_.Edit({editor_.Box().statBlock, clamped});
  Sync();
}

void FightForm::SetCombatCount(long long count) {
  combatCount_ = count;
  Sync();
}

void FightForm::SetReach(Reach reach) {
  reach_ = reach;
  Sync();
}

void FightForm::ChangeList(const std::function<void()>& change) {
  // The list is part of the inputs a run was started with.
  if (fight_.Working()) return;
  change();
  Sync();
}

void FightForm::AddGroup() {
  ChangeList([this] { editor_.Add(); });
}

void FightForm::SelectGroup(int index) {
  ChangeList([this, index] {
    // What the box said of a paste was said of the box before the entry came into it.
    if (index >= 0) fight_.ForgetPaste();
    editor_.Select(index);
  });
}

void FightForm::RemoveGroup() {
  ChangeList([this] { editor_.Remove(); });
}

void FightForm::MoveGroup(int steps) {
  ChangeList([this, steps] { editor_.Move(steps); });
}

FightOutcome FightForm::Run(SearchProgress* progress, WorkRunner* runner, std::function<void()> afterBatch) {
  const Area before = area_;
  area_ = Area::kProgress;
  progressFull_ = kProgressFull;
  FightRun how;
  how.exact = ExactUse::kBeside;
  how.progress = progress;
  how.runner = runner;
  how.afterBatch = std::move(afterBatch);
  FightOutcome out = fight_.Run(how);
  return Settle(std::move(out), before);
}

FightOutcome FightForm::MeasureEveryLevel(SearchProgress* progress, WorkRunner* runner) {
  const Area before = area_;
  area_ = Area::kProgress;
  progressFull_ = kMaxFighterLevel;
  FightRun how;
  how.exact = ExactUse::kOff;
  how.progress = progress;
  how.runner = runner;
  FightOutcome out = fight_.RunEveryLevel(how);
  // Measuring leaves the answer area as it found it, whatever came of it.
  Settle(out, before);
  if (out.refused == FightOutcome::Refused::kNo || out.refused == FightOutcome::Refused::kNoMonster) area_ = before;
  return out;
}

FightOutcome FightForm::Settle(FightOutcome out, Area before) {
  alert_.clear();
  if (out.cancelled) {
    // Stopped: no answer, as before the first search.
    area_ = Area::kNothing;
  } else if (out.Answered() || out.refused == FightOutcome::Refused::kNoMonster) {
    area_ = Area::kAnswer;
  } else {
    // A run refused for its size ends as a lack of memory does: with the
    // message, and the progress bar left as it stood.
    alert_ = AlertText(out);
    alertFor_ = fight_.Inputs();
    area_ = out.refused == FightOutcome::Refused::kCombatCount ? before : Area::kProgress;
  }
  return out;
}

std::string FightForm::AlertText(const FightOutcome& outcome) {
  if (outcome.refused == FightOutcome::Refused::kNo || outcome.refused == FightOutcome::Refused::kNoMonster) return {};
  const std::string sentence = Capitalized(outcome.reason.Reason()) + ".";
  if (outcome.refused == FightOutcome::Refused::kMemory) return "Out of memory.\n\n" + sentence;
  return sentence;
}

std::string FightForm::Report(WorkRunner& runner) {
  fight_.Read(runner);
  if (!fight_.Working()) fight_.EnsureExact(runner);
  return fight_.Report();
}

std::string FightForm::Notice() const {
  NoticeFacts facts = fight_.Facts(fight_.Working() ? fight_.Watch().Status() : std::string());
  if (editor_.Listed()) facts.encounter = EncounterNotice(editor_.Entries());
  return NoticeText(facts);
}

void FightForm::DrawAnswer(FormView& view) const {
  view.progressShown = area_ == Area::kProgress;
  view.progressFull = progressFull_;
  const bool noMonster = fight_.ReadingIsCurrent() && fight_.Reading().unreadable.Refused();
  view.result = fight_.ResultText();
  view.resultIsReason = noMonster;
  view.resultStale = !noMonster && fight_.IsStale();
  // An answer for other inputs stands dimmed beside the new ones, unless
  // these have no monster at all, which the notice says: the old answer
  // would contradict it.
  view.resultShown = area_ == Area::kAnswer && !view.result.empty() && !(noMonster && fight_.HasAnswer());
}

FormView FightForm::View(bool withDetails) const {
  FormView view;
  view.boxText = editor_.Box().statBlock;
  view.boxCount = editor_.Box().count;
  view.boxVersion = editor_.BoxVersion();
  view.boxCaption = editor_.BoxCaption();
  view.groups = editor_.Lines();
  view.selected = editor_.Selected();
  view.working = fight_.Working();
  view.canAdd = !view.working;
  view.canRemove = !view.working && editor_.CanRemove();
  view.canMoveUp = !view.working && editor_.CanMove(-1);
  view.canMoveDown = !view.working && editor_.CanMove(1);
  view.fightButton = view.working ? words::kStop : words::kFight;
  DrawAnswer(view);
  view.notice = Notice();
  if (alertFor_ == fight_.Inputs()) view.alert = alert_;
  if (const import::Conversion* paste = fight_.ConvertedPaste(); paste != nullptr && paste->line == view.boxText) {
    view.undoConversion = fight_.PastedText();
  }
  const ExactCurve* exact = fight_.Exact();
  view.canMeasureEveryLevel = !view.working && (exact == nullptr || !exact->Known());
  if (!withDetails) return view;
  const FightReading& reading = fight_.Reading();
  view.readAs = reading.readAs;
  view.notes = Notes();
  view.chart = fight_.Chart();
  view.howSure = fight_.HowSure();
  return view;
}

std::vector<NoteLine> FightForm::Notes() const {
  std::vector<NoteLine> lines;
  const std::string& box = editor_.Box().statBlock;
  if (fight_.ReadingIsCurrent()) {
    const FightReading& reading = fight_.Reading();
    for (std::size_t i = 0; i < reading.notes.size(); ++i) {
      const ReadingNote& note = reading.notes[i];
      // A note's position is in its group's stat block: it selects in the box while the box holds that.
      if (reading.groups[reading.noteGroups[i]].statBlock == box) {
        lines.push_back(NoteAt(DescribeNote(note), box, note.at));
      } else {
        lines.push_back({DescribeNote(note)});
      }
    }
  }
  if (const import::Conversion* paste = fight_.ConvertedPaste()) {
    for (const import::Change& change : paste->changes) {
      // A change's position is in the paste: it selects what it wrote, where the box holds it.
      NoteLine line{import::DescribeChange(change)};
      const std::size_t at = change.wrote.empty() ? std::string::npos : box.find(change.wrote);
      if (at != std::string::npos) line = {line.text, true, at, at + change.wrote.size()};
      lines.push_back(std::move(line));
    }
  }
  if (lines.empty()) lines.push_back({words::kNoNotes});
  return lines;
}

}  // namespace skarnet

/*
 * Turns each thing the user does into a change of two list editors and a few settings, then hands
 * the whole as one set of inputs to the Fight, which does the reading and playing. Edits end in
 * Sync; Run, HowMany and MeasureEveryLevel fix the seed, play, and pass their outcome to Settle,
 * which picks what the result area shows. One box serves both lists, the party's while a hero is
 * selected, so code that moves the selection across also counts a box switch. View and its helpers
 * only read this state and build a fresh picture of it.
 */
#include "fight/fight_form.h"

#include <algorithm>
#include <cstring>

#include "engine/creature.h"
#include "engine/notes/note_text.h"
#include "fight/fight_words.h"
#include "fight/run_settings.h"
#include "sim/hero_line.h"
#include "import/change_description.h"

namespace skarnet {

namespace {

// The bytes a note points at: from its position to the end of the word there.
NoteLine NoteAt(std::string text, const std::string& box, std::size_t at) {
  constexpr std::size_t kMostBytes = 40;
  // A position past the end gives an empty range at the end of the box. In "AC 16; HD 4d8"
  // position 3 gives 3 to 5, the "16", since the semicolon ends the word.
  const std::size_t from = std::min(at, box.size());
  std::size_t to = from;
  while (to < box.size() && to - from < kMostBytes && std::strchr(" ;,\r\n", box[to]) == nullptr) ++to;
  // A position that stands on a blank or separator would select nothing, so that one character is
  // taken.
  if (to == from && from < box.size()) ++to;
  return {std::move(text), true, from, to};
}

}  // namespace

// Counts the UTF-16 units before a byte of UTF-8 text, stepping over continuation bytes. An e with
// an acute accent is two bytes and one unit; a character of four bytes, lead byte 0xF0 or above,
// is a surrogate pair and counts two. A position past the end counts the whole text.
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
  // Comes after the box is filled, since it keeps the fight's text as it stands: a new form is
  // then not modified.
  MarkSaved();
}

FormState FightForm::State() const {
  FormState state;
  state.entries = editor_.Entries();
  state.selected = editor_.Selected();
  state.box = BoxEditor().Box();
  state.combatCount = combatCount_;
  state.reach = reach_;
  state.party = party_.Entries();
  state.partySelected = party_.Selected();
  state.fighters = fighters_;
  state.targeting = targeting_;
  // Only the opened fight's seed travels with the state. The front end's own is not in it, so a
  // form built from this state needs SetSeed again.
  state.seed = seed_;
  return state;
}

namespace {

ListEditor Listing(const std::vector<MonsterGroup>& entries, int selected) {
  ListEditor editor;
  for (const MonsterGroup& entry : entries) {
    editor.Edit(entry);
    editor.Add();
  }
  // The index refers to the full list, so selecting waits until every entry is in.
  editor.Select(selected);
  return editor;
}

// "Fighter 5" as typed in a box, blanks around it aside.
std::string Trimmed(const std::string& text) {
  const std::size_t from = text.find_first_not_of(" \t\r\n");
  if (from == std::string::npos) return {};
  // A character that is not blank was found above, so the search from the end finds one too and
  // the length is at least 1. For " Fighter 5 " it is 9 + 1 - 1 = 9 bytes.
  return text.substr(from, text.find_last_not_of(" \t\r\n") + 1 - from);
}

}  // namespace

void FightForm::Restore(const FormState& state) {
  editor_ = Listing(state.entries, state.selected);
  // A selected group wins over a selected hero, as the box can edit only one of them.
  party_ = Listing(state.party, state.selected >= 0 ? -1 : state.partySelected);
  // Both selections must be set by now: BoxEditor goes by the party's selection to decide whose
  // box takes the text.
  BoxEditor().Edit(state.box);
  ++boxSwitches_;
  combatCount_ = state.combatCount;
  reach_ = state.reach;
  fighters_ = std::clamp(state.fighters, 0, INT_MAX);
  targeting_ = state.targeting;
  seed_ = state.seed;
  Sync();
}

FightFile FightForm::File() const {
  FightFile file;
  file.groups = editor_.Fighting();
  file.party = party_.Entries();
  // The values go by position, in the order FightSettings declares them. All but the seed are set
  // whatever the user touched, and a combat count below 0 is written as 0, which the file's range
  // allows.
  file.settings = {reach_, targeting_, fighters_, std::max(combatCount_, 0LL), seed_};
  return file;
}

Refusal FightForm::Open(std::string_view text) {
  FightFile file = ReadFightFile(text);
  if (file.Refused()) return file.refusal;
  Open(file);
  return {};
}

void FightForm::Open(const FightFile& file) {
  FormState state;
  // A file with no groups takes the other branch, giving an empty list and a blank box.
  if (file.groups.size() == 1) {
    state.box = file.groups.front();
  } else {
    state.entries = file.groups;
    state.box = {"", kDefaultMonsterCount};
  }
  state.party = file.party;
  const FightSettings& settings = file.settings;
  state.combatCount = settings.combats.value_or(kDefaultCombatCount);
  state.reach = settings.reach.value_or(Reach::kMelee);
  state.fighters = settings.fighters.value_or(1);
  state.targeting = settings.targeting.value_or(Targeting::kSpread);
  state.seed = settings.seed;
  // Restore leaves a kept paste alone, so it is dropped here; otherwise it would outlive the fight
  // it was pasted into.
  fight_.ForgetPaste();
  Restore(state);
  // Taken from the form after the defaults are filled in, not from the file's text, so a file that
  // leaves settings out does not count as modified on opening.
  MarkSaved();
}

std::string FightForm::WindowTitle(const std::string& fileName, bool modified) {
  const std::string title = fileName.empty() ? "Skarnet" : fileName + " \xE2\x80\x93 Skarnet";  // an en dash
  return modified ? "*" + title : title;
}

// Remembers the seed for ApplySeed to go back to, and fixes it at once. An opened fight's own seed
// takes over again when its next work starts.
void FightForm::SetSeed(std::optional<std::uint32_t> seed) {
  frontSeed_ = seed;
  FixSeed(seed);
}

// An opened fight's seed is fixed anew before each piece of work. Without one, the front end's
// seed is put back once, and only if a fight's seed had replaced it; otherwise nothing is touched.
void FightForm::ApplySeed() {
  if (seed_) {
    FixSeed(seed_);
    seedFixed_ = true;
  } else if (seedFixed_) {
    FixSeed(frontSeed_);
    seedFixed_ = false;
  }
}

std::vector<HeroGroup> FightForm::Heroes() const {
  std::vector<HeroGroup> heroes;
  for (const MonsterGroup& entry : party_.Entries()) {
    const std::string line = Trimmed(entry.statBlock);
    // FighterLevelOf is read three ways in this class: above 0 is a level, below 0 a fighter line
    // whose level PartyRefusal refuses, and 0 a stat block, which is passed on untrimmed.
    heroes.push_back(FighterLevelOf(line) != 0 ? HeroOf(line, entry.count) : HeroOf(entry.statBlock, entry.count));
  }
  return heroes;
}

// Names the first hero that cannot fight, numbered from 1 in list order. The line is trimmed as in
// Heroes, so both judge the same text.
Refusal FightForm::PartyRefusal() const {
  const std::vector<MonsterGroup>& entries = party_.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (FighterLevelOf(Trimmed(entries[i].statBlock)) < 0) {
      return Refusal("hero " + std::to_string(i + 1) + " \"" + PrintableText(Trimmed(entries[i].statBlock)) + "\": " +
                     kFighterLevelRange);
    }
  }
  return {};
}

void FightForm::Sync() { fight_.SetInputs(FormInputs()); }

FightInputs FightForm::FormInputs() const {
  FightInputs inputs;
  inputs.groups = editor_.Fighting();
  // The count goes in as it was set, even below 0, unlike in File: a run can then refuse it
  // instead of playing another number.
  inputs.combatCount = combatCount_;
  inputs.reach = reach_;
  inputs.party = Heroes();
  inputs.fighters = fighters_;
  inputs.targeting = targeting_;
  return inputs;
}

void FightForm::EditText(const std::string& text) {
  ListEditor& box = BoxEditor();
  // Text that has not changed must not end what is said of a paste, nor bring the inputs up to
  // date for nothing.
  if (text == box.Box().statBlock) return;
  // Undo and Redo step between a converted paste and its line: either keeps
  // the conversion, which is spoken of while the box holds the line.
  const import::Conversion* paste = fight_.KeptConversion();
  if (paste == nullptr || (paste->line != text && fight_.PastedText() != text)) fight_.ForgetPaste();
  box.Edit({text, box.Box().count});
  Sync();
}

// A nullopt has two meanings: work was running and nothing changed, or the paste needed no
// conversion and the box's editor took it as it is. The count beside the box is kept either way.
std::optional<std::string> FightForm::Paste(const std::string& text) {
  if (fight_.Working()) return std::nullopt;
  std::optional<std::string> line = fight_.ConvertPaste(text);
  ListEditor& box = BoxEditor();
  box.Paste({line ? *line : text, box.Box().count});
  Sync();
  return line;
}

void FightForm::EditCount(long long count) {
  ListEditor& box = BoxEditor();
  // Clamped while still 64 bits wide, then narrowed: 3000000000 becomes 2147483647 rather than
  // wrapping round.
  const int clamped = static_cast<int>(std::clamp<long long>(count, 0, INT_MAX));
  if (clamped == box.Box().count) return;
  box.Edit({box.Box().statBlock, clamped});
  Sync();
}

void FightForm::SetFighters(long long fighters) {
  fighters_ = static_cast<int>(std::clamp<long long>(fighters, 0, INT_MAX));
  Sync();
}

void FightForm::SetTargeting(Targeting targeting) {
  targeting_ = targeting;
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

// The one gate for changes to either list: refused while work runs, followed by Sync otherwise.
// EditText and EditCount do not pass through it, so the box can still be edited during a run.
void FightForm::ChangeList(const std::function<void()>& change) {
  // The list is part of the inputs a run was started with.
  if (fight_.Working()) return;
  change();
  Sync();
}

void FightForm::AddGroup() {
  ChangeList([this] {
    if (party_.Selected() >= 0) {
      // The box holds a hero: Add to Group takes him as a monster, and the
      // box goes back to the group list's editor.
      editor_.Edit(party_.Box());
      party_.Select(-1);
      ++boxSwitches_;
    }
    editor_.Add();
  });
}

void FightForm::SelectGroup(int index) {
  ChangeList([this, index] {
    // What the box said of a paste was said of the box before the entry came into it.
    if (index >= 0) fight_.ForgetPaste();
    // Only a real selection takes the box away from a hero. An index below 0 clears the group
    // list's selection and leaves the hero in the box.
    if (index >= 0 && party_.Selected() >= 0) {
      party_.Select(-1);
      ++boxSwitches_;
    }
    editor_.Select(index);
  });
}

void FightForm::AddToParty() {
  ChangeList([this] {
    // With no hero selected the box belongs to the group list's editor, so its text and count are
    // copied to the party's editor first. With one selected, the party's editor holds them
    // already.
    if (party_.Selected() < 0) party_.Edit(editor_.Box());
    party_.Add();
    ++boxSwitches_;
  });
}

void FightForm::SelectHero(int index) {
  ChangeList([this, index] {
    // Must be read before Select changes it. The switch below is counted for going into, out of or
    // between heroes, but not for deselecting when none was selected.
    const bool wasSelected = party_.Selected() >= 0;
    if (index >= 0) {
      fight_.ForgetPaste();
      editor_.Select(-1);
    }
    party_.Select(index);
    if (wasSelected || party_.Selected() >= 0) ++boxSwitches_;
  });
}

void FightForm::RemoveHero() {
  ChangeList([this] {
    if (party_.Selected() < 0) return;
    party_.Remove();
    ++boxSwitches_;
  });
}

void FightForm::MoveHero(int steps) {
  ChangeList([this, steps] { party_.Move(steps); });
}

void FightForm::RemoveGroup() {
  ChangeList([this] { editor_.Remove(); });
}

void FightForm::MoveGroup(int steps) {
  ChangeList([this, steps] { editor_.Move(steps); });
}

FightOutcome FightForm::Run(SearchProgress* progress, WorkRunner* runner, std::function<void()> afterBatch) {
  const Area before = area_;
  ApplySeed();
  // Puts the form's own inputs back, which an earlier HowMany may have replaced with its borrowed
  // fighters.
  Sync();
  // Checked before the area turns to progress, so a refused party leaves the area as it was and
  // nothing is played.
  if (FightOutcome refused = RefusedParty(); !refused.Answered()) return Settle(std::move(refused), before);
  area_ = Area::kProgress;
  const FightRun how = HowToRun(ExactUse::kBeside, progress, runner, std::move(afterBatch));
  // A party of the game master's own fights the encounter as it stands: its
  // odds, not a level.
  const bool party = fight_.Inputs().FixedParty();
  // The odds of a fixed party are a single step of the progress bar; the search for a level has
  // its own full length.
  progressFull_ = party ? 1 : kProgressFull;
  FightOutcome out = party ? fight_.RunOdds(how) : fight_.Run(how);
  return Settle(std::move(out), before);
}

FightOutcome FightForm::HowMany(SearchProgress* progress, WorkRunner* runner, std::function<void()> afterBatch) {
  const Area before = area_;
  ApplySeed();
  Sync();
  if (FightOutcome refused = RefusedParty(); !refused.Answered()) return Settle(std::move(refused), before);
  if (!fight_.Inputs().FixedParty()) {
    // The fighters of the answer shown, for this one count search: any edit
    // brings the inputs back to the form's, and the count's answer goes stale.
    FightInputs inputs = fight_.Inputs();
    inputs.party = FightersShown();
    if (inputs.party.empty()) {
      // No party and no usable level: the hint that View shows beside the button becomes the
      // reason for the refusal.
      return Settle(FightOutcome::RefusedWith(FightOutcome::Refused::kNoHero, HowManyHint()), before);
    }
    fight_.SetInputs(inputs);
  }
  area_ = Area::kProgress;
  progressFull_ = kCountSearchSteps;
  // Simulated, as skarnet-cli match --party counts, so both give one answer for one seed.
  return Settle(fight_.RunCount(HowToRun(ExactUse::kOff, progress, runner, std::move(afterBatch))), before);
}

FightRun FightForm::HowToRun(ExactUse exact, SearchProgress* progress, WorkRunner* runner,
                             std::function<void()> afterBatch) const {
  FightRun how;
  how.exact = exact;
  how.progress = progress;
  how.runner = runner;
  how.afterBatch = std::move(afterBatch);
  // Copied, not moved as afterBatch is: it was set once and must serve later runs too.
  how.batchBegun = batchBegun_;
  return how;
}

FightOutcome FightForm::RefusedParty() const {
  const Refusal refusal = PartyRefusal();
  // An outcome left at its defaults counts as answered, which Run and HowMany take as leave to go
  // on.
  if (!refusal.Refused()) return {};
  return FightOutcome::RefusedWith(FightOutcome::Refused::kNoHero, "no hero to fight: " + refusal.Reason());
}

std::vector<HeroGroup> FightForm::FightersShown() const {
  // The level answered for these very inputs, even once a count's answer
  // has taken its place on the screen.
  if (!shownLevel_ || !shownFor_.SameEncounter(FormInputs())) return {};
  if (*shownLevel_ < kMinFighterLevel || *shownLevel_ > kMaxFighterLevel) return {};
  return {HeroGroup{"", *shownLevel_, fighters_}};
}

std::string FightForm::HowManyHint() const {
  if (fight_.Working() || party_.Listed() || !FightersShown().empty()) return {};
  // FightersShown was empty just above, so an answer for this same encounter can only have a level
  // outside 1 to 20. Otherwise no level has been found for it yet.
  if (shownLevel_ && shownFor_.SameEncounter(FormInputs())) {
    return "how many needs fighters of a level from 1 to 20: add heroes to the party, such as Fighter 5";
  }
  return "how many needs a party: add heroes to it, or press Fight to find the fighters' level";
}

FightOutcome FightForm::MeasureEveryLevel(SearchProgress* progress, WorkRunner* runner) {
  const Area before = area_;
  ApplySeed();
  area_ = Area::kProgress;
  progressFull_ = kMaxFighterLevel;
  FightOutcome out = fight_.RunEveryLevel(HowToRun(ExactUse::kOff, progress, runner, {}));
  // The curve answers as the search would; a stop or a text with no
  // monster leaves the answer area as it was.
  Settle(out, before);
  if (out.cancelled || out.refused == FightOutcome::Refused::kNoMonster) area_ = before;
  return out;
}

FightOutcome FightForm::Settle(FightOutcome out, Area before) {
  alert_.clear();
  if (out.cancelled) {
    // Stopped: no answer, and a word that says why there is none.
    area_ = Area::kStopped;
  } else if (out.Answered() || out.refused == FightOutcome::Refused::kNoMonster) {
    area_ = Area::kAnswer;
  } else {
    // A run refused for its size ends as a lack of memory does: with the
    // message, and the progress bar left as it stood.
    alert_ = AlertText(out);
    // Kept with the message so that View shows it only while the inputs are the ones refused; an
    // edit hides it, and undoing that edit brings it back.
    alertFor_ = fight_.Inputs();
    const bool beforeRunning =
        out.refused == FightOutcome::Refused::kCombatCount || out.refused == FightOutcome::Refused::kNoHero;
    // A refused combat count or party never began to play, so the area goes back to what it showed
    // before the work.
    area_ = beforeRunning ? before : Area::kProgress;
  }
  // Without a current match the last level and its inputs stay, which lets FightersShown offer
  // that level after a count's answer has replaced it.
  if (const EvenMatch* match = fight_.CurrentMatch()) {
    shownLevel_ = match->level;
    shownFor_ = fight_.Inputs();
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
  // The reading comes first, for a long text may not have been read yet. The exact odds are
  // skipped while work runs.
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
  if (area_ == Area::kStopped) {
    view.result = words::kStopped;
    view.resultIsReason = true;
    view.resultShown = true;
    return;
  }
  // A reading of older text says nothing about the present inputs, so only a current one can
  // declare that there is no monster.
  const bool noMonster = fight_.ReadingIsCurrent() && fight_.Reading().unreadable.Refused();
  view.result = fight_.ResultText();
  view.resultIsReason = noMonster;
  view.resultStale = !noMonster && fight_.IsStale();
  // An answer for other inputs stands dimmed beside the new ones, unless
  // these have no monster at all, which the notice says: the old answer
  // would contradict it.
  view.resultShown = area_ == Area::kAnswer && !view.result.empty() && !(noMonster && fight_.HasAnswer());
}

// Depends on View having set working and the group list's caption already: the flags read the
// first, and a selected hero's caption replaces the second.
void FightForm::DrawParty(FormView& view) const {
  view.fighters = fighters_;
  view.focus = targeting_ == Targeting::kFocus;
  const std::vector<MonsterGroup>& entries = party_.Entries();
  std::vector<std::string> names;
  for (const MonsterGroup& entry : entries) {
    const int level = FighterLevelOf(Trimmed(entry.statBlock));
    names.push_back(level > 0 ? "Fighter " + std::to_string(level) : Creature(entry.statBlock.c_str()).name);
    view.party.push_back(GroupLine(entry.count, names.back()));
  }
  view.partySelected = party_.Selected();
  view.canAddToParty = !view.working;
  view.canRemoveHero = !view.working && party_.CanRemove();
  view.canMoveHeroUp = !view.working && party_.CanMove(-1);
  view.canMoveHeroDown = !view.working && party_.CanMove(1);
  view.howManyHint = HowManyHint();
  view.canHowMany = !view.working && view.howManyHint.empty();
  if (party_.Selected() >= 0) {
    const std::string& name = names[static_cast<std::size_t>(party_.Selected())];
    view.boxCaption = "Editing hero " + std::to_string(party_.Selected() + 1) + " of " + std::to_string(entries.size()) +
                      (name.empty() ? "" : " (" + PrintableText(name) + ")");
  }
}

FormView FightForm::View(bool withDetails) const {
  FormView view;
  const ListEditor& box = BoxEditor();
  view.boxText = box.Box().statBlock;
  view.boxCount = box.Box().count;
  // The sum of three counters, so a change counted by either editor, or a move of the box between
  // them, shows as a new version.
  view.boxVersion = editor_.BoxVersion() + party_.BoxVersion() + boxSwitches_;
  view.boxCaption = editor_.BoxCaption();
  view.groups = editor_.Lines();
  view.selected = editor_.Selected();
  view.working = fight_.Working();
  view.canAdd = !view.working;
  view.canRemove = !view.working && editor_.CanRemove();
  view.canMoveUp = !view.working && editor_.CanMove(-1);
  view.canMoveDown = !view.working && editor_.CanMove(1);
  DrawParty(view);
  view.fightButton = view.working ? words::kStop : words::kFight;
  DrawAnswer(view);
  view.notice = Notice();
  if (alertFor_ == fight_.Inputs()) view.alert = alert_;
  // Undo is offered only while the box holds exactly the converted line; one typed character
  // withdraws it.
  if (const import::Conversion* paste = fight_.ConvertedPaste(); paste != nullptr && paste->line == view.boxText) {
    view.undoConversion = fight_.PastedText();
  }
  const ExactCurve* exact = fight_.Exact();
  view.canMeasureEveryLevel = !view.working && !fight_.Inputs().FixedParty() && (exact == nullptr || !exact->Known());
  // MeasureHint reads canMeasureEveryLevel and working from the view, so both must be set before
  // it.
  view.measureHint = MeasureHint(view);
  if (!withDetails) return view;
  view.encounterLevel = fight_.EncounterLevelText();
  const FightReading& reading = fight_.Reading();
  view.readAs = reading.readAs;
  view.notes = Notes();
  view.chart = fight_.Chart();
  view.howSure = fight_.HowSure();
  return view;
}

std::string FightForm::MeasureHint(const FormView& view) const {
  if (view.canMeasureEveryLevel) return {};
  if (view.working) return "Measuring waits for the work in progress.";
  if (fight_.Inputs().FixedParty()) return "A party of your own fights whatever the level: there is no curve to measure.";
  // With work and a fixed party ruled out, known exact odds are the only reason left for measuring
  // to be unavailable.
  return "The exact odds give every level already: the chart shows them.";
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
      NoteLine line{import::DescribeChange(change, false)};
      // An empty text would be found at position 0 and mark an empty range there, so a change that
      // wrote nothing gets no position.
      const std::size_t at = change.wrote.empty() ? std::string::npos : box.find(change.wrote);
      if (at != std::string::npos) line = {line.text, true, at, at + change.wrote.size()};
      lines.push_back(std::move(line));
    }
  }
  if (lines.empty()) lines.push_back({words::kNoNotes});
  return lines;
}

}  // namespace skarnet

// The page's door to the core: a thin embind layer over one FightForm, run
// in the page's Web Worker. It hands the page's events to the form (an edit,
// a paste, a click on the group list, Fight) and gives back what the form
// says to draw, as plain JavaScript values, with text positions counted as a
// page counts them. It reads nothing and decides nothing of its own.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fight/fight_form.h"
#include "fight/fight_words.h"
#include "fight/run_settings.h"

using emscripten::val;

namespace skarnet {
namespace {

val Points(const std::vector<FightChart::Point>& points) {
  val list = val::array();
  for (const FightChart::Point& p : points) {
    val point = val::object();
    point.set("level", p.level);
    point.set("percent", p.percent);
    point.set("low", p.low);
    point.set("high", p.high);
    list.call<void>("push", point);
  }
  return list;
}

val Strings(const std::vector<std::string>& lines) {
  val list = val::array();
  for (const std::string& line : lines) list.call<void>("push", line);
  return list;
}

val Groups(const std::vector<MonsterGroup>& groups) {
  val list = val::array();
  for (const MonsterGroup& g : groups) {
    val group = val::object();
    group.set("statBlock", g.statBlock);
    group.set("count", g.count);
    list.call<void>("push", group);
  }
  return list;
}

std::vector<MonsterGroup> GroupsOf(const val& list) {
  std::vector<MonsterGroup> groups;
  const int n = list["length"].as<int>();
  for (int i = 0; i < n; ++i) groups.push_back({list[i]["statBlock"].as<std::string>(), list[i]["count"].as<int>()});
  return groups;
}

// The notes with the part of the box each selects, in the box's UTF-16 units.
val Notes(const FormView& view) {
  val notes = val::array();
  for (const NoteLine& line : view.notes) {
    val note = val::object();
    note.set("text", line.text);
    note.set("from", line.selects ? val(static_cast<double>(Utf16Offset(view.boxText, line.from))) : val::null());
    note.set("to", line.selects ? val(static_cast<double>(Utf16Offset(view.boxText, line.to))) : val::null());
    notes.call<void>("push", note);
  }
  return notes;
}

val Chart(const FightChart& chart) {
  val plot = val::object();
  plot.set("exact", Points(chart.exact));
  plot.set("measured", Points(chart.measured));
  plot.set("answer", chart.answer ? Points({*chart.answer})[0] : val::null());
  plot.set("answerName", chart.answerName);
  plot.set("description", chart.description);
  plot.set("levelAxis", WithoutAccessKey(words::kChartLevelAxis));
  plot.set("winsAxis", WithoutAccessKey(words::kChartWinsAxis));
  plot.set("halfName", WithoutAccessKey(words::kChartHalf));
  plot.set("exactName", WithoutAccessKey(words::kChartExact));
  plot.set("measuredName", WithoutAccessKey(words::kChartMeasured));
  return plot;
}

// Calls the page's progress function with the bar's position and full mark
// and the notice, after each step and each level's batch.
class PageProgress : public SearchProgress {
 public:
  PageProgress(val report, const FightForm& form, int full) : report_(std::move(report)), form_(form), full_(full) {}
  void Step() override {
    ++position_;
    Report();
  }
  void Report() { report_(position_, full_, form_.Notice()); }

 private:
  val report_;
  const FightForm& form_;
  int full_;
  int position_ = 0;
};

// For the span of one run, the page hears too as each batch begins: the
// page plays on one thread, so it hears nothing more until that batch ends,
// and its counter then names the level in play, not the one before.
class BatchReports {
 public:
  BatchReports(FightForm& form, PageProgress& steps) : form_(form) {
    form_.SetBatchBegun([&steps] { steps.Report(); });
  }
  ~BatchReports() { form_.SetBatchBegun({}); }
  BatchReports(const BatchReports&) = delete;
  BatchReports& operator=(const BatchReports&) = delete;

 private:
  FightForm& form_;
};

val Outcome(const FightOutcome& outcome) {
  val out = val::object();
  out.set("answered", outcome.Answered());
  out.set("alert", FightForm::AlertText(outcome));
  return out;
}

class PageForm {
 public:
  // The page's core has no threads of its own: each batch is one set of hit
  // points, as the memory check counts it.
  PageForm() { SetSimulationThreads(1); }

  // The words the page's own controls show, without the window's access keys.
  static val Words() {
    namespace w = words;
    val out = val::object();
    const std::pair<const char*, const char*> all[] = {
        {"fight", w::kFight},       {"stop", w::kStop},
        {"stopped", w::kStopped},
        {"addToGroup", w::kAddToGroup},
        {"remove", w::kRemove},     {"up", w::kUp},
        {"down", w::kDown},         {"details", w::kDetails},
        {"readAs", w::kReadAs},     {"notes", w::kNotes},
        {"howSure", w::kHowSure},   {"measureEveryLevel", w::kMeasureEveryLevel},
        {"copyReport", w::kCopyReport},
        {"fighters", w::kFighters}, {"spread", w::kSpread},
        {"focus", w::kFocus},       {"spreadHint", w::kSpreadHint},
        {"focusHint", w::kFocusHint}, {"party", w::kParty},
        {"addToParty", w::kAddToParty}, {"howMany", w::kHowMany},
    };
    for (const auto& [key, text] : all) out.set(key, WithoutAccessKey(text));
    // The page refuses a larger link or file before it decodes one.
    out.set("maxFightFileBytes", std::to_string(kMaxFightFileBytes));
    return out;
  }

  // The worker is the page's own thread for long work: a long text is read
  // here at once.
  void EditText(const std::string& text) {
    form_.EditText(text);
    Read();
  }
  // The line to put in place of a paste, or null to leave it.
  val Paste(const std::string& text) {
    const std::optional<std::string> line = form_.Paste(text);
    Read();
    return line ? val(*line) : val::null();
  }
  void EditCount(double count) { form_.EditCount(static_cast<long long>(count)); }
  void SetCombatCount(double count) { form_.SetCombatCount(static_cast<long long>(count)); }
  void SetRanged(bool ranged) { form_.SetReach(ranged ? Reach::kRanged : Reach::kMelee); }
  void AddGroup() { form_.AddGroup(); }
  void SelectGroup(int index) { form_.SelectGroup(index); }
  void RemoveGroup() { form_.RemoveGroup(); }
  void MoveGroup(int steps) { form_.MoveGroup(steps); }
  void SetFighters(double fighters) { form_.SetFighters(static_cast<long long>(fighters)); }
  void SetFocus(bool focus) { form_.SetTargeting(focus ? Targeting::kFocus : Targeting::kSpread); }
  void AddToParty() { form_.AddToParty(); }
  void SelectHero(int index) { form_.SelectHero(index); }
  void RemoveHero() { form_.RemoveHero(); }
  void MoveHero(int steps) { form_.MoveHero(steps); }

  // Opens a fight file's text, from a link, a file or the saved fights: the
  // refusal's reason ("line 3: ..."), or "" when the form holds it now.
  std::string Open(const std::string& text) { return form_.Open(text).Reason(); }

  // A fixed seed makes the search repeat (as skarnet-cli --seed does); a negative one lets the clock seed it.
  void SetSeed(double seed) {
    form_.SetSeed(seed >= 0 ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(seed)) : std::nullopt);
  }

  // Fight: the run with the exact odds beside its answer. progress(position,
  // full, notice) is called as it goes.
  val Fight(val progress) {
    PageProgress steps(std::move(progress), form_, kProgressFull);
    const BatchReports begun(form_, steps);
    return Outcome(form_.Run(&steps, nullptr, [&steps] { steps.Report(); }));
  }
  // How Many?: the count search, with progress as Fight's.
  val HowMany(val progress) {
    PageProgress steps(std::move(progress), form_, kCountSearchSteps);
    const BatchReports begun(form_, steps);
    return Outcome(form_.HowMany(&steps, nullptr, [&steps] { steps.Report(); }));
  }
  val MeasureEveryLevel(val progress) {
    PageProgress steps(std::move(progress), form_, kMaxFighterLevel);
    const BatchReports begun(form_, steps);
    return Outcome(form_.MeasureEveryLevel(&steps, nullptr));
  }
  void EnsureExact() {
    InPlaceRunner here;
    form_.EnsureExact(here);
  }
  std::string Report() {
    InPlaceRunner here;
    return form_.Report(here);
  }

  // Everything the page shows; details adds the reading, notes, chart and How sure.
  val View(bool details) const {
    const FormView v = form_.View(details);
    val view = val::object();
    view.set("boxText", v.boxText);
    view.set("boxCount", v.boxCount);
    view.set("boxVersion", v.boxVersion);
    view.set("boxCaption", v.boxCaption);
    view.set("groups", Strings(v.groups));
    view.set("selected", v.selected);
    view.set("canAdd", v.canAdd);
    view.set("canRemove", v.canRemove);
    view.set("canMoveUp", v.canMoveUp);
    view.set("canMoveDown", v.canMoveDown);
    view.set("progressFull", v.progressFull);
    view.set("resultShown", v.resultShown);
    view.set("result", v.result);
    view.set("resultIsReason", v.resultIsReason);
    view.set("resultStale", v.resultStale);
    view.set("notice", v.notice);
    view.set("alert", v.alert);
    view.set("undoConversion", v.undoConversion.empty() ? val::null() : val(v.undoConversion));
    view.set("canMeasureEveryLevel", v.canMeasureEveryLevel);
    view.set("measureHint", v.measureHint);
    view.set("fighters", v.fighters);
    view.set("focus", v.focus);
    view.set("party", Strings(v.party));
    view.set("partySelected", v.partySelected);
    view.set("canAddToParty", v.canAddToParty);
    view.set("canRemoveHero", v.canRemoveHero);
    view.set("canMoveHeroUp", v.canMoveHeroUp);
    view.set("canMoveHeroDown", v.canMoveHeroDown);
    view.set("canHowMany", v.canHowMany);
    view.set("howManyHint", v.howManyHint);
    // What Copy Link and Save take at once, within the click that asks.
    view.set("fileText", form_.FileText());
    if (details) {
      view.set("encounterLevel", v.encounterLevel);
      view.set("readAs", v.readAs);
      view.set("notes", Notes(v));
      view.set("chart", Chart(v.chart));
      view.set("howSure", v.howSure);
    }
    view.set("state", State());
    return view;
  }

  // The form as data, to build it again in a fresh worker after Stop.
  val State() const {
    const FormState s = form_.State();
    val state = val::object();
    state.set("entries", Groups(s.entries));
    state.set("selected", s.selected);
    state.set("box", Groups({s.box})[0]);
    state.set("combatCount", static_cast<double>(s.combatCount));
    state.set("ranged", s.reach == Reach::kRanged);
    state.set("party", Groups(s.party));
    state.set("partySelected", s.partySelected);
    state.set("fighters", s.fighters);
    state.set("focus", s.targeting == Targeting::kFocus);
    state.set("seed", s.seed ? val(static_cast<double>(*s.seed)) : val::null());
    return state;
  }
  void Restore(const val& state) {
    FormState s;
    s.entries = GroupsOf(state["entries"]);
    s.selected = state["selected"].as<int>();
    s.box = {state["box"]["statBlock"].as<std::string>(), state["box"]["count"].as<int>()};
    s.combatCount = static_cast<long long>(state["combatCount"].as<double>());
    s.reach = state["ranged"].as<bool>() ? Reach::kRanged : Reach::kMelee;
    // A state kept from before the party came has none of its keys.
    if (state.hasOwnProperty("party")) {
      s.party = GroupsOf(state["party"]);
      s.partySelected = state["partySelected"].as<int>();
      s.fighters = state["fighters"].as<int>();
      s.targeting = state["focus"].as<bool>() ? Targeting::kFocus : Targeting::kSpread;
    }
    if (state.hasOwnProperty("seed") && !state["seed"].isNull()) {
      s.seed = static_cast<std::uint32_t>(state["seed"].as<double>());
    }
    form_.Restore(s);
  }

 private:
  void Read() {
    InPlaceRunner here;
    form_.Read(here);
  }

  FightForm form_;
};

}  // namespace
}  // namespace skarnet

EMSCRIPTEN_BINDINGS(skarnet) {
  using skarnet::PageForm;
  emscripten::class_<PageForm>("PageForm")
      .constructor<>()
      .class_function("words", &PageForm::Words)
      .function("editText", &PageForm::EditText)
      .function("paste", &PageForm::Paste)
      .function("editCount", &PageForm::EditCount)
      .function("setCombatCount", &PageForm::SetCombatCount)
      .function("setRanged", &PageForm::SetRanged)
      .function("addGroup", &PageForm::AddGroup)
      .function("selectGroup", &PageForm::SelectGroup)
      .function("removeGroup", &PageForm::RemoveGroup)
      .function("moveGroup", &PageForm::MoveGroup)
      .function("setFighters", &PageForm::SetFighters)
      .function("setFocus", &PageForm::SetFocus)
      .function("addToParty", &PageForm::AddToParty)
      .function("selectHero", &PageForm::SelectHero)
      .function("removeHero", &PageForm::RemoveHero)
      .function("moveHero", &PageForm::MoveHero)
      .function("howMany", &PageForm::HowMany)
      .function("setSeed", &PageForm::SetSeed)
      .function("open", &PageForm::Open)
      .function("fight", &PageForm::Fight)
      .function("measureEveryLevel", &PageForm::MeasureEveryLevel)
      .function("ensureExact", &PageForm::EnsureExact)
      .function("report", &PageForm::Report)
      .function("view", &PageForm::View)
      .function("state", &PageForm::State)
      .function("restore", &PageForm::Restore);
}

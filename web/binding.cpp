// The page's door to the core: a thin embind layer over one Fight, run in the
// page's Web Worker. It turns the page's inputs into FightInputs, runs the
// core's search, exact odds and conversion, and hands back what the core says
// (the answer, the notice, the details and the report) as plain JavaScript
// values. It reads nothing and decides nothing of its own.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/notes/note_text.h"
#include "engine/random.h"
#include "fight/fight.h"
#include "fight/notice_line.h"
#include "import/change_description.h"
#include "sim/simulation_pool.h"

using emscripten::val;

namespace skarnet {
namespace {

val Refused(const std::string& refusal) {
  val answer = val::object();
  answer.set("refusal", refusal);
  return answer;
}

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

// Calls the page's progress function with the search's position and status.
class PageProgress : public SearchProgress {
 public:
  PageProgress(val report, Fight& fight) : report_(std::move(report)), fight_(fight) {}
  void Step() override {
    ++position_;
    Report();
  }
  void Report() { report_(position_, fight_.Notice(fight_.Watch().Status())); }

 private:
  val report_;
  Fight& fight_;
  int position_ = 0;
};

class PageFight {
 public:
  PageFight() { SimulationPool::Instance().SetThreads(1); }

  // inputs: {statBlock, monsterCount, combatCount, ranged, groups: [{statBlock, count}]}.
  void SetInputs(const val& inputs) {
    FightInputs in;
    in.statBlock = inputs["statBlock"].as<std::string>();
    in.monsterCount = inputs["monsterCount"].as<int>();
    in.combatCount = static_cast<long long>(inputs["combatCount"].as<double>());
    in.group = inputs["ranged"].as<bool>() ? kRanged : kMelee;
    const val groups = inputs["groups"];
    const int count = groups["length"].as<int>();
    for (int i = 0; i < count; ++i) {
      in.groups.push_back({groups[i]["statBlock"].as<std::string>(), groups[i]["count"].as<int>()});
    }
    fight_.SetInputs(in);
    if (!fight_.ReadingIsCurrent()) fight_.SetReading(FightReading::Of(fight_.Inputs().statBlock));
  }

  // The line to put in place of a paste, or null to leave it.
  val ConvertPaste(const std::string& text) {
    const std::optional<std::string> line = fight_.ConvertPaste(text);
    return line ? val(*line) : val::null();
  }
  void ForgetPaste() { fight_.ForgetPaste(); }

  // A fixed seed makes the search repeat (as skarnet-cli --seed does); a negative one lets the clock seed it.
  void SetSeed(double seed) {
    SetFixedSeed(seed >= 0 ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(seed)) : std::nullopt);
  }

  // The search, then the exact odds beside it. progress(position, notice) is
  // called as it goes. Returns {level, text, reason} with the answer's text
  // (or why the inputs get no search), or {refusal} for a search too big for
  // the page's memory.
  val Fight(val progress) {
    if (const Refusal refusal = fight_.MemoryRefusal(); refusal.Refused()) return Refused(refusal.Reason());
    int level = kUnderOne;
    if (!fight_.Unreadable().Refused()) {
      PageProgress steps(std::move(progress), fight_);
      level = fight_
                  .Search(
                      [this, &steps](int at) {
                        const int percentage = fight_.Record(fight_.PlayBatch(at));
                        steps.Report();
                        return percentage;
                      },
                      steps)
                  .level;
      EnsureExact();
    }
    val answer = val::object();
    answer.set("level", level);
    answer.set("text", fight_.ResultText(level));
    answer.set("reason", fight_.Unreadable().Refused());
    return answer;
  }

  // Every level in turn, for the chart when the exact odds are refused.
  val MeasureEveryLevel(val progress) {
    if (const Refusal refusal = fight_.MemoryRefusal(); refusal.Refused()) return Refused(refusal.Reason());
    PageProgress steps(std::move(progress), fight_);
    fight_.MeasureEveryLevel([this](int level) { return fight_.Record(fight_.PlayBatch(level)); }, steps);
    return val::null();
  }

  void EnsureExact() {
    if (fight_.NeedsExact()) fight_.SetExact(fight_.Inputs(), ExactCurve::Compute(fight_.Inputs().Request()));
  }

  // Everything the page shows of the fight.
  val View() const {
    val view = val::object();
    const EvenMatch* match = fight_.CurrentMatch();
    view.set("unreadable", fight_.Unreadable().Reason());
    view.set("answer", match != nullptr ? val(fight_.ResultText(match->level)) : val::null());
    view.set("stale", fight_.IsStale());
    view.set("notice", fight_.Notice());
    view.set("howSure", fight_.HowSure());
    view.set("exactVerdict", fight_.ExactVerdictText());
    const ExactCurve* exact = fight_.Exact();
    view.set("needsEveryLevel", exact == nullptr || !exact->Known());

    const FightReading reading = fight_.ShownReading();
    view.set("readAs", reading.readAs);
    val notes = val::array();
    const bool inBox = fight_.Inputs().groups.empty();
    for (const ReadingNote& note : reading.notes) {
      val n = val::object();
      n.set("text", DescribeNote(note));
      n.set("at", inBox ? val(static_cast<double>(note.at)) : val::null());
      notes.call<void>("push", n);
    }
    view.set("notes", notes);
    val changes = val::array();
    if (const std::vector<import::Change>* list = fight_.PasteChanges()) {
      for (const import::Change& c : *list) {
        val n = val::object();
        n.set("text", import::DescribeChange(c));
        n.set("wrote", c.wrote);
        changes.call<void>("push", n);
      }
    }
    view.set("changes", changes);

    val groups = val::array();
    for (const MonsterGroup& g : fight_.Inputs().groups) groups.call<void>("push", GroupLine(g));
    view.set("groups", groups);

    const FightChart chart = fight_.Chart();
    val plot = val::object();
    plot.set("exact", Points(chart.exact));
    plot.set("measured", Points(chart.measured));
    plot.set("answer", chart.answer ? Points({*chart.answer})[0] : val::null());
    plot.set("answerLevel", chart.answerLevel);
    view.set("chart", plot);
    return view;
  }

  std::string Report() {
    EnsureExact();
    return fight_.Report();
  }

 private:
  skarnet::Fight fight_;
};

}  // namespace
}  // namespace skarnet

EMSCRIPTEN_BINDINGS(skarnet) {
  emscripten::class_<skarnet::PageFight>("PageFight")
      .constructor<>()
      .function("setInputs", &skarnet::PageFight::SetInputs)
      .function("convertPaste", &skarnet::PageFight::ConvertPaste)
      .function("forgetPaste", &skarnet::PageFight::ForgetPaste)
      .function("setSeed", &skarnet::PageFight::SetSeed)
      .function("fight", &skarnet::PageFight::Fight)
      .function("measureEveryLevel", &skarnet::PageFight::MeasureEveryLevel)
      .function("ensureExact", &skarnet::PageFight::EnsureExact)
      .function("view", &skarnet::PageFight::View)
      .function("report", &skarnet::PageFight::Report);
}

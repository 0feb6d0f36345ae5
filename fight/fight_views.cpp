// What a fight says: the answer's text, the notice, How sure, the chart's
// points and the report, all from the core's state for the current inputs.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/notes/note_text.h"
#include "fight/fight.h"
#include "fight/fight_report.h"
#include "fight/fight_words.h"
#include "fight/notice_line.h"
#include "import/change_description.h"
#include "sim/confidence.h"
#include "sim/encounter_level.h"
#include "sim/search_odds.h"

namespace skarnet {

namespace {

// Takes a percentage, not a share, so callers multiply by 100 first: a share of 0.771 arrives as
// 77.1 and prints as "77.1%".
std::string OneDecimal(double percent) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f%%", percent);
  return buffer;
}

// The pieces of the paste a conversion's changes say it could not read.
std::vector<LostPiece> LostPieces(const std::vector<import::Change>& changes) {
  using Kind = import::Change::Kind;
  // Kinds of change other than these three lose nothing worth reporting here and are passed over;
  // the pieces keep the order of the changes.
  std::vector<LostPiece> lost;
  for (const import::Change& change : changes) {
    if (change.kind == Kind::kLostArmorClass) lost.push_back({LostPiece::What::kArmorClass, change.read});
    if (change.kind == Kind::kLostMelee) lost.push_back({LostPiece::What::kMelee, change.read});
    if (change.kind == Kind::kLostRanged) lost.push_back({LostPiece::What::kRanged, change.read});
  }
  return lost;
}

// "level 5 wins 23.7%, level 6 wins 77.1%" for a final pair, one level for an end.
std::string PairOdds(const ExactCurve& exact) {
  const EvenMatch& v = exact.verdict;
  std::string text = "level " + std::to_string(v.low) + " wins " + OneDecimal(exact.At(v.low) * 100);
  if (v.high != v.low) text += ", level " + std::to_string(v.high) + " wins " + OneDecimal(exact.At(v.high) * 100);
  return text;
}

// Indexed by the level itself, with no shift by one, unlike the report's curve. Entries outside
// the fighter levels stay 0.
LevelRates RatesOf(const ExactCurve& exact) {
  LevelRates rates{};
  for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) rates[level] = exact.At(level);
  return rates;
}

// How far measured rates leave the advice itself in doubt.
std::string SettleRange(const SettleEstimate& e) {
  // A most of 0 means there is no upper end to print, so the range is replaced by words.
  if (e.most == 0) return "though these measurements cannot rule out that no count would";
  return "though these measurements put that anywhere from " + GroupedCount(CombatCountFor(e.fewest)) + " to " +
         GroupedCount(CombatCountFor(e.most));
}

// Why a measured call is in doubt.
std::string Doubt(const Measurement& low, const Measurement& high) {
  // Quotes the whole percentage stored with the result instead of working a finer one out from the
  // wins, so the text shows the figure the search decides by.
  const auto percent = [](const Measurement& m) { return std::to_string(m.result.winPercentage) + "%"; };
  if (low.level == high.level) {
    return "level " + std::to_string(low.level) + " wins " + percent(low) + ", and its interval reaches across 50%.";
  }
  return "levels " + std::to_string(low.level) + " (" + percent(low) + ") and " + std::to_string(high.level) + " (" +
         percent(high) + ") could swap which is nearer 50% within their intervals.";
}

}  // namespace

// Puts a colon before the first part and commas before the rest, so a chart with three measured
// levels and an answer ends ": 3 measured levels, the answer, level 6".
std::string ChartDescription(const FightChart& chart) {
  std::vector<std::string> parts;
  if (!chart.exact.empty()) parts.push_back("exact odds at every level");
  if (const std::size_t n = chart.measured.size(); n > 0) {
    parts.push_back(std::to_string(n) + (n == 1 ? " measured level" : " measured levels"));
  }
  if (chart.answer) parts.push_back("the answer, level " + std::to_string(chart.answerLevel));
  std::string level = words::kChartLevelAxis;
  // This arithmetic is right only for a label that starts with a capital A to Z; a label starting
  // otherwise would be garbled.
  level[0] = static_cast<char>(level[0] - 'A' + 'a');  // within the sentence
  std::string text = std::string(words::kChartWinsAxis) + " against " + level;
  if (parts.empty()) return text + ": nothing measured yet";
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? ": " : ", ") + parts[i];
  return text;
}

// An unreadable fight takes precedence over an earlier answer, but only when the reading belongs
// to the current inputs. The answer itself may be stale: it is worded from the monster name and
// fighters stored with it, so it still describes the fight that was run.
std::string Fight::ResultText() const {
  if (ReadingIsCurrent() && reading_.unreadable.Refused()) return "No monster to fight:\n" + reading_.unreadable.Reason();
  if (!answer_) return {};
  switch (answer_->asked) {
    case Asked::kCount: return EvenCountAnswer(answer_->count, answer_->monsterName);
    // An odds answer must hold at least one measurement, since front() is not checked.
    case Asked::kOdds: return std::string(words::kPartyWins) + "\n" + PartyWinShare(answer_->levels.front().result);
    case Asked::kLevel: break;
  }
  return EvenMatchAnswer(answer_->match.level, answer_->inputs.fighters);
}

std::string Fight::EncounterLevelText() const { return BookEncounterLevel(inputs_.groups).Text(); }

std::string Fight::EncounterLevelGap(int level) const {
  // A gap this wide is worth a game master's eye; a narrower one is the book's rounding.
  constexpr int kWorthSaying = 3;
  // The book may give these groups no level, and then there is no gap to speak of. For an answer
  // of level 6, a book level of 9 is 3 away and is mentioned, while 8 is 2 away and gives empty
  // text.
  const EncounterLevel el = BookEncounterLevel(inputs_.groups);
  if (!el.level || std::abs(*el.level - level) < kWorthSaying) return {};
  return el.Text() + ", " + std::to_string(std::abs(*el.level - level)) + " levels from the answer";
}

// The reason combines the monster from the reading with the count and reach from the answer. Both
// therefore have to be current, or it would explain one fight with another's monster.
std::string Fight::WhyUnderOne() const {
  const Measured* answer = CurrentLevelAnswer();
  if (answer == nullptr || answer->match.level != kUnderOne || !ReadingIsCurrent()) return {};
  // Several groups fall or fail for reasons of their own: the notes say which.
  if (answer->inputs.groups.size() != 1) return {};
  // The qualifier is needed: inside the class the plain name finds this member, which takes no
  // arguments.
  return skarnet::WhyUnderOne(reading_.monster, answer->inputs.groups.front().count, answer->inputs.reach);
}

// Empty unless the exact odds are known, so callers need only test the text. A refusal is not
// worded here: HowSure and Report add it themselves.
std::string Fight::ExactVerdictText() const {
  const ExactCurve* exact = Exact();
  if (exact == nullptr || !exact->Known()) return {};
  return "Exact odds: " + EvenMatchLevelLine(exact->verdict.level, inputs_.fighters) + " (" + PairOdds(*exact) + ")";
}

// With the exact odds known, the call is close when a search at these
// combats gives the exact verdict less than 95% of the time, and the count
// that settles it is the least at which it gives it that often: the same on
// every press. With measurements only, both come from the measured rates,
// and the advice says how far those rates leave it in doubt.
std::string Fight::CloseCallText(bool full) const {
  // WorkOutCloseCall uses the current level answer without checking it for null, so this test has
  // to come first.
  if (CurrentLevelAnswer() == nullptr) return {};
  // The short and full wordings are worked out together and kept for one generation_, so the
  // notice, How sure and the report share the work. Whatever changes the answer or the exact odds
  // must also change generation_, or the old advice is returned.
  if (!closeCall_ || closeCall_->first != generation_) {
    closeCall_.emplace(generation_, std::array<std::string, 2>{WorkOutCloseCall(false), WorkOutCloseCall(true)});
  }
  return closeCall_->second[full ? 1 : 0];
}

std::string Fight::WorkOutCloseCall(bool full) const {
  const Measured* answer = CurrentLevelAnswer();
  const long long perLevel = answer->inputs.CombatsPerLevel();
  // Each path through this branch returns, so the measured rates further down count only while no
  // exact odds are known.
  if (const ExactCurve* exact = Exact(); exact != nullptr && exact->Known()) {
    const LevelRates rates = RatesOf(*exact);
    const int verdict = exact->verdict.level;
    // Picks the exact verdict's own entry from the chances of each answer a search could give. At
    // 0.97 the call is settled and there is no advice; at 0.88 the full text says "88.0% of the
    // time".
    const double share = SearchAnswerOdds(rates, perLevel)[static_cast<std::size_t>(verdict)];
    if (share >= kSettledOdds) return {};
    const CloseCall call{true, CombatsToSettle(rates, verdict)};
    if (!full) return CloseCallNotice(call, perLevel);
    const std::string text = "Too close to call at " + GroupedCount(perLevel) + " combats per level: a search gives " +
                             "the exact answer, " + EvenMatchLevelLine(verdict, inputs_.fighters) + ", " + OneDecimal(share * 100) +
                             " of the time.";
    // A count of 0 stands for no number of combats being enough, so it must be caught before it is
    // printed as a figure.
    if (call.combatsToSettle == 0) return text + " More combats will not settle it.";
    return text + " About " + GroupedCount(CombatCountFor(call.combatsToSettle)) +
           " combats would give it at least 95% of the time.";
  }
  const Measurement* low = nullptr;
  const Measurement* high = nullptr;
  // The answer's pair is looked up among its measurements. At an end of the range low and high are
  // the same level, and both pointers then meet on one measurement.
  for (const Measurement& m : answer->levels) {
    if (m.level == answer->match.low) low = &m;
    if (m.level == answer->match.high) high = &m;
  }
  // Without a measurement for both sides there is nothing to compare, so no advice is given.
  if (low == nullptr || high == nullptr || !SearchCloseCall(answer->match, *low, *high).tooClose) return {};
  // Only the low side's number of combats is passed, so the estimate takes both sides to have
  // played equally many.
  const SettleEstimate estimate =
      EstimateCombatsToSettle(answer->match, low->result.wins, high->result.wins, low->result.combats);
  const CloseCall call{true, estimate.likely};
  // The range is added only when there is a likely count for it to qualify.
  if (!full) return CloseCallNotice(call, perLevel) + (estimate.likely > 0 ? ", " + SettleRange(estimate) : "");
  std::string text = "Too close to call at " + GroupedCount(perLevel) + " combats per level: " + Doubt(*low, *high);
  if (estimate.likely == 0) return text + " More combats will not settle it at these rates.";
  return text + " About " + GroupedCount(CombatCountFor(estimate.likely)) + " combats would settle it, " +
         SettleRange(estimate) + ".";
}

// Collects what the notice may say without choosing among it. The reading, paste, odds and answer
// each have their own check, so one that is out of date leaves its fields empty while the others
// are still filled.
NoticeFacts Fight::Facts(const std::string& status) const {
  NoticeFacts facts;
  facts.status = status;
  if (ReadingIsCurrent()) {
    facts.unreadable = reading_.unreadable;
    facts.notes = reading_.notes;
  }
  if (PasteShown()) {
    facts.changes = paste_.changes.size();
    facts.layout = paste_.layout == import::Layout::kOneLineTidied ? "one-line" : import::LayoutName(paste_.layout);
    facts.lost = LostPieces(paste_.changes);
  }
  // Copied outside the check above, so a paste's refusal reaches the notice even when no converted
  // paste is shown.
  facts.refusal = paste_.refusal;
  if (const Measurement* odds = CurrentOdds()) {
    // The code below depends on the order of these lines: the second and third are used, and the
    // third must begin with "A".
    const std::vector<std::string> lines = DescribePartyOdds(odds->result);
    std::string falls = lines[2];
    falls[0] = 'a';  // "A hero falls", within the sentence
    facts.odds = lines[1] + "; " + falls;
  }
  if (const Measured* answer = CurrentLevelAnswer()) {
    facts.encounterLevel = EncounterLevelGap(answer->match.level);
    facts.why = WhyUnderOne();
    facts.closeCall = CloseCallText(false);
    const ExactCurve* exact = Exact();
    // The exact verdict is worth mentioning only when it adds something. If both say level 6 and
    // the call is not close, it is left out; an exact level 5 against an answer of 6 brings it in.
    if (exact != nullptr && exact->Known() && (exact->verdict.level != answer->match.level || !facts.closeCall.empty())) {
      facts.exact = ExactVerdictText();
    }
  }
  return facts;
}

// Builds one line or more per topic: party odds, measurements, close-call advice, then the exact
// verdict or its refusal. Each piece ends with a newline, and the last newline is dropped at the
// end.
std::string Fight::HowSure() const {
  std::string text;
  const Measured* answer = CurrentAnswer();
  const bool counted = answer != nullptr && answer->asked == Asked::kCount;
  if (const Measurement* odds = CurrentOdds()) {
    for (const std::string& line : DescribePartyOdds(odds->result)) text += line + "\n";
  }
  // By level, or by count: the order they were made in is the search's, not the reader's.
  std::vector<Measurement> measured = Charted();
  // The stable sort keeps repeated measurements of one level in the order they were made. In a
  // count search the level field holds the count of monsters, so the same comparison serves both.
  std::stable_sort(measured.begin(), measured.end(),
                   [](const Measurement& a, const Measurement& b) { return a.level < b.level; });
  for (const Measurement& m : measured) {
    text += (counted ? DescribeCount(m, false) : DescribeMeasurement(m)) + "\n";
  }
  if (CurrentLevelAnswer() != nullptr) {
    const std::string advice = CloseCallText(true);
    text += advice.empty() ? "The answer is not a close call at these combats.\n" : advice + "\n";
  }
  // Tested before the exact odds are added, so a fight with exact odds but no measurements still
  // says that nothing was measured and then gives the verdict.
  if (text.empty()) {
    const bool noMonster = ReadingIsCurrent() && reading_.unreadable.Refused();
    text += noMonster ? "Nothing to measure: there is no monster to fight.\n"
                      : "Nothing measured yet for these inputs: press Fight.\n";
  }
  if (const std::string verdict = ExactVerdictText(); !verdict.empty()) text += verdict + ".\n";
  if (const ExactCurve* exact = Exact(); exact != nullptr && exact->refusal.Refused()) {
    text += Capitalized(exact->refusal.Reason()) + ".";
    // A fixed party is the same at each level, so it has no curve to simulate and the button is
    // not suggested.
    if (!inputs_.FixedParty()) {
      text += std::string(" \"") + WithoutAccessKey(words::kMeasureEveryLevel) + "\" simulates the curve instead.";
    }
    text += "\n";
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

FightChart Fight::Chart() const {
  FightChart chart;
  const ExactCurve* exact = Exact();
  if (exact != nullptr && exact->Known()) {
    for (int level = kMinFighterLevel; level <= kMaxFighterLevel; ++level) {
      const double p = exact->At(level) * 100;
      // Exact odds have no uncertainty, so the low and high ends of the interval equal the point
      // itself.
      chart.exact.push_back({static_cast<double>(level), p, p, p});
    }
  }
  const Measured* answer = CurrentAnswer();
  const bool counted = answer != nullptr && answer->asked == Asked::kCount;
  // A count search measures numbers of monsters, which would be misplaced on an axis of levels, so
  // none of its points are charted.
  const std::vector<Measurement> measured = counted ? std::vector<Measurement>() : Charted();
  for (const Measurement& m : measured) {
    const Interval i = WilsonInterval(m.result.wins, m.result.combats);
    const double share = m.result.combats > 0 ? 100.0 * m.result.wins / m.result.combats : 0.0;
    chart.measured.push_back({static_cast<double>(m.level), share, i.low * 100, i.high * 100});
  }
  const EvenMatch* match = CurrentMatch();
  // An answer below or above the fighter levels has no place on the axis, and gets no marker.
  if (match != nullptr && match->level >= kMinFighterLevel && match->level <= kMaxFighterLevel) {
    chart.answerLevel = match->level;
    double y = 50.0;
    // The marker sits on the exact curve when there is one, else on the measured point, else at
    // 50%. With 77.1% exact and 75% measured at the answer's level it goes to 77.1. The index
    // relies on the loop above having filled the curve from level 1 upwards.
    if (!chart.exact.empty()) y = chart.exact[static_cast<std::size_t>(match->level - 1)].percent;
    for (const FightChart::Point& p : chart.measured) {
      if (p.level == match->level && chart.exact.empty()) y = p.percent;
    }
    chart.answer = FightChart::Point{static_cast<double>(match->level), y, y, y};
    chart.answerName = "Answer: level " + std::to_string(match->level);
  }
  // Has to come last, since it describes the points and answer set above.
  chart.description = ChartDescription(chart);
  return chart;
}

std::string Fight::Report() const {
  FightReport report;
  // Taken from answer_ directly, not from CurrentAnswer, so that an answer to earlier inputs is
  // still reported, marked as stale.
  const Measured* answer = answer_ ? &*answer_ : nullptr;
  if (inputs_.groups.size() == 1) {
    report.statBlock = inputs_.groups.front().statBlock;
    report.monsterCount = inputs_.groups.front().count;
  } else {
    // The stat block names its monster: the count is all the line adds.
    for (const MonsterGroup& g : inputs_.groups) {
      report.groups.push_back(std::to_string(g.count) + " \xC3\x97 " + PrintableText(g.statBlock));
    }
  }
  report.reach = inputs_.reach;
  report.combatCount = inputs_.combatCount;
  report.combatsPerLevel = inputs_.CombatsPerLevel();
  // A report must describe the current inputs, so when the stored reading lags behind them the
  // groups are read again here, on the calling thread, however long the text is.
  const FightReading reading = ReadingIsCurrent() ? reading_ : FightReading::Of(inputs_.groups);
  report.readAs = reading.readAs;
  for (const ReadingNote& note : reading.notes) report.notes.push_back(DescribeNote(note));
  if (PasteShown()) {
    for (const auto& change : paste_.changes) report.changes.push_back(import::DescribeChange(change, false));
  }
  // With no monster to fight, any earlier answer is left out and the reason takes its place.
  if (reading.unreadable.Refused()) {
    report.answer = "none: no monster to fight: " + reading.unreadable.Reason();
  } else if (answer != nullptr) {
    report.answer = ResultText();
    report.stale = IsStale();
  }
  report.encounterLevel = EncounterLevelText();
  for (const HeroGroup& hero : inputs_.party) {
    // A fighterLevel above 0 marks a reference fighter, named by level; otherwise the hero is
    // described by a stat block.
    report.party.push_back(std::to_string(hero.count) + " \xC3\x97 " +
                           (hero.fighterLevel > 0 ? "Fighter " + std::to_string(hero.fighterLevel) : PrintableText(hero.statBlock)));
  }
  // One reference fighter is the default and goes unmentioned. The space after the escape matters:
  // F is a hex digit and would otherwise be read as part of it.
  if (inputs_.party.empty() && inputs_.fighters != 1) report.party.push_back(std::to_string(inputs_.fighters) + " \xC3\x97 Fighter");
  report.targeting = TargetingName(inputs_.targeting);
  if (const Measurement* odds = CurrentOdds()) report.counted = DescribePartyOdds(odds->result);
  if (const EvenCount* count = CurrentCount(); count != nullptr) {
    // The levels come from answer, so a current count relies on answer_ being set. These lines
    // take the place of the table's measurements, whose rows are levels.
    for (const Measurement& m : answer->levels) report.counted.push_back(DescribeCount(m, false));
  } else {
    report.measured = Charted();
  }
  if (const ExactCurve* exact = Exact()) {
    if (exact->Known()) report.exact = exact->Probabilities();
    if (exact->refusal.Refused()) report.exactRefusal = Capitalized(exact->refusal.Reason());
  }
  report.exactVerdict = ExactVerdictText();
  report.closeCall = CloseCallText(true);
  return ReportText(report);
}

}  // namespace skarnet

// The main window's details: folding and unfolding, the reading and its
// notes, the chart of every level, how sure the answer is, and the report.

#include <algorithm>
#include <climits>
#include <cstring>

#include "afx_clipboard.h"
#include "afx_message_box.h"
#include "cchartctrl.h"
#include "change_description.h"
#include "fight_report.h"
#include "memory_fit.h"
#include "note_text.h"
#include "progress_bar_steps.h"
#include "resource.h"
#include "skarnet_dlg.h"

namespace {

// The controls that unfolding shows; the labels beside them are simply cut
// off by the folded window's edge, as they never take the focus.
constexpr int kDetailControls[] = {IDC_READ_AS, IDC_NOTES, IDC_CHART, IDC_MEASURE_ALL, IDC_HOW_SURE, IDC_COPY_REPORT};

// The bytes a note points at: from its position to the end of the word there.
std::pair<std::size_t, std::size_t> NoteSpan(const std::string& text, std::size_t at) {
  constexpr std::size_t kMostBytes = 40;
  std::size_t end = std::min(at, text.size());
  while (end < text.size() && end - at < kMostBytes && std::strchr(" ;,\r\n", text[end]) == nullptr) ++end;
  if (end == at && at < text.size()) ++end;
  return {std::min(at, text.size()), end};
}

}  // namespace

void CSkarnetDlg::OnDetails() {
  unfolded_ = !unfolded_;
  CRect client;
  GetClientRect(&client);
  int height = foldedHeight_;
  if (unfolded_) {
    CRect area;
    GetDlgItem(IDC_DETAILS_AREA)->GetWindowRect(&area);
    ScreenToClient(&area);
    height = area.bottom;
  }
  SetWindowPos(nullptr, 0, 0, client.Width(), height, SWP_NOMOVE | SWP_NOZORDER);
  SetDlgItemText(IDC_DETAILS, unfolded_ ? "<< &Details" : "&Details >>");
  ShowDetailControls(unfolded_);
  if (unfolded_) {
    if (KillTimer(kReadTimer)) ReadStatBlock();
    KillTimer(kDetailsTimer);
    RefreshDetails();
  }
}

void CSkarnetDlg::OnNoticeClicked() {
  if (!unfolded_) OnDetails();
}

void CSkarnetDlg::ShowDetailControls(bool show) {
  for (int id : kDetailControls) GetDlgItem(id)->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CSkarnetDlg::RefreshDetails() {
  if (KillTimer(kReadTimer)) ReadStatBlock();
  SetDlgItemText(IDC_READ_AS, readAs_.c_str());

  SendDlgItemMessage(IDC_NOTES, LB_RESETCONTENT);
  for (const skarnet::ReadingNote& note : notes_) {
    const std::string line = skarnet::DescribeNote(note);
    const LRESULT at = SendDlgItemMessage(IDC_NOTES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendDlgItemMessage(IDC_NOTES, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(note.at));
  }
  if (pasteConverted_) {
    // A change's position is in the paste, not in the box: its data says
    // which change it is instead, counted down from -1.
    for (std::size_t i = 0; i < paste_.changes.size(); ++i) {
      const std::string line = skarnet::import::DescribeChange(paste_.changes[i]);
      const LRESULT at = SendDlgItemMessage(IDC_NOTES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      SendDlgItemMessage(IDC_NOTES, LB_SETITEMDATA, static_cast<WPARAM>(at), -1 - static_cast<LPARAM>(i));
    }
  }
  if (SendDlgItemMessage(IDC_NOTES, LB_GETCOUNT) == 0) {
    const char* none = "The text reads as written: no notes.";
    SendDlgItemMessage(IDC_NOTES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none));
    SendDlgItemMessage(IDC_NOTES, LB_SETITEMDATA, 0, LPARAM{INT_MIN});
  }

  RefreshExactOdds();
  EnableMeasureEveryLevel();
  RefreshChart();
  RefreshHowSure();
}

void CSkarnetDlg::EnableMeasureEveryLevel() {
  // It measures on the progress bar, which a running search holds.
  GetDlgItem(IDC_MEASURE_ALL)->EnableWindow(!searching_ && !exactRefusal_.empty() ? TRUE : FALSE);
}

void CSkarnetDlg::OnNoteSelected() {
  const LRESULT index = SendDlgItemMessage(IDC_NOTES, LB_GETCURSEL);
  if (index == LB_ERR) return;
  const LRESULT data = SendDlgItemMessage(IDC_NOTES, LB_GETITEMDATA, static_cast<WPARAM>(index));
  if (data == INT_MIN) return;
  CString text;
  GetDlgItemText(IDC_STAT_BLOCK, text);
  if (data >= 0) {
    const auto [from, to] = NoteSpan(text.str(), static_cast<std::size_t>(data));
    SendDlgItemMessage(IDC_STAT_BLOCK, EM_SETSEL, from, static_cast<LPARAM>(to));
    return;
  }
  // A change: what it wrote, where the line holds it.
  const std::size_t change = static_cast<std::size_t>(-1 - data);
  if (!pasteConverted_ || change >= paste_.changes.size()) return;
  const std::string& wrote = paste_.changes[change].wrote;
  const std::size_t at = wrote.empty() ? std::string::npos : text.str().find(wrote);
  if (at != std::string::npos) SendDlgItemMessage(IDC_STAT_BLOCK, EM_SETSEL, at, static_cast<LPARAM>(at + wrote.size()));
}

void CSkarnetDlg::RefreshExactOdds() {
  if (exactKnown_) return;
  exactKnown_ = true;
  exact_.clear();
  exactRefusal_.clear();
  const skarnet::MatchRequest request = RequestFromControls();
  for (int level = skarnet::kMinFighterLevel; level <= skarnet::kMaxFighterLevel; ++level) {
    const skarnet::ExactOdds odds = skarnet::ExactLevel(request, level);
    if (odds.refused) {
      exact_.clear();
      exactRefusal_ = "refused at level " + std::to_string(level) + ": " + odds.reason;
      return;
    }
    exact_.push_back(odds.probability);
  }
}

std::vector<skarnet::Measurement> CSkarnetDlg::ChartedMeasurements() const {
  if (everyLevelMeasured_) {
    return {everyLevel_.begin() + skarnet::kMinFighterLevel, everyLevel_.end()};
  }
  if (hasAnswer_ && !stale_) return searched_;
  return {};
}

void CSkarnetDlg::RefreshChart() {
  auto* chart = dynamic_cast<CChartCtrl*>(GetDlgItem(IDC_CHART));
  if (chart == nullptr) return;
  chart->RemoveAllSeries();
  chart->SetAxes("Fighter level", 1, 20, 20, "Wins (%)", 0, 100, 6);
  const ChartPoint half[] = {{1, 50}, {20, 50}};
  chart->AddSeries(ChartSeries::DashedLine, "50%", half);
  std::vector<ChartPoint> points;
  for (std::size_t i = 0; i < exact_.size(); ++i) points.push_back({static_cast<double>(i + 1), exact_[i] * 100});
  if (!points.empty()) chart->AddSeries(ChartSeries::Line, "Exact", points);

  const std::vector<skarnet::Measurement> measured = ChartedMeasurements();
  std::vector<ChartPoint> dots;
  for (const skarnet::Measurement& m : measured) {
    const skarnet::Interval i = skarnet::WilsonInterval(m.result.wins, m.result.combats);
    dots.push_back({static_cast<double>(m.level), m.result.winPercentage * 1.0, i.low * 100, i.high * 100});
  }
  if (!dots.empty()) chart->AddSeries(ChartSeries::PointsWithRanges, "Measured (95%)", dots);

  const int level = match_.level;
  if (hasAnswer_ && !stale_ && level >= skarnet::kMinFighterLevel && level <= skarnet::kMaxFighterLevel) {
    double y = exact_.empty() ? 50.0 : exact_[static_cast<std::size_t>(level - 1)] * 100;
    for (const skarnet::Measurement& m : measured) {
      if (m.level == level && exact_.empty()) y = m.result.winPercentage;
    }
    const ChartPoint chosen[] = {{static_cast<double>(level), y}};
    const std::string name = "Answer: level " + std::to_string(level);
    chart->AddSeries(ChartSeries::Marker, name.c_str(), chosen);
  }
}

void CSkarnetDlg::RefreshHowSure() {
  std::string text;
  const std::vector<skarnet::Measurement> measured = ChartedMeasurements();
  for (const skarnet::Measurement& m : measured) text += skarnet::DescribeMeasurement(m) + "\n";
  if (const auto [low, high] = FinalPair(); low != nullptr) {
    const std::string advice = CloseCallAdviceText();
    text += advice.empty() ? "The answer is not a close call at these combats.\n" : advice + "\n";
  }
  if (measured.empty()) text += "Nothing measured yet for these inputs: press Fight.\n";
  if (!exactRefusal_.empty()) {
    text += "Exact odds " + exactRefusal_ + ". \"Measure every level\" simulates the curve instead.\n";
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  SetDlgItemText(IDC_HOW_SURE, text.c_str());
}

void CSkarnetDlg::OnMeasureEveryLevel() {
  const skarnet::MatchRequest request = RequestFromControls();
  if (!skarnet::CheckMemoryFit(request).fits) {
    AfxMessageBox("Out of memory.", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CWnd* progress = GetDlgItem(IDC_PROGRESS);
  progress->SendMessage(PBM_SETPOS, 0);
  progress->SendMessage(PBM_SETSTEP, 1);
  progress->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, skarnet::kMaxFighterLevel));
  const BOOL resultShown = GetDlgItem(IDC_RESULT)->ShowWindow(SW_HIDE);
  progress->ShowWindow(SW_SHOW);
  progress->RedrawWindow();
  ProgressBarSteps steps(progress);
  everyLevel_ = skarnet::MeasureEveryLevel(request, steps);
  everyLevelMeasured_ = true;
  progress->ShowWindow(SW_HIDE);
  if (resultShown) GetDlgItem(IDC_RESULT)->ShowWindow(SW_SHOW);
  RefreshChart();
  RefreshHowSure();
}

std::string CSkarnetDlg::ReportText() {
  if (KillTimer(kReadTimer)) ReadStatBlock();
  RefreshExactOdds();
  FightReport report;
  const skarnet::MatchRequest request = hasAnswer_ && !stale_ ? answered_ : RequestFromControls();
  report.statBlock = readText_;
  report.monsterCount = request.monsterCount;
  report.group = request.group;
  report.combatCount = hasAnswer_ && !stale_ ? answeredCombatCount_ : GetDlgItemInt(IDC_COMBAT_COUNT, nullptr, FALSE);
  report.combatsPerLevel = request.combatsPerLevel;
  report.readAs = readAs_;
  for (const skarnet::ReadingNote& note : notes_) report.notes.push_back(skarnet::DescribeNote(note));
  if (pasteConverted_) {
    for (const auto& change : paste_.changes) report.changes.push_back(skarnet::import::DescribeChange(change));
  }
  if (hasAnswer_) {
    report.answer = skarnet::EvenMatchAnswer(match_.level);
    report.stale = stale_;
  }
  report.measured = ChartedMeasurements();
  if (!exact_.empty()) report.exact = exact_;
  report.exactRefusal = exactRefusal_;
  report.closeCall = CloseCallAdviceText();
  return ::ReportText(report);
}

std::pair<const skarnet::Measurement*, const skarnet::Measurement*> CSkarnetDlg::FinalPair() const {
  const skarnet::Measurement* low = nullptr;
  const skarnet::Measurement* high = nullptr;
  if (!hasAnswer_ || stale_) return {nullptr, nullptr};
  for (const skarnet::Measurement& m : searched_) {
    if (m.level == match_.low) low = &m;
    if (m.level == match_.high) high = &m;
  }
  if (low == nullptr || high == nullptr) return {nullptr, nullptr};
  return {low, high};
}

std::string CSkarnetDlg::CloseCallAdviceText() const {
  const auto [low, high] = FinalPair();
  if (low == nullptr) return {};
  return skarnet::CloseCallAdvice(match_, *low, *high,
                                  [](long long count) { return std::to_string(count) + " combats"; });
}

void CSkarnetDlg::OnCopyReport() { AfxSetClipboardText(ReportText().c_str()); }

// The main window's details: folding and unfolding, the reading and its
// notes, the chart of every level, how sure the answer is, and the report.

#include <cstdint>

#include "app/resource.h"
#include "app/skarnet_dlg.h"
#include "fight/fight_words.h"
#include "platform/afx_clipboard.h"
#include "platform/cchartctrl.h"

namespace {

// The controls that unfolding shows; the labels beside them are simply cut
// off by the folded window's edge, as they never take the focus.
constexpr int kDetailControls[] = {IDC_READ_AS, IDC_NOTES, IDC_CHART, IDC_MEASURE_ALL, IDC_HOW_SURE, IDC_COPY_REPORT};

// A note's item data: the bytes of the box it selects, or none.
constexpr LPARAM kSelectsNothing = -1;
LPARAM SpanData(const skarnet::NoteLine& note) {
  if (!note.selects) return kSelectsNothing;
  return static_cast<LPARAM>((static_cast<std::uint64_t>(note.from) << 32) | (note.to & 0xFFFFFFFFu));
}

std::vector<ChartPoint> Points(const std::vector<skarnet::FightChart::Point>& from) {
  std::vector<ChartPoint> to;
  for (const skarnet::FightChart::Point& p : from) to.push_back({p.level, p.percent, p.low, p.high});
  return to;
}

}  // namespace

void CSkarnetDlg::OnDetails() {
  unfolded_ = !unfolded_;
  // The area moves down as the notice above it takes more lines, so the
  // heights come from where it is now, never from the template.
  CRect area;
  GetDlgItem(IDC_DETAILS_AREA)->GetWindowRect(&area);
  ScreenToClient(&area);
  SetClientHeight(unfolded_ ? area.bottom : area.top);
  const std::string details = skarnet::words::kDetails;
  SetDlgItemText(IDC_DETAILS, (unfolded_ ? "<< " + details : details + " >>").c_str());
  ShowDetailControls(unfolded_);
  if (unfolded_) {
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
  if (!form_.Working()) {
    WorkerRunner runner(*this);
    form_.EnsureExact(runner);
  }
  UpdateView();
}

void CSkarnetDlg::ShowDetails(const skarnet::FormView& view) {
  SetDlgItemText(IDC_READ_AS, view.readAs.c_str());
  ShowNotes(view);
  ShowChart(view);
  SetDlgItemText(IDC_HOW_SURE, view.howSure.c_str());
  SetDlgItemText(IDC_ENCOUNTER_LEVEL, view.encounterLevel.c_str());
}

void CSkarnetDlg::ShowNotes(const skarnet::FormView& view) {
  SendDlgItemMessage(IDC_NOTES, LB_RESETCONTENT);
  for (const skarnet::NoteLine& note : view.notes) {
    const LRESULT at = SendDlgItemMessage(IDC_NOTES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(note.text.c_str()));
    SendDlgItemMessage(IDC_NOTES, LB_SETITEMDATA, static_cast<WPARAM>(at), SpanData(note));
  }
}

void CSkarnetDlg::OnNoteSelected() {
  const LRESULT index = SendDlgItemMessage(IDC_NOTES, LB_GETCURSEL);
  if (index == LB_ERR) return;
  const LRESULT data = SendDlgItemMessage(IDC_NOTES, LB_GETITEMDATA, static_cast<WPARAM>(index));
  if (data == kSelectsNothing) return;
  const auto span = static_cast<std::uint64_t>(data);
  SendDlgItemMessage(IDC_STAT_BLOCK, EM_SETSEL, static_cast<WPARAM>(span >> 32), static_cast<LPARAM>(span & 0xFFFFFFFFu));
}

void CSkarnetDlg::ShowChart(const skarnet::FormView& view) {
  auto* chart = dynamic_cast<CChartCtrl*>(GetDlgItem(IDC_CHART));
  if (chart == nullptr) return;
  namespace words = skarnet::words;
  const skarnet::FightChart& plot = view.chart;
  chart->RemoveAllSeries();
  chart->SetAxes(words::kChartLevelAxis, 1, 20, 20, words::kChartWinsAxis, 0, 100, 6);
  const ChartPoint half[] = {{1, 50}, {20, 50}};
  chart->AddSeries(ChartSeries::DashedLine, words::kChartHalf, half);
  if (!plot.exact.empty()) chart->AddSeries(ChartSeries::Line, words::kChartExact, Points(plot.exact));
  if (!plot.measured.empty()) chart->AddSeries(ChartSeries::PointsWithRanges, words::kChartMeasured, Points(plot.measured));
  if (plot.answer) chart->AddSeries(ChartSeries::Marker, plot.answerName.c_str(), Points({*plot.answer}));
}

std::string CSkarnetDlg::ReportText() {
  KillTimer(kReadTimer);
  WorkerRunner runner(*this);
  return form_.Report(runner);
}

void CSkarnetDlg::OnCopyReport() { AfxSetClipboardText(ReportText().c_str()); }

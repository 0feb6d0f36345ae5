// The main window's details: folding and unfolding, the reading and its
// notes, the chart of every level, how sure the answer is, and the report.

#include <algorithm>
#include <climits>
#include <cstring>

#include "app/progress_bar_steps.h"
#include "app/resource.h"
#include "app/skarnet_dlg.h"
#include "engine/notes/note_text.h"
#include "import/change_description.h"
#include "platform/afx_clipboard.h"
#include "platform/afx_message_box.h"
#include "platform/cchartctrl.h"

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
  // The area moves down as the notice above it takes more lines, so the
  // heights come from where it is now, never from the template.
  CRect area;
  GetDlgItem(IDC_DETAILS_AREA)->GetWindowRect(&area);
  ScreenToClient(&area);
  SetClientHeight(unfolded_ ? area.bottom : area.top);
  SetDlgItemText(IDC_DETAILS, unfolded_ ? "<< &Details" : "&Details >>");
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
  if (!busy_) EnsureExactOdds();
  EnableMeasureEveryLevel();
  UpdateView();
}

void CSkarnetDlg::RefreshNotes() {
  const skarnet::FightReading reading = fight_.ShownReading();
  // A group's note points into that group's stat block, not the box's.
  const bool inBox = fight_.Inputs().groups.empty();
  SetDlgItemText(IDC_READ_AS, reading.readAs.c_str());
  SendDlgItemMessage(IDC_NOTES, LB_RESETCONTENT);
  for (const skarnet::ReadingNote& note : reading.notes) {
    const std::string line = skarnet::DescribeNote(note);
    const LRESULT at = SendDlgItemMessage(IDC_NOTES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendDlgItemMessage(IDC_NOTES, LB_SETITEMDATA, static_cast<WPARAM>(at),
                       inBox ? static_cast<LPARAM>(note.at) : LPARAM{INT_MIN});
  }
  if (const std::vector<skarnet::import::Change>* changes = fight_.PasteChanges()) {
    // A change's position is in the paste, not in the box: its data says
    // which change it is instead, counted down from -1.
    for (std::size_t i = 0; i < changes->size(); ++i) {
      const std::string line = skarnet::import::DescribeChange((*changes)[i]);
      const LRESULT at = SendDlgItemMessage(IDC_NOTES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
      SendDlgItemMessage(IDC_NOTES, LB_SETITEMDATA, static_cast<WPARAM>(at), -1 - static_cast<LPARAM>(i));
    }
  }
  if (SendDlgItemMessage(IDC_NOTES, LB_GETCOUNT) == 0) {
    const char* none = "The text reads as written: no notes.";
    SendDlgItemMessage(IDC_NOTES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none));
    SendDlgItemMessage(IDC_NOTES, LB_SETITEMDATA, 0, LPARAM{INT_MIN});
  }
}

void CSkarnetDlg::EnableMeasureEveryLevel() {
  // It measures on the progress bar, which running work holds; the exact
  // curve, when known, makes it needless.
  const skarnet::ExactCurve* exact = fight_.Exact();
  const bool needed = exact == nullptr || !exact->Known();
  GetDlgItem(IDC_MEASURE_ALL)->EnableWindow(!busy_ && needed ? TRUE : FALSE);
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
  const std::vector<skarnet::import::Change>* changes = fight_.PasteChanges();
  if (changes == nullptr || change >= changes->size()) return;
  const std::string& wrote = (*changes)[change].wrote;
  const std::size_t at = wrote.empty() ? std::string::npos : text.str().find(wrote);
  if (at != std::string::npos) SendDlgItemMessage(IDC_STAT_BLOCK, EM_SETSEL, at, static_cast<LPARAM>(at + wrote.size()));
}

void CSkarnetDlg::RefreshChart() {
  auto* chart = dynamic_cast<CChartCtrl*>(GetDlgItem(IDC_CHART));
  if (chart == nullptr) return;
  const skarnet::FightChart plot = fight_.Chart();
  chart->RemoveAllSeries();
  chart->SetAxes("Fighter level", 1, 20, 20, "Wins (%)", 0, 100, 6);
  const ChartPoint half[] = {{1, 50}, {20, 50}};
  chart->AddSeries(ChartSeries::DashedLine, "50%", half);
  const auto points = [](const std::vector<skarnet::FightChart::Point>& from) {
    std::vector<ChartPoint> to;
    for (const skarnet::FightChart::Point& p : from) to.push_back({p.level, p.percent, p.low, p.high});
    return to;
  };
  if (!plot.exact.empty()) chart->AddSeries(ChartSeries::Line, "Exact", points(plot.exact));
  if (!plot.measured.empty()) chart->AddSeries(ChartSeries::PointsWithRanges, "Measured (95%)", points(plot.measured));
  if (plot.answer) {
    const std::string name = "Answer: level " + std::to_string(plot.answerLevel);
    chart->AddSeries(ChartSeries::Marker, name.c_str(), points({*plot.answer}));
  }
}

std::string CSkarnetDlg::ReportText() {
  if (KillTimer(kReadTimer)) ReadStatBlock();
  if (!busy_) EnsureExactOdds();
  return fight_.Report();
}

void CSkarnetDlg::OnCopyReport() { AfxSetClipboardText(ReportText().c_str()); }

#include "skarnet_dlg.h"

#include <algorithm>
#include <climits>

#include "about_dlg.h"
#include "afx_message_box.h"
#include "cpaintdc.h"
#include "creature.h"
#include "creature_description.h"
#include "even_match.h"
#include "fight_defaults.h"
#include "memory_fit.h"
#include "notice_line.h"
#include "progress_bar_steps.h"
#include "resource.h"
#include "skarnet_resources.h"
#include "stat_block_converter.h"

namespace {

// The number boxes take at most this many digits, so what they hold always
// fits an int.
constexpr int kCountDigits = 9;

int CountFromBox(UINT value) { return static_cast<int>(std::min<UINT>(value, INT_MAX)); }

// The boxes a search reads when it starts; they stay read-only until it ends.
constexpr int kSearchTextBoxes[] = {IDC_STAT_BLOCK, IDC_MONSTER_COUNT, IDC_COMBAT_COUNT};
constexpr int kSearchChoices[] = {IDC_MELEE, IDC_RANGED};

}  // namespace

// The inputs were read when Fight was pressed: whatever is typed during the
// search must not land in them afterwards, so they take none until it ends.
// Fight becomes Stop meanwhile. Undone on every way out, "Out of memory."
// included.
class CSkarnetDlg::SearchRunning {
 public:
  explicit SearchRunning(CSkarnetDlg& dlg) : dlg_(dlg) {
    dlg_.GetDlgItemText(IDC_FIGHT, fightText_);
    Hold(true);
  }
  ~SearchRunning() { Hold(false); }
  SearchRunning(const SearchRunning&) = delete;
  SearchRunning& operator=(const SearchRunning&) = delete;

 private:
  void Hold(bool running) {
    dlg_.searching_ = running;
    for (int id : kSearchTextBoxes) dlg_.SendDlgItemMessage(id, EM_SETREADONLY, running ? TRUE : FALSE);
    for (int id : kSearchChoices) dlg_.GetDlgItem(id)->EnableWindow(running ? FALSE : TRUE);
    dlg_.SetDlgItemText(IDC_FIGHT, running ? "Stop" : static_cast<const char*>(fightText_));
    dlg_.EnableMeasureEveryLevel();
  }

  CSkarnetDlg& dlg_;
  CString fightText_;
};

CSkarnetDlg::CSkarnetDlg(CWnd* parent) : CDialog(kMainDialogTemplate, parent) {
  RegisterSkarnetResources();
  m_hIcon = AfxLoadIcon(IDI_APP_ICON);
}

std::span<const MessageMapEntry> CSkarnetDlg::GetMessageMap() const {
  static const MessageMapEntry map[] = {
      OnClicked(IDC_FIGHT, &CSkarnetDlg::OnFight),
      OnControl(EN_CHANGE, IDC_STAT_BLOCK, &CSkarnetDlg::OnStatBlockChange),
      OnControl(EN_PASTE, IDC_STAT_BLOCK, &CSkarnetDlg::OnStatBlockPaste),
      OnControl(EN_CHANGE, IDC_MONSTER_COUNT, &CSkarnetDlg::OnInputChange),
      OnControl(EN_CHANGE, IDC_COMBAT_COUNT, &CSkarnetDlg::OnInputChange),
      OnClicked(IDC_MELEE, &CSkarnetDlg::OnInputChange),
      OnClicked(IDC_RANGED, &CSkarnetDlg::OnInputChange),
      OnClicked(IDC_DETAILS, &CSkarnetDlg::OnDetails),
      OnControl(STN_CLICKED, IDC_NOTICE, &CSkarnetDlg::OnNoticeClicked),
      OnControl(LBN_SELCHANGE, IDC_NOTES, &CSkarnetDlg::OnNoteSelected),
      OnClicked(IDC_MEASURE_ALL, &CSkarnetDlg::OnMeasureEveryLevel),
      OnClicked(IDC_COPY_REPORT, &CSkarnetDlg::OnCopyReport),
  };
  return map;
}

BOOL CSkarnetDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  if (CMenu* sysMenu = GetSystemMenu(FALSE)) {
    CString aboutMenu;
    aboutMenu.LoadString(IDS_ABOUT_MENU_TEXT);
    if (!aboutMenu.IsEmpty()) {
      sysMenu->AppendMenu(MF_SEPARATOR);
      sysMenu->AppendMenu(MF_STRING, IDM_ABOUT, aboutMenu);
    }
  }

  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);

  SetDlgItemText(IDC_STAT_BLOCK, skarnet::kDefaultStatBlock);
  SetDlgItemInt(IDC_MONSTER_COUNT, skarnet::kDefaultMonsterCount, TRUE);
  SetDlgItemInt(IDC_COMBAT_COUNT, skarnet::kDefaultCombatCount, TRUE);
  GetDlgItem(IDC_MONSTER_COUNT)->SendMessage(EM_LIMITTEXT, kCountDigits);
  GetDlgItem(IDC_COMBAT_COUNT)->SendMessage(EM_LIMITTEXT, kCountDigits);
  CheckRadioButton(IDC_MELEE, IDC_RANGED, IDC_MELEE);

  resultFont.CreatePointFont(120, "MS Sans Serif");
  GetDlgItem(IDC_RESULT)->SetFont(&resultFont, TRUE);

  GetDlgItem(IDC_RESULT)->ModifyStyle(0, SS_SELECTABLE);
  CRect client;
  GetClientRect(&client);
  foldedHeight_ = client.Height();
  ReadStatBlock();
  return TRUE;
}

void CSkarnetDlg::OnSysCommand(UINT id, LPARAM lParam) {
  if ((id & 0xFFF0) == IDM_ABOUT) {
    CAboutDlg about(this);
    about.DoModal();
  } else {
    CDialog::OnSysCommand(id, lParam);
  }
}

void CSkarnetDlg::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  const int cxIcon = GetSystemMetrics(SM_CXICON);
  const int cyIcon = GetSystemMetrics(SM_CYICON);
  CRect rect;
  GetClientRect(&rect);
  const int x = (rect.Width() - cxIcon + 1) / 2;
  const int y = (rect.Height() - cyIcon + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

void CSkarnetDlg::OnFight() {
  if (searching_) {
    StopSearch();
    return;
  }
  // The notes shown beside the answer are those of the text it answers.
  if (KillTimer(kReadTimer)) ReadStatBlock();
  CWnd* progress = GetDlgItem(IDC_PROGRESS);
  progress->SendMessage(PBM_SETPOS, 0);
  progress->SendMessage(PBM_SETSTEP, 1);
  progress->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, skarnet::kProgressFull));

  GetDlgItem(IDC_RESULT)->ShowWindow(SW_HIDE);
  hasAnswer_ = false;
  progress->ShowWindow(SW_SHOW);
  progress->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);

  GetDlgItemText(IDC_STAT_BLOCK, statBlockText);
  monsterCount = CountFromBox(GetDlgItemInt(IDC_MONSTER_COUNT, nullptr, FALSE));
  const UINT combatCount = GetDlgItemInt(IDC_COMBAT_COUNT, nullptr, FALSE);
  group = IsDlgButtonChecked(IDC_RANGED) ? skarnet::kRanged : skarnet::kMelee;
  combatsPerLevel = skarnet::CombatsPerLevel(combatCount);

  // A search too big for this machine's memory ends the command as memory
  // running out does: with the message, and the progress bar left shown.
  const skarnet::MatchRequest request{statBlockText.str(), monsterCount, group, combatsPerLevel};
  if (!skarnet::CheckMemoryFit(request).fits) {
    AfxMessageBox("Out of memory.", MB_OK | MB_ICONEXCLAMATION);
    return;
  }

  cancel_.Reset();
  const SearchRunning running(*this);
  const int level = FindEvenMatch();
  if (cancel_.Cancelled()) {
    // Stopped: no answer, as before the first search.
    progress->ShowWindow(SW_HIDE);
    UpdateNotice();
    return;
  }
  ShowResult(level);
}

void CSkarnetDlg::StopSearch() {
  cancel_.Cancel();
  // At once, though the search still has a block of combats to end: what
  // remains of it only runs out its levels, on a hidden bar.
  GetDlgItem(IDC_PROGRESS)->ShowWindow(SW_HIDE);
}

void CSkarnetDlg::OnCancel() {
  // The window goes now; the batch sees the cancel within a block of combats
  // and the search then runs out at once, before the dialog is destroyed.
  cancel_.Cancel();
  CDialog::OnCancel();
}

BOOL CSkarnetDlg::PreTranslateMessage(MSG* msg) {
  if (searching_ && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    StopSearch();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

int CSkarnetDlg::FindEvenMatch() {
  ProgressBarSteps progress(GetDlgItem(IDC_PROGRESS));
  searched_.clear();
  everyLevelMeasured_ = false;
  answered_ = skarnet::MatchRequest{statBlockText.str(), monsterCount, group, combatsPerLevel};
  answeredCombatCount_ = GetDlgItemInt(IDC_COMBAT_COUNT, nullptr, FALSE);
  match_ = skarnet::SearchEvenMatch(
      [this](int level) {
        lastBatch_ = {};
        const int percentage = EvaluateLevel(level);
        // A percentage that came without its batch stands for that share of
        // the level's combats.
        skarnet::Measurement m = lastBatch_;
        if (m.level != level || m.result.winPercentage != percentage) {
          m = {level, {}, 0.0};
          m.result.combats = combatsPerLevel;
          m.result.wins = static_cast<int>(static_cast<long long>(percentage) * combatsPerLevel / 100);
          m.result.winPercentage = percentage;
        }
        searched_.push_back(m);
        return percentage;
      },
      progress);
  return match_.level;
}

int CSkarnetDlg::EvaluateLevel(int level) {
  // A cancelled search runs out its remaining levels without playing them.
  if (cancel_.Cancelled()) return 0;
  const skarnet::MatchRequest request{statBlockText.str(), monsterCount, group, combatsPerLevel, &cancel_};
  skarnet::Measurement batch;
  RunInBackground([&] { batch = MeasureBatch(request, level); });
  lastBatch_ = batch;
  return lastBatch_.result.winPercentage;
}

skarnet::Measurement CSkarnetDlg::MeasureBatch(const skarnet::MatchRequest& request, int level) const {
  return skarnet::MeasureTimed(request, level);
}

void CSkarnetDlg::ShowResult(int level) {
  SetDlgItemText(IDC_RESULT, skarnet::EvenMatchAnswer(level).c_str());
  GetDlgItem(IDC_PROGRESS)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_RESULT)->ShowWindow(SW_SHOW);
  GetDlgItem(IDC_RESULT)->EnableWindow(TRUE);
  hasAnswer_ = true;
  stale_ = false;
  if (match_.level != level) {
    match_ = skarnet::EvenMatch{level, level, level, 0, 0};
    searched_.clear();
  }
  UpdateNotice();
  if (unfolded_) RefreshDetails();
}

void CSkarnetDlg::OnStatBlockChange() {
  // Any edit but the conversion's own ends what the notice says of a paste.
  if (!replacing_) {
    paste_ = {};
    pasteConverted_ = false;
  }
  MarkStale();
  KillTimer(kDetailsTimer);
  if (GetDlgItem(IDC_STAT_BLOCK)->GetWindowTextLength() <= kReadAtOnceLength) {
    KillTimer(kReadTimer);
    ReadStatBlock();
  } else {
    SetTimer(kReadTimer, kReadDelayMs);
  }
}

void CSkarnetDlg::OnStatBlockPaste() {
  CString text;
  GetDlgItemText(IDC_STAT_BLOCK, text);
  skarnet::import::Conversion conversion = skarnet::import::ConvertStatBlock(text.str());
  if (conversion.Refused()) {
    paste_ = std::move(conversion);
    UpdateNotice();
    return;
  }
  // A line that reads as it was pasted is never touched.
  if (conversion.line == text.str()) return;
  paste_ = std::move(conversion);
  pasteConverted_ = true;
  replacing_ = true;
  SendDlgItemMessage(IDC_STAT_BLOCK, EM_SETSEL, 0, -1);
  SendDlgItemMessage(IDC_STAT_BLOCK, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(paste_.line.c_str()));
  replacing_ = false;
  UpdateNotice();
}

void CSkarnetDlg::OnInputChange() {
  MarkStale();
  exactKnown_ = false;
  UpdateNotice();
  if (unfolded_) SetTimer(kDetailsTimer, kReadDelayMs);
}

void CSkarnetDlg::OnTimer(UINT_PTR id) {
  KillTimer(id);
  if (id == kReadTimer) ReadStatBlock();
  if (id == kDetailsTimer && unfolded_) RefreshDetails();
}

void CSkarnetDlg::ReadStatBlock() {
  CString text;
  GetDlgItemText(IDC_STAT_BLOCK, text);
  readText_ = text.str();
  notes_ = skarnet::ReadingNotes(readText_.c_str());
  monster_.emplace(readText_.c_str());
  readAs_ = skarnet::DescribeCreature(*monster_);
  exactKnown_ = false;
  UpdateNotice();
  // The details follow the text once typing pauses: their exact odds may take a while.
  if (unfolded_) SetTimer(kDetailsTimer, kReadDelayMs);
}

void CSkarnetDlg::MarkStale() {
  if (!hasAnswer_ || stale_) return;
  stale_ = true;
  GetDlgItem(IDC_RESULT)->EnableWindow(FALSE);
}

void CSkarnetDlg::UpdateNotice() {
  NoticeFacts facts;
  if (pasteConverted_) {
    facts.changes = paste_.changes.size();
    facts.layout = paste_.layout == skarnet::import::Layout::kOneLineTidied ? "one-line"
                                                                           : skarnet::import::LayoutName(paste_.layout);
  }
  facts.refusal = paste_.refusal;
  facts.notes = notes_;
  if (hasAnswer_ && !stale_) {
    if (match_.level == skarnet::kUnderOne && monster_) {
      facts.why = WhyUnderOne(*monster_, answered_.monsterCount, answered_.group);
    }
    facts.closeCall = CloseCallText();
  }
  const std::string text = NoticeText(facts);
  SetDlgItemText(IDC_NOTICE, text.c_str());
  GetDlgItem(IDC_NOTICE)->ShowWindow(text.empty() ? SW_HIDE : SW_SHOW);
}

std::string CSkarnetDlg::CloseCallText() const {
  const auto [low, high] = FinalPair();
  if (low == nullptr) return {};
  return CloseCallNotice(skarnet::SearchCloseCall(match_, *low, *high), low->result.combats);
}

skarnet::MatchRequest CSkarnetDlg::RequestFromControls() {
  CString text;
  GetDlgItemText(IDC_STAT_BLOCK, text);
  return {text.str(), CountFromBox(GetDlgItemInt(IDC_MONSTER_COUNT, nullptr, FALSE)),
          IsDlgButtonChecked(IDC_RANGED) ? skarnet::kRanged : skarnet::kMelee,
          skarnet::CombatsPerLevel(GetDlgItemInt(IDC_COMBAT_COUNT, nullptr, FALSE))};
}

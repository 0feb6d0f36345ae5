#include "app/skarnet_dlg.h"

#include <algorithm>
#include <climits>

#include "app/about_dlg.h"
#include "app/progress_bar_steps.h"
#include "app/resource.h"
#include "app/skarnet_resources.h"
#include "fight/fight_defaults.h"
#include "fight/notice_line.h"
#include "platform/afx_message_box.h"
#include "platform/cpaintdc.h"

namespace {

// The number boxes take at most this many digits, so what they hold always
// fits an int.
constexpr int kCountDigits = 9;

int CountFromBox(UINT value) { return static_cast<int>(std::min<UINT>(value, INT_MAX)); }

// The boxes a search reads when it starts; they stay read-only until it ends.
constexpr int kSearchTextBoxes[] = {IDC_STAT_BLOCK, IDC_MONSTER_COUNT, IDC_COMBAT_COUNT};
constexpr int kSearchChoices[] = {IDC_MELEE,     IDC_RANGED,       IDC_GROUP_LIST, IDC_ADD_GROUP,
                                   IDC_REMOVE_GROUP, IDC_GROUP_UP, IDC_GROUP_DOWN};

}  // namespace

// The inputs were read when the work started: whatever is typed meanwhile
// must not land in them afterwards, so they take none until it ends. Fight
// becomes Stop, and the notice shows the progress line. Undone on every way
// out, "Out of memory." included.
class CSkarnetDlg::WorkRunning {
 public:
  explicit WorkRunning(CSkarnetDlg& dlg) : dlg_(dlg) {
    dlg_.GetDlgItemText(IDC_FIGHT, fightText_);
    Hold(true);
  }
  ~WorkRunning() { Hold(false); }
  WorkRunning(const WorkRunning&) = delete;
  WorkRunning& operator=(const WorkRunning&) = delete;

 private:
  void Hold(bool running) {
    dlg_.busy_ = running;
    for (int id : kSearchTextBoxes) dlg_.SendDlgItemMessage(id, EM_SETREADONLY, running ? TRUE : FALSE);
    for (int id : kSearchChoices) dlg_.GetDlgItem(id)->EnableWindow(running ? FALSE : TRUE);
    dlg_.SetDlgItemText(IDC_FIGHT, running ? "Stop" : static_cast<const char*>(fightText_));
    dlg_.EnableMeasureEveryLevel();
    if (running) {
      dlg_.SetTimer(kStatusTimer, kStatusMs);
    } else {
      dlg_.KillTimer(kStatusTimer);
    }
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
      OnClicked(IDC_ADD_GROUP, &CSkarnetDlg::OnAddGroup),
      OnControl(LBN_SELCHANGE, IDC_GROUP_LIST, &CSkarnetDlg::OnGroupSelected),
      OnClicked(IDC_REMOVE_GROUP, &CSkarnetDlg::OnRemoveGroup),
      OnClicked(IDC_GROUP_UP, &CSkarnetDlg::OnGroupUp),
      OnClicked(IDC_GROUP_DOWN, &CSkarnetDlg::OnGroupDown),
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
  // A reason in place of an answer is a sentence: it takes the dialog's size.
  reasonFont_.CreatePointFont(80, "MS Sans Serif");

  GetDlgItem(IDC_RESULT)->ModifyStyle(0, SS_SELECTABLE);
  ReadInputs();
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
  if (busy_) {
    StopWork();
    return;
  }
  CWnd* progress = GetDlgItem(IDC_PROGRESS);
  progress->SendMessage(PBM_SETPOS, 0);
  progress->SendMessage(PBM_SETSTEP, 1);
  progress->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, skarnet::kProgressFull));

  GetDlgItem(IDC_RESULT)->ShowWindow(SW_HIDE);
  progress->ShowWindow(SW_SHOW);
  progress->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);

  ReadInputs();
  const skarnet::FightInputs& inputs = fight_.Inputs();
  statBlockText = CString(inputs.statBlock);
  monsterCount = inputs.monsterCount;
  group = inputs.group;
  combatsPerLevel = inputs.CombatsPerLevel();
  // The notes shown beside the answer are those of the text it answers.
  if (KillTimer(kReadTimer) || !fight_.ReadingIsCurrent()) ReadStatBlock();

  // A text with no monster in it gets its reason, not an answer.
  if (fight_.Unreadable().Refused()) {
    ShowResult(skarnet::kUnderOne);
    return;
  }
  // A search too big for this machine's memory ends the command as memory
  // running out does: with the message, and the progress bar left shown.
  if (const skarnet::Refusal refusal = fight_.MemoryRefusal(); refusal.Refused()) {
    UpdateView();
    AfxMessageBox(refusal.Reason().c_str(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }

  int level = skarnet::kUnderOne;
  {
    const WorkRunning running(*this);
    level = FindEvenMatch();
    // The exact verdict stands beside the answer whenever it comes within budget.
    if (!fight_.Watch().Cancelled()) EnsureExactOdds();
  }
  if (fight_.Watch().Cancelled()) {
    // Stopped: no answer, as before the first search.
    progress->ShowWindow(SW_HIDE);
    UpdateView();
    return;
  }
  ShowResult(level);
}

void CSkarnetDlg::OnMeasureEveryLevel() {
  if (busy_) return;
  ReadInputs();
  if (const skarnet::Refusal refusal = fight_.MemoryRefusal(); refusal.Refused()) {
    AfxMessageBox(refusal.Reason().c_str(), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CWnd* progress = GetDlgItem(IDC_PROGRESS);
  progress->SendMessage(PBM_SETPOS, 0);
  progress->SendMessage(PBM_SETSTEP, 1);
  progress->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, skarnet::kMaxFighterLevel));
  const BOOL resultShown = GetDlgItem(IDC_RESULT)->ShowWindow(SW_HIDE);
  progress->ShowWindow(SW_SHOW);
  progress->RedrawWindow();
  {
    const WorkRunning running(*this);
    ProgressBarSteps steps(progress);
    fight_.MeasureEveryLevel([this](int level) { return EvaluateLevel(level); }, steps);
  }
  progress->ShowWindow(SW_HIDE);
  if (resultShown) GetDlgItem(IDC_RESULT)->ShowWindow(SW_SHOW);
  UpdateView();
}

void CSkarnetDlg::StopWork() {
  fight_.Watch().Cancel();
  exactCancel_.Cancel();
  // At once: what remains of the work runs out its levels without playing them.
  GetDlgItem(IDC_PROGRESS)->ShowWindow(SW_HIDE);
}

void CSkarnetDlg::OnCancel() {
  // The window goes now; the batch sees the cancel within moments and the
  // work then runs out at once, before the dialog is destroyed.
  fight_.Watch().Cancel();
  exactCancel_.Cancel();
  CDialog::OnCancel();
}

BOOL CSkarnetDlg::PreTranslateMessage(MSG* msg) {
  if (busy_ && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    StopWork();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

int CSkarnetDlg::FindEvenMatch() {
  ProgressBarSteps progress(GetDlgItem(IDC_PROGRESS));
  return fight_.Search([this](int level) { return EvaluateLevel(level); }, progress).level;
}

int CSkarnetDlg::EvaluateLevel(int level) {
  skarnet::Measurement batch;
  RunInBackground([&] { batch = fight_.PlayBatch(level); });
  return fight_.Record(batch);
}

void CSkarnetDlg::ShowResult(int level) {
  const bool reason = fight_.Unreadable().Refused();
  GetDlgItem(IDC_RESULT)->SetFont(reason ? &reasonFont_ : &resultFont, TRUE);
  SetDlgItemText(IDC_RESULT, fight_.ResultText(level).c_str());
  GetDlgItem(IDC_PROGRESS)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_RESULT)->ShowWindow(SW_SHOW);
  UpdateView();
}

void CSkarnetDlg::OnStatBlockChange() {
  // Any edit but the conversion's own ends what the notice says of a paste.
  if (!replacing_) fight_.ForgetPaste();
  KillTimer(kDetailsTimer);
  ReadInputs();
  if (GetDlgItem(IDC_STAT_BLOCK)->GetWindowTextLength() <= kReadAtOnceLength) {
    KillTimer(kReadTimer);
    ReadStatBlock();
  } else {
    SetTimer(kReadTimer, kReadDelayMs);
    UpdateView();
  }
}

void CSkarnetDlg::OnStatBlockPaste() {
  CString text;
  GetDlgItemText(IDC_STAT_BLOCK, text);
  if (const std::optional<std::string> line = fight_.ConvertPaste(text.str())) {
    replacing_ = true;
    SendDlgItemMessage(IDC_STAT_BLOCK, EM_SETSEL, 0, -1);
    SendDlgItemMessage(IDC_STAT_BLOCK, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line->c_str()));
    replacing_ = false;
  }
  UpdateView();
}

void CSkarnetDlg::OnInputChange() {
  ReadInputs();
  UpdateView();
  if (unfolded_) SetTimer(kDetailsTimer, kReadDelayMs);
}

void CSkarnetDlg::OnAddGroup() {
  if (busy_) return;
  const skarnet::FightInputs inputs = InputsFromControls();
  groups_.push_back({inputs.statBlock, inputs.monsterCount});
  editedGroup_ = -1;
  RefreshGroups(-1);
  OnInputChange();
}

void CSkarnetDlg::OnGroupSelected() {
  const LRESULT index = SendDlgItemMessage(IDC_GROUP_LIST, LB_GETCURSEL);
  if (busy_ || index == LB_ERR || index >= static_cast<LRESULT>(groups_.size())) return;
  // The boxes take the group first, so that the edit they report is no change.
  editedGroup_ = -1;
  const skarnet::MonsterGroup& g = groups_[static_cast<std::size_t>(index)];
  SetDlgItemText(IDC_STAT_BLOCK, g.statBlock.c_str());
  SetDlgItemInt(IDC_MONSTER_COUNT, static_cast<UINT>(g.count), FALSE);
  editedGroup_ = static_cast<int>(index);
  OnInputChange();
}

void CSkarnetDlg::OnRemoveGroup() {
  if (busy_ || editedGroup_ < 0 || editedGroup_ >= static_cast<int>(groups_.size())) return;
  groups_.erase(groups_.begin() + editedGroup_);
  editedGroup_ = -1;
  RefreshGroups(-1);
  OnInputChange();
}

void CSkarnetDlg::OnGroupUp() { MoveGroup(-1); }
void CSkarnetDlg::OnGroupDown() { MoveGroup(1); }

void CSkarnetDlg::MoveGroup(int steps) {
  const int to = editedGroup_ + steps;
  if (busy_ || editedGroup_ < 0 || to < 0 || to >= static_cast<int>(groups_.size())) return;
  std::swap(groups_[static_cast<std::size_t>(editedGroup_)], groups_[static_cast<std::size_t>(to)]);
  editedGroup_ = to;
  RefreshGroups(to);
  OnInputChange();
}

void CSkarnetDlg::RefreshGroups(int selected) {
  SendDlgItemMessage(IDC_GROUP_LIST, LB_RESETCONTENT);
  for (const skarnet::MonsterGroup& g : groups_) {
    const std::string line = skarnet::GroupLine(g);
    SendDlgItemMessage(IDC_GROUP_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  SendDlgItemMessage(IDC_GROUP_LIST, LB_SETCURSEL, static_cast<WPARAM>(selected));
}

void CSkarnetDlg::OnTimer(UINT_PTR id) {
  if (id == kStatusTimer) {
    ShowNotice(fight_.Notice(fight_.Watch().Status()));
    return;
  }
  KillTimer(id);
  if (id == kReadTimer) ReadStatBlock();
  if (id == kDetailsTimer && unfolded_) RefreshDetails();
}

skarnet::FightInputs CSkarnetDlg::InputsFromControls() {
  CString text;
  GetDlgItemText(IDC_STAT_BLOCK, text);
  skarnet::FightInputs inputs;
  inputs.statBlock = text.str();
  inputs.monsterCount = CountFromBox(GetDlgItemInt(IDC_MONSTER_COUNT, nullptr, FALSE));
  inputs.combatCount = GetDlgItemInt(IDC_COMBAT_COUNT, nullptr, FALSE);
  inputs.group = IsDlgButtonChecked(IDC_RANGED) ? skarnet::kRanged : skarnet::kMelee;
  return inputs;
}

void CSkarnetDlg::ReadInputs() {
  skarnet::FightInputs inputs = InputsFromControls();
  // The boxes edit the selected group.
  if (editedGroup_ >= 0 && editedGroup_ < static_cast<int>(groups_.size())) {
    skarnet::MonsterGroup& edited = groups_[static_cast<std::size_t>(editedGroup_)];
    const skarnet::MonsterGroup now{inputs.statBlock, inputs.monsterCount};
    if (!(edited == now)) {
      edited = now;
      RefreshGroups(editedGroup_);
    }
  }
  inputs.groups = groups_;
  if (computingExact_ && !(inputs == fight_.Inputs())) exactCancel_.Cancel();
  fight_.SetInputs(inputs);
}

void CSkarnetDlg::ReadStatBlock() {
  const std::string text = fight_.Inputs().statBlock;
  if (text.size() <= static_cast<std::size_t>(kReadAtOnceLength)) {
    fight_.SetReading(skarnet::FightReading::Of(text));
  } else if (reading_) {
    // One reading at a time; this text's turn comes when the timer runs again.
    SetTimer(kReadTimer, kReadDelayMs);
    return;
  } else {
    skarnet::FightReading reading;
    reading_ = true;
    RunInBackground([&] { reading = skarnet::FightReading::Of(text); });
    reading_ = false;
    fight_.SetReading(std::move(reading));
  }
  UpdateView();
  // The details follow the text once typing pauses: their exact odds may take a while.
  if (unfolded_) SetTimer(kDetailsTimer, kReadDelayMs);
}

void CSkarnetDlg::UpdateView() {
  GetDlgItem(IDC_RESULT)->EnableWindow(fight_.IsStale() ? FALSE : TRUE);
  ShowNotice(fight_.Notice(busy_ ? fight_.Watch().Status() : std::string()));
  if (unfolded_ && !busy_) {
    RefreshNotes();
    RefreshChart();
    SetDlgItemText(IDC_HOW_SURE, fight_.HowSure().c_str());
  }
}

void CSkarnetDlg::ShowNotice(const std::string& text) {
  CString shown;
  GetDlgItemText(IDC_NOTICE, shown);
  if (shown.str() != text) SetDlgItemText(IDC_NOTICE, text.c_str());
  GetDlgItem(IDC_NOTICE)->ShowWindow(text.empty() ? SW_HIDE : SW_SHOW);
}

void CSkarnetDlg::EnsureExactOdds() {
  if (!fight_.NeedsExact() || computingExact_) return;
  const skarnet::FightInputs inputs = fight_.Inputs();
  exactCancel_.Reset();
  computingExact_ = true;
  skarnet::ExactCurve curve;
  RunInBackground([&] { curve = skarnet::ExactCurve::Compute(inputs.Request(), &exactCancel_); });
  computingExact_ = false;
  fight_.SetExact(inputs, std::move(curve));
}

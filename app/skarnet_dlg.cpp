/*
 * Runs the main window as a view over form_: handlers push the controls they concern into it, call
 * it, and let UpdateView write its view back to the controls. Long work goes through
 * RunWithProgress or ReadStatBlock, which give the core a WorkerRunner; messages are still handled
 * meanwhile, so handlers can be entered while an earlier one waits. The flags working, reading_
 * and running_ exist for that. Where the window itself rewrites an input box, replacing_ is set
 * around the write, so that the change handlers do not take it for typing.
 */
#include "app/skarnet_dlg.h"

#include <algorithm>
#include <climits>

#include "app/about_dlg.h"
#include "app/progress_bar_steps.h"
#include "app/resource.h"
#include "app/skarnet_resources.h"
#include "fight/fight_words.h"
#include "fight/notice_line.h"
#include "platform/cwinapp.h"
#include "platform/afx_message_box.h"
#include "platform/cpaintdc.h"
#include "platform/cstring.h"

namespace {

// The number boxes take at most this many digits, so what they hold always
// fits an int.
constexpr int kCountDigits = 9;

// The boxes a run reads when it starts; they stay read-only until it ends.
constexpr int kInputBoxes[] = {IDC_STAT_BLOCK, IDC_MONSTER_COUNT, IDC_COMBAT_COUNT, IDC_FIGHTER_COUNT};
// These have no read-only state, so ShowWork disables them for the length of a run instead.
constexpr int kInputChoices[] = {IDC_MELEE, IDC_RANGED, IDC_GROUP_LIST, IDC_SPREAD, IDC_FOCUS, IDC_PARTY_LIST};

// Where the settings keep the party: a hero a pair of entries.
constexpr const char* kPartySection = "Party";
// A settings file edited by hand may claim any number of heroes: no more are read.
constexpr int kMostKeptHeroes = 1000;

}  // namespace

void CSkarnetDlg::WorkerRunner::Run(const std::function<void()>& work) {
  // The inputs were read when the work started: from its first piece on, the
  // window shows it running, so that nothing typed meanwhile lands in them.
  if (dlg_.form_.Working() && !drawn_) {
    // Called from within the run, after ReadControls, so the core's view already says that work is
    // under way.
    dlg_.UpdateView();
    // A run may hand over many pieces; only the first one needs the drawing.
    drawn_ = true;
  }
  dlg_.RunInBackground(work);
}

CSkarnetDlg::CSkarnetDlg(CWnd* parent) : CDialog(kMainDialogTemplate, parent) {
  RegisterSkarnetResources();
  m_hIcon = AfxLoadIcon(IDI_APP_ICON);
}

std::span<const MessageMapEntry> CSkarnetDlg::GetMessageMap() const {
  // The array is static because the span returned points into it. The file commands stand here for
  // WM_COMMAND and again in OnSysCommand, which gets them from the system menu.
  static const MessageMapEntry map[] = {
      OnClicked(IDC_FIGHT, &CSkarnetDlg::OnFight),
      OnControl(EN_CHANGE, IDC_STAT_BLOCK, &CSkarnetDlg::OnStatBlockChange),
      OnControl(EN_PASTE, IDC_STAT_BLOCK, &CSkarnetDlg::OnStatBlockPaste),
      OnControl(EN_CHANGE, IDC_MONSTER_COUNT, &CSkarnetDlg::OnMonsterCountChange),
      OnControl(EN_CHANGE, IDC_COMBAT_COUNT, &CSkarnetDlg::OnCombatCountChange),
      OnClicked(IDC_MELEE, &CSkarnetDlg::OnReachChange),
      OnClicked(IDC_RANGED, &CSkarnetDlg::OnReachChange),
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
      OnControl(EN_CHANGE, IDC_FIGHTER_COUNT, &CSkarnetDlg::OnFighterCountChange),
      OnClicked(IDC_SPREAD, &CSkarnetDlg::OnTargetingChange),
      OnClicked(IDC_FOCUS, &CSkarnetDlg::OnTargetingChange),
      OnClicked(IDC_ADD_TO_PARTY, &CSkarnetDlg::OnAddToParty),
      OnControl(LBN_SELCHANGE, IDC_PARTY_LIST, &CSkarnetDlg::OnHeroSelected),
      OnClicked(IDC_REMOVE_HERO, &CSkarnetDlg::OnRemoveHero),
      OnClicked(IDC_HERO_UP, &CSkarnetDlg::OnHeroUp),
      OnClicked(IDC_HERO_DOWN, &CSkarnetDlg::OnHeroDown),
      OnClicked(IDC_HOW_MANY, &CSkarnetDlg::OnHowMany),
      OnCommand(IDM_FILE_OPEN, &CSkarnetDlg::OnFileOpen),
      OnCommand(IDM_FILE_SAVE, &CSkarnetDlg::OnFileSave),
      OnCommand(IDM_FILE_SAVE_AS, &CSkarnetDlg::OnFileSaveAs),
  };
  return map;
}

BOOL CSkarnetDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  AddFileMenu();
  // FALSE asks for this window's own copy of the system menu, which may be changed; TRUE would put
  // the standard one back.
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
  // The limit holds for typing only, not for text set from code. Nine digits give at most
  // 999,999,999, below an int's 2,147,483,647.
  GetDlgItem(IDC_MONSTER_COUNT)->SendMessage(EM_LIMITTEXT, kCountDigits);
  GetDlgItem(IDC_COMBAT_COUNT)->SendMessage(EM_LIMITTEXT, kCountDigits);
  GetDlgItem(IDC_FIGHTER_COUNT)->SendMessage(EM_LIMITTEXT, kCountDigits);
  // CheckRadioButton clears every button from the first number to the last, so the two numbers of
  // a pair must stay next to each other in resource.h.
  CheckRadioButton(IDC_MELEE, IDC_RANGED, IDC_MELEE);
  SetDlgItemInt(IDC_FIGHTER_COUNT, 1, FALSE);
  CheckRadioButton(IDC_SPREAD, IDC_FOCUS, IDC_SPREAD);
  GetDlgItem(IDC_SPREAD)->SetToolTip(skarnet::words::kSpreadHint);
  GetDlgItem(IDC_FOCUS)->SetToolTip(skarnet::words::kFocusHint);
  GetDlgItem(IDC_REMOVE_HERO)->SetAccessibleName("Remove hero");
  GetDlgItem(IDC_HERO_UP)->SetAccessibleName("Move hero up");
  GetDlgItem(IDC_HERO_DOWN)->SetAccessibleName("Move hero down");
  GetDlgItem(IDC_REMOVE_GROUP)->SetAccessibleName("Remove group");
  GetDlgItem(IDC_GROUP_UP)->SetAccessibleName("Move group up");
  GetDlgItem(IDC_GROUP_DOWN)->SetAccessibleName("Move group down");

  // Sizes are in tenths of a point: 120 is 12 point. A control does not take over the font it is
  // given, so the fonts are members and live as long as the window.
  resultFont.CreatePointFont(120, "MS Sans Serif");
  GetDlgItem(IDC_RESULT)->SetFont(&resultFont, TRUE);
  // A reason in place of an answer is a sentence: it takes the dialog's size.
  reasonFont_.CreatePointFont(80, "MS Sans Serif");
  compactFont_.CreatePointFont(100, "MS Sans Serif");
  GetDlgItem(IDC_RESULT)->ModifyStyle(0, SS_SELECTABLE);
  SetDlgItemText(IDC_DETAILS, (std::string(skarnet::words::kDetails) + " >>").c_str());

  // Hands the defaults written above to form_, so that LoadParty starts from a state which holds
  // them and replaces only the party's part.
  ReadControls();
  LoadParty();
  // The fight as the window starts is no edit of the user's: the baseline.
  form_.MarkSaved();
  DragAcceptFiles(TRUE);
  // Comes after MarkSaved, so the file is opened over a fight that counts as unedited.
  if (!startFile_.empty()) OpenFile(startFile_);
  UpdateView();
  return TRUE;
}

void CSkarnetDlg::OnSysCommand(UINT id, LPARAM lParam) {
  // Windows keeps the low four bits of a system command for itself, so they are masked off: 0x0012
  // compares as 0x0010.
  if ((id & 0xFFF0) == IDM_ABOUT) {
    CAboutDlg about(this);
    about.DoModal();
  } else if (id == IDM_FILE_OPEN) {
    OnFileOpen();
  } else if (id == IDM_FILE_SAVE) {
    OnFileSave();
  } else if (id == IDM_FILE_SAVE_AS) {
    OnFileSaveAs();
  } else {
    CDialog::OnSysCommand(id, lParam);
  }
}

void CSkarnetDlg::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  // Needed even though only an icon is drawn: creating the paint DC validates the window, and
  // without it WM_PAINT would come again and again.
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  const int cxIcon = GetSystemMetrics(SM_CXICON);
  const int cyIcon = GetSystemMetrics(SM_CYICON);
  CRect rect;
  GetClientRect(&rect);
  // The 1 rounds an odd margin up: an icon 32 wide in a client area of 37 goes to (37 - 32 + 1) /
  // 2 = 3.
  const int x = (rect.Width() - cxIcon + 1) / 2;
  const int y = (rect.Height() - cyIcon + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

void CSkarnetDlg::OnFight() {
  // The button is Stop while work runs. Escape and How Many? come through here for the same
  // purpose.
  if (form_.Working()) {
    form_.Stop();
    // At once: what remains of the work runs out its levels without playing them.
    GetDlgItem(IDC_PROGRESS)->ShowWindow(SW_HIDE);
    // The handler that started the run is still inside RunWithProgress; it brings the view up to
    // date when that returns.
    return;
  }
  CWnd* progress = GetDlgItem(IDC_PROGRESS);
  progress->SendMessage(PBM_SETPOS, 0);
  GetDlgItem(IDC_RESULT)->ShowWindow(SW_HIDE);
  progress->ShowWindow(SW_SHOW);
  // Paints the empty bar now instead of waiting for the next WM_PAINT, so the click shows before
  // the run begins.
  progress->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);

  // ReadControls hands over the text as it stands, so a delayed reading still pending is no longer
  // needed.
  KillTimer(kReadTimer);
  ReadControls();
  // A party of one's own plays its odds in one batch, which the core sizes.
  const skarnet::FightInputs& inputs = form_.Core().Inputs();
  const long long perBatch = inputs.FixedParty() ? 0 : inputs.CombatsPerLevel();
  const skarnet::FightOutcome outcome = RunWithProgress(
      skarnet::kProgressFull, perBatch,
      [this](skarnet::SearchProgress* steps, skarnet::WorkRunner* runner) { return form_.Run(steps, runner); });
  ShowResult();
  // Last, because the message box holds this handler until it is answered; the controls behind it
  // are up to date by then.
  ShowRefusal(outcome);
}

void CSkarnetDlg::OnHowMany() {
  // A press during work must not start a second run inside the first: OnFight sees the work and
  // stops it.
  if (form_.Working()) {
    OnFight();
    return;
  }
  GetDlgItem(IDC_RESULT)->ShowWindow(SW_HIDE);
  KillTimer(kReadTimer);
  // Must come before the batch size is taken from the core below, or the bar would measure the run
  // against the previous inputs.
  ReadControls();
  const skarnet::FightOutcome outcome = RunWithProgress(
      skarnet::kCountSearchSteps, form_.Core().Inputs().CombatsPerLevel(),
      [this](skarnet::SearchProgress* steps, skarnet::WorkRunner* runner) { return form_.HowMany(steps, runner); });
  UpdateView();
  ShowRefusal(outcome);
}

skarnet::FightOutcome CSkarnetDlg::RunWithProgress(int steps, long long perBatch, const Work& work) {
  ProgressBarSteps bar(GetDlgItem(IDC_PROGRESS), steps, form_.Core().Watch().Progress(), perBatch);
  // The status timer steps the bar within a batch for as long as the work runs.
  running_ = &bar;
  // Clears running_ on every way out, an exception included, so that no status tick reaches a bar
  // that is gone. It is declared after bar and so destroyed before it.
  struct Ended {
    ProgressBarSteps*& running;
    ~Ended() { running = nullptr; }
  } ended{running_};
  // A new runner for each run: its drawn_ starts false, so the working state is drawn once for
  // this run too.
  WorkerRunner runner(*this);
  return work(&bar, &runner);
}

void CSkarnetDlg::ShowRefusal(const skarnet::FightOutcome& outcome) {
  // A run too big for this machine ends as memory running out does: with the
  // message, and the progress bar left shown.
  if (const std::string alert = skarnet::FightForm::AlertText(outcome); !alert.empty()) {
    AfxMessageBox(alert.c_str(), MB_OK | MB_ICONEXCLAMATION);
  }
}

void CSkarnetDlg::ShowResult() { UpdateView(); }

void CSkarnetDlg::OnMeasureEveryLevel() {
  // Unlike Fight and How Many?, this button never acts as Stop: a click during work is ignored.
  if (form_.Working()) return;
  ReadControls();
  const skarnet::FightOutcome outcome = RunWithProgress(
      skarnet::kMaxFighterLevel, form_.Core().Inputs().CombatsPerLevel(),
      [this](skarnet::SearchProgress* steps, skarnet::WorkRunner* runner) {
        return form_.MeasureEveryLevel(steps, runner);
      });
  UpdateView();
  ShowRefusal(outcome);
}

void CSkarnetDlg::OnCancel() {
  // Asked before the stop, so that a user who cancels keeps both the window and the work in
  // progress.
  if (!MayDiscardFight()) return;
  // The window goes now; the batch sees the stop within moments and the
  // work then runs out at once, before the dialog is destroyed.
  form_.Stop();
  CDialog::OnCancel();
}

BOOL CSkarnetDlg::PreTranslateMessage(MSG* msg) {
  // Caught before the dialog handles the key, which would turn Escape into OnCancel and close the
  // window. TRUE says the message is dealt with and goes no further.
  if (form_.Working() && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    OnFight();
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

std::string CSkarnetDlg::TextOf(int id) {
  CString text;
  GetDlgItemText(id, text);
  return text.str();
}

// GetDlgItemInt gives 0 for an empty box or text that is no number; the null argument drops the
// flag that would tell this from a typed 0.
long long CSkarnetDlg::NumberOf(int id) { return GetDlgItemInt(id, nullptr, FALSE); }

void CSkarnetDlg::ShowCount(int id, long long count) { GetDlgItem(id)->SetTextWhole(std::to_string(count).c_str()); }

// The three kinds of run call this first, so each plays what the controls hold at that moment.
// Each radio pair is read from one button: melee unless Ranged is checked, spread unless Focus is.
void CSkarnetDlg::ReadControls() {
  form_.EditText(TextOf(IDC_STAT_BLOCK));
  form_.EditCount(NumberOf(IDC_MONSTER_COUNT));
  form_.SetCombatCount(NumberOf(IDC_COMBAT_COUNT));
  form_.SetReach(IsDlgButtonChecked(IDC_RANGED) ? skarnet::Reach::kRanged : skarnet::Reach::kMelee);
  form_.SetFighters(NumberOf(IDC_FIGHTER_COUNT));
  form_.SetTargeting(IsDlgButtonChecked(IDC_FOCUS) ? skarnet::Targeting::kFocus : skarnet::Targeting::kSpread);
}

void CSkarnetDlg::OnStatBlockChange() {
  if (replacing_) return;
  // Puts off a refresh of the details left from the previous keystroke; the last line here starts
  // the wait again, so it counts from the latest change.
  KillTimer(kDetailsTimer);
  form_.EditText(TextOf(IDC_STAT_BLOCK));
  // A long text is read once the typing pauses, on a worker.
  if (!form_.ReadingIsCurrent()) SetTimer(kReadTimer, kReadDelayMs);
  UpdateView();
  if (unfolded_) SetTimer(kDetailsTimer, kReadDelayMs);
}

void CSkarnetDlg::OnStatBlockPaste() {
  // The box already holds the pasted text. The core takes it, and gives back a line only when the
  // box is to show that line instead.
  if (const std::optional<std::string> line = form_.Paste(TextOf(IDC_STAT_BLOCK))) {
    // Without this the replacement would come back through OnStatBlockChange and reach the core as
    // an edit of its own.
    replacing_ = true;
    // From 0 to -1 selects the whole text. Replacing a selection, with TRUE for undo, lets the
    // user take the change back, which setting the text outright would not.
    SendDlgItemMessage(IDC_STAT_BLOCK, EM_SETSEL, 0, -1);
    SendDlgItemMessage(IDC_STAT_BLOCK, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line->c_str()));
    // The line starts with the monster's name: show it there, not at its end.
    SendDlgItemMessage(IDC_STAT_BLOCK, EM_SETSEL, 0, 0);
    replacing_ = false;
  }
  if (!form_.ReadingIsCurrent()) SetTimer(kReadTimer, kReadDelayMs);
  UpdateView();
}

void CSkarnetDlg::OnMonsterCountChange() {
  if (replacing_) return;
  form_.EditCount(NumberOf(IDC_MONSTER_COUNT));
  UpdateView();
  // Setting a timer that is already running starts its wait over, so typing 125 quickly leads to
  // one refresh, not three.
  if (unfolded_) SetTimer(kDetailsTimer, kReadDelayMs);
}

void CSkarnetDlg::OnCombatCountChange() {
  if (replacing_) return;
  form_.SetCombatCount(NumberOf(IDC_COMBAT_COUNT));
  UpdateView();
  if (unfolded_) SetTimer(kDetailsTimer, kReadDelayMs);
}

void CSkarnetDlg::OnReachChange() {
  form_.SetReach(IsDlgButtonChecked(IDC_RANGED) ? skarnet::Reach::kRanged : skarnet::Reach::kMelee);
  UpdateView();
  if (unfolded_) SetTimer(kDetailsTimer, kReadDelayMs);
}

void CSkarnetDlg::OnAddGroup() {
  form_.AddGroup();
  UpdateView();
}

void CSkarnetDlg::OnGroupSelected() {
  const LRESULT index = SendDlgItemMessage(IDC_GROUP_LIST, LB_GETCURSEL);
  // The core takes -1 as no selection, the value a list box is also given in ShowList to show
  // none.
  form_.SelectGroup(index == LB_ERR ? -1 : static_cast<int>(index));
  UpdateView();
}

void CSkarnetDlg::OnRemoveGroup() {
  form_.RemoveGroup();
  UpdateView();
}

void CSkarnetDlg::OnGroupUp() {
  form_.MoveGroup(-1);
  UpdateView();
}

void CSkarnetDlg::OnGroupDown() {
  form_.MoveGroup(1);
  UpdateView();
}

void CSkarnetDlg::OnFighterCountChange() {
  if (replacing_) return;
  form_.SetFighters(NumberOf(IDC_FIGHTER_COUNT));
  UpdateView();
  if (unfolded_) SetTimer(kDetailsTimer, kReadDelayMs);
}

void CSkarnetDlg::OnTargetingChange() {
  form_.SetTargeting(IsDlgButtonChecked(IDC_FOCUS) ? skarnet::Targeting::kFocus : skarnet::Targeting::kSpread);
  UpdateView();
  if (unfolded_) SetTimer(kDetailsTimer, kReadDelayMs);
}

void CSkarnetDlg::OnAddToParty() {
  form_.AddToParty();
  UpdateView();
}

void CSkarnetDlg::OnHeroSelected() {
  const LRESULT index = SendDlgItemMessage(IDC_PARTY_LIST, LB_GETCURSEL);
  form_.SelectHero(index == LB_ERR ? -1 : static_cast<int>(index));
  UpdateView();
}

void CSkarnetDlg::OnRemoveHero() {
  form_.RemoveHero();
  UpdateView();
}

void CSkarnetDlg::OnHeroUp() {
  form_.MoveHero(-1);
  UpdateView();
}

void CSkarnetDlg::OnHeroDown() {
  form_.MoveHero(1);
  UpdateView();
}

void CSkarnetDlg::LoadParty() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return;
  // Taken whole and handed back whole, so whatever the state holds besides the party, its
  // selection, the fighters and the targeting passes through unchanged.
  skarnet::FormState state = form_.State();
  const int heroes = static_cast<int>(app->GetProfileInt(kPartySection, "Heroes", 0));
  // Entries count from 1: the second hero is Hero2, with its number in Hero2Count. A Heroes entry
  // of 5000 stops at 1000, and one of 0 or below reads none.
  for (int i = 1; i <= heroes && i <= kMostKeptHeroes; ++i) {
    const std::string key = "Hero" + std::to_string(i);
    const std::string line = app->GetProfileString(kPartySection, key.c_str()).str();
    const int count = static_cast<int>(app->GetProfileInt(kPartySection, (key + "Count").c_str(), 1));
    // An entry with no text is passed over and a negative count becomes 0; a missing count reads
    // as 1.
    if (!line.empty()) state.party.push_back({line, std::max(count, 0)});
  }
  state.partySelected = -1;
  state.fighters = std::max(static_cast<int>(app->GetProfileInt(kPartySection, "Fighters", 1)), 0);
  state.targeting = app->GetProfileString(kPartySection, "Targeting", "spread").str() == "focus"
                        ? skarnet::Targeting::kFocus
                        : skarnet::Targeting::kSpread;
  form_.Restore(state);
  // Taken back from the core rather than from what was read, so that KeepParty compares like with
  // like and writes only after a later change.
  kept_ = form_.State();
  // The core has these values already; the write to the box must not return through
  // OnFighterCountChange.
  replacing_ = true;
  ShowCount(IDC_FIGHTER_COUNT, state.fighters);
  CheckRadioButton(IDC_SPREAD, IDC_FOCUS, state.targeting == skarnet::Targeting::kFocus ? IDC_FOCUS : IDC_SPREAD);
  replacing_ = false;
}

void CSkarnetDlg::KeepParty() {
  CWinApp* app = AfxGetApp();
  const skarnet::FormState state = form_.State();
  // ShowParty calls this at every update, so the settings are written only when the party, the
  // fighters or the targeting differ from what they last held.
  if (app == nullptr ||
      (state.party == kept_.party && state.fighters == kept_.fighters && state.targeting == kept_.targeting)) {
    return;
  }
  // Entries past the new number are not removed, but LoadParty never reads them: when a party of
  // three becomes two, Hero3 stays in the settings and is passed over.
  app->WriteProfileInt(kPartySection, "Heroes", static_cast<int>(state.party.size()));
  for (std::size_t i = 0; i < state.party.size(); ++i) {
    const std::string key = "Hero" + std::to_string(i + 1);
    app->WriteProfileString(kPartySection, key.c_str(), state.party[i].statBlock.c_str());
    app->WriteProfileInt(kPartySection, (key + "Count").c_str(), state.party[i].count);
  }
  app->WriteProfileInt(kPartySection, "Fighters", state.fighters);
  app->WriteProfileString(kPartySection, "Targeting", skarnet::TargetingName(state.targeting));
  kept_ = state;
}

void CSkarnetDlg::OnTimer(UINT_PTR id) {
  // The one timer that repeats: it is left running here, and ShowWork ends it when the work is
  // over.
  if (id == kStatusTimer) {
    ShowNotice(form_.Notice());
    if (running_ != nullptr) running_->Tick();
    return;
  }
  // The other two act once, but a Windows timer repeats until killed. It is killed before the work
  // because ReadStatBlock may set the same timer again, and a later kill would undo that.
  KillTimer(id);
  if (id == kReadTimer) ReadStatBlock();
  // The details may have been folded away since the timer was set.
  if (id == kDetailsTimer && unfolded_) RefreshDetails();
}

void CSkarnetDlg::ReadStatBlock() {
  if (reading_) {
    // One reading at a time; this text's turn comes when the timer runs again.
    SetTimer(kReadTimer, kReadDelayMs);
    return;
  }
  // Messages are still handled while form_.Read waits for its worker, so the timer can bring a
  // second call in here; the flag turns it back.
  reading_ = true;
  WorkerRunner runner(*this);
  form_.Read(runner);
  reading_ = false;
  UpdateView();
  // The details follow the text once typing pauses: their exact odds may take a while.
  if (unfolded_) SetTimer(kDetailsTimer, kReadDelayMs);
}

void CSkarnetDlg::UpdateView() {
  // The details are asked for only when they will be drawn, which spares the core that part at
  // every other update.
  const skarnet::FormView view = form_.View(unfolded_ && !form_.Working());
  ShowBox(view);
  ShowGroups(view);
  ShowParty(view);
  ShowWork(view);
  ShowAnswer(view);
  ShowNotice(view.notice);
  ShowTitle();
  // Goes by the view's own flag, so that the details are drawn only from a view taken while no
  // work ran.
  if (unfolded_ && !view.working) ShowDetails(view);
}

void CSkarnetDlg::ShowBox(const skarnet::FormView& view) {
  SetDlgItemText(IDC_BOX_CAPTION, view.boxCaption.c_str());
  // Rewriting a box moves its caret to the start, so typing would be disturbed if every update did
  // it. The box is written only when the core's version number has changed since the last write.
  if (view.boxVersion == boxVersion_) return;
  boxVersion_ = view.boxVersion;
  replacing_ = true;
  SetDlgItemText(IDC_STAT_BLOCK, view.boxText.c_str());
  ShowCount(IDC_MONSTER_COUNT, view.boxCount);
  replacing_ = false;
}

void CSkarnetDlg::ShowList(int id, const std::vector<std::string>& lines, int selected) {
  // Compared first because refilling a list loses its scroll position and makes it flicker. If the
  // number of lines differs, none is read back, so the loop never asks for a line the list lacks.
  bool same = SendDlgItemMessage(id, LB_GETCOUNT) == static_cast<LRESULT>(lines.size());
  for (std::size_t i = 0; same && i < lines.size(); ++i) {
    // The length leaves out the closing null, which LB_GETTEXT writes too; it lands on the
    // string's own terminator, where a null may be written.
    std::string line(static_cast<std::size_t>(SendDlgItemMessage(id, LB_GETTEXTLEN, i)), '\0');
    SendDlgItemMessage(id, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
    same = line == lines[i];
  }
  if (!same) {
    SendDlgItemMessage(id, LB_RESETCONTENT);
    for (const std::string& line : lines) SendDlgItemMessage(id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  // Set even when the lines are the same, since the selection may have moved alone; -1 clears it.
  // LB_SETCURSEL sends no LBN_SELCHANGE, so the selection handlers are not called back.
  SendDlgItemMessage(id, LB_SETCURSEL, static_cast<WPARAM>(selected));
}

void CSkarnetDlg::ShowGroups(const skarnet::FormView& view) {
  ShowList(IDC_GROUP_LIST, view.groups, view.selected);
  // Which edits are possible is the core's decision. A disabled button sends no click, so the
  // handlers call the core without asking again.
  GetDlgItem(IDC_ADD_GROUP)->EnableWindow(view.canAdd ? TRUE : FALSE);
  GetDlgItem(IDC_REMOVE_GROUP)->EnableWindow(view.canRemove ? TRUE : FALSE);
  GetDlgItem(IDC_GROUP_UP)->EnableWindow(view.canMoveUp ? TRUE : FALSE);
  GetDlgItem(IDC_GROUP_DOWN)->EnableWindow(view.canMoveDown ? TRUE : FALSE);
}

void CSkarnetDlg::ShowParty(const skarnet::FormView& view) {
  ShowList(IDC_PARTY_LIST, view.party, view.partySelected);
  GetDlgItem(IDC_ADD_TO_PARTY)->EnableWindow(view.canAddToParty ? TRUE : FALSE);
  GetDlgItem(IDC_REMOVE_HERO)->EnableWindow(view.canRemoveHero ? TRUE : FALSE);
  GetDlgItem(IDC_HERO_UP)->EnableWindow(view.canMoveHeroUp ? TRUE : FALSE);
  GetDlgItem(IDC_HERO_DOWN)->EnableWindow(view.canMoveHeroDown ? TRUE : FALSE);
  GetDlgItem(IDC_HOW_MANY)->EnableWindow(view.canHowMany ? TRUE : FALSE);
  // The hint comes without its capital and full stop, which are added here; an empty one clears
  // the tooltip instead of showing a lone full stop. The temporary string lives until the call
  // returns.
  GetDlgItem(IDC_HOW_MANY)->SetToolTip(view.howManyHint.empty() ? "" : skarnet::Capitalized(view.howManyHint + ".").c_str());
  KeepParty();
}

void CSkarnetDlg::ShowWork(const skarnet::FormView& view) {
  // Read-only rather than disabled, so the text can still be scrolled, selected and copied during
  // a run.
  for (int id : kInputBoxes) SendDlgItemMessage(id, EM_SETREADONLY, view.working ? TRUE : FALSE);
  for (int id : kInputChoices) GetDlgItem(id)->EnableWindow(view.working ? FALSE : TRUE);
  SetDlgItemText(IDC_FIGHT, view.fightButton.c_str());
  GetDlgItem(IDC_MEASURE_ALL)->EnableWindow(view.canMeasureEveryLevel ? TRUE : FALSE);
  GetDlgItem(IDC_MEASURE_ALL)->SetToolTip(view.measureHint.c_str());
  GetDlgItem(IDC_PROGRESS)->ShowWindow(view.progressShown ? SW_SHOW : SW_HIDE);
  if (view.working) {
    // Setting it again would restart its 250 ms, and updates coming faster than that would keep it
    // from ever firing.
    if (!IsTimerSet(kStatusTimer)) SetTimer(kStatusTimer, kStatusMs);
  } else {
    KillTimer(kStatusTimer);
  }
}

void CSkarnetDlg::ShowAnswer(const skarnet::FormView& view) {
  CWnd* result = GetDlgItem(IDC_RESULT);
  if (view.resultShown) {
    // Starts from the full size each time, so that a short answer following a long one does not
    // stay in the compact type.
    result->SetFont(view.resultIsReason ? &reasonFont_ : &resultFont, TRUE);
    // A long answer ("Even Match For The Party:", "Party of 4 Fighters, Level
    // 7") takes a smaller type rather than a third line the label cuts off.
    if (!view.resultIsReason && !result->LinesFitWidth(view.result.c_str())) result->SetFont(&compactFont_, TRUE);
    // The current text is compared first, so an update that leaves the answer as it was does not
    // write it again.
    if (TextOf(IDC_RESULT) != view.result) SetDlgItemText(IDC_RESULT, view.result.c_str());
  }
  // Only an answer goes stale; a reason says why there is none for the
  // inputs as they are, so it is never dimmed.
  result->EnableWindow(view.resultStale && !view.resultIsReason ? FALSE : TRUE);
  result->ShowWindow(view.resultShown ? SW_SHOW : SW_HIDE);
}

void CSkarnetDlg::ShowNotice(const std::string& text) {
  // The status timer comes here four times a second during work, so an unchanged line is left
  // alone to avoid needless repainting.
  if (TextOf(IDC_NOTICE) != text) SetDlgItemText(IDC_NOTICE, text.c_str());
  GetDlgItem(IDC_NOTICE)->ShowWindow(text.empty() ? SW_HIDE : SW_SHOW);
}

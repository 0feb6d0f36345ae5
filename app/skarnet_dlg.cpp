#include "skarnet_dlg.h"

#include <algorithm>
#include <climits>

#include "about_dlg.h"
#include "afx_message_box.h"
#include "cpaintdc.h"
#include "even_match.h"
#include "memory_fit.h"
#include "resource.h"
#include "skarnet_resources.h"

namespace {

constexpr const char* kDefaultMonster =
    "Ogre: Init -1; AC 16; HD 4d8+8; Spd 30; Atk huge greatclub +8 (2d6+7), or large javelin +1 "
    "(1d8+5); SQ -";

// The number boxes take at most this many digits, so what they hold always
// fits an int.
constexpr int kCountDigits = 9;

// The search's progress, shown on the window's progress bar.
class ProgressBarSteps : public skarnet::SearchProgress {
 public:
  explicit ProgressBarSteps(CWnd* bar) : bar_(bar) {}
  void Step() override { bar_->SendMessage(PBM_STEPIT); }
  int Position() const override { return static_cast<int>(bar_->SendMessage(PBM_GETPOS)); }

 private:
  CWnd* bar_;
};

int CountFromBox(UINT value) { return static_cast<int>(std::min<UINT>(value, INT_MAX)); }

}  // namespace

CSkarnetDlg::CSkarnetDlg(CWnd* parent) : CDialog(kMainDialogTemplate, parent) {
  RegisterSkarnetResources();
  m_hIcon = AfxLoadIcon(IDI_APP_ICON);
}

std::span<const MessageMapEntry> CSkarnetDlg::GetMessageMap() const {
  static const MessageMapEntry map[] = {
      OnClicked(IDC_FIGHT, &CSkarnetDlg::OnFight),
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

  SetDlgItemText(IDC_STAT_BLOCK, kDefaultMonster);
  SetDlgItemInt(IDC_MONSTER_COUNT, 1, TRUE);
  SetDlgItemInt(IDC_COMBAT_COUNT, 10000, TRUE);
  GetDlgItem(IDC_MONSTER_COUNT)->SendMessage(EM_LIMITTEXT, kCountDigits);
  GetDlgItem(IDC_COMBAT_COUNT)->SendMessage(EM_LIMITTEXT, kCountDigits);
  CheckRadioButton(IDC_MELEE, IDC_RANGED, IDC_MELEE);

  resultFont.CreatePointFont(120, "MS Sans Serif");
  GetDlgItem(IDC_RESULT)->SetFont(&resultFont, TRUE);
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
  CWnd* progress = GetDlgItem(IDC_PROGRESS);
  progress->SendMessage(PBM_SETPOS, 0);
  progress->SendMessage(PBM_SETSTEP, 1);
  progress->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, skarnet::kProgressFull));

  GetDlgItem(IDC_RESULT)->ShowWindow(SW_HIDE);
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

  ShowResult(FindEvenMatch());
}

int CSkarnetDlg::FindEvenMatch() {
  ProgressBarSteps progress(GetDlgItem(IDC_PROGRESS));
  return skarnet::FindEvenMatch([this](int level) { return EvaluateLevel(level); }, progress);
}

int CSkarnetDlg::EvaluateLevel(int level) {
  const skarnet::MatchRequest request{statBlockText.str(), monsterCount, group, combatsPerLevel};
  return skarnet::MeasureLevel(request, level).winPercentage;
}

void CSkarnetDlg::ShowResult(int level) {
  SetDlgItemText(IDC_RESULT, skarnet::EvenMatchAnswer(level).c_str());
  GetDlgItem(IDC_PROGRESS)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_RESULT)->ShowWindow(SW_SHOW);
}

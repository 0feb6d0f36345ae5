// The main window's fight as a file: Open, Save and Save As, a file dropped
// on the window or named on the command line, the title, and the question
// before an edited fight goes.

#include <cstdint>
#include <filesystem>

#include "app/resource.h"
#include "app/skarnet_dlg.h"
#include "fight/fight_file.h"
#include "platform/afx_file.h"
#include "platform/afx_message_box.h"
#include "platform/cfiledialog.h"

namespace {

constexpr const char* kExtension = "skarnet";
constexpr const char* kFilter = "Skarnet fights (*.skarnet)|*.skarnet|All files (*)|*||";

// The name a message or the title gives the file: without its folder.
std::string NameOf(const std::string& path) {
  return path.empty() ? std::string() : std::filesystem::path(path).filename().string();
}

// The file's text, or why there is none: it cannot be read, or is too big
// to be, which is told from its size before any of it is read.
skarnet::FightFile ReadFile(const std::string& path) {
  std::string text;
  std::uintmax_t size = 0;
  CString reason;
  skarnet::FightFile file;
  if (!AfxReadFile(path.c_str(), skarnet::kMaxFightFileBytes, text, size, reason)) {
    file.refusal = skarnet::Refusal(reason.str());
  } else if (size > skarnet::kMaxFightFileBytes) {
    file.refusal = skarnet::FightFileTooBig(size);
  } else {
    file = skarnet::ReadFightFile(text);
  }
  return file;
}

}  // namespace

void CSkarnetDlg::AddFileMenu() {
  CMenu* sysMenu = GetSystemMenu(FALSE);
  if (sysMenu == nullptr) return;
  sysMenu->AppendMenu(MF_SEPARATOR);
  for (const auto& [id, text] : {std::pair{IDM_FILE_OPEN, IDS_OPEN_MENU_TEXT}, std::pair{IDM_FILE_SAVE, IDS_SAVE_MENU_TEXT},
                                std::pair{IDM_FILE_SAVE_AS, IDS_SAVE_AS_MENU_TEXT}}) {
    CString item;
    item.LoadString(text);
    sysMenu->AppendMenu(MF_STRING, id, item);
  }
}

void CSkarnetDlg::OnFileOpen() {
  if (form_.Working()) return;
  CFileDialog dialog(TRUE, kExtension, nullptr, kFilter, this);
  if (dialog.DoModal() == IDOK) OpenFile(dialog.GetPathName().str());
}

void CSkarnetDlg::OnFileSave() { Save(); }
void CSkarnetDlg::OnFileSaveAs() { SaveAs(); }

void CSkarnetDlg::OnDropFiles(const std::vector<std::string>& paths) {
  if (!form_.Working() && !paths.empty()) OpenFile(paths.front());
}

bool CSkarnetDlg::OpenFile(const std::string& path) {
  // A file that cannot be opened asks nothing of the fight shown, and leaves it.
  const skarnet::FightFile file = ReadFile(path);
  if (file.Refused()) {
    const std::string text = "Could not open " + NameOf(path) + ":\n" + file.refusal.Reason();
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (!MayDiscardFight()) return false;
  KillTimer(kReadTimer);
  form_.Open(file);
  path_ = path;
  ShowSettings();
  UpdateView();
  if (unfolded_) SetTimer(kDetailsTimer, kReadDelayMs);
  return true;
}

bool CSkarnetDlg::Save() { return path_.empty() ? SaveAs() : SaveTo(path_); }

bool CSkarnetDlg::SaveAs() {
  CFileDialog dialog(FALSE, kExtension, path_.empty() ? nullptr : path_.c_str(), kFilter, this);
  return dialog.DoModal() == IDOK && SaveTo(dialog.GetPathName().str());
}

bool CSkarnetDlg::SaveTo(const std::string& path) {
  CString reason;
  if (!AfxWriteFile(path.c_str(), form_.FileText(), reason)) {
    const std::string text = "Could not save " + NameOf(path) + ":\n" + reason.str();
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  path_ = path;
  form_.MarkSaved();
  ShowTitle();
  return true;
}

bool CSkarnetDlg::MayDiscardFight() {
  if (!form_.Modified()) return true;
  const std::string name = path_.empty() ? "this fight" : NameOf(path_);
  switch (AfxAskToSave(("Save the changes to " + name + "?").c_str())) {
    case IDYES:
      return Save();
    case IDNO:
      return true;
    default:
      return false;
  }
}

void CSkarnetDlg::ShowTitle() {
  const std::string title = skarnet::FightForm::WindowTitle(NameOf(path_), form_.Modified());
  if (title == title_) return;
  title_ = title;
  SetWindowText(title.c_str());
}

void CSkarnetDlg::ShowSettings() {
  const skarnet::FormState state = form_.State();
  replacing_ = true;
  ShowCount(IDC_COMBAT_COUNT, state.combatCount);
  CheckRadioButton(IDC_MELEE, IDC_RANGED, state.reach == skarnet::Reach::kRanged ? IDC_RANGED : IDC_MELEE);
  ShowCount(IDC_FIGHTER_COUNT, state.fighters);
  CheckRadioButton(IDC_SPREAD, IDC_FOCUS, state.targeting == skarnet::Targeting::kFocus ? IDC_FOCUS : IDC_SPREAD);
  replacing_ = false;
}

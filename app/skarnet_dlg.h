#pragma once
// The main window: the monster's stat block, how many fight together and how
// many combats to play, melee or ranged, and Fight. Fight runs the even-match
// search of the simulation and shows its answer; the window only reads its
// controls, runs the search and writes the answer back.

#include <span>

#include "cdialog.h"
#include "cfont.h"
#include "cstring.h"

class CSkarnetDlg : public CDialog {
 public:
  explicit CSkarnetDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnSysCommand(UINT id, LPARAM lParam) override;
  void OnPaint() override;

  // Reads the controls, runs the search and shows the answer.
  void OnFight();
  // The search over EvaluateLevel, stepping the progress bar; 0, 1..20 or 21.
  int FindEvenMatch();
  // The win percentage of the fighter of that level against the group.
  virtual int EvaluateLevel(int level);
  void ShowResult(int level);

  HICON m_hIcon;
  CFont resultFont;
  CString statBlockText;
  int monsterCount = 0;
  int combatsPerLevel = 1;
  int group = 0;

 protected:
  std::span<const MessageMapEntry> GetMessageMap() const override;
};

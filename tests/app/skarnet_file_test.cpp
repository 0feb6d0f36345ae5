// The main window's fight as a file: opened from the command line, a dialog
// or a drop, saved and opened back, the title that names it, and the
// question before an edited fight goes. The file dialog, the question and
// the message boxes are answered by stand-ins: no window of theirs shows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/resource.h"
#include "app/skarnet_dlg.h"
#include "fight/fight_file.h"
#include "platform/afx_message_box.h"
#include "platform/cfiledialog.h"
#include "platform/cwinapp.h"
#include "tests/support/stat_blocks.h"
#include "tests/support/window_waits.h"

namespace {

using skarnet::test::kKobold;
using skarnet::test::kOgre;

// A fight as the window writes it, groups, party and every setting.
const std::string kOgreBand = std::string("2 x ") + kOgre + "\n4 x " + kKobold +
                              "\n[party]\n3 x Fighter 5\n"
                              "[settings]\nreach: ranged\ntargeting: focus\nfighters: 2\ncombats: 2000\nseed: 5\n";
// The window's fight as it starts.
const std::string kFreshFight = std::string("1 x ") + kOgre +
                                "\n[settings]\nreach: melee\ntargeting: spread\nfighters: 1\ncombats: 10000\n";

constexpr int kSave = IDYES;
constexpr int kDontSave = IDNO;
constexpr int kCancel = IDCANCEL;

// Answers the file dialog with the paths given, in turn (none left cancels
// it), and the question with the answers given; records what each was asked
// and the message boxes shown.
class StandIns {
 public:
  StandIns() {
    AfxSetFileDialogHook([this](const CFileDialog& d) {
      dialogs.push_back(d.IsOpenDialog() ? "Open" : "Save As " + d.GetOfferedPathName().str());
      return Next(paths, std::string());
    });
    AfxSetAskToSaveHook([this](const std::string& text) {
      asked.push_back(text);
      return Next(answers, kCancel);
    });
    AfxSetMessageBoxHook([this](const std::string& text) { shown.push_back(text); });
  }
  ~StandIns() {
    AfxSetFileDialogHook(nullptr);
    AfxSetAskToSaveHook(nullptr);
    AfxSetMessageBoxHook(nullptr);
  }
  StandIns(const StandIns&) = delete;
  StandIns& operator=(const StandIns&) = delete;

  std::deque<std::string> paths;
  std::deque<int> answers;
  std::vector<std::string> dialogs, asked, shown;

 private:
  template <class T>
  static T Next(std::deque<T>& queue, T none) {
    if (queue.empty()) return none;
    T next = queue.front();
    queue.pop_front();
    return next;
  }
};

// A folder of the test's own, for the files it opens and saves.
class Folder {
 public:
  std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }
  void Write(const char* name, const std::string& text) const {
    QFile file(dir_.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  std::string Read(const char* name) const {
    QFile file(dir_.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(no file)";
  }

 private:
  QTemporaryDir dir_;
};

std::vector<std::string> Lines(CDialog& dlg, int id) {
  auto* list = qobject_cast<QListWidget*>(dlg.GetDlgItem(id)->GetSafeWidget());
  std::vector<std::string> lines;
  for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
  return lines;
}

// The main window, on the file given if any, shown as the active window
// until the test ends it or it closes.
class Window {
 public:
  explicit Window(const std::string& startFile = {}) {
    dlg.SetStartFile(startFile);
    dlg.Create();
    EXPECT_TRUE(skarnet::test::WaitForActive(dlg.GetSafeWidget()));
  }
  ~Window() {
    if (dlg.GetResult() == -1) dlg.EndDialog(IDCANCEL);
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  QWidget* Item(int id) { return dlg.GetDlgItem(id)->GetSafeWidget(); }
  std::string Text(int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text.str();
  }
  std::string Title() { return dlg.GetSafeWidget()->windowTitle().toStdString(); }
  void Click(int id) { QTest::mouseClick(qobject_cast<QAbstractButton*>(Item(id)), Qt::LeftButton); }
  // A key pressed with the focus in the stat block box.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Item(IDC_STAT_BLOCK)->setFocus();
    QTest::keyClick(Item(IDC_STAT_BLOCK), key, modifiers);
  }
  // An edit: the Ogre and four kobolds in the group list.
  void AddKobolds() {
    Click(IDC_ADD_GROUP);
    dlg.SetDlgItemText(IDC_STAT_BLOCK, kKobold);
    dlg.SetDlgItemText(IDC_MONSTER_COUNT, "4");
    Click(IDC_ADD_GROUP);
  }
  const std::string FileText() { return dlg.FightCore().FileText(); }

  CSkarnetDlg dlg;
};

const std::vector<std::string> kOgreAndKobolds = {"1 \xC3\x97 Ogre", "4 \xC3\x97 Kobold"};

class FightFileTest : public ::testing::Test {
 protected:
  StandIns standIns;
  Folder folder;
};

TEST_F(FightFileTest, TheCommandLinesFileOpens) {
  folder.Write("ogre-band.skarnet", kOgreBand);
  Window w(folder.Path("ogre-band.skarnet"));
  EXPECT_EQ(w.FileText(), kOgreBand) << "the same fight, to the byte";
  EXPECT_EQ(Lines(w.dlg, IDC_GROUP_LIST), (std::vector<std::string>{"2 \xC3\x97 Ogre", "4 \xC3\x97 Kobold"}));
  EXPECT_EQ(Lines(w.dlg, IDC_PARTY_LIST), (std::vector<std::string>{"3 \xC3\x97 Fighter 5"}));
  EXPECT_EQ(w.Text(IDC_COMBAT_COUNT), "2000");
  EXPECT_EQ(w.Text(IDC_FIGHTER_COUNT), "2");
  EXPECT_TRUE(w.dlg.IsDlgButtonChecked(IDC_RANGED));
  EXPECT_TRUE(w.dlg.IsDlgButtonChecked(IDC_FOCUS));
  EXPECT_EQ(w.Title(), "ogre-band.skarnet \xE2\x80\x93 Skarnet");
  EXPECT_FALSE(w.dlg.FightCore().Modified());
  EXPECT_TRUE(standIns.shown.empty());
}

// A count longer than typing may enter, from a file, shows whole, so Fight
// reads it back as it was and the fight stays the one opened.
TEST_F(FightFileTest, CountsPastWhatTypingEntersStayWhole) {
  const std::string big = std::string("2000000000 x ") + kOgre +
                          "\n[settings]\nreach: melee\ntargeting: spread\nfighters: 1234567890\ncombats: 1500000000\n";
  folder.Write("big.skarnet", big);
  Window w(folder.Path("big.skarnet"));
  EXPECT_EQ(w.Text(IDC_MONSTER_COUNT), "2000000000");
  EXPECT_EQ(w.Text(IDC_COMBAT_COUNT), "1500000000");
  EXPECT_EQ(w.Text(IDC_FIGHTER_COUNT), "1234567890");
  w.Click(IDC_FIGHT);  // reads every box; so many fighters are refused at once
  EXPECT_EQ(w.FileText(), big);
  EXPECT_FALSE(w.dlg.FightCore().Modified());
}

// A party kept from the last run is part of the fight as the window starts,
// no edit of the user's.
TEST_F(FightFileTest, AKeptPartyIsNoEdit) {
  CWinApp app{"Skarnet"};
  app.WriteProfileInt("Party", "Heroes", 1);
  app.WriteProfileString("Party", "Hero1", "Fighter 5");
  app.WriteProfileInt("Party", "Hero1Count", 4);
  {
    Window w;
    EXPECT_EQ(w.dlg.FightCore().State().party, (std::vector<skarnet::MonsterGroup>{{"Fighter 5", 4}}));
    EXPECT_FALSE(w.dlg.FightCore().Modified());
    EXPECT_EQ(w.Title(), "Skarnet");
  }
  app.WriteProfileInt("Party", "Heroes", 0);
}

TEST_F(FightFileTest, SavedAndOpenedBackTheFightIsTheSame) {
  std::string built;
  {
    Window w;
    w.AddKobolds();
    w.dlg.SetDlgItemText(IDC_COMBAT_COUNT, "3000");
    w.Click(IDC_RANGED);
    built = w.FileText();
    standIns.paths = {folder.Path("ogre-band.skarnet")};
    w.Key(Qt::Key_S, Qt::ControlModifier);  // Save, with no file yet, asks where
    EXPECT_EQ(standIns.dialogs, std::vector<std::string>{"Save As "});
    EXPECT_EQ(folder.Read("ogre-band.skarnet"), built);
    EXPECT_EQ(w.Title(), "ogre-band.skarnet \xE2\x80\x93 Skarnet");
  }
  Window again;
  standIns.paths = {folder.Path("ogre-band.skarnet")};
  again.Key(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(again.FileText(), built);
  EXPECT_EQ(Lines(again.dlg, IDC_GROUP_LIST), kOgreAndKobolds);
  EXPECT_EQ(again.Text(IDC_COMBAT_COUNT), "3000");
  EXPECT_TRUE(again.dlg.IsDlgButtonChecked(IDC_RANGED));
  EXPECT_EQ(again.Title(), "ogre-band.skarnet \xE2\x80\x93 Skarnet");
  EXPECT_TRUE(standIns.asked.empty()) << "nothing was edited";
  EXPECT_TRUE(standIns.shown.empty());
}

TEST_F(FightFileTest, TheTitleNamesTheFileAndMarksAnEdit) {
  Window w;
  const struct {
    const char* what;
    std::function<void()> act;
    const char* title;
  } steps[] = {
      {"a fresh window", [] {}, "Skarnet"},
      {"an edit", [&] { w.dlg.SetDlgItemText(IDC_MONSTER_COUNT, "3"); }, "*Skarnet"},
      {"Save As", [&] {
         standIns.paths = {folder.Path("three-ogres.skarnet")};
         w.Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
       }, "three-ogres.skarnet \xE2\x80\x93 Skarnet"},
      {"an edit", [&] { w.Click(IDC_RANGED); }, "*three-ogres.skarnet \xE2\x80\x93 Skarnet"},
      {"the edit undone", [&] { w.Click(IDC_MELEE); }, "three-ogres.skarnet \xE2\x80\x93 Skarnet"},
      {"groups", [&] { w.AddKobolds(); }, "*three-ogres.skarnet \xE2\x80\x93 Skarnet"},
      {"Save keeps the file", [&] { w.Key(Qt::Key_S, Qt::ControlModifier); }, "three-ogres.skarnet \xE2\x80\x93 Skarnet"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(w.Title(), step.title);
  }
  EXPECT_EQ(standIns.dialogs, std::vector<std::string>{"Save As "}) << "Save writes the file it has";
  EXPECT_EQ(folder.Read("three-ogres.skarnet"), w.FileText());
}

// Exit, Escape and the close box each ask about an edited fight: Save
// saves it and closes, Don't Save closes, and Cancel, or a save cancelled,
// keeps the window with its groups.
TEST_F(FightFileTest, ClosingAnEditedFightAsksWhetherToSave) {
  const struct {
    const char* way;
    std::function<void(Window&)> close;
  } ways[] = {
      {"Exit", [](Window& w) { w.Click(IDCANCEL); }},
      {"Escape", [](Window& w) { w.Key(Qt::Key_Escape); }},
      {"the close box", [](Window& w) { w.dlg.GetSafeWidget()->close(); }},
  };
  const struct {
    const char* answer;
    int reply;
    const char* savedAs;  // the file dialog's answer, if it is asked
    bool closed;
  } answers[] = {
      {"Cancel", kCancel, nullptr, false},
      {"Save, its dialog cancelled", kSave, nullptr, false},
      {"Don't Save", kDontSave, nullptr, true},
      {"Save", kSave, "kept.skarnet", true},
  };
  for (const auto& way : ways) {
    for (const auto& a : answers) {
      SCOPED_TRACE(std::string(way.way) + ", " + a.answer);
      QFile::remove(QString::fromStdString(folder.Path("kept.skarnet")));
      Window w;
      w.AddKobolds();
      standIns.asked.clear();
      standIns.answers = {a.reply};
      standIns.paths.clear();
      if (a.savedAs != nullptr) standIns.paths = {folder.Path(a.savedAs)};
      way.close(w);
      EXPECT_EQ(standIns.asked, std::vector<std::string>{"Save the changes to this fight?"});
      EXPECT_EQ(w.dlg.GetResult(), a.closed ? IDCANCEL : -1);
      EXPECT_EQ(folder.Read("kept.skarnet"), a.savedAs != nullptr ? w.FileText() : "(no file)");
      if (!a.closed) {
        EXPECT_EQ(Lines(w.dlg, IDC_GROUP_LIST), kOgreAndKobolds);
      }
    }
  }
}

// A file that cannot be opened says why, its line too, and leaves the
// fight shown as it was, edited or not, asking nothing.
TEST_F(FightFileTest, ARefusedFileSaysWhyAndLeavesTheFight) {
  folder.Write("bad.skarnet", "2 x Ogre: AC 16\n[foes]\n");
  folder.Write("huge.skarnet", "");
  QFile::resize(QString::fromStdString(folder.Path("huge.skarnet")), 3'000'000);
  const struct {
    const char* name;
    std::string message;
  } cases[] = {
      {"bad.skarnet",
       "Could not open bad.skarnet:\nline 2: unknown heading [foes]: the headings are [monsters], [party] and [settings]"},
      {"huge.skarnet", "Could not open huge.skarnet:\nthe file holds 3,000,000 bytes; a fight holds at most 1,048,576"},
      {"missing.skarnet", "Could not open missing.skarnet:\nNo such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // As the command line names it: the window starts as usual.
      standIns.shown.clear();
      Window w(folder.Path(c.name));
      EXPECT_EQ(standIns.shown, std::vector<std::string>{c.message});
      EXPECT_EQ(w.FileText(), kFreshFight);
      EXPECT_EQ(w.Title(), "Skarnet");
    }
    {
      // Through Open, over an edited fight.
      Window w;
      w.AddKobolds();
      const std::string before = w.FileText();
      standIns.shown.clear();
      standIns.paths = {folder.Path(c.name)};
      w.Key(Qt::Key_O, Qt::ControlModifier);
      EXPECT_EQ(standIns.shown, std::vector<std::string>{c.message});
      EXPECT_EQ(w.FileText(), before);
      EXPECT_EQ(Lines(w.dlg, IDC_GROUP_LIST), kOgreAndKobolds);
      EXPECT_EQ(w.Title(), "*Skarnet");
    }
  }
  EXPECT_TRUE(standIns.asked.empty());
}

// Opening another fight, through Open or a file dropped on the window, asks
// about an edited one first; Cancel keeps it.
TEST_F(FightFileTest, OpeningAnotherOverAnEditedFightAsks) {
  folder.Write("ogre-band.skarnet", kOgreBand);
  const auto drop = [&](Window& w) {
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.Path("ogre-band.skarnet")))});
    QWidget* on = w.dlg.GetSafeWidget();
    QDragEnterEvent enter(on->rect().center(), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &enter);
    QDropEvent dropped(on->rect().center(), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &dropped);
  };
  const struct {
    const char* what;
    std::function<void(Window&)> open;
  } ways[] = {
      {"Open", [&](Window& w) {
         standIns.paths = {folder.Path("ogre-band.skarnet")};
         w.Key(Qt::Key_O, Qt::ControlModifier);
       }},
      {"a drop", drop},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    Window w;
    w.AddKobolds();
    standIns.asked.clear();
    standIns.answers = {kCancel, kDontSave};
    way.open(w);
    EXPECT_EQ(Lines(w.dlg, IDC_GROUP_LIST), kOgreAndKobolds) << "cancelled";
    way.open(w);
    EXPECT_EQ(w.FileText(), kOgreBand);
    EXPECT_EQ(w.Title(), "ogre-band.skarnet \xE2\x80\x93 Skarnet");
    EXPECT_EQ(standIns.asked.size(), 2u);
  }
}

// Saving where no file can be written says why, and the fight stays edited.
TEST_F(FightFileTest, AFailedSaveSaysWhy) {
  Window w;
  w.AddKobolds();
  standIns.paths = {folder.Path("no-such-folder/ogre-band.skarnet")};
  w.Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(standIns.shown.size(), 1u);
  EXPECT_EQ(standIns.shown.front().rfind("Could not save ogre-band.skarnet:\n", 0), 0u) << standIns.shown.front();
  EXPECT_EQ(w.Title(), "*Skarnet");
  EXPECT_EQ(w.dlg.FilePath(), "");
}

}  // namespace

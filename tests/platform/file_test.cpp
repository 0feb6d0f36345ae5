// The layer's whole-file reads and writes, and how files and keys reach a
// dialog: its accelerators, and local files dropped on it.

#include <gtest/gtest.h>

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/afx_file.h"
#include "platform/cdialog.h"
#include "platform/cwinapp.h"

namespace {

std::string Slurp(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(unreadable)");
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString At(const char* name) const { return dir.filePath(name); }
  std::string Path(const char* name) const { return At(name).toStdString(); }
  QTemporaryDir dir;
};

TEST_F(FileTest, ReadsARegularFileWithinItsBound) {
  Put(At("small"), "4 x Ogre\n");
  Put(At("big"), QByteArray(11, '#'));
  QDir().mkdir(At("folder"));
  ASSERT_EQ(::mkfifo(At("pipe").toLocal8Bit().constData(), 0600), 0);
  const struct {
    const char* name;
    BOOL read;
    std::string text;
    std::uintmax_t size;
    std::string reason;
  } cases[] = {
      {"small", TRUE, "4 x Ogre\n", 9, ""},
      // Refused from its size: nothing of it is read.
      {"big", TRUE, "", 11, ""},
      {"missing", FALSE, "", 0, "No such file or directory"},
      {"folder", FALSE, "", 0, "It is a folder"},
      // Opening a pipe would wait for a writer that never comes.
      {"pipe", FALSE, "", 0, "It is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "left over";
    std::uintmax_t size = 99;
    CString reason;
    EXPECT_EQ(AfxReadFile(Path(c.name).c_str(), 10, text, size, reason), c.read);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(reason.str(), c.reason);
  }
}

// The new text goes to a file of its own, which then takes the old one's
// place: a second name (a hard link) for the old file still reads the old
// text, which writing over it in place would have changed, and the folder
// holds no file left over.
TEST_F(FileTest, WritesANewFileInTheOldOnesPlace) {
  Put(At("fight.skarnet"), "1 x Ogre\n");
  ASSERT_EQ(::link(At("fight.skarnet").toLocal8Bit().constData(), At("old").toLocal8Bit().constData()), 0);
  CString reason;
  ASSERT_TRUE(AfxWriteFile(Path("fight.skarnet").c_str(), "2 x Ogre\n", reason)) << reason.str();
  EXPECT_EQ(Slurp(At("fight.skarnet")), "2 x Ogre\n");
  EXPECT_EQ(Slurp(At("old")), "1 x Ogre\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"fight.skarnet", "old"}));
}

TEST_F(FileTest, AFailedWriteSaysWhyAndLeavesWhatWasThere) {
  QDir().mkdir(At("folder"));
  const struct {
    const char* name;
    std::string reason;
  } cases[] = {
      {"folder", "Filename refers to a directory"},
      {"no-such-folder/fight.skarnet", "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CString reason;
    EXPECT_FALSE(AfxWriteFile(Path(c.name).c_str(), "2 x Ogre\n", reason));
    EXPECT_NE(reason.str().find(c.reason), std::string::npos) << reason.str();
  }
  EXPECT_TRUE(QFileInfo(At("folder")).isDir());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"folder"});
}

// A dialog with keys and a box, which records the commands and drops that
// reach it.
constexpr int kBox = 1;
constexpr int kOpen = 0x20;
constexpr int kSaveAs = 0x40;

const ControlTemplate kControls[] = {
    {kBox, ControlKind::Edit, "", 7, 7, 100, 30, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE},
};
const ACCEL kKeys[] = {{FCONTROL, 'O', kOpen}, {FCONTROL | FSHIFT, 'S', kSaveAs}};
const DialogTemplate kTemplate = {500, "Test", 8, "MS Sans Serif", 0, 0, 120, 50,
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, kControls, kKeys};

class RecordingDlg : public CDialog {
 public:
  RecordingDlg() : CDialog(kTemplate) {}
  void OnOpen() { seen.push_back("open"); }
  void OnSaveAs() { seen.push_back("save as"); }
  void OnDropFiles(const std::vector<std::string>& paths) override {
    for (const std::string& path : paths) seen.push_back("drop " + path);
  }
  std::vector<std::string> seen;

 protected:
  std::span<const MessageMapEntry> GetMessageMap() const override {
    static const MessageMapEntry map[] = {OnCommand(kOpen, &RecordingDlg::OnOpen),
                                          OnCommand(kSaveAs, &RecordingDlg::OnSaveAs)};
    return map;
  }
};

TEST(DialogCommands, KeysRunTheirCommandsFromAnyControl) {
  RecordingDlg dlg;
  dlg.Create();
  QWidget* box = dlg.GetDlgItem(kBox)->GetSafeWidget();
  QApplication::setActiveWindow(dlg.GetSafeWidget());
  ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.GetSafeWidget(), 5000));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);  // no key of the dialog's: nothing
  EXPECT_EQ(dlg.seen, (std::vector<std::string>{"open", "save as"}));
  dlg.EndDialog(IDCANCEL);
}

// Local files dropped anywhere, the box too, go to the dialog once it
// accepts files; text, and a web address, stay the box's.
TEST(DialogCommands, LocalFilesDroppedReachTheDialog) {
  RecordingDlg dlg;
  dlg.Create();
  dlg.DragAcceptFiles(TRUE);
  auto* box = qobject_cast<QPlainTextEdit*>(dlg.GetDlgItem(kBox)->GetSafeWidget());
  const auto drop = [](QWidget* on, QMimeData& data) {
    const QPoint at = on->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &enter);
    if (!enter.isAccepted()) return;
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &dropped);
  };
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile("/tmp/a.skarnet"), QUrl::fromLocalFile("/tmp/b.skarnet")});
  drop(dlg.GetSafeWidget(), files);
  drop(box->viewport(), files);
  QMimeData web;
  web.setUrls({QUrl("https://example.org/a.skarnet")});
  web.setText("https://example.org/a.skarnet");
  drop(box->viewport(), web);
  EXPECT_EQ(dlg.seen, (std::vector<std::string>{"drop /tmp/a.skarnet", "drop /tmp/b.skarnet", "drop /tmp/a.skarnet",
                                                "drop /tmp/b.skarnet"}));
  EXPECT_EQ(box->toPlainText(), "https://example.org/a.skarnet") << "the box took the text";
  dlg.EndDialog(IDCANCEL);
}

// The command line as the application reads it: flags apart, the first
// other word the file, and after "--" every word a file.
TEST(CommandLine, TheFirstWordThatIsNoFlagNamesTheFile) {
  const struct {
    std::vector<std::string> words;
    std::string file;
  } cases[] = {
      {{}, ""},
      {{"ogre-band.skarnet"}, "ogre-band.skarnet"},
      {{"-x", "a.skarnet", "b.skarnet"}, "a.skarnet"},
      {{"--", "-dash.skarnet"}, "-dash.skarnet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    CCommandLineInfo info;
    AfxParseCommandLine(c.words, info);
    EXPECT_EQ(info.m_strFileName.str(), c.file);
  }
}

}  // namespace

// The framework layer's own rules, on a dialog made for the test: reading a
// number box, the progress bar's messages, and the window type that the
// template's extended style asks for.

#include <gtest/gtest.h>

#include <QWidget>

#include <climits>
#include <string>

#include "platform/cdialog.h"

namespace {

constexpr int kBox = 1;
constexpr int kBar = 2;

const ControlTemplate kControls[] = {
    {kBox, ControlKind::Edit, "", 7, 7, 100, 12, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
    {kBar, ControlKind::ProgressBar, "", 7, 25, 100, 12, WS_VISIBLE | WS_BORDER},
};

// Only the extended style varies here; the frame test replaces the style in its own copy. The
// controls are the same table for all of these dialogs.
DialogTemplate MakeTemplate(DWORD exStyle) {
  return {500, "Test", 8, "MS Sans Serif", 0, 0, 120, 50,
          DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, exStyle, kControls};
}

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { dlg.Create(); }
  void TearDown() override { dlg.EndDialog(IDCANCEL); }

  // Returns the bar's own reply, which for the messages that set something is the value held
  // before.
  LRESULT Bar(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return dlg.GetDlgItem(kBar)->SendMessage(message, wParam, lParam);
  }

  // Must stay above dlg: members are initialised in the order they are declared, and dlg is built
  // from this template.
  const DialogTemplate tmpl = MakeTemplate(0);
  CDialog dlg{tmpl};
};

// Blanks around the number are allowed, but anything else that is not part of it fails the whole
// text. A failure gives 0 with FALSE, so the value alone cannot tell it from a box holding 0. A
// negative number comes back as its bits in a UINT: -5 is 4294967291.
TEST_F(PlatformTest, GetDlgItemIntReadsWholeNumbersOnly) {
  const struct {
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL translated;
  } cases[] = {
      {"123", FALSE, 123, TRUE},
      {"  42  ", FALSE, 42, TRUE},
      {"4294967295", FALSE, UINT_MAX, TRUE},
      {"4294967296", FALSE, 0, FALSE},
      {"", FALSE, 0, FALSE},
      {"12a", FALSE, 0, FALSE},
      {"1 2", FALSE, 0, FALSE},
      {"+5", FALSE, 0, FALSE},
      {"-5", FALSE, 0, FALSE},
      // Signed: one leading minus, and the int range.
      {"-5", TRUE, static_cast<UINT>(-5), TRUE},
      {"2147483647", TRUE, INT_MAX, TRUE},
      {"2147483648", TRUE, 0, FALSE},
      {"-2147483648", TRUE, static_cast<UINT>(INT_MIN), TRUE},
      {"-2147483649", TRUE, 0, FALSE},
      {"-", TRUE, 0, FALSE},
      {"--5", TRUE, 0, FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\" signed " + std::to_string(c.isSigned));
    dlg.SetDlgItemText(kBox, c.text);
    // Starts as neither TRUE nor FALSE, so a call that left the flag unwritten would fail the
    // check.
    BOOL translated = -1;
    EXPECT_EQ(dlg.GetDlgItemInt(kBox, &translated, c.isSigned), c.value);
    EXPECT_EQ(translated, c.translated);
  }
}

TEST_F(PlatformTest, ProgressBarStepsClampsAndWraps) {
  Bar(PBM_SETRANGE, 0, MAKELPARAM(0, 5));
  Bar(PBM_SETSTEP, 2);
  Bar(PBM_SETPOS, 0);
  // The rows are one sequence, each starting from the position the last one left. With the range 0
  // to 5 there are six positions, and a step past the top wraps round them: 4 + 2 = 6 lands on 0,
  // and 5 + 2 = 7 on 1. Setting a position or adding a delta stops at the top instead: 4 + 3 gives
  // 5.
  const struct {
    const char* what;
    UINT message;
    WPARAM wParam;
    LRESULT returned;  // the position before
    int position;
  } steps[] = {
      {"step", PBM_STEPIT, 0, 0, 2},
      {"step", PBM_STEPIT, 0, 2, 4},
      {"a step past the top starts over from the bottom", PBM_STEPIT, 0, 4, 0},
      {"set beyond the range clamps", PBM_SETPOS, 9, 0, 5},
      {"a step from the top wraps", PBM_STEPIT, 0, 5, 1},
      {"delta", PBM_DELTAPOS, 3, 1, 4},
      {"delta past the top clamps", PBM_DELTAPOS, 3, 4, 5},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(Bar(s.message, s.wParam), s.returned);
    // Reading the position does not move the bar, so the next row still starts from here.
    EXPECT_EQ(Bar(PBM_GETPOS), s.position);
  }
  // Both setters answer with what they replace: the step of 2 and the range of 0 to 5 set at the
  // start of the test. The range comes back packed, its low end in the low word and its high end
  // in the high word.
  EXPECT_EQ(Bar(PBM_SETSTEP, 1), 2) << "the previous step";
  EXPECT_EQ(Bar(PBM_SETRANGE, 0, MAKELPARAM(0, 100)), MAKELPARAM(0, 5)) << "the previous range";
}

TEST(DialogTemplate, AnApplicationWindowIsAWindowOfItsOwn) {
  for (const DWORD exStyle : {DWORD{0}, WS_EX_APPWINDOW}) {
    SCOPED_TRACE(exStyle);
    const DialogTemplate tmpl = MakeTemplate(exStyle);
    CDialog dlg(tmpl);
    dlg.Create();
    // windowType() keeps just the type bits. Qt::Dialog contains the Qt::Window bit, so testing
    // for that bit alone would not tell the two apart.
    EXPECT_EQ(dlg.GetSafeWidget()->windowType(), exStyle ? Qt::Window : Qt::Dialog);
    dlg.EndDialog(IDCANCEL);
  }
}

// The window manager is asked for exactly the frame the style names: a
// modal frame with a system menu has its close box and no minimise or
// maximise button unless the style asks for them.
TEST(DialogTemplate, FrameFollowsTheStyle) {
  constexpr DWORD kModalFrame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const struct {
    const char* what;
    DWORD style;
    bool minimise, maximise, close;
  } cases[] = {
      {"modal frame with a system menu", kModalFrame, false, false, true},
      {"with a minimise box", kModalFrame | WS_MINIMIZEBOX, true, false, true},
      {"with both boxes", kModalFrame | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, true, true, true},
      {"no system menu", DS_MODALFRAME | WS_POPUP | WS_CAPTION, false, false, false},
  };
  // Runs the four styles under both window types, since the choice of type must not change the
  // frame's buttons.
  for (const DWORD exStyle : {DWORD{0}, WS_EX_APPWINDOW}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (exStyle ? ", application window" : ""));
      DialogTemplate tmpl = MakeTemplate(exStyle);
      // The style has to be in place before the dialog is built from the template.
      tmpl.style = c.style;
      CDialog dlg(tmpl);
      dlg.Create();
      const Qt::WindowFlags flags = dlg.GetSafeWidget()->windowFlags();
      // Without this hint Qt may add title bar buttons of its own choosing, and the checks for
      // absent buttons would mean little.
      EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << "never the window manager's defaults";
      EXPECT_TRUE(flags & Qt::WindowTitleHint);
      EXPECT_EQ(bool(flags & Qt::WindowMinimizeButtonHint), c.minimise);
      EXPECT_EQ(bool(flags & Qt::WindowMaximizeButtonHint), c.maximise);
      EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.close);
      // The system menu and the close box come and go together, both from WS_SYSMENU.
      EXPECT_EQ(bool(flags & Qt::WindowSystemMenuHint), c.close);
      dlg.EndDialog(IDCANCEL);
    }
  }
}

}  // namespace

#pragma once
// A dialog template as data: the window's caption, font, size and style, and
// its controls in order (which is also the tab order), each with its number,
// kind, text, position and size in dialog units, and style, and the keys
// that run its commands. CDialog builds its window from one of these.

#include <cstddef>
#include <span>

#include "platform/win_types.h"

enum class ControlKind {
  PushButton,
  DefPushButton,   // the default button: Enter anywhere presses it
  Label,           // static text; SS_CENTER centres it
  Edit,
  GroupBox,
  AutoRadioButton, // checks itself and clears the others of its group
  ProgressBar,
  Icon,            // the text names the icon resource number
  ListBox,         // one choice of a list; LB_ messages, LBN_SELCHANGE
  Chart,           // a chart of series (CChartCtrl)
};

struct ControlTemplate {
  int id;  // -1 for controls that are never addressed
  ControlKind kind;
  const char* text;
  int x, y, cx, cy;  // dialog units
  DWORD style;
  int iconId = 0;  // for ControlKind::Icon
};

// A key that runs a command, ACCEL in classic terms: the modifiers of fVirt
// (FCONTROL, FSHIFT, FALT) with key, a letter 'A' to 'Z'. The command reaches
// the message map as a click on a button of number cmd would (OnCommand).
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};

struct DialogTemplate {
  int id;
  const char* caption;
  int pointSize;
  const char* faceName;
  int x, y, cx, cy;  // dialog units; 0, 0 centres the window
  DWORD style;
  DWORD exStyle;  // WS_EX_APPWINDOW: an application window on the task bar
  std::span<const ControlTemplate> controls;
  std::span<const ACCEL> accelerators = {};
};

#pragma once
// The plain types, numbers and flags that dialog code written in the classic
// desktop-framework style expects: BOOL, UINT, message and style constants.
// Our own definitions for our own layer; only the names are the familiar ones.

#include <cstdint>

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// Command numbers of the standard buttons.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Notifications.
constexpr UINT BN_CLICKED = 0;
constexpr UINT STN_CLICKED = 0;       // a static with SS_NOTIFY was clicked
constexpr UINT LBN_SELCHANGE = 1;     // the user chose another list box item
constexpr UINT EN_CHANGE = 0x0300;    // an edit box's text changed
// Our layer's own: text was pasted or dropped into an edit box; EN_CHANGE
// comes first.
constexpr UINT EN_PASTE = 0x0700;

// ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// RedrawWindow: what to do; the layer always repaints at once.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_UPDATENOW = 0x0100;

// Progress bar messages.
constexpr UINT PBM_SETRANGE = 0x0401;
constexpr UINT PBM_SETPOS = 0x0402;
constexpr UINT PBM_DELTAPOS = 0x0403;
constexpr UINT PBM_SETSTEP = 0x0404;
constexpr UINT PBM_STEPIT = 0x0405;
constexpr UINT PBM_GETPOS = 0x0408;

// Edit control: the most characters the box takes (never more than fit its width).
constexpr UINT EM_LIMITTEXT = 0x00C5;
// Edit control selection, in bytes of the UTF-8 text: EM_SETSEL from wParam
// to lParam (-1: the end); EM_GETSEL gives MAKELPARAM(start, end) clamped to
// 0xFFFF, or exactly through the WPARAM* and LPARAM* it is given.
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
// Replaces the selection with the UTF-8 text at lParam; wParam TRUE makes it
// one step that undo takes back.
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_UNDO = 0x00C7;
// wParam TRUE makes the box read-only (its text can still be selected and
// copied), FALSE editable again.
constexpr UINT EM_SETREADONLY = 0x00CF;

// List box messages; strings are UTF-8, item data an LPARAM.
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;     // copies item wParam, with its NUL, to the buffer at lParam
constexpr UINT LB_GETTEXTLEN = 0x018A;  // the item's length in bytes, without the NUL
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr int LB_ERR = -1;

// SetWindowPos: keep the place, keep the stacking.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;

// A key pressed, by its virtual-key code, as PreTranslateMessage sees it.
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr WPARAM VK_ESCAPE = 0x1B;

struct MSG {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Window messages the layer understands through SendMessage.
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_ICONERASEBKGND = 0x0027;

// System commands and menus.
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;

// GetSystemMetrics.
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;

constexpr LPARAM MAKELPARAM(int low, int high) {
  return static_cast<LPARAM>((static_cast<DWORD>(high & 0xFFFF) << 16) | (low & 0xFFFF));
}
constexpr int LOWORD(LPARAM v) { return static_cast<int>(v & 0xFFFF); }
constexpr int HIWORD(LPARAM v) { return static_cast<int>((v >> 16) & 0xFFFF); }

// Window styles. Dialog templates combine these.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD DS_MODALFRAME = 0x00000080;
// On a dialog's own style these ask for the minimise and maximise buttons; on
// a control the same bits are WS_GROUP and WS_TABSTOP.
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// Edit control styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

// Static control styles.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_NOTIFY = 0x0100;       // clicks reach the dialog as STN_CLICKED
constexpr DWORD SS_ENDELLIPSIS = 0x4000;  // text too long for one line ends in "..."
// Our layer's own: the text can be selected and copied.
constexpr DWORD SS_SELECTABLE = 0x0200;
// Our layer's own: while shown, the static takes as many lines as its text
// wraps to; what the template places below it moves down, and the dialog
// grows at its bottom edge, by the room the extra lines take, as far as its
// screen allows: it never moves, and what does not fit scrolls.
constexpr DWORD SS_GROWDOWN = 0x0400;
// Our layer's own: a hidden static at the dialog's top marks an area whose
// controls stay in view while the dialog's window, shorter than its
// controls, scrolls the rest beneath them.
constexpr DWORD SS_KEEPINVIEW = 0x0800;

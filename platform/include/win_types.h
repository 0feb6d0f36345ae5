#pragma once
// The plain types, numbers and flags that dialog code written in the classic
// desktop-framework style expects: BOOL, UINT, message and style constants.
// Our own definitions for our own layer; only the names are the familiar ones.

#include <cstdint>

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

// Command numbers of the standard buttons.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Notifications.
constexpr UINT BN_CLICKED = 0;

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
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD DS_MODALFRAME = 0x00000080;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// Edit control styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

// Static control styles.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;

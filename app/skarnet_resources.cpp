#include "app/skarnet_resources.h"

#include "app/resource.h"
#include "app/skarnet_icon_data.h"
#include "fight/fight_words.h"
#include "platform/resources.h"
#include "skarnet_version.h"

namespace {

const ControlTemplate kMainControls[] = {
    // What stays in view while a window shorter than the unfolded details
    // scrolls them: the stat block, the counts, the answer and the buttons
    // beside them, Fight first.
    {IDC_STATIC, ControlKind::Label, "", 0, 0, 320, 88, SS_KEEPINVIEW},
    {IDC_FIGHT, ControlKind::DefPushButton, skarnet::words::kFight, 260, 7, 50, 14, WS_VISIBLE | WS_TABSTOP},
    {IDCANCEL, ControlKind::PushButton, "Exit", 260, 23, 50, 14, WS_VISIBLE | WS_TABSTOP},
    {IDC_STATIC, ControlKind::Label, "Monster Stat Block:", 7, 7, 63, 8,
     WS_VISIBLE | WS_GROUP | SS_LEFT},
    // What the box edits while the group list holds groups.
    {IDC_BOX_CAPTION, ControlKind::Label, "", 75, 7, 167, 8, WS_VISIBLE | WS_GROUP | SS_LEFT},
    {IDC_STAT_BLOCK, ControlKind::Edit, "", 33, 18, 209, 28,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL},
    {IDC_STATIC, ControlKind::Label, "# Monsters:", 7, 55, 38, 8, WS_VISIBLE | WS_GROUP | SS_LEFT},
    {IDC_STATIC, ControlKind::Label, "# Combats:", 7, 71, 37, 8, WS_VISIBLE | WS_GROUP | SS_LEFT},
    {IDC_MONSTER_COUNT, ControlKind::Edit, "", 51, 55, 38, 12,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_RIGHT},
    {IDC_COMBAT_COUNT, ControlKind::Edit, "", 51, 71, 38, 12,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_RIGHT},
    {IDC_STATIC, ControlKind::GroupBox, "", 109, 49, 59, 36, WS_VISIBLE},
    {IDC_MELEE, ControlKind::AutoRadioButton, "Melee", 116, 57, 35, 10, WS_VISIBLE | WS_TABSTOP},
    {IDC_RANGED, ControlKind::AutoRadioButton, "Ranged", 116, 72, 41, 10, WS_VISIBLE},
    {IDC_PROGRESS, ControlKind::ProgressBar, "", 184, 64, 114, 12, WS_BORDER},
    {IDC_RESULT, ControlKind::Label, "Even Match For:", 183, 56, 113, 28, WS_GROUP | SS_CENTER},
    // The encounter's groups: while the list holds any, Fight fights them all.
    {IDC_STATIC, ControlKind::Label, "Group:", 7, 89, 24, 8, WS_VISIBLE | WS_GROUP | SS_LEFT},
    {IDC_GROUP_LIST, ControlKind::ListBox, "", 33, 89, 209, 40, WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL},
    {IDC_ADD_GROUP, ControlKind::PushButton, skarnet::words::kAddToGroup, 260, 89, 50, 14, WS_VISIBLE | WS_TABSTOP},
    {IDC_REMOVE_GROUP, ControlKind::PushButton, skarnet::words::kRemove, 260, 105, 50, 12, WS_VISIBLE | WS_TABSTOP},
    {IDC_GROUP_UP, ControlKind::PushButton, skarnet::words::kUp, 260, 119, 24, 12, WS_VISIBLE | WS_TABSTOP},
    {IDC_GROUP_DOWN, ControlKind::PushButton, skarnet::words::kDown, 286, 119, 24, 12, WS_VISIBLE | WS_TABSTOP},
    // The party: who fights the monsters when it holds heroes, edited through
    // the box as the group list is; # Fighters and the targeting below it.
    {IDC_STATIC, ControlKind::Label, "Party:", 7, 133, 24, 8, WS_VISIBLE | WS_GROUP | SS_LEFT},
    {IDC_PARTY_LIST, ControlKind::ListBox, "", 33, 133, 209, 32, WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL},
    {IDC_ADD_TO_PARTY, ControlKind::PushButton, skarnet::words::kAddToParty, 260, 133, 50, 14, WS_VISIBLE | WS_TABSTOP},
    {IDC_REMOVE_HERO, ControlKind::PushButton, skarnet::words::kRemove, 260, 149, 50, 12, WS_VISIBLE | WS_TABSTOP},
    {IDC_HERO_UP, ControlKind::PushButton, skarnet::words::kUp, 260, 163, 24, 12, WS_VISIBLE | WS_TABSTOP},
    {IDC_HERO_DOWN, ControlKind::PushButton, skarnet::words::kDown, 286, 163, 24, 12, WS_VISIBLE | WS_TABSTOP},
    {IDC_STATIC, ControlKind::Label, "# Fighters:", 7, 171, 38, 8, WS_VISIBLE | WS_GROUP | SS_LEFT},
    {IDC_FIGHTER_COUNT, ControlKind::Edit, "", 51, 169, 38, 12,
     WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_RIGHT},
    {IDC_SPREAD, ControlKind::AutoRadioButton, skarnet::words::kSpread, 109, 170, 38, 10, WS_VISIBLE | WS_GROUP | WS_TABSTOP},
    {IDC_FOCUS, ControlKind::AutoRadioButton, skarnet::words::kFocus, 150, 170, 38, 10, WS_VISIBLE},
    {IDC_HOW_MANY, ControlKind::PushButton, skarnet::words::kHowMany, 192, 168, 50, 14, WS_VISIBLE | WS_TABSTOP},
    // Below the main controls, so that Tab reaches Details after them and the
    // details after Details. The notice shows itself when it has something
    // to say, on as many lines as that takes. The window keeps room for two
    // lines, which most notices take, so that one coming or going leaves it
    // as it is; a longer one pushes what lies below it down.
    {IDC_DETAILS, ControlKind::PushButton, "", 260, 41, 50, 14, WS_VISIBLE | WS_GROUP | WS_TABSTOP},
    {IDC_NOTICE, ControlKind::Label, "", 7, 185, 306, 16, WS_GROUP | SS_LEFT | SS_NOTIFY | SS_GROWDOWN},
    // The details, below the folded window's bottom edge: the labels are cut
    // off while it is folded, the rest hidden. The area's top is the folded
    // window's bottom, its bottom the unfolded window's.
    {IDC_DETAILS_AREA, ControlKind::Label, "", 0, 204, 320, 280, WS_GROUP},
    {IDC_STATIC, ControlKind::Label, skarnet::words::kReadAs, 7, 207, 150, 8, WS_VISIBLE | WS_GROUP | SS_LEFT},
    {IDC_READ_AS, ControlKind::Edit, "", 7, 217, 150, 64,
     WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY},
    {IDC_STATIC, ControlKind::Label, skarnet::words::kNotes, 163, 207, 150, 8, WS_VISIBLE | WS_GROUP | SS_LEFT},
    {IDC_NOTES, ControlKind::ListBox, "", 163, 217, 150, 64, WS_TABSTOP | WS_BORDER | WS_VSCROLL},
    {IDC_CHART, ControlKind::Chart, "", 7, 286, 306, 122, WS_BORDER},
    {IDC_MEASURE_ALL, ControlKind::PushButton, skarnet::words::kMeasureEveryLevel, 171, 412, 70, 14, WS_TABSTOP},
    {IDC_COPY_REPORT, ControlKind::PushButton, skarnet::words::kCopyReport, 245, 412, 68, 14, WS_TABSTOP},
    {IDC_STATIC, ControlKind::Label, skarnet::words::kHowSure, 7, 416, 150, 8, WS_VISIBLE | WS_GROUP | SS_LEFT},
    {IDC_HOW_SURE, ControlKind::Edit, "", 7, 428, 306, 40,
     WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY},
    // The book's encounter level beside the answer, or why there is none.
    {IDC_ENCOUNTER_LEVEL, ControlKind::Label, "", 7, 472, 306, 8, WS_VISIBLE | WS_GROUP | SS_LEFT},
};

const ControlTemplate kAboutControls[] = {
    {IDC_STATIC, ControlKind::Icon, "", 11, 17, 20, 20, WS_VISIBLE, IDI_APP_ICON},
    {IDC_STATIC, ControlKind::Label, skarnet::kSkarnetVersionText, 40, 10, 119, 8,
     WS_VISIBLE | WS_GROUP | SS_LEFT},
    {IDC_STATIC, ControlKind::Label, kLegalCopyright, 40, 22, 119, 8, WS_VISIBLE | SS_LEFT},
    {IDOK, ControlKind::DefPushButton, "OK", 178, 7, 50, 14, WS_VISIBLE | WS_GROUP | WS_TABSTOP},
    {IDC_STATIC, ControlKind::Label, "Balances encounters by simulation.", 40, 35, 143, 8,
     WS_VISIBLE | SS_LEFT},
};

// The keys of the fight's file, as the context menu shows them too.
const ACCEL kMainAccelerators[] = {
    {FCONTROL, 'O', IDM_FILE_OPEN},
    {FCONTROL, 'S', IDM_FILE_SAVE},
    {FCONTROL | FSHIFT, 'S', IDM_FILE_SAVE_AS},
};

const StringResource kStrings[] = {
    {IDS_ABOUT_MENU_TEXT, "&About Skarnet..."},
    {IDS_OPEN_MENU_TEXT, "&Open...\tCtrl+O"},
    {IDS_SAVE_MENU_TEXT, "&Save\tCtrl+S"},
    {IDS_SAVE_AS_MENU_TEXT, "Save &As...\tCtrl+Shift+S"},
};

const IconResource kIcons[] = {
    {IDI_APP_ICON, kSkarnetIco, kSkarnetIcoSize},
};

}  // namespace

const DialogTemplate kMainDialogTemplate = {
    IDD_MAIN_DIALOG, "Skarnet", 8, "MS Sans Serif", 0, 0, 320, 204,
    DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, WS_EX_APPWINDOW,
    kMainControls, kMainAccelerators,
};

const DialogTemplate kAboutDialogTemplate = {
    IDD_ABOUT_DIALOG, "About Skarnet", 8, "MS Sans Serif", 0, 0, 235, 55,
    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
    kAboutControls,
};

void RegisterSkarnetResources() { AfxSetResources(kStrings, kIcons); }

#pragma once
// Resource, command and control numbers of Skarnet's windows.

#define IDD_ABOUT_DIALOG 100
#define IDS_ABOUT_MENU_TEXT 101
#define IDS_OPEN_MENU_TEXT 103
#define IDS_SAVE_MENU_TEXT 104
#define IDS_SAVE_AS_MENU_TEXT 105
#define IDD_MAIN_DIALOG 102
#define IDI_APP_ICON 128

#define IDM_ABOUT 0x0010
// The fight's file, in the context menu and on their keys (Ctrl+O, Ctrl+S,
// Ctrl+Shift+S): system menu commands are multiples of 16 below 0xF000.
#define IDM_FILE_OPEN 0x0020
#define IDM_FILE_SAVE 0x0030
#define IDM_FILE_SAVE_AS 0x0040

#define IDC_STATIC (-1)
#define IDC_STAT_BLOCK 1001
#define IDC_MONSTER_COUNT 1002
#define IDC_COMBAT_COUNT 1003
#define IDC_MELEE 1009
#define IDC_RANGED 1010
#define IDC_PROGRESS 1012
#define IDC_RESULT 1013
#define IDC_FIGHT 1014
#define IDC_NOTICE 1015
#define IDC_DETAILS 1016
#define IDC_DETAILS_AREA 1017
#define IDC_READ_AS 1018
#define IDC_NOTES 1019
#define IDC_CHART 1020
#define IDC_MEASURE_ALL 1021
#define IDC_HOW_SURE 1022
#define IDC_COPY_REPORT 1023
#define IDC_GROUP_LIST 1024
#define IDC_ADD_GROUP 1025
#define IDC_REMOVE_GROUP 1026
#define IDC_GROUP_UP 1027
#define IDC_GROUP_DOWN 1028
#define IDC_BOX_CAPTION 1029
#define IDC_FIGHTER_COUNT 1030
#define IDC_SPREAD 1031
#define IDC_FOCUS 1032
#define IDC_PARTY_LIST 1033
#define IDC_ADD_TO_PARTY 1034
#define IDC_REMOVE_HERO 1035
#define IDC_HERO_UP 1036
#define IDC_HERO_DOWN 1037
#define IDC_HOW_MANY 1038
#define IDC_ENCOUNTER_LEVEL 1039

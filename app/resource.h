#pragma once
// Resource, command and control numbers of Skarnet's windows.

#define IDD_ABOUT_DIALOG 100
#define IDS_ABOUT_MENU_TEXT 101
#define IDD_MAIN_DIALOG 102
#define IDI_APP_ICON 128

#define IDM_ABOUT 0x0010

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

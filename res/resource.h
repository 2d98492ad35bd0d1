/*
 * Keeps every numeric id of the program in one place; the menu builder, the string table, the
 * dialogs and the tests all name ids through these macros, so changing one number changes what
 * each of them finds. Plain resource ids form a separate number space for each kind of resource.
 * That is why one value can serve two kinds, as 229 does for a popup menu and an accelerator
 * table, or 100 does for a dialog and a string.
 */
#pragma once
// Numeric ids of the program's resources and commands.
//
// Menu and command ids of wxWidgets must stay below 32767, so the command
// numbers from 32768 up (the program's own commands and the framework
// commands such as 57600 File New) are used through QEL_CMD, which moves
// them into the free range above wxID_HIGHEST (5999) while keeping their
// order: QEL_CMD(32771) is 6003 and QEL_CMD(59441) is 32673. The plain
// numbers are the ones to quote; QEL_NUMBER turns an id back into it.
#define QEL_CMD(n) ((n) >= 32768 ? (n) - 32768 + 6000 : (n))
// QEL_NUMBER undoes QEL_CMD for any id of 6000 and up and leaves smaller ones alone: ID_FILE_NEW
// is QEL_CMD(57600), which is 30832, and QEL_NUMBER(30832) gives 57600 again. Command numbers up
// to 59534 map below 32767.
#define QEL_NUMBER(id) ((id) >= 6000 ? (id) + 32768 - 6000 : (id))

// Dialogs
#define IDD_ABOUTBOX                    100
#define IDD_MOVINGLOAD                  310
#define IDD_SINGLEPOSITION              311
#define IDD_BRIDGE                      312
#define IDD_BRIDGESET                   313
#define IDD_BRIDGERANGE                 314
#define IDD_MAKEREFERENCESET            315
#define IDD_MAKECRITICALRATIOS          316
#define IDD_LOADMODELDEFINITION         317
#define IDD_ANALYZEREFCOLLECTION        326

// Strings
#define IDP_OLE_INIT_FAILED             100
#define IDS_ANALYSIS_RESULTS            101
#define IDS_BRIDGES                     102
#define IDS_BRIDGE_SETS                 103
#define IDS_LOAD_MODELS                 104
#define IDS_LOAD_MODEL_ENSEMBLES        105
#define IDS_REFERENCE_SETS              106
#define IDS_REFERENCE_COLLECTION        107
#define IDS_TOOLBAR_STANDARD            124
#define IDS_TOOLBAR_CUSTOMIZE           125
#define IDS_WINDOWS_MANAGER             131
#define IDS_OUTPUT_WND                  157
#define IDS_ELEMENT_VIEW                230
#define IDS_EXPLORER                    305
#define IDS_EDIT_MENU                   306
// A string id, not a command: it only keys the string table and never passes through QEL_CMD, so
// it may stay above 32767.
#define AFX_IDS_APP_TITLE               57344
// The status-bar indicator ids do pass through QEL_CMD, 59137 becoming 32369, and their strings
// are keyed by that shifted value.
#define ID_INDICATOR_CAPS QEL_CMD(59137)
#define ID_INDICATOR_NUM QEL_CMD(59138)
#define ID_INDICATOR_SCRL QEL_CMD(59139)

// Menus, templates, toolbars, accelerators, icons, bitmaps
#define IDR_MAINFRAME                   128
#define IDR_MAINFRAME_256               129
// IDR_QELTYPE names both the document menu bar and a string of line-feed separated fields;
// IDR_MAINFRAME likewise names both the frame menu bar and the title string.
#define IDR_QELTYPE                     130
#define IDR_PLOTTYPE                    192
#define IDR_GRIDTYPE                    193
#define IDR_POPUP_EDIT                  119
#define IDR_POPUP_EXPLORER              174
#define IDR_MENU_IMAGES                 179
#define IDB_MENU_IMAGES_24              180
#define IDR_OUTPUT_POPUP                182
#define IDR_THEME_MENU                  200
#define IDB_ELEMENT_VIEW                223
#define IDB_ELEMENT_VIEW_24             224
#define IDR_ELEMENT_TOOLBAR             225
#define IDB_ELEMENT_TOOLBAR_24          226
#define IDR_POPUP_ROOT                  227
#define IDR_POPUP_ENSEMBLE              228
#define IDR_POPUP_ELEMENT               229
// The same number as IDR_POPUP_ELEMENT: the popup and the accelerator table are looked up by
// different functions, so the two never meet.
#define IDR_ELEMENT_ACCEL               229
#define IDR_POPUP_MDITABS               400
#define IDR_POPUP_DROP_MDITABS          401
#define IDI_OUTPUT_WND                  165
#define IDI_OUTPUT_WND_HC               166
#define IDI_ELEMENT_VIEW                231
#define IDI_ELEMENT_VIEW_HC             232

// Panes: their control ids are also the commands that show them
#define ID_VIEW_CUSTOMIZE               126
// These two are the check items under View for the Elements and Diagnostics panes.
#define ID_VIEW_ELEMENTS                133
#define ID_VIEW_OUTPUTWND               149
#define IDC_ELEMENT_TREE                40
#define IDC_OUTPUT_LIST                 2

// Application looks
#define ID_VIEW_APPLOOK_WIN_2000        205
#define ID_VIEW_APPLOOK_OFF_XP          206
#define ID_VIEW_APPLOOK_WIN_XP          207
#define ID_VIEW_APPLOOK_OFF_2003        208
#define ID_VIEW_APPLOOK_VS_2005         209
#define ID_VIEW_APPLOOK_VS_2008         210
#define ID_VIEW_APPLOOK_OFF_2007_BLUE   215
#define ID_VIEW_APPLOOK_OFF_2007_BLACK  216
#define ID_VIEW_APPLOOK_OFF_2007_SILVER 217
#define ID_VIEW_APPLOOK_OFF_2007_AQUA   218
#define ID_VIEW_APPLOOK_WINDOWS_7       219

// Elements pane commands
#define ID_EXPAND_ALL                   220
// The element commands stay below 32768, so they are used as plain numbers without QEL_CMD.
#define ID_DELETE                       221
#define ID_RENAME                       222

// Document commands
#define ID_ANALYSIS_RUN QEL_CMD(32771)
#define ID_ANALYSIS_MOVINGLOAD QEL_CMD(32772)
#define ID_ANALYSIS_SINGLEPOSITION QEL_CMD(32773)
#define ID_ANALYSIS_BRIDGERANGE QEL_CMD(32774)
#define ID_ANALYSIS_MAKEREFERENCE QEL_CMD(32775)
#define ID_VIEW_REFERENCESETVALUES QEL_CMD(32778)
#define ID_VIEW_SINGLEPOSITIONRESULTS QEL_CMD(32779)
#define ID_VIEW_MOVINGLOADRESULTS QEL_CMD(32780)
#define ID_VIEW_CRITICALRATIOS QEL_CMD(32781)
#define ID_VIEW_BRIDGERANGERESULTS QEL_CMD(32782)
// ID_CONFIG_ADDBRIDGE shifts to 6023, and the add commands after it stay consecutive up to 6027
// for ID_CONFIG_ADDREFERENCESET.
#define ID_CONFIG_ADDBRIDGE QEL_CMD(32791)
#define ID_CONFIG_ADDBRIDGESET QEL_CMD(32792)
#define ID_CONFIG_ADDLOADMODEL QEL_CMD(32793)
#define ID_CONFIG_ADDLOADMODELENSEMBLE QEL_CMD(32794)
#define ID_CONFIG_ADDREFERENCESET QEL_CMD(32795)
#define ID_CONFIG_ADDREFCOLLECTION QEL_CMD(32802)
#define ID_ANALYSIS_REFCOLLECTION QEL_CMD(32803)

// Main frame commands
#define ID_CLOSE_TAB QEL_CMD(32800)
#define ID_CLOSE_ALL_TABS QEL_CMD(32801)
#define ID_MDI_NEW_HORZ_TAB_GROUP QEL_CMD(32804)
#define ID_MDI_NEW_VERT_TAB_GROUP QEL_CMD(32805)
#define ID_MDI_MOVE_TO_NEXT_GROUP QEL_CMD(32806)
#define ID_MDI_MOVE_TO_PREV_GROUP QEL_CMD(32807)
#define ID_MDI_CANCEL QEL_CMD(32828)
// A plain id that shares 131 with the IDS_WINDOWS_MANAGER string.
#define ID_WINDOW_MANAGER               131

// Framework commands
#define ID_FILE_NEW QEL_CMD(57600)
#define ID_FILE_OPEN QEL_CMD(57601)
#define ID_FILE_CLOSE QEL_CMD(57602)
#define ID_FILE_SAVE QEL_CMD(57603)
#define ID_FILE_SAVE_AS QEL_CMD(57604)
#define ID_FILE_PRINT_SETUP QEL_CMD(57606)
#define ID_FILE_PRINT QEL_CMD(57607)
#define ID_FILE_PRINT_DIRECT QEL_CMD(57608)
#define ID_FILE_PRINT_PREVIEW QEL_CMD(57609)
// The first and fourth recent-file slots, 30848 and 30851 after the shift.
#define ID_FILE_MRU_FILE1 QEL_CMD(57616)
#define ID_FILE_MRU_FILE4 QEL_CMD(57619)
#define ID_EDIT_CLEAR QEL_CMD(57632)
#define ID_EDIT_COPY QEL_CMD(57634)
#define ID_EDIT_CUT QEL_CMD(57635)
#define ID_EDIT_PASTE QEL_CMD(57637)
#define ID_EDIT_UNDO QEL_CMD(57643)
#define ID_WINDOW_NEW QEL_CMD(57648)
#define ID_WINDOW_SPLIT QEL_CMD(57653)
#define ID_APP_ABOUT QEL_CMD(57664)
#define ID_APP_EXIT QEL_CMD(57665)
#define ID_NEXT_PANE QEL_CMD(57680)
#define ID_PREV_PANE QEL_CMD(57681)
#define ID_VIEW_TOOLBAR QEL_CMD(59392)
#define ID_VIEW_STATUS_BAR QEL_CMD(59393)
// AFX_IDW_TOOLBAR and AFX_IDW_STATUS_BAR repeat the View toggles' numbers, 32624 and 32625, so
// each bar's window id is also the command that shows or hides it.
#define AFX_IDW_TOOLBAR QEL_CMD(59392)
#define AFX_IDW_STATUS_BAR QEL_CMD(59393)

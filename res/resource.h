#pragma once
// Numeric ids of the program's resources and commands. The framework-range
// ids (57344 and up) keep the values the stored profiles and menus use.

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
#define AFX_IDS_APP_TITLE               57344
#define ID_INDICATOR_CAPS               59137
#define ID_INDICATOR_NUM                59138
#define ID_INDICATOR_SCRL               59139

// Menus, templates, toolbars, accelerators, icons, bitmaps
#define IDR_MAINFRAME                   128
#define IDR_MAINFRAME_256               129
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
#define IDR_ELEMENT_ACCEL               229
#define IDR_POPUP_MDITABS               400
#define IDR_POPUP_DROP_MDITABS          401
#define IDI_OUTPUT_WND                  165
#define IDI_OUTPUT_WND_HC               166
#define IDI_ELEMENT_VIEW                231
#define IDI_ELEMENT_VIEW_HC             232

// Panes: their control ids are also the commands that show them
#define ID_VIEW_CUSTOMIZE               126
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
#define ID_DELETE                       221
#define ID_RENAME                       222

// Document commands
#define ID_ANALYSIS_RUN                 32771
#define ID_ANALYSIS_MOVINGLOAD          32772
#define ID_ANALYSIS_SINGLEPOSITION      32773
#define ID_ANALYSIS_BRIDGERANGE         32774
#define ID_ANALYSIS_MAKEREFERENCE       32775
#define ID_VIEW_REFERENCESETVALUES      32778
#define ID_VIEW_SINGLEPOSITIONRESULTS   32779
#define ID_VIEW_MOVINGLOADRESULTS       32780
#define ID_VIEW_CRITICALRATIOS          32781
#define ID_VIEW_BRIDGERANGERESULTS      32782
#define ID_CONFIG_ADDBRIDGE             32791
#define ID_CONFIG_ADDBRIDGESET          32792
#define ID_CONFIG_ADDLOADMODEL          32793
#define ID_CONFIG_ADDLOADMODELENSEMBLE  32794
#define ID_CONFIG_ADDREFERENCESET       32795
#define ID_CONFIG_ADDREFCOLLECTION      32802
#define ID_ANALYSIS_REFCOLLECTION       32803

// Main frame commands
#define ID_CLOSE_TAB                    32800
#define ID_CLOSE_ALL_TABS               32801
#define ID_MDI_NEW_HORZ_TAB_GROUP       32804
#define ID_MDI_NEW_VERT_TAB_GROUP       32805
#define ID_MDI_MOVE_TO_NEXT_GROUP       32806
#define ID_MDI_MOVE_TO_PREV_GROUP       32807
#define ID_MDI_CANCEL                   32828
#define ID_WINDOW_MANAGER               131

// Framework commands
#define ID_FILE_NEW                     57600
#define ID_FILE_OPEN                    57601
#define ID_FILE_CLOSE                   57602
#define ID_FILE_SAVE                    57603
#define ID_FILE_SAVE_AS                 57604
#define ID_FILE_PRINT_SETUP             57606
#define ID_FILE_PRINT                   57607
#define ID_FILE_PRINT_DIRECT            57608
#define ID_FILE_PRINT_PREVIEW           57609
#define ID_FILE_MRU_FILE1               57616
#define ID_FILE_MRU_FILE4               57619
#define ID_EDIT_CLEAR                   57632
#define ID_EDIT_COPY                    57634
#define ID_EDIT_CUT                     57635
#define ID_EDIT_PASTE                   57637
#define ID_EDIT_UNDO                    57643
#define ID_WINDOW_NEW                   57648
#define ID_WINDOW_SPLIT                 57653
#define ID_APP_ABOUT                    57664
#define ID_APP_EXIT                     57665
#define ID_NEXT_PANE                    57680
#define ID_PREV_PANE                    57681
#define ID_VIEW_TOOLBAR                 59392
#define ID_VIEW_STATUS_BAR              59393
#define AFX_IDW_TOOLBAR                 59392
#define AFX_IDW_STATUS_BAR              59393

#pragma once
// Ids of the set-up dialogs and element editors and of their controls
// (the dialog ids missing from resource.h, and every control id).

#define IDD_LOADMODELENSEMBLE           318
#define IDD_REFCOLLECTION               325

// Step settings
#define IDC_USE_STEP                    1002
#define IDC_USE_NOSTEPS                 1004
#define IDC_STEP                        1005
#define IDC_NOSTEPS                     1006
#define IDC_STEP_UNIT                   1013
#define IDC_NOSTEPS_UNIT                1014

// Element fields
#define IDC_LOCATION                    1007
#define IDC_DESCRIPTION                 1008
#define IDC_NUMBER                      1010
#define IDC_ID                          1015
#define IDC_SPAN_LENGTH                 1016
#define IDC_ONE_SPAN                    1017
#define IDC_TWO_SPAN                    1018
#define IDC_THREE_SPAN                  1019
#define IDC_BY_STEP                     1020
#define IDC_BY_NUMBER                   1021
#define IDC_TO                          1022
#define IDC_SET_STEP                    1023
#define IDC_FROM                        1024

// Selection lists
#define IDC_LIST_BRIDGES                1011
#define IDC_LIST_LOADMODELS             1012
#define IDC_LIST_BRIDGESETS             1026
#define IDC_LIST_ENSEMBLES              1027
#define IDC_LIST_REFSETS                1029
#define IDC_LIST_AVAILABLE              1035
#define IDC_LIST_INCLUDED               1036
#define IDC_LIST_COLLECTIONS            1043

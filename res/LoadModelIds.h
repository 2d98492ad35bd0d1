#pragma once
// Ids of the load-model sheet: its caption string, its pages and their controls.

#define IDS_LOADMODEL_DEFINITION        254

#define IDD_LOADMODEL_OVERVIEW          319
#define IDD_LOADMODEL_VEHICLE           320
#define IDD_LOADMODEL_UDLS              321
#define IDD_LOADMODEL_FACTORS           322
#define IDD_LOADMODEL_APPLICABLE        323
#define IDD_LOADMODEL_PARTIALUDLS       324

// Overview
#define IDC_LM_DESCRIPTION              1008
#define IDC_LM_ID                       1015
#define IDC_LM_DRAWING                  1033
// Grid pages
#define IDC_LM_GRID                     1039
#define IDC_LM_FRONTAXLE                1037
#define IDC_LM_GAMMA                    1040
// Applicability
#define IDC_LM_BENDING                  1035
#define IDC_LM_SHEAR                    1036
#define IDC_LM_REACTIONS                1037
#define IDC_LM_SMALLEST_SPAN            1038
#define IDC_LM_LONGEST_SPAN             1039

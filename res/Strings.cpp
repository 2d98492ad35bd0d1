/*
 * Maps string ids to their text through a table built once, on the first call, as a function-local
 * static. The lookup converts the UTF-8 literal to a wxString and gives an empty string for any id
 * not in the table.
 */
#include "res/Resources.h"

#include <map>

#include "res/LoadModelIds.h"
#include "res/resource.h"

wxString LoadQELString(int id)
{
    // Keys are the ids as the code passes them, so command strings such as ID_CLOSE_TAB sit under
    // their shifted QEL_CMD value. A key listed twice keeps only its first entry, so each id must
    // appear once.
    static const std::map<int, const char*> table = {
        {IDP_OLE_INIT_FAILED,
         "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        {IDS_ANALYSIS_RESULTS, "Analysis Results"},
        {IDS_BRIDGES, "Bridges"},
        {IDS_BRIDGE_SETS, "Bridge Sets"},
        {IDS_LOAD_MODELS, "Load Models"},
        {IDS_LOAD_MODEL_ENSEMBLES, "Load Model Ensembles"},
        {IDS_REFERENCE_SETS, "Reference Sets"},
        {IDS_REFERENCE_COLLECTION, "Reference Collection"},
        {IDS_TOOLBAR_STANDARD, "Standard"},
        {IDS_TOOLBAR_CUSTOMIZE, "Customize..."},
        {IDR_MAINFRAME, "Tarnwick QEL"},
        {IDR_QELTYPE, "\nQEL_config\nQEL Config\nQEL Files (*.qel)\n.qel\nQEL.Document\nQEL.Document"},
        {IDR_PLOTTYPE, "\nQEL_config\n\nQEL Files (*.qel)\n.qel\nQEL.Document\nQEL.Document"},
        {IDR_GRIDTYPE, "\nQEL_config\n\nQEL Files (*.qel)\n.qel\nQEL.Document\nQEL.Document"},
        {IDS_WINDOWS_MANAGER, "&Windows..."},
        {IDS_OUTPUT_WND, "Diagnostics"},
        {IDS_ELEMENT_VIEW, "Elements"},
        {IDS_EXPLORER, "Explorer"},
        {IDS_LOADMODEL_DEFINITION, "Load Model Definition"},
        {IDS_EDIT_MENU, "Edit"},
        {ID_CLOSE_TAB, "Close the active window\nClose Window"},
        {ID_CLOSE_ALL_TABS, "Close all windows but not the file\nClose windows"},
        {AFX_IDS_APP_TITLE, "QEL"},
        {ID_INDICATOR_CAPS, "CAP"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "SCRL"},
    };
    const auto it = table.find(id);
    return it == table.end() ? wxString() : wxString::FromUTF8(it->second);
}

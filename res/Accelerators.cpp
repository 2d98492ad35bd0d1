/*
 * Builds the keyboard shortcut table for a resource id. Unknown ids get an empty table, so a
 * caller always receives a valid object.
 */
#include "res/Resources.h"

#include <iterator>

#include "res/resource.h"

wxAcceleratorTable LoadQELAccelerators(int id)
{
    if (id == IDR_MAINFRAME)
    {
        // Undo, cut, copy and paste each have a Ctrl letter and an older key pair (Alt+Backspace,
        // Shift+Delete, Ctrl+Insert, Shift+Insert), both mapped to the same command. F6 and
        // Shift+F6 step forward and back through the panes.
        wxAcceleratorEntry entries[] = {
            {wxACCEL_CTRL, 'N', ID_FILE_NEW},
            {wxACCEL_CTRL, 'O', ID_FILE_OPEN},
            {wxACCEL_CTRL, 'S', ID_FILE_SAVE},
            {wxACCEL_CTRL, 'P', ID_FILE_PRINT},
            {wxACCEL_CTRL, 'Z', ID_EDIT_UNDO},
            {wxACCEL_CTRL, 'X', ID_EDIT_CUT},
            {wxACCEL_CTRL, 'C', ID_EDIT_COPY},
            {wxACCEL_CTRL, 'V', ID_EDIT_PASTE},
            {wxACCEL_ALT, WXK_BACK, ID_EDIT_UNDO},
            {wxACCEL_SHIFT, WXK_DELETE, ID_EDIT_CUT},
            {wxACCEL_CTRL, WXK_INSERT, ID_EDIT_COPY},
            {wxACCEL_SHIFT, WXK_INSERT, ID_EDIT_PASTE},
            {wxACCEL_NORMAL, WXK_F6, ID_NEXT_PANE},
            {wxACCEL_SHIFT, WXK_F6, ID_PREV_PANE},
        };
        // The wxAcceleratorTable constructor takes an int count, so the array size is cast.
        return wxAcceleratorTable(static_cast<int>(std::size(entries)), entries);
    }
    if (id == IDR_ELEMENT_ACCEL)
    {
        // The keys that the Elements pane's menu texts name.
        wxAcceleratorEntry entries[] = {
            {wxACCEL_NORMAL, WXK_F2, ID_RENAME},
            {wxACCEL_NORMAL, WXK_DELETE, ID_DELETE},
            {wxACCEL_CTRL, 'E', ID_EXPAND_ALL},
        };
        return wxAcceleratorTable(static_cast<int>(std::size(entries)), entries);
    }
    return wxAcceleratorTable();
}

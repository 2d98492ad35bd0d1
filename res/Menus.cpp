/*
 * Builds the program's menu bars and context menus in code with wxWidgets, looked up by the ids of
 * res/resource.h. Both bars take their File, View and Help menus from shared helpers, so the
 * common items keep the same commands, labels and shortcuts. LoadQELPopupMenu builds a new context
 * menu on each call. FindRecentFileMenu finds the empty "Recent File" submenu that the File menu
 * helpers leave for the file history. A submenu or item appended to a menu or bar belongs to it
 * from then on, so only the returned top object needs an owner.
 */
#include "res/Resources.h"

#include "res/resource.h"

namespace
{
// Text after the tab is taken by wxWidgets as the item's shortcut, so Ctrl+N is both shown beside
// New and used as its key.
void AppendFileStart(wxMenu* menu)
{
    menu->Append(ID_FILE_NEW, "&New\tCtrl+N");
    menu->Append(ID_FILE_OPEN, "&Open...\tCtrl+O");
    menu->Append(ID_FILE_CLOSE, "&Close");
}

// The recent files live in their own submenu; the application's file history
// fills it.
void AppendFileEnd(wxMenu* menu)
{
    menu->Append(ID_FILE_PRINT_SETUP, "P&rint Setup...");
    menu->AppendSeparator();
    // FindRecentFileMenu finds this submenu by comparing its label with "Recent File", so renaming
    // it here leaves the file history with no menu to fill.
    menu->AppendSubMenu(new wxMenu, "Recent File");
    menu->AppendSeparator();
    menu->Append(ID_APP_EXIT, "E&xit");
}

wxMenu* MakeFrameFileMenu()
{
    auto* menu = new wxMenu;
    AppendFileStart(menu);
    menu->AppendSeparator();
    AppendFileEnd(menu);
    return menu;
}

// Save and the print items sit between the shared blocks; AppendFileEnd opens with Print Setup, so
// the print items run on into it with no separator.
wxMenu* MakeDocFileMenu()
{
    auto* menu = new wxMenu;
    AppendFileStart(menu);
    menu->Append(ID_FILE_SAVE, "&Save\tCtrl+S");
    menu->Append(ID_FILE_SAVE_AS, "Save &As...");
    menu->AppendSeparator();
    menu->Append(ID_FILE_PRINT, "&Print...\tCtrl+P");
    menu->Append(ID_FILE_PRINT_PREVIEW, "Print Pre&view");
    AppendFileEnd(menu);
    return menu;
}

wxMenu* MakeLookMenu()
{
    auto* menu = new wxMenu;
    // Consecutive radio items of one wxMenu form a single group, so checking one of these six
    // unchecks the other five.
    menu->AppendRadioItem(ID_VIEW_APPLOOK_WIN_2000, "Windows &2000");
    menu->AppendRadioItem(ID_VIEW_APPLOOK_OFF_XP, "Office &XP");
    menu->AppendRadioItem(ID_VIEW_APPLOOK_WIN_XP, "&Windows XP");
    menu->AppendRadioItem(ID_VIEW_APPLOOK_OFF_2003, "Office 200&3");
    menu->AppendRadioItem(ID_VIEW_APPLOOK_VS_2005, "Visual Studio 200&5");
    menu->AppendRadioItem(ID_VIEW_APPLOOK_VS_2008, "Visual Studio 200&8");
    // These four form their own radio group inside the submenu: checking one does not uncheck a
    // top-level look, nor the other way round.
    auto* office2007 = new wxMenu;
    office2007->AppendRadioItem(ID_VIEW_APPLOOK_OFF_2007_BLUE, "&Blue Style");
    office2007->AppendRadioItem(ID_VIEW_APPLOOK_OFF_2007_BLACK, "B&lack Style");
    office2007->AppendRadioItem(ID_VIEW_APPLOOK_OFF_2007_SILVER, "&Silver Style");
    office2007->AppendRadioItem(ID_VIEW_APPLOOK_OFF_2007_AQUA, "&Aqua Style");
    menu->AppendSubMenu(office2007, "Office 200&7");
    return menu;
}

// The framework items of View, shared by both menus.
void AppendViewFrameworkItems(wxMenu* menu)
{
    auto* bars = new wxMenu;
    bars->AppendCheckItem(ID_VIEW_TOOLBAR, "Standard");
    bars->AppendCheckItem(ID_VIEW_ELEMENTS, "Elements");
    bars->AppendCheckItem(ID_VIEW_OUTPUTWND, "Diagnostics");
    menu->AppendSubMenu(bars, "&Toolbars and Docking Windows");
    menu->AppendCheckItem(ID_VIEW_STATUS_BAR, "&Status Bar");
    // MakeLookMenu is called afresh for each View menu, since a wxMenu can have only one parent.
    menu->AppendSubMenu(MakeLookMenu(), "&Application Look");
}

wxMenu* MakeHelpMenu()
{
    auto* menu = new wxMenu;
    menu->Append(ID_APP_ABOUT, "&About QEL...");
    return menu;
}

wxMenuBar* MakeFrameMenu()
{
    auto* bar = new wxMenuBar;
    bar->Append(MakeFrameFileMenu(), "&File");
    auto* view = new wxMenu;
    AppendViewFrameworkItems(view);
    bar->Append(view, "&View");
    bar->Append(MakeHelpMenu(), "&Help");
    return bar;
}

// File stays the first menu here, as in the frame bar, because FindRecentFileMenu only looks in
// menu 0.
wxMenuBar* MakeDocumentMenu()
{
    auto* bar = new wxMenuBar;
    bar->Append(MakeDocFileMenu(), "&File");

    auto* edit = new wxMenu;
    edit->Append(ID_EDIT_UNDO, "&Undo\tCtrl+Z");
    edit->AppendSeparator();
    edit->Append(ID_EDIT_CUT, "Cu&t\tCtrl+X");
    edit->Append(ID_EDIT_COPY, "&Copy\tCtrl+C");
    edit->Append(ID_EDIT_PASTE, "&Paste\tCtrl+V");
    bar->Append(edit, "&Edit");

    auto* config = new wxMenu;
    config->Append(ID_CONFIG_ADDBRIDGE, "Add Bridge");
    config->Append(ID_CONFIG_ADDBRIDGESET, "Add Bridge Set");
    config->Append(ID_CONFIG_ADDLOADMODEL, "Add Load Model");
    config->Append(ID_CONFIG_ADDLOADMODELENSEMBLE, "Add Load Model Ensemble");
    config->Append(ID_CONFIG_ADDREFCOLLECTION, "Add Ref Collection");
    bar->Append(config, "Configuration");

    auto* analysis = new wxMenu;
    analysis->Append(ID_ANALYSIS_RUN, "&Run\tF5");
    analysis->Append(ID_ANALYSIS_SINGLEPOSITION, "Single Position");
    analysis->Append(ID_ANALYSIS_MOVINGLOAD, "Moving Load");
    analysis->Append(ID_ANALYSIS_BRIDGERANGE, "Bridge Range");
    analysis->Append(ID_ANALYSIS_MAKEREFERENCE, "Make Reference");
    analysis->Append(ID_ANALYSIS_REFCOLLECTION, "Ref Collection");
    bar->Append(analysis, "&Analysis");

    auto* view = new wxMenu;
    view->Append(ID_VIEW_SINGLEPOSITIONRESULTS, "Single Position Results");
    view->Append(ID_VIEW_MOVINGLOADRESULTS, "Moving Load Results");
    view->Append(ID_VIEW_BRIDGERANGERESULTS, "Bridge Range Results");
    view->Append(ID_VIEW_REFERENCESETVALUES, "Reference Set Values");
    view->Append(ID_VIEW_CRITICALRATIOS, "Critical Ratios");
    view->AppendSeparator();
    AppendViewFrameworkItems(view);
    bar->Append(view, "&View");

    auto* window = new wxMenu;
    window->Append(ID_WINDOW_NEW, "&New Window");
    window->Append(ID_WINDOW_SPLIT, "S&plit");
    bar->Append(window, "&Window");

    bar->Append(MakeHelpMenu(), "&Help");
    return bar;
}

// A command's string holds its status-bar prompt, then a line feed and its tooltip.
wxString StatusPrompt(int id)
{
    // BeforeFirst returns the whole string when there is no line feed, and an id missing from the
    // table gives an empty prompt. For ID_CLOSE_TAB the stored "Close the active window\nClose
    // Window" yields "Close the active window".
    return LoadQELString(id).BeforeFirst('\n');
}

void AppendTabGroupItems(wxMenu* menu)
{
    menu->Append(ID_MDI_NEW_HORZ_TAB_GROUP, "New &Horizontal Tab Group");
    menu->Append(ID_MDI_NEW_VERT_TAB_GROUP, "New &Vertical Tab Group");
    menu->Append(ID_MDI_MOVE_TO_NEXT_GROUP, "Move to Ne&xt Tab Group");
    menu->Append(ID_MDI_MOVE_TO_PREV_GROUP, "Move to P&revious Tab Group");
}

// The same five commands as the Add items of the root popup, with shorter labels because the
// submenu is titled Add.
void AppendAddItems(wxMenu* menu)
{
    menu->Append(ID_CONFIG_ADDBRIDGE, "&Bridge");
    menu->Append(ID_CONFIG_ADDBRIDGESET, "Bridge &Set");
    menu->Append(ID_CONFIG_ADDLOADMODEL, "&Load Model");
    menu->Append(ID_CONFIG_ADDLOADMODELENSEMBLE, "Load &Model Ensemble");
    menu->Append(ID_CONFIG_ADDREFERENCESET, "&Reference Set");
}
} // namespace

// Each call builds a new bar; any other id, such as IDR_PLOTTYPE, returns nullptr, which the
// caller has to check.
wxMenuBar* LoadQELMenuBar(int id)
{
    switch (id)
    {
    case IDR_MAINFRAME:
        return MakeFrameMenu();
    case IDR_QELTYPE:
        return MakeDocumentMenu();
    default:
        return nullptr;
    }
}

wxMenu* LoadQELPopupMenu(int id)
{
    // Built before the switch so each case only appends; the default case deletes it again, since
    // nullptr is returned and nothing else holds it.
    auto* menu = new wxMenu;
    switch (id)
    {
    case IDR_POPUP_EDIT:
        menu->Append(ID_EDIT_CUT, "Cu&t\tCtrl+X");
        menu->Append(ID_EDIT_COPY, "&Copy\tCtrl+C");
        menu->Append(ID_EDIT_PASTE, "&Paste\tCtrl+V");
        break;
    case IDR_OUTPUT_POPUP:
        menu->Append(ID_EDIT_COPY, "&Copy");
        menu->Append(ID_EDIT_CLEAR, "&Clear");
        menu->AppendSeparator();
        menu->Append(ID_VIEW_OUTPUTWND, "&Hide");
        break;
    case IDR_POPUP_ROOT:
        menu->Append(ID_CONFIG_ADDBRIDGE, "Add &Bridge");
        menu->Append(ID_CONFIG_ADDBRIDGESET, "Add Bridge &Set");
        menu->Append(ID_CONFIG_ADDLOADMODEL, "Add &Load Model");
        menu->Append(ID_CONFIG_ADDLOADMODELENSEMBLE, "Add Load &Model Ensemble");
        menu->Append(ID_CONFIG_ADDREFERENCESET, "Add &Reference Set");
        menu->AppendSeparator();
        menu->Append(ID_EXPAND_ALL, "&Expand All\tCtrl+E");
        break;
    case IDR_POPUP_ENSEMBLE:
        menu->Append(ID_RENAME, "&Rename\tF2");
        menu->Append(ID_DELETE, "&Delete\tDel");
        menu->AppendSeparator();
        menu->Append(ID_CONFIG_ADDLOADMODEL, "Add &Load Model");
        menu->AppendSeparator();
        menu->Append(ID_EXPAND_ALL, "&Expand All\tCtrl+E");
        break;
    // The braces scope the add pointer so that the case labels after it don't jump past its
    // initialisation, which C++ forbids.
    case IDR_POPUP_ELEMENT:
    {
        menu->Append(ID_RENAME, "&Rename\tF2");
        menu->Append(ID_DELETE, "&Delete\tDel");
        menu->AppendSeparator();
        auto* add = new wxMenu;
        AppendAddItems(add);
        menu->AppendSubMenu(add, "&Add");
        menu->AppendSeparator();
        menu->Append(ID_EXPAND_ALL, "&Expand All\tCtrl+E");
        break;
    }
    case IDR_POPUP_MDITABS:
        menu->Append(ID_FILE_SAVE, "&Save");
        menu->Append(ID_FILE_CLOSE, "&Close File");
        // The third argument of Append is the item's help text, shown in the status bar; only
        // these two items carry one.
        menu->Append(ID_CLOSE_TAB, "Close &Tab", StatusPrompt(ID_CLOSE_TAB));
        menu->Append(ID_CLOSE_ALL_TABS, "Close &All Tabs", StatusPrompt(ID_CLOSE_ALL_TABS));
        menu->AppendSeparator();
        AppendTabGroupItems(menu);
        break;
    case IDR_POPUP_DROP_MDITABS:
        AppendTabGroupItems(menu);
        menu->AppendSeparator();
        menu->Append(ID_MDI_CANCEL, "&Cancel");
        break;
    default:
        delete menu;
        return nullptr;
    }
    return menu;
}

wxMenu* FindRecentFileMenu(wxMenuBar* bar)
{
    // A null bar or one with no menus returns nullptr rather than reaching for menu 0.
    if (!bar || bar->GetMenuCount() == 0)
        return nullptr;
    // Only the top level of the first menu is searched. GetItemLabelText drops mnemonics and
    // shortcuts before the compare, so "&Recent File" would still match while "Recent Files" would
    // not.
    for (wxMenuItem* item : bar->GetMenu(0)->GetMenuItems())
        if (item->IsSubMenu() && item->GetItemLabelText() == "Recent File")
            return item->GetSubMenu();
    return nullptr;
}

#pragma once
#include <gtest/gtest.h>

#include <vector>

#include <wx/string.h>

class CMainFrame;

// Starts the program as it starts for the user (main frame, panes, first
// document) with a profile of its own, answers message boxes through the
// recorded list, and shuts everything down afterwards.
class AppShellTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static CMainFrame* Frame();
    // Runs pending events and idle processing a few times.
    static void Pump();
    // A menu or toolbar command as the main frame receives it.
    static void SendCommand(int id);
    // Whether the command is enabled, as the menus and toolbar show it.
    static bool IsCommandEnabled(int id);
    wxString TempPath(const wxString& name) const;

    std::vector<wxString> m_vBoxes;
    int m_nBoxAnswer = 0;
};

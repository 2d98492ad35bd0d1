#pragma once
// A new document whose commands run with their dialogs answered by the test
// (no modal loop) and their message boxes recorded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <wx/dialog.h>
#include <wx/string.h>

#include "app/DialogRunner.h"
#include "app/QELDoc.h"
#include "platform/MessageBox.h"

class DocCommandTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pDoc = std::make_unique<CQELDoc>();
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        SetQELMessageBoxHandler([this](const wxString& text, long) {
            m_vBoxes.push_back(text);
            return wxOK;
        });
        SetModalHandler([this](wxDialog& dialog) {
            ++m_nDialogs;
            return m_fnAnswer ? m_fnAnswer(dialog) : wxID_CANCEL;
        });
    }

    void TearDown() override
    {
        SetModalHandler(nullptr);
        SetQELMessageBoxHandler(nullptr);
        m_pDoc->Modify(false);
    }

    // The answer to every dialog: the test may change the dialog, then says
    // wxID_OK or wxID_CANCEL.
    template <class Dialog>
    void Answer(std::function<int(Dialog&)> answer)
    {
        m_fnAnswer = [answer](wxDialog& dialog) {
            auto* pDialog = dynamic_cast<Dialog*>(&dialog);
            EXPECT_NE(pDialog, nullptr) << "another dialog than expected";
            return pDialog ? answer(*pDialog) : wxID_CANCEL;
        };
    }
    void AnswerAll(int nResult)
    {
        m_fnAnswer = [nResult](wxDialog&) { return nResult; };
    }

    CQELDoc& Doc() { return *m_pDoc; }

    std::unique_ptr<CQELDoc> m_pDoc;
    std::function<int(wxDialog&)> m_fnAnswer;
    std::vector<wxString> m_vBoxes;
    int m_nDialogs = 0;
};

// The document under a document manager: finding it with no window active,
// and closing it through the save prompt.
#include "app/QELDoc.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace
{
// The program's document manager when the tests run under it, else our own.
class QELDocManager : public testing::Test
{
protected:
    void SetUp() override
    {
        m_manager = wxDocManager::GetDocumentManager();
        if (!m_manager)
            m_manager = m_ownManager = new wxDocManager;
        if (!m_manager->GetDocuments().empty())
            GTEST_SKIP() << "a document is already open";
        m_template = new wxDocTemplate(m_manager, "QEL", "*.qel", "", "qel", "QEL Doc", "QEL View",
                                       wxCLASSINFO(CQELDoc), nullptr, wxTEMPLATE_INVISIBLE);
    }
    void TearDown() override
    {
        // Deleting a document removes it from the manager's list: walk a copy.
        const wxList docs = m_manager->GetDocuments();
        for (wxObject* doc : docs)
            if (static_cast<wxDocument*>(doc)->GetDocumentTemplate() == m_template)
                delete doc;
        delete m_template;
        delete m_ownManager;
    }

    // A document of the manager with no view or window at all.
    CQELDoc* AddDocument()
    {
        auto* doc = new CQELDoc;
        doc->SetDocumentTemplate(m_template);
        m_manager->AddDocument(doc);
        return doc;
    }

    bool IsOpen(wxDocument* doc) const { return m_manager->GetDocuments().Member(doc); }

    wxDocManager* m_manager = nullptr;
    wxDocManager* m_ownManager = nullptr;
    wxDocTemplate* m_template = nullptr;
};
} // namespace

TEST_F(QELDocManager, GetDocFindsTheDocumentWithoutAnActiveWindow)
{
    CQELDoc* doc = AddDocument();
    EXPECT_EQ(CQELDoc::GetDoc(), doc);
}

TEST_F(QELDocManager, CloseIfSavedClosesAnUnchangedDocument)
{
    CQELDoc* doc = AddDocument();
    EXPECT_FALSE(doc->CloseIfSaved());
    EXPECT_FALSE(IsOpen(doc));
    EXPECT_EQ(CQELDoc::GetDoc(), nullptr);
}

TEST_F(QELDocManager, CloseIfSavedKeepsAChangedDocumentWhenThePromptIsCancelled)
{
    CQELDoc* doc = AddDocument();
    ASSERT_TRUE(doc->OnNewDocument());
    doc->Modify(true);
    bool keptOpen = false;
    wxTEST_DIALOG(keptOpen = doc->CloseIfSaved(), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_TRUE(keptOpen);
    ASSERT_TRUE(IsOpen(doc));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_vBridge.size(), 2u);
}

TEST_F(QELDocManager, CloseIfSavedDiscardsChangesWhenTheUserSaysNo)
{
    CQELDoc* doc = AddDocument();
    doc->Modify(true);
    bool keptOpen = true;
    wxTEST_DIALOG(keptOpen = doc->CloseIfSaved(), wxExpectModal<wxMessageDialog>(wxID_NO));
    EXPECT_FALSE(keptOpen);
    EXPECT_FALSE(IsOpen(doc));
}

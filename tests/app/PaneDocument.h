#pragma once
// A document that the panes find through CQELDoc::GetDoc: the program's own
// open document when the test program runs one, else a new document of the
// test's own under a document manager made for it.
#include <memory>

#include <wx/docview.h>

#include "app/QELDoc.h"

class CPaneDocument
{
public:
    CPaneDocument()
    {
        if ((m_pDoc = CQELDoc::GetDoc()) != nullptr)
            return;
        if (!wxDocManager::GetDocumentManager())
            m_pManager = std::make_unique<wxDocManager>();
        m_pOwnDoc = std::make_unique<CQELDoc>();
        m_pOwnDoc->OnNewDocument();
        wxDocManager::GetDocumentManager()->AddDocument(m_pOwnDoc.get());
        m_pDoc = m_pOwnDoc.get();
    }

    ~CPaneDocument()
    {
        if (m_pOwnDoc)
            wxDocManager::GetDocumentManager()->RemoveDocument(m_pOwnDoc.get());
        else
            m_pDoc->Modify(false);
    }

    CPaneDocument(const CPaneDocument&) = delete;
    CPaneDocument& operator=(const CPaneDocument&) = delete;

    CQELDoc& operator*() const { return *m_pDoc; }
    CQELDoc* operator->() const { return m_pDoc; }
    CQELDoc* get() const { return m_pDoc; }

private:
    std::unique_ptr<wxDocManager> m_pManager;
    std::unique_ptr<CQELDoc> m_pOwnDoc;
    CQELDoc* m_pDoc = nullptr;
};

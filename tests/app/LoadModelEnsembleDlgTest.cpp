// The load-model ensemble editor: its two sorted lists, moving lines between
// them by dragging, double clicks, and what OK makes of the ensemble.
#include "ui/LoadModelEnsembleDlg.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <memory>
#include <vector>

#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"
#include "res/DialogIds.h"
#include "tests/app/DialogTestSupport.h"

namespace
{
// Sends mouse events straight to the list windows with SendMouse instead of through the display
// server. A drag is therefore a press, a motion, a second motion and a release, all sent to the
// list where the press began.
class LoadModelEnsembleDlgTest : public testing::Test
{
protected:
    LoadModelEnsembleDlgTest()
    {
        m_vModels = {std::make_shared<CLoadModel>(1, "LM1"), std::make_shared<CLoadModel>(2, "Truck"),
                     std::make_shared<CLoadModel>(12, "Lane")};
        m_pEnsemble = std::make_shared<CLoadModelEnsemble>(3, "Load model ensemble");
        // Records each model given to the editor. When m_strRename is set it also renames the
        // model, as an editor would, so a test can check the line the dialog rebuilds.
        m_dlg->m_fnEditLoadModel = [this](const std::shared_ptr<CLoadModel>& pModel) {
            m_vEdited.push_back(pModel);
            if (!m_strRename.IsEmpty())
                pModel->SetDescription(m_strRename);
        };
    }

    void Open()
    {
        m_dlg->m_strDescription = m_pEnsemble->GetDescription();
        m_dlg->m_nID = m_pEnsemble->GetID();
        m_dlg->m_pEnsemble = m_pEnsemble;
        m_dlg->m_vLoadModel = m_vModels;
        m_dlg->Move(0, 0);
        m_dlg.Show();
        // Lines have their places only once the list has been laid out.
        wxTheApp->Yield(true);
    }

    // The result of SendMouse is ignored by every caller here.
    static bool Mouse(wxWindow* pWnd, wxEventType type, const wxPoint& pt) { return SendMouse(pWnd, type, pt); }

    // A point on the line, in the list's client coordinates.
    static wxPoint LinePoint(wxListBox* pList, int nLine)
    {
        for (int y = 0; y < pList->GetClientSize().y; ++y)
            if (pList->HitTest(wxPoint(10, y)) == nLine)
                return wxPoint(10, y + 2);
        ADD_FAILURE() << "no point on line " << nLine;
        return wxPoint(10, 2);
    }

    // Presses on the line, drags it and releases it over pOver.
    void Drag(wxListBox* pFrom, const wxString& strLine, wxWindow* pOver)
    {
        // Yields first so lists changed by an earlier drag are laid out before LinePoint hit-tests
        // them.
        wxTheApp->Yield(true);
        const int nLine = pFrom->FindString(strLine, true);
        ASSERT_NE(nLine, wxNOT_FOUND) << strLine;
        const wxPoint ptDown = LinePoint(pFrom, nLine);
        Mouse(pFrom, wxEVT_LEFT_DOWN, ptDown);
        // One pixel past the drag height: with a drag size of 4 the pointer moves 5 pixels down,
        // which must start a drag, as the next line asserts.
        Mouse(pFrom, wxEVT_MOTION, ptDown + wxSize(0, CDragDropMgr::GetDragSize().y + 1));
        ASSERT_TRUE(m_dlg->m_ddMgr.IsDragging());
        // Every event goes to pFrom, so the release point is pOver's (10, 10) in pFrom's
        // coordinates. It can lie outside pFrom's client area.
        const wxPoint ptOver = pFrom->ScreenToClient(pOver->ClientToScreen(wxPoint(10, 10)));
        Mouse(pFrom, wxEVT_MOTION, ptOver);
        Mouse(pFrom, wxEVT_LEFT_UP, ptOver);
    }

    std::vector<unsigned> EnsembleIds() const
    {
        std::vector<unsigned> ids;
        for (unsigned i = 0; i < m_pEnsemble->GetNoLoadModels(); ++i)
            ids.push_back(m_pEnsemble->GetLoadModel(i)->GetID());
        return ids;
    }

    MessageBoxCatcher m_boxes;
    std::vector<std::shared_ptr<CLoadModel>> m_vModels;
    std::shared_ptr<CLoadModelEnsemble> m_pEnsemble;
    std::vector<std::shared_ptr<CLoadModel>> m_vEdited;
    CString m_strRename;
    ShownDialog<CLoadModelEnsembleDlg> m_dlg;
};
} // namespace

TEST_F(LoadModelEnsembleDlgTest, ANewEnsembleOffersEveryModelInSortedLines)
{
    Open();
    // Lines sort as text. "1 - LM1" comes first because the space after 1 sorts before "2". "12 -
    // Lane" comes before "2 - Truck" because "1" sorts before "2".
    EXPECT_EQ(Lines(m_dlg->m_listAvailable), (std::vector<wxString>{"1 - LM1", "12 - Lane", "2 - Truck"}));
    EXPECT_TRUE(Lines(m_dlg->m_listIncluded).empty());
    EXPECT_EQ(FieldText(&*m_dlg, IDC_DESCRIPTION), "Load model ensemble");
    EXPECT_EQ(FieldText(&*m_dlg, IDC_ID), "3");
    EXPECT_FALSE(IsEnabled(&*m_dlg, IDC_ID));
    EXPECT_EQ(m_dlg->m_listAvailable->GetSelection(), 0);
}

TEST_F(LoadModelEnsembleDlgTest, DraggedModelsMakeTheEnsembleInLineOrder)
{
    Open();
    Drag(m_dlg->m_listAvailable, "2 - Truck", m_dlg->m_listIncluded);
    Drag(m_dlg->m_listAvailable, "12 - Lane", m_dlg->m_listIncluded);
    EXPECT_EQ(Lines(m_dlg->m_listAvailable), std::vector<wxString>{"1 - LM1"});
    EXPECT_EQ(Lines(m_dlg->m_listIncluded), (std::vector<wxString>{"12 - Lane", "2 - Truck"}));
    EXPECT_EQ(m_dlg->m_listIncluded->GetStringSelection(), "12 - Lane") << "the dropped line is selected";
    // The lists are only a draft. The ensemble is written when OK is pressed.
    EXPECT_EQ(m_pEnsemble->GetNoLoadModels(), 0u) << "nothing changes before OK";

    Type(&*m_dlg, IDC_DESCRIPTION, "Two trucks");
    PressButton(&*m_dlg, wxID_OK);
    EXPECT_EQ(m_dlg->GetReturnCode(), wxID_OK);
    ASSERT_EQ(EnsembleIds(), (std::vector<unsigned>{12, 2}));
    // OK stores the document's own shared objects, not copies; m_vModels[2] is model 12.
    EXPECT_EQ(m_pEnsemble->GetLoadModel(0), m_vModels[2]) << "the document's own objects";
    EXPECT_EQ(m_dlg->m_strDescription, CString("Two trucks"));
}

TEST_F(LoadModelEnsembleDlgTest, AModelIsNeverListedTwice)
{
    m_pEnsemble->AddLoadModel(m_vModels[1]);
    Open();
    EXPECT_EQ(Lines(m_dlg->m_listIncluded), std::vector<wxString>{"2 - Truck"});
    // At opening, the included model's line also stays in the available list.
    EXPECT_NE(m_dlg->m_listAvailable->FindString("2 - Truck"), wxNOT_FOUND);
    Drag(m_dlg->m_listAvailable, "2 - Truck", m_dlg->m_listIncluded);
    // A drop onto the list that already holds the line adds no second line, and the line leaves
    // the available list.
    EXPECT_EQ(Lines(m_dlg->m_listIncluded), std::vector<wxString>{"2 - Truck"});
    EXPECT_EQ(m_dlg->m_listAvailable->FindString("2 - Truck"), wxNOT_FOUND);

    // Dragging it back removes it from the ensemble.
    Drag(m_dlg->m_listIncluded, "2 - Truck", m_dlg->m_listAvailable);
    PressButton(&*m_dlg, wxID_OK);
    EXPECT_EQ(m_pEnsemble->GetNoLoadModels(), 0u);
}

TEST_F(LoadModelEnsembleDlgTest, ADragReleasedElsewhereOrOnItsOwnListChangesNothing)
{
    Open();
    // A release over the description field drops nothing; the pressed line stays selected.
    Drag(m_dlg->m_listAvailable, "12 - Lane", m_dlg->m_editDescription);
    EXPECT_EQ(Lines(m_dlg->m_listAvailable), (std::vector<wxString>{"1 - LM1", "12 - Lane", "2 - Truck"}));
    EXPECT_EQ(m_dlg->m_listAvailable->GetStringSelection(), "12 - Lane");
    Drag(m_dlg->m_listAvailable, "2 - Truck", m_dlg->m_listAvailable);
    EXPECT_EQ(Lines(m_dlg->m_listAvailable), (std::vector<wxString>{"1 - LM1", "12 - Lane", "2 - Truck"}));
    EXPECT_TRUE(Lines(m_dlg->m_listIncluded).empty());
}

TEST_F(LoadModelEnsembleDlgTest, APressBelowTheLastLineStartsNoDrag)
{
    Open();
    // Three pixels above the bottom of the list, below its three lines, as the assert checks.
    const wxPoint ptBelow(10, m_dlg->m_listAvailable->GetClientSize().y - 3);
    ASSERT_EQ(m_dlg->m_listAvailable->HitTest(ptBelow), wxNOT_FOUND);
    Mouse(m_dlg->m_listAvailable, wxEVT_LEFT_DOWN, ptBelow);
    Mouse(m_dlg->m_listAvailable, wxEVT_MOTION, ptBelow - wxSize(0, 30));
    EXPECT_FALSE(m_dlg->m_ddMgr.IsDragging());
    Mouse(m_dlg->m_listAvailable, wxEVT_LEFT_UP, ptBelow);
    EXPECT_EQ(m_dlg->m_listAvailable->GetCount(), 3u);
}

TEST_F(LoadModelEnsembleDlgTest, ADoubleClickEditsTheLinesModel)
{
    m_pEnsemble->AddLoadModel(m_vModels[0]);
    Open();
    DoubleClickLine(m_dlg->m_listAvailable, 2);
    ASSERT_EQ(m_vEdited.size(), 1u);
    EXPECT_EQ(m_vEdited[0], m_vModels[1]);

    // A model renamed in its editor keeps its line, and its place in the ensemble.
    m_strRename = "Renamed";
    DoubleClickLine(m_dlg->m_listIncluded, 0);
    // The renamed model's line is rebuilt as "1 - Renamed" in both lists, and OK still keeps model
    // 1.
    EXPECT_EQ(Lines(m_dlg->m_listIncluded), std::vector<wxString>{"1 - Renamed"});
    EXPECT_NE(m_dlg->m_listAvailable->FindString("1 - Renamed"), wxNOT_FOUND);
    PressButton(&*m_dlg, wxID_OK);
    EXPECT_EQ(EnsembleIds(), std::vector<unsigned>{1});
}

TEST_F(LoadModelEnsembleDlgTest, ADoubleClickWithoutASelectedLineDoesNothing)
{
    // With no models both lists are empty, so a double click finds no line to edit.
    m_vModels.clear();
    Open();
    DoubleClickLine(m_dlg->m_listAvailable, wxNOT_FOUND);
    DoubleClickLine(m_dlg->m_listIncluded, wxNOT_FOUND);
    EXPECT_TRUE(m_vEdited.empty());
}

TEST_F(LoadModelEnsembleDlgTest, ModelsSharingADescriptionAreToldApartByTheirId)
{
    m_vModels.push_back(std::make_shared<CLoadModel>(7, "Truck"));
    Open();
    // A line is looked up as "id - description". Models 2 and 7 share "Truck" and are told apart
    // by their id.
    EXPECT_EQ(m_dlg->FindLoadModel("7 - Truck"), m_vModels[3]);
    EXPECT_EQ(m_dlg->FindLoadModel("2 - Truck"), m_vModels[1]);
    // An unknown id with a known description still finds a model. An unknown description, or text
    // without the separator, finds none.
    EXPECT_NE(m_dlg->FindLoadModel("99 - Truck"), nullptr) << "the description alone still finds one";
    EXPECT_EQ(m_dlg->FindLoadModel("1 - Nothing"), nullptr);
    EXPECT_EQ(m_dlg->FindLoadModel("no separator"), nullptr);
}

TEST_F(LoadModelEnsembleDlgTest, ALibraryEnsembleCanOnlyBeLookedAt)
{
    // A library ensemble holds models the document does not list.
    auto pLibraryModel = std::make_shared<CLoadModel>(201, "A26");
    // Model 201 is not in the document's list, yet the dialog resolves it from the ensemble.
    m_pEnsemble->AddLoadModel(pLibraryModel);
    m_pEnsemble->AddLoadModel(m_vModels[0]);
    m_pEnsemble->SetIsEditable(false);
    Open();
    EXPECT_FALSE(IsEnabled(&*m_dlg, IDC_DESCRIPTION));
    EXPECT_TRUE(IsEnabled(&*m_dlg, IDC_LIST_AVAILABLE)) << "its models can be opened";
    EXPECT_TRUE(IsEnabled(&*m_dlg, IDC_LIST_INCLUDED));
    EXPECT_EQ(m_dlg->FindLoadModel("201 - A26"), pLibraryModel);
    PressButton(&*m_dlg, wxID_OK);
    // OK on a library ensemble keeps its models in their order, 201 then 1, rather than re-sorting
    // them.
    EXPECT_EQ(EnsembleIds(), (std::vector<unsigned>{201, 1})) << "the order is kept";
}

TEST_F(LoadModelEnsembleDlgTest, CancelLeavesTheEnsembleAsItWas)
{
    m_pEnsemble->AddLoadModel(m_vModels[2]);
    Open();
    // The drag changes only the lists; Cancel discards them and the ensemble keeps model 12 alone.
    Drag(m_dlg->m_listAvailable, "1 - LM1", m_dlg->m_listIncluded);
    PressButton(&*m_dlg, wxID_CANCEL);
    EXPECT_EQ(m_dlg->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(EnsembleIds(), std::vector<unsigned>{12});
}

// A command that is refused changes nothing: step settings, the modified
// flag, ids and counters stay as they were, and the "Diagnostics" pane says
// it was refused after its "... called" line. The set-up dialogs refuse what
// they can check themselves while the user can still change it.
#include "tests/app/AppShellFixture.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include <wx/filename.h>

#include "analysis/ReferenceCollection.h"
#include "app/DialogRunner.h"
#include "app/MainFrame.h"
#include "app/OutputWnd.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"
#include "tests/app/DialogTestSupport.h"
#include "ui/AnalyzeRefCollectionDlg.h"
#include "ui/BridgeRangeDlg.h"
#include "ui/MakeReferenceSetDlg.h"
#include "ui/MovingLoadDlg.h"

namespace
{
// Too short for any bridge: the analysis refuses it before it steps.
constexpr double kTinyStep = 1e-20;
// Steps enough to keep, or solve, more positions than a command may.
constexpr std::uint32_t kTooManySteps = 4000000000u;
// A collection's step giving more positions than a command may solve: a
// collection keeps critical values alone, whatever its positions.
constexpr double kCollectionTinyStep = 0.000001;

class RefusedCommandTest : public AppShellTest
{
protected:
    void SetUp() override
    {
        AppShellTest::SetUp();
        UseDocument();
        SetModalHandler([this](wxDialog& dialog) { return m_fnAnswer ? m_fnAnswer(dialog) : wxID_CANCEL; });
    }

    void TearDown() override
    {
        SetModalHandler(nullptr);
        if (CQELDoc* pDoc = CQELDoc::GetDoc())
            pDoc->Modify(false);
        AppShellTest::TearDown();
    }

    void UseDocument()
    {
        m_pDoc = CQELDoc::GetDoc();
        ASSERT_NE(m_pDoc, nullptr);
        auto pSet = std::make_shared<CBridgeSet>(m_pDoc->m_nBridgeSets + 1, CString("short"), 10.0, 12.0, 2u,
                                                 kTwoSpan);
        m_pDoc->m_vBridgeSet.push_back(pSet);
        ++m_pDoc->m_nBridgeSets;
        m_nShortSet = static_cast<std::int32_t>(m_pDoc->m_vBridgeSet.size() - 1);
        m_pDoc->Modify(false);
    }

    template <class Dialog>
    void Answer(std::function<void(Dialog&)> fill)
    {
        m_fnAnswer = [fill](wxDialog& dialog) {
            auto* pDialog = dynamic_cast<Dialog*>(&dialog);
            EXPECT_NE(pDialog, nullptr) << "another dialog than expected";
            if (!pDialog)
                return wxID_CANCEL;
            fill(*pDialog);
            return wxID_OK;
        };
    }

    static std::vector<wxString> DiagnosticsLines()
    {
        std::vector<wxString> lines;
        for (const wxString& line : Frame()->GetOutputWnd()->GetList()->GetStrings())
            lines.push_back(line);
        return lines;
    }

    // The line that followed the last "<strAnalysis> called", or "" when none did.
    static wxString LineAfterCall(const wxString& strAnalysis)
    {
        const std::vector<wxString> lines = DiagnosticsLines();
        for (std::size_t i = lines.size(); i-- > 0;)
            if (lines[i].EndsWith("| " + strAnalysis + " called"))
                return i + 1 < lines.size() ? lines[i + 1] : wxString();
        return "no line \"" + strAnalysis + " called\"";
    }

    CQELDoc* m_pDoc = nullptr;
    std::int32_t m_nShortSet = 0;
    std::function<int(wxDialog&)> m_fnAnswer;
};

template <class Dialog>
void StepByDistance(Dialog& dlg, double dStep)
{
    dlg.m_bUseStepDistance = true;
    dlg.m_dStepDistance = dStep;
}

template <class Dialog>
void StepByNumber(Dialog& dlg, std::uint32_t nSteps)
{
    dlg.m_bUseStepDistance = false;
    dlg.m_nNoSteps = nSteps;
}
} // namespace

// Whatever the analysis refuses, after the dialog closed: the document keeps
// the step settings it had (the number of steps too), is not marked
// modified, makes no reference set, and the pane says so.
TEST_F(RefusedCommandTest, RefusedSteppingCommandsChangeNothingAndSaySo)
{
    const std::int32_t nSet = m_nShortSet;
    struct SteppingCase
    {
        const char* name;
        const char* analysis;
        std::function<void()> answer;
        std::function<void(CQELDoc&)> command;
    };
    const std::vector<SteppingCase> cases = {
        {"moving load, step too small", "Moving Load Analysis",
         [&] { Answer<CMovingLoadDlg>([](CMovingLoadDlg& d) { StepByDistance(d, kTinyStep); }); },
         [](CQELDoc& doc) { doc.OnAnalysisMovingLoad(); }},
        {"moving load, too many steps", "Moving Load Analysis",
         [&] { Answer<CMovingLoadDlg>([](CMovingLoadDlg& d) { StepByNumber(d, kTooManySteps); }); },
         [](CQELDoc& doc) { doc.OnAnalysisMovingLoad(); }},
        {"bridge range, step too small", "Bridge Range Analysis",
         [&] {
             Answer<CBridgeRangeDlg>([nSet](CBridgeRangeDlg& d) {
                 d.m_nSelBridgeSet = nSet;
                 StepByDistance(d, kTinyStep);
             });
         },
         [](CQELDoc& doc) { doc.OnAnalysisBridgeRange(); }},
        {"bridge range, too many steps", "Bridge Range Analysis",
         [&] {
             Answer<CBridgeRangeDlg>([nSet](CBridgeRangeDlg& d) {
                 d.m_nSelBridgeSet = nSet;
                 StepByNumber(d, kTooManySteps);
             });
         },
         [](CQELDoc& doc) { doc.OnAnalysisBridgeRange(); }},
        {"make reference, step too small", "Make Reference Values Set",
         [&] {
             Answer<CMakeReferenceSetDlg>([nSet](CMakeReferenceSetDlg& d) {
                 d.m_nSelBridgeSet = nSet;
                 StepByDistance(d, kTinyStep);
             });
         },
         [](CQELDoc& doc) { doc.OnAnalysisMakeReference(); }},
        {"make reference, too many steps", "Make Reference Values Set",
         [&] {
             Answer<CMakeReferenceSetDlg>([nSet](CMakeReferenceSetDlg& d) {
                 d.m_nSelBridgeSet = nSet;
                 StepByNumber(d, kTooManySteps);
             });
         },
         [](CQELDoc& doc) { doc.OnAnalysisMakeReference(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pDoc->m_bUseStepDistance = false;
        m_pDoc->m_dStepDistance = 0.5;
        m_pDoc->m_nNoSteps = 20;
        c.answer();
        m_vBoxes.clear();
        EXPECT_NO_THROW(c.command(*m_pDoc));
        EXPECT_EQ(m_vBoxes.size(), 1u) << "the refusal is told in a box";
        EXPECT_FALSE(m_pDoc->m_bUseStepDistance);
        EXPECT_EQ(m_pDoc->m_dStepDistance, 0.5);
        EXPECT_EQ(m_pDoc->m_nNoSteps, 20u);
        EXPECT_FALSE(m_pDoc->IsModified());
        EXPECT_FALSE(m_pDoc->m_pMovingLoadResults);
        EXPECT_FALSE(m_pDoc->m_pBridgeRangeResults);
        EXPECT_TRUE(m_pDoc->m_vRefSet.empty());
        EXPECT_EQ(m_pDoc->m_nRefSets, 0u);
        EXPECT_TRUE(LineAfterCall(c.analysis).Contains(wxString(c.analysis) + " refused: "))
            << LineAfterCall(c.analysis);
    }
}

// A collection refused before it made a set is left as it was (its own
// counter and step settings too) and the document is not marked modified.
TEST_F(RefusedCommandTest, RefusedRefCollectionChangesNothingAndSaysSo)
{
    const auto shortSet = m_pDoc->m_vBridgeSet[static_cast<std::size_t>(m_nShortSet)];
    auto endless = std::make_shared<CBridgeSet>(9, CString("endless"), 1e10, 1e10, 1u, kOneSpan);
    const struct
    {
        const char* name;
        std::shared_ptr<CBridgeSet> pSet;
        bool bUseStepDistance;
        double dStep;
    } cases[] = {
        {"too many positions", shortSet, true, kCollectionTinyStep},
        // The analysis of the first pair refuses the step after the
        // collection counted the set it was making.
        {"first set refused", endless, true, 0.5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto pCollection = std::make_shared<CReferenceCollection>(1, CString("c"), c.bUseStepDistance, c.dStep, 20);
        pCollection->AddBridgeSet(c.pSet);
        pCollection->AddLoadModelEnsemble(m_pDoc->m_vLoadModelEnsemble[0]);
        m_pDoc->m_vRefCollection = {pCollection};
        m_pDoc->Modify(false);
        Answer<CAnalyzeRefCollectionDlg>([](CAnalyzeRefCollectionDlg& d) { d.m_nSelCollection = 0; });

        m_vBoxes.clear();
        EXPECT_NO_THROW(m_pDoc->OnAnalysisRefCollection());
        EXPECT_EQ(m_vBoxes.size(), 1u) << "the refusal is told in a box";
        EXPECT_FALSE(m_pDoc->IsModified());
        EXPECT_EQ(pCollection->GetNoRefSets(), 0u);
        EXPECT_TRUE(pCollection->GetRefSets().empty());
        EXPECT_EQ(pCollection->GetStepDistance(), c.dStep);
        EXPECT_EQ(pCollection->GetNoSteps(), 20u);
        EXPECT_TRUE(LineAfterCall("Make Reference Collection").Contains("Make Reference Collection refused: "))
            << LineAfterCall("Make Reference Collection");
    }
}

// A collection read from a file has no step settings: the command says so,
// and where to set them, and changes nothing.
TEST_F(RefusedCommandTest, RefCollectionReadFromAFileSaysWhereToSetItsSteps)
{
    auto pCollection = std::make_shared<CReferenceCollection>(1, CString("c"), false, 0.5, 20);
    pCollection->AddBridgeSet(m_pDoc->m_vBridgeSet[static_cast<std::size_t>(m_nShortSet)]);
    pCollection->AddLoadModelEnsemble(m_pDoc->m_vLoadModelEnsemble[0]);
    m_pDoc->m_vRefCollection.push_back(pCollection);
    ++m_pDoc->m_nRefCollections;
    const wxString path = TempPath("collection.qel");
    ASSERT_TRUE(m_pDoc->OnSaveDocument(path));
    ASSERT_NE(theApp.OpenDocumentFile(path), nullptr);
    m_pDoc = CQELDoc::GetDoc();
    ASSERT_EQ(m_pDoc->m_vRefCollection.size(), 1u);
    ASSERT_EQ(m_pDoc->m_vRefCollection[0]->GetNoSteps(), 0u);
    m_vBoxes.clear();

    Answer<CAnalyzeRefCollectionDlg>([](CAnalyzeRefCollectionDlg&) {});
    EXPECT_NO_THROW(m_pDoc->OnAnalysisRefCollection());
    ASSERT_EQ(m_vBoxes.size(), 1u);
    const wxString box = m_vBoxes[0];
    EXPECT_TRUE(box.StartsWith("The number of steps must be at least 1")) << box;
    EXPECT_TRUE(box.Contains("not kept in the file")) << box;
    EXPECT_TRUE(box.Contains("\"Elements\" pane")) << box;
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_pDoc->m_vRefCollection[0]->GetNoRefSets(), 0u);
    EXPECT_TRUE(DiagnosticsLines().back().Contains("Make Reference Collection refused: ")) << DiagnosticsLines().back();

    // The dialog says the same at OK and stays open for another choice.
    ShownDialog<CAnalyzeRefCollectionDlg> dlg;
    dlg->m_vRefCollection = m_pDoc->m_vRefCollection;
    dlg.Show();
    m_vBoxes.clear();
    PressButton(&*dlg, wxID_OK);
    EXPECT_TRUE(dlg->IsShown());
    EXPECT_NE(dlg->GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_vBoxes, std::vector<wxString>{box});
}

// The set-up dialogs check the step against the analyses the choice asks
// for, and keep the user in the dialog with the analyses' own words.
TEST_F(RefusedCommandTest, SetUpDialogsRefuseAStepTheAnalysesWouldRefuse)
{
    const std::int32_t nSet = m_nShortSet;
    CQELDoc& doc = *m_pDoc;
    const struct
    {
        const char* name;
        std::function<wxDialog*()> open;
        const char* refusal;
    } cases[] = {
        {"moving load, step too small",
         [&] {
             auto* p = new CMovingLoadDlg;
             p->m_vBridge = doc.m_vBridge;
             p->m_vLoadModel = doc.m_vLoadModel;
             StepByDistance(*p, kTinyStep);
             return static_cast<wxDialog*>(p);
         },
         "too small for this bridge"},
        {"moving load, too many steps",
         [&] {
             auto* p = new CMovingLoadDlg;
             p->m_vBridge = doc.m_vBridge;
             p->m_vLoadModel = doc.m_vLoadModel;
             StepByNumber(*p, kTooManySteps);
             return static_cast<wxDialog*>(p);
         },
         "load positions"},
        {"bridge range, step too small",
         [&] {
             auto* p = new CBridgeRangeDlg;
             p->m_vBridgeSet = doc.m_vBridgeSet;
             p->m_vLoadModel = doc.m_vLoadModel;
             p->m_nSelBridgeSet = nSet;
             StepByDistance(*p, kTinyStep);
             return static_cast<wxDialog*>(p);
         },
         "too small for this bridge"},
        {"make reference, too many steps",
         [&] {
             auto* p = new CMakeReferenceSetDlg;
             p->m_vBridgeSet = doc.m_vBridgeSet;
             p->m_vLoadModelEnsemble = doc.m_vLoadModelEnsemble;
             p->m_nSelBridgeSet = nSet;
             StepByNumber(*p, kTooManySteps);
             return static_cast<wxDialog*>(p);
         },
         "load positions"},
        {"reference collection, too many positions",
         [&] {
             auto pCollection = std::make_shared<CReferenceCollection>(1, CString("c"), true, kCollectionTinyStep, 20);
             pCollection->AddBridgeSet(doc.m_vBridgeSet[static_cast<std::size_t>(nSet)]);
             pCollection->AddLoadModelEnsemble(doc.m_vLoadModelEnsemble[0]);
             auto* p = new CAnalyzeRefCollectionDlg;
             p->m_vRefCollection = {pCollection};
             return static_cast<wxDialog*>(p);
         },
         "load positions"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_vBoxes.clear();
        wxDialog* pDlg = c.open();
        pDlg->Show();
        PressButton(pDlg, wxID_OK);
        EXPECT_TRUE(pDlg->IsShown());
        EXPECT_NE(pDlg->GetReturnCode(), wxID_OK);
        ASSERT_EQ(m_vBoxes.size(), 1u);
        EXPECT_TRUE(m_vBoxes[0].Contains(c.refusal)) << m_vBoxes[0];
        pDlg->Destroy();
    }
}

// The analysis dialog of a collection has no step of its own: a refused step
// sends the user to the collection's editor, where its steps are set, in the
// analysis's own first line.
TEST_F(RefusedCommandTest, RefCollectionDialogSendsARefusedStepToTheCollectionsEditor)
{
    const auto shortSet = m_pDoc->m_vBridgeSet[static_cast<std::size_t>(m_nShortSet)];
    const struct
    {
        const char* name;
        double dStep;
        const char* refusal;
    } cases[] = {
        {"too many positions", kCollectionTinyStep, "load positions"},
        {"step too small", kTinyStep, "too small for this bridge"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto pCollection = std::make_shared<CReferenceCollection>(1, CString("c"), true, c.dStep, 20);
        pCollection->AddBridgeSet(shortSet);
        pCollection->AddLoadModelEnsemble(m_pDoc->m_vLoadModelEnsemble[0]);
        ShownDialog<CAnalyzeRefCollectionDlg> dlg;
        dlg->m_vRefCollection = {pCollection};
        dlg.Show();
        m_vBoxes.clear();
        PressButton(&*dlg, wxID_OK);
        EXPECT_TRUE(dlg->IsShown());
        ASSERT_EQ(m_vBoxes.size(), 1u);
        const wxString box = m_vBoxes[0];
        EXPECT_TRUE(box.BeforeFirst('\n').Contains(c.refusal)) << box;
        EXPECT_TRUE(box.Contains("in its editor (\"Make Reference Collection\")")) << box;
        EXPECT_FALSE(box.Contains("Please choose")) << box;
        EXPECT_EQ(pCollection->GetStepDistance(), c.dStep);
        EXPECT_EQ(pCollection->GetNoSteps(), 20u);
    }
}

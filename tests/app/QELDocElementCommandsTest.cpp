// The Configuration menu's Add commands and the document's Edit functions,
// with the editors answered by the tests.
#include "tests/app/DocCommandFixture.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "analysis/ReferenceCollection.h"
#include "res/DialogIds.h"
#include "tests/app/RealInputSupport.h"
#include "ui/BridgeDlg.h"
#include "ui/BridgeSetDlg.h"
#include "ui/LoadModelEnsembleDlg.h"
#include "ui/PropSheetLM.h"
#include "ui/RefCollectionDlg.h"

namespace
{
// One row per Configuration Add command, so each parameterised test below drives every element
// kind through the same steps and reads the result back through these accessors.
struct AddCase
{
    // Printed by PrintTo and used as the suffix of the generated test name, so it must stay a
    // valid test-name fragment.
    const char* name;
    // Called as (Doc().*command)(); it shows the editor, which the fixture answers.
    void (CQELDoc::*command)();
    // Size of that kind's list in the document, compared before and after an Add.
    std::size_t (*listSize)(const CQELDoc&);
    // The document's id counter for that kind; the tests expect Add to offer counter + 1 and to
    // raise the counter to it only on OK.
    std::uint32_t (*counter)(const CQELDoc&);
    // The id the editor was shown.
    unsigned (*shownID)(wxDialog&);
    // Adds an element with the id, its counter then at it, as a file that
    // holds it leaves the document; returns the ids of the list.
    std::vector<unsigned> (*holdId)(CQELDoc&, std::uint32_t);
};

// Collects ids in list order, so back() is the id of the element an Add appended last.
template <class T>
std::vector<unsigned> IdsOf(const std::vector<std::shared_ptr<T>>& list)
{
    std::vector<unsigned> ids;
    for (const auto& p : list)
        ids.push_back(p->GetID());
    return ids;
}

// With id 0 each holdId lambda appends nothing and leaves the counter alone (max with 0), so
// holdId(doc, 0) only reads the id list; with a nonzero id it appends an element holding it and
// raises the counter to at least that id, as reading a file does.
const AddCase kAddCases[] = {
    {"Bridge", &CQELDoc::OnConfigAddBridge, [](const CQELDoc& d) { return d.m_vBridge.size(); },
     [](const CQELDoc& d) { return d.m_nBridges; },
     [](wxDialog& w) { return unsigned(dynamic_cast<CBridgeDlg&>(w).m_nID); },
     [](CQELDoc& d, std::uint32_t id) {
         // Id 0 means read only: no element is added.
         if (id)
             d.m_vBridge.push_back(std::make_shared<CBridge>(id, CString("held"), kOneSpan, 10.0));
         // max keeps the counter from going down when the held id is below it.
         d.m_nBridges = std::max(d.m_nBridges, id);
         return IdsOf(d.m_vBridge);
     }},
    {"BridgeSet", &CQELDoc::OnConfigAddBridgeSet, [](const CQELDoc& d) { return d.m_vBridgeSet.size(); },
     [](const CQELDoc& d) { return d.m_nBridgeSets; },
     [](wxDialog& w) { return unsigned(dynamic_cast<CBridgeSetDlg&>(w).m_nID); },
     [](CQELDoc& d, std::uint32_t id) {
         if (id)
             d.m_vBridgeSet.push_back(std::make_shared<CBridgeSet>(id, CString("held"), 10.0, 12.0, 2u, kOneSpan));
         d.m_nBridgeSets = std::max(d.m_nBridgeSets, id);
         return IdsOf(d.m_vBridgeSet);
     }},
    {"LoadModel", &CQELDoc::OnConfigAddLoadModel, [](const CQELDoc& d) { return d.m_vLoadModel.size(); },
     [](const CQELDoc& d) { return d.m_nLoadModels; },
     [](wxDialog& w) { return dynamic_cast<CPropSheetLM&>(w).GetLoadModel()->GetID(); },
     [](CQELDoc& d, std::uint32_t id) {
         if (id)
             d.m_vLoadModel.push_back(std::make_shared<CLoadModel>(id, CString("held")));
         d.m_nLoadModels = std::max(d.m_nLoadModels, id);
         return IdsOf(d.m_vLoadModel);
     }},
    {"Ensemble", &CQELDoc::OnConfigAddLoadModelEnsemble,
     [](const CQELDoc& d) { return d.m_vLoadModelEnsemble.size(); },
     [](const CQELDoc& d) { return d.m_nLoadModelEnsembles; },
     [](wxDialog& w) { return unsigned(dynamic_cast<CLoadModelEnsembleDlg&>(w).m_nID); },
     [](CQELDoc& d, std::uint32_t id) {
         if (id)
             d.m_vLoadModelEnsemble.push_back(std::make_shared<CLoadModelEnsemble>(id, CString("held")));
         d.m_nLoadModelEnsembles = std::max(d.m_nLoadModelEnsembles, id);
         return IdsOf(d.m_vLoadModelEnsemble);
     }},
    {"RefCollection", &CQELDoc::OnConfigAddRefCollection,
     [](const CQELDoc& d) { return d.m_vRefCollection.size(); },
     [](const CQELDoc& d) { return d.m_nRefCollections; },
     [](wxDialog& w) { return dynamic_cast<CRefCollectionDlg&>(w).m_pCollection->GetID(); },
     [](CQELDoc& d, std::uint32_t id) {
         if (id)
             d.m_vRefCollection.push_back(std::make_shared<CReferenceCollection>(id, CString("held"), false, 0.5, 20));
         d.m_nRefCollections = std::max(d.m_nRefCollections, id);
         return IdsOf(d.m_vRefCollection);
     }},
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const AddCase& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the fixture's document and dialog answering (m_fnAnswer, m_vBoxes) with one AddCase row.
class AddCommand : public DocCommandTest, public testing::WithParamInterface<AddCase>
{
};
} // namespace

// Cancel uses up no id: the next Add shows the same one, and OK then appends
// the element with that id.
TEST_P(AddCommand, CancelChangesNothingAndOkAppendsWithTheNextId)
{
    const AddCase& c = GetParam();
    const std::size_t size = c.listSize(Doc());
    const std::uint32_t counter = c.counter(Doc());
    std::vector<unsigned> shown;
    // The first editor shown is cancelled and every later one gets OK; each records the id it was
    // shown.
    m_fnAnswer = [&](wxDialog& dialog) {
        shown.push_back(c.shownID(dialog));
        return shown.size() == 1 ? wxID_CANCEL : wxID_OK;
    };

    (Doc().*c.command)();
    // After Cancel the list, the counter and the modified flag are all as they were.
    EXPECT_EQ(c.listSize(Doc()), size);
    EXPECT_EQ(c.counter(Doc()), counter);
    EXPECT_FALSE(Doc().IsModified());

    (Doc().*c.command)();
    // Exactly two editors were shown, one for each Add.
    ASSERT_EQ(shown.size(), 2u);
    // Both show counter + 1: with the fixture's bridge counter at 2, both editors show 3, and
    // after OK the counter is 3.
    EXPECT_EQ(shown[0], counter + 1);
    EXPECT_EQ(shown[1], counter + 1);
    EXPECT_EQ(c.listSize(Doc()), size + 1);
    EXPECT_EQ(c.counter(Doc()), counter + 1);
    EXPECT_TRUE(Doc().IsModified());
    // m_vBoxes gathers every message box raised; empty means neither Add showed one.
    EXPECT_TRUE(m_vBoxes.empty());
}

// Past the largest id the counter does not wrap round to 0: each Add hands
// out an id that no element of the list has, shown as stored.
TEST_P(AddCommand, PastTheLargestIdNoIdInUseIsHandedOut)
{
    const AddCase& c = GetParam();
    constexpr std::uint32_t kLargest = std::numeric_limits<std::uint32_t>::max();
    // Sets the counter to the largest id and puts an element holding that id in the list.
    c.holdId(Doc(), kLargest);
    ASSERT_EQ(c.counter(Doc()), kLargest);
    std::vector<unsigned> shown;
    m_fnAnswer = [&](wxDialog& dialog) {
        shown.push_back(c.shownID(dialog));
        return wxID_OK;
    };
    // Two rounds, so the second Add must also find a free id after the first has taken one.
    for (int i = 0; i < 2; ++i)
    {
        // Reads the ids only, since holdId with 0 adds nothing.
        const std::vector<unsigned> before = c.holdId(Doc(), 0);
        (Doc().*c.command)();
        const std::vector<unsigned> after = c.holdId(Doc(), 0);
        ASSERT_EQ(after.size(), before.size() + 1) << i;
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(i + 1));
        // A counter that wrapped round would offer 0 here.
        EXPECT_NE(shown.back(), 0u) << i;
        // The appended element stores the id its editor showed.
        EXPECT_EQ(after.back(), shown.back()) << i;
        // The new id must not be one the list already held before this Add.
        EXPECT_EQ(std::count(before.begin(), before.end(), after.back()), 0) << "id " << after.back() << " in use";
        // The counter stays at the largest id rather than wrapping or going down.
        EXPECT_EQ(c.counter(Doc()), kLargest) << i;
    }
    EXPECT_TRUE(m_vBoxes.empty());
}

// Names each instance after its row, for example
// AddCommand.CancelChangesNothingAndOkAppendsWithTheNextId/Bridge.
INSTANTIATE_TEST_SUITE_P(QELDocCommands, AddCommand, testing::ValuesIn(kAddCases),
                         [](const testing::TestParamInfo<AddCase>& info) { return info.param.name; });

// A file that holds a bridge with the largest id: after it is read, Add
// Bridge shows and stores the lowest id no bridge has, not 0.
TEST_F(DocCommandTest, AFileHoldingTheLargestIdGivesTheNextBridgeAFreeId)
{
    constexpr std::uint32_t kLargest = std::numeric_limits<std::uint32_t>::max();
    // With the fixture's two bridges, the file holds three: two low ids and the largest one.
    Doc().m_vBridge.push_back(std::make_shared<CBridge>(kLargest, CString("last"), kOneSpan, 10.0));
    const wxString path = wxFileName::CreateTempFileName("qel-ids");
    ASSERT_TRUE(Doc().OnSaveDocument(path));
    // A second document reads the file, so the counter comes only from what was read.
    CQELDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path));
    wxRemoveFile(path);
    // Reading raises the counter to the largest id in the file.
    ASSERT_EQ(back.m_nBridges, kLargest);

    unsigned nShown = 0;
    Answer<CBridgeDlg>([&nShown](CBridgeDlg& dlg) {
        nShown = dlg.m_nID;
        return wxID_OK;
    });
    back.OnConfigAddBridge();
    // Clears the flag the Add set on the local document before it is destroyed at the end of the
    // test.
    back.Modify(false);
    // 4 = the three bridges read plus the one added.
    ASSERT_EQ(back.m_vBridge.size(), 4u);
    // Ids 1 and 2 and the largest are taken, so 3 is the lowest free id and is what the editor
    // shows and the bridge stores.
    EXPECT_EQ(nShown, 3u);
    EXPECT_EQ(back.m_vBridge.back()->GetID(), 3u);
    // Handing out a free id leaves the counter at the largest.
    EXPECT_EQ(back.m_nBridges, kLargest);
}

TEST_F(DocCommandTest, AddBridgeTakesWhatTheUserTypedInTheEditor)
{
    Answer<CBridgeDlg>([](CBridgeDlg& dlg) {
        // The editor is shown for real, so its controls exist for the transfer below.
        dlg.Show();
        dlg.m_strDescription = CString("Creek crossing");
        dlg.m_dSpanLength = 35.0;
        dlg.m_nConfig = kThreeSpan;
        // UpdateData(false) puts the member values into the controls, so OK reads them as if the
        // user had typed them.
        dlg.UpdateData(false);
        dlg.OnOK();
        dlg.Hide();
        // The return code set by OnOK is what the Add command acts on.
        return dlg.GetReturnCode();
    });
    Doc().OnConfigAddBridge();
    // The fixture's two bridges plus the one added.
    ASSERT_EQ(Doc().m_vBridge.size(), 3u);
    const CBridge& bridge = *Doc().m_vBridge.back();
    EXPECT_EQ(bridge.GetID(), 3u);
    EXPECT_EQ(bridge.GetDescription(), CString("Creek crossing"));
    EXPECT_DOUBLE_EQ(bridge.GetSpanLength(), 35.0);
    EXPECT_EQ(bridge.GetConfig(), kThreeSpan);
    EXPECT_TRUE(Doc().IsModified());
}

// The editor's own OK builds the set: the mouse clicks OK on the editor as shown.
TEST_F(DocCommandTest, AddBridgeSetUnchangedGivesFiftyTwoSpanBridges)
{
    Answer<CBridgeSetDlg>([](CBridgeSetDlg& dlg) {
        // Shown as for real input, so the simulated mouse reaches the OK button.
        ShowForInput(&dlg);
        wxWindow* pOK = dlg.FindWindow(wxID_OK);
        wxUIActionSimulator sim;
        sim.MouseMove(ScreenPoint(pOK, wxPoint(pOK->GetClientSize().x / 2, pOK->GetClientSize().y / 2)));
        // Lets the pointer move take effect before the click.
        Settle();
        sim.MouseClick();
        // The click is handled through the event loop, so the test yields until the editor hides.
        EXPECT_TRUE(YieldUntil([&dlg] { return !dlg.IsShown(); })) << "OK closes the editor";
        dlg.Hide();
        return dlg.GetReturnCode();
    });
    // Taken before the Add so the expected id and size do not depend on how many sets the fixture
    // holds.
    const std::size_t nSets = Doc().m_vBridgeSet.size();
    Doc().OnConfigAddBridgeSet();
    EXPECT_TRUE(m_vBoxes.empty());
    ASSERT_EQ(Doc().m_vBridgeSet.size(), nSets + 1);
    const CBridgeSet& set = *Doc().m_vBridgeSet.back();
    // The new set's id is one past the set count, which holds while the fixture's set ids run 1 to
    // nSets.
    EXPECT_EQ(set.GetID(), nSets + 1);
    // The editor's untouched defaults: 50 two-span bridges with spans from 1 m to 50 m.
    EXPECT_EQ(set.GetDescription(), CString("1-50m 2-span Bridges"));
    EXPECT_EQ(set.GetConfig(), kTwoSpan);
    ASSERT_EQ(set.GetNoBridges(), 50u);
    EXPECT_DOUBLE_EQ(set.GetStartL(), 1.0);
    EXPECT_DOUBLE_EQ(set.GetEndL(), 50.0);
    // Two equal spans: the bridges are 2 m to 100 m long.
    EXPECT_DOUBLE_EQ(set.GetBridgeLengths().front(), 2.0);
    // The last bridge is 2 × 50 m.
    EXPECT_DOUBLE_EQ(set.GetBridgeLengths().back(), 100.0);
}

TEST_F(DocCommandTest, AddLoadModelCancelledAfterEditingAddsNothing)
{
    Answer<CPropSheetLM>([](CPropSheetLM& sheet) {
        // The sheet's model is changed before the Cancel, so the test shows the change is dropped.
        sheet.GetLoadModel()->AddPointLoad(100.0, 0.0);
        return wxID_CANCEL;
    });
    // Copies the pointer list, so the check below compares the same objects in the same order.
    const auto before = Doc().m_vLoadModel;
    Doc().OnConfigAddLoadModel();
    EXPECT_EQ(Doc().m_vLoadModel, before);
    EXPECT_FALSE(Doc().IsModified());
}

// The ensemble holds the document's own load-model objects, so a later edit
// of a model shows in it.
TEST_F(DocCommandTest, AddEnsembleSharesTheDocumentsLoadModelsAndTakesTheName)
{
    Answer<CLoadModelEnsembleDlg>([this](CLoadModelEnsembleDlg& dlg) {
        // The editor is handed the document's own model pointers, not copies.
        EXPECT_EQ(dlg.m_vLoadModel, Doc().m_vLoadModel);
        // The default description a new ensemble starts with.
        EXPECT_EQ(dlg.m_strDescription, CString("Load model ensemble"));
        dlg.m_pEnsemble->AddLoadModel(dlg.m_vLoadModel[0]);
        dlg.m_pEnsemble->AddLoadModel(dlg.m_vLoadModel[1]);
        dlg.m_strDescription = CString("Two trucks");
        return wxID_OK;
    });
    Doc().OnConfigAddLoadModelEnsemble();
    const CLoadModelEnsemble& ensemble = *Doc().m_vLoadModelEnsemble.back();
    EXPECT_EQ(ensemble.GetDescription(), CString("Two trucks"));
    ASSERT_EQ(ensemble.GetNoLoadModels(), 2u);
    // Pointer equality: the ensemble holds the document's objects themselves.
    EXPECT_EQ(ensemble.GetLoadModel(0), Doc().m_vLoadModel[0]);
    EXPECT_EQ(ensemble.GetLoadModel(1), Doc().m_vLoadModel[1]);
}

TEST_F(DocCommandTest, AddRefCollectionStartsFromTheDocumentsStepSettings)
{
    // Set before the Add so the new collection can be checked for taking them.
    Doc().m_bUseStepDistance = true;
    Doc().m_dStepDistance = 0.25;
    Answer<CRefCollectionDlg>([this](CRefCollectionDlg& dlg) {
        // The editor lists the document's own sets and ensembles.
        EXPECT_EQ(dlg.m_vBridgeSet, Doc().m_vBridgeSet);
        EXPECT_EQ(dlg.m_vLoadModelEnsemble, Doc().m_vLoadModelEnsemble);
        dlg.m_pCollection->AddBridgeSet(dlg.m_vBridgeSet[0]);
        return wxID_OK;
    });
    Doc().OnConfigAddRefCollection();
    const CReferenceCollection& collection = *Doc().m_vRefCollection.back();
    // The default description; the answer left it unchanged.
    EXPECT_EQ(collection.GetDescription(), CString("Ref collection"));
    EXPECT_TRUE(collection.GetUseStepDistance());
    EXPECT_DOUBLE_EQ(collection.GetStepDistance(), 0.25);
    ASSERT_EQ(collection.GetBridgeSets().size(), 1u);
    // The collection holds the document's set object, not a copy.
    EXPECT_EQ(collection.GetBridgeSets()[0], Doc().m_vBridgeSet[0]);
}

// The stored object keeps its identity; only its values change.
TEST_F(DocCommandTest, EditBridgeWritesTheEditorsResultIntoTheSameObject)
{
    const std::shared_ptr<CBridge> pBridge = Doc().m_vBridge[0];
    Answer<CBridgeDlg>([&](CBridgeDlg& dlg) {
        // The editor works on a copy of the bridge, not the stored object.
        EXPECT_NE(dlg.m_pBridge, pBridge) << "the editor works on a copy";
        dlg.Show();
        dlg.m_dSpanLength = 12.5;
        dlg.UpdateData(false);
        dlg.OnOK();
        dlg.Hide();
        return dlg.GetReturnCode();
    });
    Doc().EditBridge(pBridge, false);
    // The stored pointer is unchanged and the editor's values were copied into it.
    EXPECT_EQ(Doc().m_vBridge[0], pBridge);
    EXPECT_DOUBLE_EQ(pBridge->GetSpanLength(), 12.5);
    // Editing keeps the id.
    EXPECT_EQ(pBridge->GetID(), 1u);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DocCommandTest, EditBridgeOkWithoutChangesStillMarksModified)
{
    // Every editor shown is answered OK, without changes.
    AnswerAll(wxID_OK);
    // A value copy, so the checks below compare against the state before the edit.
    const CBridge before = *Doc().m_vBridge[1];
    Doc().EditBridge(Doc().m_vBridge[1], false);
    EXPECT_EQ(Doc().m_vBridge[1]->GetDescription(), before.GetDescription());
    EXPECT_DOUBLE_EQ(Doc().m_vBridge[1]->GetSpanLength(), before.GetSpanLength());
    // OK alone sets the modified flag, even when no value changed.
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DocCommandTest, CancelledEditsChangeNothing)
{
    Answer<CPropSheetLM>([](CPropSheetLM& sheet) {
        // The sheet's copy is changed before the Cancel.
        sheet.GetLoadModel()->SetDescription(CString("changed"));
        return wxID_CANCEL;
    });
    const std::shared_ptr<CLoadModel> pModel = Doc().m_vLoadModel[0];
    const CString description = pModel->GetDescription();
    Doc().EditLoadModel(pModel, true);
    EXPECT_EQ(pModel->GetDescription(), description);
    // A cancelled edit leaves the flag clear.
    EXPECT_FALSE(Doc().IsModified());
}

namespace
{
// Returns the first ensemble that is not editable, or null when the document has none.
std::shared_ptr<CLoadModelEnsemble> FirstLibraryEnsemble(const CQELDoc& doc)
{
    for (const auto& pEnsemble : doc.m_vLoadModelEnsemble)
        if (!pEnsemble->IsEditable())
            return pEnsemble;
    return nullptr;
}
} // namespace

// Whatever the editor does to its copy, OK on a library element writes nothing back.
TEST_F(DocCommandTest, LibraryElementsAreNeverWrittenBack)
{
    const std::shared_ptr<CLoadModelEnsemble> pLibrary = FirstLibraryEnsemble(Doc());
    // The fixture document must hold at least one such ensemble.
    ASSERT_NE(pLibrary, nullptr);
    // A value copy, so the checks below see the state before the edit.
    const CLoadModelEnsemble ensembleBefore = *pLibrary;
    Answer<CLoadModelEnsembleDlg>([](CLoadModelEnsembleDlg& dlg) {
        // The editor empties and renames its copy, and still nothing reaches the document.
        dlg.m_pEnsemble->Clear();
        dlg.m_strDescription = CString("renamed");
        return wxID_OK;
    });
    Doc().EditLoadModelEnsemble(pLibrary, false);
    EXPECT_EQ(pLibrary->GetDescription(), ensembleBefore.GetDescription());
    EXPECT_EQ(pLibrary->GetNoLoadModels(), ensembleBefore.GetNoLoadModels());

    const std::shared_ptr<CLoadModel> pLibraryModel = pLibrary->GetLoadModel(0);
    // A library ensemble's models are also not editable.
    ASSERT_FALSE(pLibraryModel->IsEditable());
    const CString modelName = pLibraryModel->GetDescription();
    Answer<CPropSheetLM>([](CPropSheetLM& sheet) {
        sheet.GetLoadModel()->SetDescription(CString("renamed"));
        return wxID_OK;
    });
    Doc().EditLoadModel(pLibraryModel, false);
    EXPECT_EQ(pLibraryModel->GetDescription(), modelName);
    // Neither refused write-back marks the document modified.
    EXPECT_FALSE(Doc().IsModified());
}

// A double click in the ensemble editor edits the document's model at once,
// whatever the ensemble editor's own answer.
TEST_F(DocCommandTest, LoadModelEditedFromTheEnsembleEditorChangesAtOnce)
{
    const std::shared_ptr<CLoadModel> pModel = Doc().m_vLoadModel[0];
    const std::size_t nEnsembles = Doc().m_vLoadModelEnsemble.size();
    // One answer serves both editors: the load-model sheet opened from inside the ensemble editor,
    // and the ensemble editor itself.
    m_fnAnswer = [&](wxDialog& dialog) {
        if (auto* pSheet = dynamic_cast<CPropSheetLM*>(&dialog))
        {
            pSheet->GetLoadModel()->SetDescription(CString("edited inside"));
            return wxID_OK;
        }
        auto& dlg = dynamic_cast<CLoadModelEnsembleDlg&>(dialog);
        // Calls the editor's edit hook on the first model, as a double click would, while the
        // ensemble editor is still open.
        dlg.m_fnEditLoadModel(dlg.m_vLoadModel[0]);
        // Cancels the ensemble editor after the model edit has already been applied.
        return wxID_CANCEL;
    };
    Doc().OnConfigAddLoadModelEnsemble();
    EXPECT_EQ(pModel->GetDescription(), CString("edited inside"));
    EXPECT_EQ(Doc().m_vLoadModel[0], pModel);
    // The model edit alone marks the document modified.
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().m_vLoadModelEnsemble.size(), nEnsembles) << "the ensemble itself was cancelled";
}

TEST_F(DocCommandTest, EditRefCollectionKeepsTicksOnlyAfterOk)
{
    // Adds a collection with the editor's defaults, then clears the flag so the edits below are
    // measured on their own.
    AnswerAll(wxID_OK);
    Doc().OnConfigAddRefCollection();
    const std::shared_ptr<CReferenceCollection> pCollection = Doc().m_vRefCollection.back();
    Doc().Modify(false);
    // Ticks the document's first bridge set in the editor's collection.
    auto tick = [this](CRefCollectionDlg& dlg) { dlg.m_pCollection->AddBridgeSet(Doc().m_vBridgeSet[0]); };

    Answer<CRefCollectionDlg>([&](CRefCollectionDlg& dlg) {
        tick(dlg);
        return wxID_CANCEL;
    });
    Doc().EditRefCollection(pCollection, false);
    // The cancelled tick stays on the editor's copy; the stored collection is unchanged.
    EXPECT_TRUE(pCollection->GetBridgeSets().empty());
    EXPECT_FALSE(Doc().IsModified());

    Answer<CRefCollectionDlg>([&](CRefCollectionDlg& dlg) {
        tick(dlg);
        return wxID_OK;
    });
    Doc().EditRefCollection(pCollection, false);
    // After OK the tick is copied into the stored collection.
    ASSERT_EQ(pCollection->GetBridgeSets().size(), 1u);
    EXPECT_EQ(pCollection->GetBridgeSets()[0], Doc().m_vBridgeSet[0]);
    EXPECT_TRUE(Doc().IsModified());
}

// The pages move loads without clearing the ready flag, and a single-position
// analysis places a ready model as it stands: an edited model comes back into
// the document with its front at 0, so the analysis puts the front where asked.
TEST_F(DocCommandTest, EditedLoadModelIsPlacedWithItsFrontAtTheChosenPosition)
{
    const std::shared_ptr<CLoadModel> pModel = Doc().m_vLoadModel[0];
    ASSERT_TRUE(pModel->IsEditable());
    // Leaves the model in the ready state before it is edited.
    pModel->Finalize(); // as a drawing or an earlier analysis leaves it
    double dMagnitude = 0.0, dFront = 0.0, dSecond = 0.0;
    // Reads the second axle first; the front read after it leaves dMagnitude holding the front
    // load's magnitude.
    pModel->GetPointLoad(1, dMagnitude, dSecond);
    pModel->GetPointLoad(0, dMagnitude, dFront);
    ASSERT_EQ(dFront, 0.0);
    Answer<CPropSheetLM>([dMagnitude, dFront](CPropSheetLM& sheet) {
        // Moves only the front axle, 5 m from 0, leaving the others where they were.
        sheet.GetLoadModel()->SetPointLoad(0, dMagnitude, dFront + 5.0); // as the Vehicle page writes it
        return wxID_OK;
    });
    Doc().EditLoadModel(pModel, false);

    double dLocation = 0.0;
    pModel->GetPointLoad(0, dMagnitude, dLocation);
    // The edited model comes back with its front at 0 again.
    EXPECT_EQ(dLocation, 0.0);
    pModel->GetPointLoad(1, dMagnitude, dLocation);
    // Every axle shifts by the same 5 m: a second axle at 4 m ends at −1 m, keeping its distance
    // from the front.
    EXPECT_DOUBLE_EQ(dLocation, dSecond - 5.0) << "the axles keep the spacing the user gave";
}

// A document's bridge sets hold at most CBridgeSet::kMaxDocumentBridges
// bridges in all: an Add or an Edit past it is refused where it is made,
// naming the limit, and the document stays as it was and can be saved.
TEST_F(DocCommandTest, BridgeSetsPastTheDocumentTotalAreRefusedAtAddAndEdit)
{
    // The total allowed across all of a document's bridge sets.
    const unsigned nMax = CBridgeSet::kMaxDocumentBridges;
    // The most bridges one set may hold.
    const unsigned nFull = CBridgeSet::kMaxBridges;
    // The new document's set of 10, full sets and one half full: 5,010 bridges
    // short of the total.
    const unsigned nFullSets = nMax / nFull - 1;
    // One set fewer than nMax / nFull full sets.
    for (unsigned i = 0; i < nFullSets; ++i)
        Doc().m_vBridgeSet.push_back(
            std::make_shared<CBridgeSet>(100 + i, CString("full"), 1.0, 50.0, nFull, kOneSpan));
    Doc().m_vBridgeSet.push_back(std::make_shared<CBridgeSet>(200, CString("half"), 1.0, 50.0, nFull / 2, kOneSpan));
    // Bridges in the sets added here; with the fixture's set of 10 the document holds nOthers +
    // 10.
    const unsigned nOthers = nFullSets * nFull + nFull / 2;
    ASSERT_EQ(Doc().m_vBridgeSet.front()->GetNoBridges(), 10u);
    struct Case
    {
        const char* name;
        bool edit; // edits the document's first set, else adds a set
        unsigned bridges;
        bool accepted;
    };
    // The cases run in order and each starts from what the one before left: adding nFull goes
    // over; setting the first set to nMax − nOthers fills the total exactly; one more bridge goes
    // over by one; editing back to 10 frees room that the last Add fills, ending exactly at nMax.
    const Case kCases[] = {
        {"add past the total", false, nFull, false},
        {"edit past the total", true, nFull, false},
        {"edit up to the total", true, nMax - nOthers, true},
        {"add past the total by one", false, 1, false},
        {"edit back down", true, 10, true},
        {"add up to the total", false, nMax - nOthers - 10, true},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Each case checks its own message boxes and modified flag.
        m_vBoxes.clear();
        Doc().Modify(false);
        const std::size_t nSets = Doc().m_vBridgeSet.size();
        const std::shared_ptr<CBridgeSet> pFirst = Doc().m_vBridgeSet.front();
        const unsigned nFirst = pFirst->GetNoBridges();
        // The answer puts in a set of the case's size under the id the editor shows.
        Answer<CBridgeSetDlg>([&c](CBridgeSetDlg& dlg) {
            dlg.m_pBridgeSet =
                std::make_shared<CBridgeSet>(dlg.m_nID, CString("typed"), 1.0, 50.0, c.bridges, kOneSpan);
            return wxID_OK;
        });
        if (c.edit)
            Doc().EditBridgeSet(pFirst, false);
        else
            Doc().OnConfigAddBridgeSet();
        // Only an accepted change marks the document modified.
        EXPECT_EQ(Doc().IsModified(), c.accepted);
        // Only an accepted Add appends a set.
        EXPECT_EQ(Doc().m_vBridgeSet.size(), nSets + (c.accepted && !c.edit ? 1 : 0));
        // Only an accepted Edit changes the first set's size.
        EXPECT_EQ(pFirst->GetNoBridges(), c.accepted && c.edit ? c.bridges : nFirst);
        if (c.accepted)
        {
            EXPECT_TRUE(m_vBoxes.empty());
            continue;
        }
        ASSERT_EQ(m_vBoxes.size(), 1u);
        // The refusal names the limit as a number.
        EXPECT_NE(m_vBoxes[0].find(wxString::Format("%u", nMax)), wxString::npos) << m_vBoxes[0];
        // The wording says whether an edit or an add was refused.
        EXPECT_NE(m_vBoxes[0].find(c.edit ? "was not changed" : "was not added"), wxString::npos) << m_vBoxes[0];
    }
    // Exactly at the total: the document saves.
    m_vBoxes.clear();
    const wxString path = wxFileName::CreateTempFileName("qel-total");
    // Any message raised during the save is printed on failure.
    EXPECT_TRUE(Doc().OnSaveDocument(path)) << (m_vBoxes.empty() ? wxString() : m_vBoxes[0]);
    wxRemoveFile(path);
}

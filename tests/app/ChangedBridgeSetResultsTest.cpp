// Results whose bridge set has changed since they were made: by editing the
// set after Make Reference or Bridge Range, or in a file that holds such a
// pair. The file opens; every View command and the making of critical ratios
// then says in plain words which result no longer fits which set and what to
// run again, and opens no window.
#include "tests/app/AppShellFixture.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include <wx/filename.h>

#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "app/DialogRunner.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"
#include "res/resource.h"
#include "ui/BridgeSetDlg.h"
#include "ui/GridView.h"
#include "ui/MakeCriticalRatiosDlg.h"
#include "ui/PlotView.h"

namespace
{
const char kSetName[] = "short spans";

class ChangedBridgeSet : public AppShellTest
{
protected:
    void SetUp() override
    {
        AppShellTest::SetUp();
        UseDocument();
    }

    void TearDown() override
    {
        SetModalHandler(nullptr);
        if (CQELDoc* pDoc = CQELDoc::GetDoc())
            pDoc->Modify(false);
        AppShellTest::TearDown();
    }

    // A small set and an ensemble of one model, so that the analyses are quick.
    void AddSetAndEnsemble()
    {
        CQELDoc& doc = Doc();
        doc.m_vBridgeSet.push_back(
            std::make_shared<CBridgeSet>(++doc.m_nBridgeSets, CString(kSetName), 10.0, 14.0, 3u, kOneSpan));
        auto pEnsemble = std::make_shared<CLoadModelEnsemble>(++doc.m_nLoadModelEnsembles, CString("one"));
        pEnsemble->AddLoadModel(doc.m_vLoadModel[0]);
        doc.m_vLoadModelEnsemble.push_back(pEnsemble);
    }

    void UseDocument()
    {
        m_pDoc = CQELDoc::GetDoc();
        ASSERT_NE(m_pDoc, nullptr);
    }
    CQELDoc& Doc() { return *m_pDoc; }
    std::size_t SetIndex() const { return m_pDoc->m_vBridgeSet.size() - 1; }
    std::shared_ptr<CBridgeSet> Set() const { return m_pDoc->m_vBridgeSet.back(); }
    wxString SetText() const
    {
        return wxString::Format("bridge set \"%u - %s\"", Set()->GetID(), kSetName);
    }

    void MakeReference()
    {
        ASSERT_TRUE(Doc().RunMakeReference(CString("RefSet"), SetIndex(), Doc().m_vLoadModelEnsemble.size() - 1));
    }

    std::size_t ResultWindows() const
    {
        std::size_t n = 0;
        for (wxView* view : m_pDoc->GetViewsVector())
            n += dynamic_cast<CPlotView*>(view) || dynamic_cast<CGridView*>(view) ? 1 : 0;
        return n;
    }

    // The command as the user gives it: no window is opened, and the one box
    // names the result and the set and says what to run. Returns the box.
    wxString ExpectRefused(int nCommand, const wxString& strResult, const wxString& strThen)
    {
        m_vBoxes.clear();
        const std::size_t nWindows = ResultWindows();
        SendCommand(nCommand);
        EXPECT_EQ(ResultWindows(), nWindows) << "a window was left behind";
        EXPECT_EQ(m_vBoxes.size(), 1u);
        const wxString box = m_vBoxes.empty() ? wxString() : m_vBoxes[0];
        EXPECT_TRUE(box.StartsWith(strResult)) << box;
        EXPECT_NE(box.Find(SetText()), wxNOT_FOUND) << box;
        EXPECT_NE(box.Find(strThen), wxNOT_FOUND) << box;
        return box;
    }

    void ExpectShown(int nCommand)
    {
        m_vBoxes.clear();
        const std::size_t nWindows = ResultWindows();
        SendCommand(nCommand);
        EXPECT_TRUE(m_vBoxes.empty()) << m_vBoxes.front();
        EXPECT_EQ(ResultWindows(), nWindows + 4);
    }

    void ChooseLastReferenceSet()
    {
        SetModalHandler([this](wxDialog& dialog) {
            auto* pDlg = dynamic_cast<CMakeCriticalRatiosDlg*>(&dialog);
            if (!pDlg)
                return wxID_CANCEL;
            pDlg->m_nSelRefSet = static_cast<std::int32_t>(Doc().m_vRefSet.size() - 1);
            return wxID_OK;
        });
    }

    CQELDoc* m_pDoc = nullptr;
};

const wxString kRefSetValues = "The values of reference set \"1 - RefSet\" no longer match its bridge set";
const wxString kMakeReference = "Run Analysis > Make Reference again on this bridge set.";
const wxString kBridgeRange = "The bridge range result no longer matches its bridge set";
const wxString kRunBridgeRange = "Run Analysis > Bridge Range again.";

struct Edit
{
    const char* name;
    double dFrom, dTo;
    unsigned nBridges;
    BridgeConfig config;
    const char* misfit;
};

const Edit kEdits[] = {
    {"OtherConfiguration", 10.0, 14.0, 3, kTwoSpan,
     "made for 3 bridges of 1 span; the set now holds 3 bridges of 2 spans"},
    {"MoreBridges", 10.0, 14.0, 5, kOneSpan,
     "made for 3 bridges of 1 span; the set now holds 5 bridges of 1 span"},
    {"FewerBridges", 10.0, 14.0, 2, kOneSpan,
     "made for 3 bridges of 1 span; the set now holds 2 bridges of 1 span"},
    {"OtherLengths", 20.0, 24.0, 3, kOneSpan, "made for other bridge lengths than the set now has"},
};

void PrintTo(const Edit& c, std::ostream* os)
{
    *os << c.name;
}

class EditedBridgeSet : public ChangedBridgeSet, public testing::WithParamInterface<Edit>
{
};
} // namespace

// Make Reference, Bridge Range and the ratios on a set, then the set edited
// in its editor: each View command refuses in plain words, stale ratios are
// discarded, and running again what the words say shows the results again.
TEST_P(EditedBridgeSet, ViewsSayWhatNoLongerFitsAndWhatToRunAgain)
{
    const Edit& e = GetParam();
    AddSetAndEnsemble();
    MakeReference();
    ASSERT_TRUE(Doc().RunBridgeRange(SetIndex(), 0));
    ASSERT_TRUE(Doc().MakeCriticalRatios(Doc().m_vRefSet.size() - 1));

    SetModalHandler([&e](wxDialog& dialog) {
        auto* pDlg = dynamic_cast<CBridgeSetDlg*>(&dialog);
        if (!pDlg)
            return wxID_CANCEL;
        pDlg->m_pBridgeSet = std::make_shared<CBridgeSet>(pDlg->m_pBridgeSet->GetID(), CString(kSetName), e.dFrom,
                                                          e.dTo, e.nBridges, e.config);
        return wxID_OK;
    });
    Doc().EditBridgeSet(Set(), true);
    ASSERT_EQ(Set()->GetNoBridges(), e.nBridges);

    const wxString box = ExpectRefused(ID_VIEW_REFERENCESETVALUES, kRefSetValues, kMakeReference);
    EXPECT_NE(box.Find(e.misfit), wxNOT_FOUND) << box;
    ExpectRefused(ID_VIEW_BRIDGERANGERESULTS, kBridgeRange, kRunBridgeRange);
    ExpectRefused(ID_VIEW_CRITICALRATIOS, "The critical ratios no longer match their bridge set",
                  "They are discarded.");
    EXPECT_FALSE(Doc().m_pCriticalRatios);
    // No ratio can be made from the bridge-range result: no choice is offered.
    SetModalHandler([](wxDialog&) {
        ADD_FAILURE() << "a dialog was offered";
        return wxID_CANCEL;
    });
    ExpectRefused(ID_VIEW_CRITICALRATIOS, kBridgeRange, kRunBridgeRange);
    EXPECT_EQ(Doc().m_vRefSet.size(), 1u) << "the reference set stays, as it is saved with the file";

    // A fresh bridge range against the old reference set: the reference set is named.
    ASSERT_TRUE(Doc().RunBridgeRange(SetIndex(), 0));
    ChooseLastReferenceSet();
    ExpectRefused(ID_VIEW_CRITICALRATIOS, kRefSetValues, kMakeReference);

    MakeReference();
    ExpectShown(ID_VIEW_REFERENCESETVALUES);
    ExpectShown(ID_VIEW_BRIDGERANGERESULTS);
    ExpectShown(ID_VIEW_CRITICALRATIOS);
}

INSTANTIATE_TEST_SUITE_P(, EditedBridgeSet, testing::ValuesIn(kEdits),
                         [](const testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

namespace
{
std::string ReadText(const wxString& path)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The value of the first <tag> of the small set changed as the file is written.
void SetValueOfTheSet(const wxString& path, const std::string& tag, const std::string& value)
{
    std::string text = ReadText(path);
    const auto set = text.find(std::string("<value>") + kSetName + "</value>");
    ASSERT_NE(set, std::string::npos);
    const std::string open = "<" + tag + ">";
    const auto at = text.find(open, set);
    ASSERT_NE(at, std::string::npos) << tag;
    const auto from = at + open.size();
    text.replace(from, text.find('<', from) - from, value);
    std::ofstream(path.ToStdString(), std::ios::binary) << text;
}

struct FileChange
{
    const char* name;
    const char* tag;
    const char* value;
    const char* misfit;
};

const FileChange kFileChanges[] = {
    {"OtherConfiguration", "m_Config", "3", "made for 3 bridges of 1 span; the set now holds 3 bridges of 3 spans"},
    {"MoreBridges", "m_nBridge", "7", "made for 3 bridges of 1 span; the set now holds 7 bridges of 1 span"},
};

void PrintTo(const FileChange& c, std::ostream* os)
{
    *os << c.name;
}

class FileWithChangedBridgeSet : public ChangedBridgeSet, public testing::WithParamInterface<FileChange>
{
};
} // namespace

// A file saved by the program, its bridge set then changed beside the
// reference set made from it: the file opens, and the views refuse plainly.
TEST_P(FileWithChangedBridgeSet, OpensAndSaysWhatNoLongerFits)
{
    AddSetAndEnsemble();
    MakeReference();
    const wxString path = TempPath("pair.qel");
    // The name of a parameterised test holds a folder.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(Doc().OnSaveDocument(path));
    SetValueOfTheSet(path, GetParam().tag, GetParam().value);

    ASSERT_NE(theApp.OpenDocumentFile(path), nullptr) << (m_vBoxes.empty() ? "" : m_vBoxes[0]);
    UseDocument();
    ASSERT_EQ(Doc().GetFilename(), path);
    ASSERT_EQ(Doc().m_vRefSet.size(), 1u);
    EXPECT_TRUE(m_vBoxes.empty()) << m_vBoxes.front();

    const wxString box = ExpectRefused(ID_VIEW_REFERENCESETVALUES, kRefSetValues, kMakeReference);
    EXPECT_NE(box.Find(GetParam().misfit), wxNOT_FOUND) << box;

    // A bridge range on the set as it now stands against the old values:
    // other spans or other bridges on each side of the ratios.
    ASSERT_TRUE(Doc().RunBridgeRange(SetIndex(), 0));
    ChooseLastReferenceSet();
    ExpectRefused(ID_VIEW_CRITICALRATIOS, kRefSetValues, kMakeReference);
    EXPECT_FALSE(Doc().m_pCriticalRatios);
}

INSTANTIATE_TEST_SUITE_P(, FileWithChangedBridgeSet, testing::ValuesIn(kFileChanges),
                         [](const testing::TestParamInfo<FileChange>& info) {
                             return std::string(info.param.name);
                         });

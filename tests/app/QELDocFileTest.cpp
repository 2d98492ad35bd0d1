// The ".qel" file: what a saved document looks like, what comes back when it
// is read, and that no failure loses the file on disk or the document in memory.
#include "analysis/CritValReferenceSet.h"
#include "analysis/ReferenceCollection.h"
#include "app/ArchiveErrorHint.h"
#include "app/ArchiveTextCheck.h"
#include "app/DocumentText.h"
#include "app/QELDoc.h"
#include "model/DocumentElementsCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/MessageBox.h"

namespace fs = std::filesystem;

namespace
{
// Returns the file's bytes unchanged in binary mode, so saved files can be compared byte for byte;
// a file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates or truncates the file; the temporary stream is flushed and closed when the statement
// ends, before the caller opens the file again.
void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A scratch folder per test, and every message box recorded instead of shown.
class QELDocFile : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The folder is keyed by process id and test name, and is cleared first so that entries
        // left from an earlier run never count as leftovers of this one.
        m_dir = fs::temp_directory_path() / ("qel-doc-" + std::to_string(::getpid())) / info->name();
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // Every box is recorded and answered with wxOK, so nothing waits on a user; tests then
        // assert how many boxes were raised and what each says.
        SetQELMessageBoxHandler([this](const wxString& text, long) {
            m_boxes.push_back(text);
            return wxOK;
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is unhooked before the folder and the fixture
        // go away.
        SetQELMessageBoxHandler(nullptr);
        fs::remove_all(m_dir);
    }

    static std::unique_ptr<CQELDoc> NewDocument()
    {
        // A failed OnNewDocument is reported, but the document is returned so the test can go on;
        // many tests count on its starting elements.
        auto doc = std::make_unique<CQELDoc>();
        EXPECT_TRUE(doc->OnNewDocument());
        return doc;
    }

    std::unique_ptr<CQELDoc> SaveAndReopen(CQELDoc& doc)
    {
        // Saves to doc.qel, replacing a file of that name, and opens it into a separate document;
        // front() is evaluated only when the expectation fails, that is, when a box was raised.
        const fs::path path = m_dir / "doc.qel";
        EXPECT_TRUE(doc.OnSaveDocument(path.string()));
        auto back = std::make_unique<CQELDoc>();
        EXPECT_TRUE(back->OnOpenDocument(path.string()));
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
        return back;
    }

    std::vector<std::string> LeftoverFiles() const
    {
        // Lists every entry of the folder in the order the file system gives; callers that compare
        // several names sort them first.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Set by SetUp to a folder only this test uses.
    fs::path m_dir;
    // Every box text raised since SetUp, in order.
    std::vector<wxString> m_boxes;
};

void ExpectSameModel(CLoadModel& a, CLoadModel& b)
{
    // Field by field, with exact equality, including the gamma derived by CalcGamma; the
    // description is printed with a failure to name the model.
    EXPECT_EQ(a.GetID(), b.GetID());
    EXPECT_EQ(a.GetDescription(), b.GetDescription());
    EXPECT_EQ(a.IsEditable(), b.IsEditable());
    EXPECT_EQ(a.CalcGamma(), b.CalcGamma()) << a.GetDescription();
    // The ASSERTs on the three counts return from this helper on a mismatch, so the loops below
    // index only loads that both models have.
    ASSERT_EQ(a.GetNoPointLoads(), b.GetNoPointLoads());
    ASSERT_EQ(a.GetNoUDLs(), b.GetNoUDLs());
    ASSERT_EQ(a.GetNoPartialUDLs(), b.GetNoPartialUDLs());
    for (unsigned i = 0; i < a.GetNoPointLoads(); ++i)
    {
        double am, al, bm, bl;
        a.GetPointLoad(i, am, al);
        b.GetPointLoad(i, bm, bl);
        EXPECT_EQ(am, bm);
        EXPECT_EQ(al, bl);
    }
    for (unsigned i = 0; i < a.GetNoUDLs(); ++i)
    {
        double am, bm;
        a.GetUDL(i, am);
        b.GetUDL(i, bm);
        EXPECT_EQ(am, bm);
    }
    for (unsigned i = 0; i < a.GetNoPartialUDLs(); ++i)
    {
        double am, al, ac, bm, bl, bc;
        a.GetPartialUDL(i, am, al, ac);
        b.GetPartialUDL(i, bm, bl, bc);
        EXPECT_EQ(am, bm);
        EXPECT_EQ(al, bl);
        EXPECT_EQ(ac, bc);
    }
}

// A refusal of a file says in plain words what is wrong and, but for what
// the elements as read fail, where; "Boost reports" stands only before what
// the archive itself reported, and no system error left over from an earlier
// call is passed off as the cause.
void ExpectPlainRefusal(const wxString& box, bool bBoost)
{
    EXPECT_TRUE(box.StartsWith("Problem loading file.\n")) << box;
    // AfterFirst gives what follows the first newline, that is, the body of the refusal below its
    // heading.
    EXPECT_FALSE(box.AfterFirst('\n').empty()) << "the text of the refusal is lost";
    EXPECT_EQ(box.Contains("Boost reports: "), bBoost) << box;
    EXPECT_EQ(box.Contains("Possibly: "), bBoost) << box;
    // No text of a system error left from an earlier call may appear in the box.
    for (const char* stale : {"No such file", "Resource temporarily unavailable", "Success"})
        EXPECT_FALSE(box.Contains(stale)) << box;
}

void ExpectSameElements(CQELDoc& a, CQELDoc& b)
{
    // Each list's size is asserted before its loop, so the index stays valid in both documents.
    ASSERT_EQ(a.m_vBridge.size(), b.m_vBridge.size());
    for (std::size_t i = 0; i < a.m_vBridge.size(); ++i)
    {
        // The element's operator==, then its description, compared on its own.
        EXPECT_TRUE(*a.m_vBridge[i] == *b.m_vBridge[i]);
        EXPECT_EQ(a.m_vBridge[i]->GetDescription(), b.m_vBridge[i]->GetDescription());
    }
    ASSERT_EQ(a.m_vBridgeSet.size(), b.m_vBridgeSet.size());
    for (std::size_t i = 0; i < a.m_vBridgeSet.size(); ++i)
    {
        EXPECT_TRUE(*a.m_vBridgeSet[i] == *b.m_vBridgeSet[i]);
        EXPECT_EQ(a.m_vBridgeSet[i]->GetDescription(), b.m_vBridgeSet[i]->GetDescription());
        // The lengths the set yields are compared, not only the set's own fields.
        EXPECT_EQ(a.m_vBridgeSet[i]->GetBridgeLengths(), b.m_vBridgeSet[i]->GetBridgeLengths());
    }
    ASSERT_EQ(a.m_vLoadModel.size(), b.m_vLoadModel.size());
    for (std::size_t i = 0; i < a.m_vLoadModel.size(); ++i)
        ExpectSameModel(*a.m_vLoadModel[i], *b.m_vLoadModel[i]);
    ASSERT_EQ(a.m_vLoadModelEnsemble.size(), b.m_vLoadModelEnsemble.size());
    for (std::size_t i = 0; i < a.m_vLoadModelEnsemble.size(); ++i)
    {
        // Ensembles are compared member by member through ExpectSameModel; whether a member is
        // shared with the document's list of models is checked by other tests.
        const CLoadModelEnsemble& ea = *a.m_vLoadModelEnsemble[i];
        const CLoadModelEnsemble& eb = *b.m_vLoadModelEnsemble[i];
        EXPECT_EQ(ea.GetID(), eb.GetID());
        EXPECT_EQ(ea.GetDescription(), eb.GetDescription());
        EXPECT_EQ(ea.IsEditable(), eb.IsEditable());
        ASSERT_EQ(ea.GetNoLoadModels(), eb.GetNoLoadModels());
        for (unsigned m = 0; m < ea.GetNoLoadModels(); ++m)
            ExpectSameModel(*ea.GetLoadModel(m), *eb.GetLoadModel(m));
    }
}
} // namespace

TEST_F(QELDocFile, NewDocumentBeginsAsTheWorkedExample)
{
    // Pins the exact text at the start of a saved new document, so any change to the archive's
    // tags, class ids, object ids or number format shows here.
    auto doc = NewDocument();
    const fs::path path = m_dir / "new.qel";
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    // getline drops each newline, so every entry is one line of the file without its end.
    std::istringstream text(ReadText(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // The first 27 lines word for word, tabs included. The first bridge's tags carry class_id
    // attributes, and the second bridge's carry only class_id_reference and the next object ids,
    // _2 and _3.
    const std::vector<std::string> expected = {
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>)",
        R"(<!DOCTYPE boost_serialization>)",
        R"(<boost_serialization signature="serialization::archive" version="18">)",
        R"(<QELConfig class_id="0" tracking_level="0" version="0">)",
        "\t<m_vBridge class_id=\"1\" tracking_level=\"0\" version=\"0\">",
        "\t\t<count>2</count>",
        "\t\t<item_version>1</item_version>",
        "\t\t<item class_id=\"2\" tracking_level=\"0\" version=\"1\">",
        "\t\t\t<px class_id=\"3\" tracking_level=\"1\" version=\"0\" object_id=\"_0\">",
        "\t\t\t\t<CElement class_id=\"4\" tracking_level=\"1\" version=\"0\" object_id=\"_1\">",
        "\t\t\t\t\t<m_ElementType>11</m_ElementType>",
        "\t\t\t\t\t<m_Description class_id=\"5\" tracking_level=\"0\" version=\"0\">",
        "\t\t\t\t\t\t<value>29 m 2-span</value>",
        "\t\t\t\t\t</m_Description>",
        "\t\t\t\t\t<m_ID>1</m_ID>",
        "\t\t\t\t\t<m_bIsEditable>1</m_bIsEditable>",
        "\t\t\t\t</CElement>",
        "\t\t\t\t<m_Config>2</m_Config>",
        "\t\t\t\t<m_SpanLength>2.90000000000000000e+01</m_SpanLength>",
        "\t\t\t</px>",
        "\t\t</item>",
        "\t\t<item>",
        "\t\t\t<px class_id_reference=\"3\" object_id=\"_2\">",
        "\t\t\t\t<CElement object_id=\"_3\">",
        "\t\t\t\t\t<m_ElementType>11</m_ElementType>",
        "\t\t\t\t\t<m_Description>",
        "\t\t\t\t\t\t<value>17 m 2-span</value>",
    };
    // More than 40 lines, so the fixed indexes below are in range.
    ASSERT_GT(lines.size(), 40u);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    // Indexes count from 0: lines[32] is the 33rd line, the span of the second bridge.
    EXPECT_EQ(lines[32], "\t\t\t\t<m_SpanLength>1.70000000000000000e+01</m_SpanLength>");
    EXPECT_EQ(lines[35], "\t</m_vBridge>");
    // The bridge set list takes class id 6, after the ids up to 5 that the bridge list used.
    EXPECT_EQ(lines[36], "\t<m_vBridgeSet class_id=\"6\" tracking_level=\"0\" version=\"0\">");
    EXPECT_EQ(lines[39], "\t\t<item class_id=\"7\" tracking_level=\"0\" version=\"1\">");
    EXPECT_EQ(lines[40], "\t\t\t<px class_id=\"8\" tracking_level=\"1\" version=\"0\" object_id=\"_4\">");
    EXPECT_EQ(lines[41], "\t\t\t\t<CElement object_id=\"_5\">");
    // Boost 1.74 adds an empty line after its end tag.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    // After trailing empty lines are dropped, the last two lines close the document and the
    // archive.
    EXPECT_EQ(lines[lines.size() - 2], "</QELConfig>");
    EXPECT_EQ(lines.back(), "</boost_serialization>");
    // No object is written twice in a new document, so no tag refers back to an earlier object id.
    EXPECT_EQ(ReadText(path).find("object_id_reference"), std::string::npos) << "a new document shares nothing";
}

TEST_F(QELDocFile, NewDocumentComesBackWithTheSameElementsAndCountersOfTheLists)
{
    auto doc = NewDocument();
    // Marked modified first, so that the check below shows that a successful save clears the flag.
    doc->Modify(true);
    auto back = SaveAndReopen(*doc);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(back->IsModified());
    ExpectSameElements(*doc, *back);
    for (CQELDoc* d : {doc.get(), back.get()})
    {
        // Both the saved document and the reopened one must hold the same counters.
        EXPECT_EQ(d->m_nBridges, 2u);
        EXPECT_EQ(d->m_nBridgeSets, 1u);
        EXPECT_EQ(d->m_nLoadModels, 2u);
        EXPECT_EQ(d->m_nLoadModelEnsembles, 5u);
        EXPECT_EQ(d->m_nRefSets, 0u);
        EXPECT_EQ(d->m_nRefCollections, 0u);
    }
    // Library ensembles come back read-only and as objects of their own.
    for (std::size_t i = 1; i < 5; ++i)
    {
        // Index 0 is left out of this loop; the first ensemble is checked below.
        EXPECT_FALSE(back->m_vLoadModelEnsemble[i]->IsEditable());
        EXPECT_NE(back->m_vLoadModelEnsemble[i], doc->m_vLoadModelEnsemble[i]);
    }
    // The vehicles stay inside "ABAG LME" only.
    ASSERT_EQ(back->m_vLoadModel.size(), 2u);
    const auto& abag = *back->m_vLoadModelEnsemble[0];
    for (unsigned i = 0; i < abag.GetNoLoadModels(); ++i)
    {
        // The models of the first ensemble carry ids from 3 on, after the two listed models, and
        // none is the same object as a listed one.
        EXPECT_EQ(abag.GetLoadModel(i)->GetID(), i + 3);
        for (const auto& listed : back->m_vLoadModel)
            EXPECT_NE(listed, abag.GetLoadModel(i));
    }
}

TEST_F(QELDocFile, OpeningResetsSettingsAndResults)
{
    auto doc = NewDocument();
    const fs::path path = m_dir / "doc.qel";
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    CQELDoc other;
    // Each setting and the log are set unlike their defaults, so the checks below show that
    // opening replaced them.
    other.m_bUseStepDistance = true;
    other.m_dStepDistance = 3.0;
    other.m_nNoSteps = 4;
    other.m_strLog = "Elapsed time: 1 ms\n";
    ASSERT_TRUE(other.OnOpenDocument(path.string()));
    EXPECT_FALSE(other.m_bUseStepDistance);
    // The defaults that opening restores: 0.5 for the step distance and 20 for the number of
    // steps.
    EXPECT_DOUBLE_EQ(other.m_dStepDistance, 0.5);
    EXPECT_EQ(other.m_nNoSteps, 20u);
    EXPECT_TRUE(other.GetLog().empty());
}

TEST_F(QELDocFile, SharedModelsComeBackShared)
{
    auto doc = NewDocument();
    auto mine = std::make_shared<CLoadModelEnsemble>(++doc->m_nLoadModelEnsembles, "Mine");
    // The same model is added twice and another once, so the file must write a reference for the
    // repeat.
    mine->AddLoadModel(doc->m_vLoadModel[1]);
    mine->AddLoadModel(doc->m_vLoadModel[0]);
    mine->AddLoadModel(doc->m_vLoadModel[1]);
    doc->m_vLoadModelEnsemble.push_back(mine);

    const fs::path path = m_dir / "doc.qel";
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    // A repeated object is written as an object_id_reference, not as a second copy.
    EXPECT_NE(ReadText(path).find("object_id_reference"), std::string::npos);
    CQELDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path.string()));
    const auto& ensemble = *back.m_vLoadModelEnsemble.back();
    ASSERT_EQ(ensemble.GetNoLoadModels(), 3u);
    // Pointer equality: after reading, the ensemble holds the very objects of the list, in the
    // order they were added, with the repeat as the same object.
    EXPECT_EQ(ensemble.GetLoadModel(0), back.m_vLoadModel[1]);
    EXPECT_EQ(ensemble.GetLoadModel(1), back.m_vLoadModel[0]);
    EXPECT_EQ(ensemble.GetLoadModel(2), back.m_vLoadModel[1]);
    // A change through the list shows in the ensemble.
    back.m_vLoadModel[1]->SetDescription("Renamed");
    // The new description, set through the list, is seen through the ensemble, which proves the
    // object is shared.
    EXPECT_EQ(ensemble.GetLoadModel(0)->GetDescription(), CString("Renamed"));
}

TEST_F(QELDocFile, ReferenceSetsAndCollectionsShareTheDocumentsElementsAgain)
{
    auto doc = NewDocument();
    const auto set = doc->m_vBridgeSet[0];
    const auto abag = doc->m_vLoadModelEnsemble[0];
    const auto a26 = doc->m_vLoadModelEnsemble[1];
    // The reference set points at the first bridge set and the first ensemble; the collection
    // points at the same set and at ensembles 1 and 0, in that order, so that order must survive
    // too.
    doc->m_vRefSet.push_back(std::make_shared<CCritValReferenceSet>(++doc->m_nRefSets, "Ref", set, abag));
    auto collection = std::make_shared<CReferenceCollection>(++doc->m_nRefCollections, "Coll", false, 0.5, 20);
    collection->AddBridgeSet(set);
    collection->AddLoadModelEnsemble(a26);
    collection->AddLoadModelEnsemble(abag);
    doc->m_vRefCollection.push_back(collection);

    auto back = SaveAndReopen(*doc);
    EXPECT_EQ(back->m_nRefSets, 1u);
    EXPECT_EQ(back->m_nRefCollections, 1u);
    ASSERT_EQ(back->m_vRefSet.size(), 1u);
    const auto& refSet = *back->m_vRefSet[0];
    EXPECT_EQ(refSet.GetDescription(), CString("Ref"));
    // Pointer equality with the reopened lists: references are resolved to the document's own
    // elements, not to copies.
    EXPECT_EQ(refSet.GetBridgeSet(), back->m_vBridgeSet[0]);
    EXPECT_EQ(refSet.GetLoadModelEnsemble(), back->m_vLoadModelEnsemble[0]);
    ASSERT_EQ(back->m_vRefCollection.size(), 1u);
    const auto& coll = *back->m_vRefCollection[0];
    ASSERT_EQ(coll.GetBridgeSets().size(), 1u);
    EXPECT_EQ(coll.GetBridgeSets()[0], back->m_vBridgeSet[0]);
    ASSERT_EQ(coll.GetLoadModelEnsembles().size(), 2u);
    EXPECT_EQ(coll.GetLoadModelEnsembles()[0], back->m_vLoadModelEnsemble[1]);
    EXPECT_EQ(coll.GetLoadModelEnsembles()[1], back->m_vLoadModelEnsemble[0]);
}

TEST_F(QELDocFile, SpecialAndNonAsciiDescriptionsRoundTrip)
{
    // Markup characters, characters beyond the Basic Multilingual Plane, and text that already
    // looks like an entity, which must come back as typed and not be decoded a second time.
    const CString descriptions[] = {
        CString("a<b & \"c\" 'd' >e"),
        CString(L"Brücke \u00e9\u00e8 \u03bb \u6865 \U0001F309"),
        CString("&amp; stays &amp;"),
    };
    auto doc = NewDocument();
    for (const CString& text : descriptions)
        doc->m_vBridge.push_back(std::make_shared<CBridge>(++doc->m_nBridges, text, kThreeSpan, 12.5));
    const fs::path path = m_dir / "doc.qel";
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    const std::string file = ReadText(path);
    // Markup characters are escaped in the file.
    EXPECT_NE(file.find("a&lt;b &amp; &quot;c&quot;"), std::string::npos);
    // Non-ASCII text is written as UTF-8 bytes, not as character references.
    EXPECT_NE(file.find("Brücke"), std::string::npos) << "written as UTF-8";
    CQELDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path.string()));
    // The two starting bridges plus the three added, which sit at indexes 2 to 4.
    ASSERT_EQ(back.m_vBridge.size(), 5u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(back.m_vBridge[i + 2]->GetDescription(), descriptions[i]);
}

TEST_F(QELDocFile, OldVersionElevenFileOpens)
{
    CQELDoc doc;
    // QEL_TEST_DATA_DIR is a macro joined to the file name at compile time; the file is read as it
    // is stored, and any box is shown if opening fails.
    ASSERT_TRUE(doc.OnOpenDocument(QEL_TEST_DATA_DIR "/version11.qel")) << (m_boxes.empty() ? "" : m_boxes[0]);
    EXPECT_TRUE(m_boxes.empty());
    ASSERT_EQ(doc.m_vBridge.size(), 2u);
    EXPECT_EQ(doc.m_vBridge[0]->GetDescription(), CString("29 m 2-span"));
    EXPECT_DOUBLE_EQ(doc.m_vBridge[0]->GetSpanLength(), 29.0);
    EXPECT_EQ(doc.m_vBridge[1]->GetID(), 2u);
    EXPECT_DOUBLE_EQ(doc.m_vBridge[1]->GetSpanLength(), 17.0);
    ASSERT_EQ(doc.m_vBridgeSet.size(), 1u);
    EXPECT_EQ(doc.m_vBridgeSet[0]->GetNoBridges(), 10u);
    EXPECT_DOUBLE_EQ(doc.m_vBridgeSet[0]->GetEndL(), 50.0);
    ASSERT_EQ(doc.m_vLoadModel.size(), 2u);
    EXPECT_EQ(doc.m_vLoadModel[1]->GetDescription(), CString("Torvalemund"));
    EXPECT_DOUBLE_EQ(doc.m_vLoadModel[1]->CalcGamma(), 9.81);
    EXPECT_EQ(doc.m_vLoadModel[1]->GetNoPointLoads(), 10u);
    ASSERT_EQ(doc.m_vLoadModelEnsemble.size(), 2u);
    const auto& ensemble = *doc.m_vLoadModelEnsemble[0];
    EXPECT_EQ(ensemble.GetDescription(), CString("ABAG LME"));
    ASSERT_EQ(ensemble.GetNoLoadModels(), 3u);
    EXPECT_EQ(ensemble.GetLoadModel(0)->GetDescription(), CString("B-double AS1"));
    // The ensemble's second model is the first listed model itself: the file's reference is
    // resolved to the shared object.
    EXPECT_EQ(ensemble.GetLoadModel(1), doc.m_vLoadModel[0]) << "a reference comes back shared";
    EXPECT_FALSE(doc.m_vLoadModelEnsemble[1]->IsEditable());
    EXPECT_EQ(doc.m_nBridges, 2u);
    EXPECT_EQ(doc.m_nLoadModels, 2u);
    EXPECT_EQ(doc.m_nLoadModelEnsembles, 2u);
}

// Finalize runs after every save and every read: the numbers of an unchanged
// document must come back as they were written, so that saving it again
// writes the same bytes.
TEST_F(QELDocFile, SavingAReopenedDocumentWritesTheSameBytes)
{
    auto doc = NewDocument();
    // Fixed seed 8, so every run builds the same 400 models.
    std::mt19937 random(8);
    // Whole numbers from -300 to 300, divided by 10 or 7, give values with no exact binary form,
    // such as 13 / 10 = 1.3, which tests whether numbers survive the round trip through text.
    std::uniform_int_distribution<int> tenths(-300, 300);
    for (unsigned n = 0; n < 400; ++n)
    {
        auto model = std::make_shared<CLoadModel>(n + 3, "partial");
        // The start is shifted by -0.2, and the length is an absolute value plus 0.1 or 0.3, so
        // every length is positive.
        model->AddPartialUDL(9.0, tenths(random) / 10.0 - 0.2, std::abs(tenths(random)) / 10.0 + 0.1);
        model->AddPartialUDL(4.5, tenths(random) / 10.0 - 0.2, std::abs(tenths(random)) / 10.0 + 0.3);
        // Every other model also gets a point load.
        if (n % 2 == 0)
            model->AddPointLoad(120.0, tenths(random) / 7.0);
        doc->m_vLoadModel.push_back(model);
    }
    // Every model finalised once, as the editors leave the user's.
    for (const auto& pEnsemble : doc->m_vLoadModelEnsemble)
        for (unsigned i = 0; i < pEnsemble->GetNoLoadModels(); ++i)
            pEnsemble->GetLoadModel(i)->Finalize();
    // The listed models are finalised once too, so what is saved is already in the form that
    // reading gives back.
    for (const auto& pModel : doc->m_vLoadModel)
        pModel->Finalize();
    const fs::path first = m_dir / "first.qel";
    const fs::path second = m_dir / "second.qel";
    ASSERT_TRUE(doc->OnSaveDocument(first.string()));
    CQELDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(first.string()));
    ASSERT_TRUE(reopened.OnSaveDocument(second.string()));
    // Compared with == inside EXPECT_TRUE, so a mismatch does not print the whole of both texts.
    EXPECT_TRUE(ReadText(first) == ReadText(second)) << "saved, reopened and saved";
    // Saving the original document again over second must give the same bytes as its first save.
    ASSERT_TRUE(doc->OnSaveDocument(second.string()));
    EXPECT_TRUE(ReadText(first) == ReadText(second)) << "saved twice";
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(QELDocFile, EmptyFileOpensAsADocumentWithoutElements)
{
    const fs::path path = m_dir / "empty.qel";
    // A file of zero bytes.
    WriteText(path, "");
    auto doc = NewDocument();
    // Opening it replaces the new document's elements with none and resets the counters, without a
    // box, and leaves the document unmodified.
    ASSERT_TRUE(doc->OnOpenDocument(path.string()));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(doc->m_vBridge.empty());
    EXPECT_TRUE(doc->m_vLoadModelEnsemble.empty());
    EXPECT_EQ(doc->m_nLoadModels, 0u);
    EXPECT_EQ(doc->m_nLoadModelEnsembles, 0u);
    EXPECT_FALSE(doc->IsModified());
}

namespace
{
// Files a user can name that are no document, or that cannot be read.
struct SpecialFile
{
    // Names the generated test.
    const char* name;
    // Makes the file in the folder and returns its path.
    fs::path (*make)(const fs::path& dir);
    // The read of the file that fails with an input/output error; 0 for none.
    int failingRead;
    // Opens, with this many bridges; or is refused with this text in the box.
    bool opens;
    // Checked against both the size of the bridge list and the bridge counter; used only when the
    // file opens.
    unsigned bridges;
    // The text below the box's heading, compared whole; unused when the file opens.
    const char* reported;
};

// Calls of ReadWithFailure since the test set it to 0.
int g_nReads = 0;
// The 1-based call that fails; 0 never equals a count that starts at 1, so no read fails.
int g_nFailingRead = 0;

// Reads in small pieces, so that a file is read in many calls, and fails the
// chosen one as a bad disk would.
ssize_t ReadWithFailure(int fd, void* buffer, std::size_t size)
{
    // Example: with a failing read of 3, calls 1 and 2 read up to 4096 bytes each, and call 3
    // fails with EIO.
    if (++g_nReads == g_nFailingRead)
    {
        errno = EIO;
        return -1;
    }
    // Capped at 4096 bytes, so a file takes several calls and a failure at a later call comes part
    // way through it.
    return ::read(fd, buffer, std::min<std::size_t>(size, 4096));
}

// A document the program saved, as it lies on disk.
std::string SavedDocumentText(const fs::path& dir)
{
    // Saves a new document to saved.qel and removes it, giving the exact bytes Save writes and
    // leaving the folder as it was.
    CQELDoc doc;
    EXPECT_TRUE(doc.OnNewDocument());
    const fs::path path = dir / "saved.qel";
    EXPECT_TRUE(doc.OnSaveDocument(path.string()));
    std::string text = ReadText(path);
    fs::remove(path);
    return text;
}

// Returns the path, so a case can write its file and name it in one expression.
fs::path WriteFile(const fs::path& path, const std::string& text)
{
    WriteText(path, text);
    return path;
}

// Each byte followed by a zero byte: ASCII text as UTF-16 little-endian.
std::string Utf16(const std::string& text)
{
    // Example: "ab" gives the four bytes 'a', 0, 'b', 0; each char is copied as one byte with a
    // zero after it.
    std::string wide;
    for (char c : text)
    {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// Rows with a failing read of 1 fail the very first read, of a full file and of an empty one, and
// 3 fails part way; the last three rows open: an empty file and /dev/null as documents without
// elements, and a saved text behind a UTF-8 byte order mark with its two bridges.
const SpecialFile kSpecialFiles[] = {
    {"Folder",
     [](const fs::path& dir) {
         // A folder under the document's name.
         fs::create_directory(dir / "folder.qel");
         return dir / "folder.qel";
     },
     0, false, 0, "This is not a QEL document: it is a folder, not a regular file."},
    {"PipeWithoutWriter",
     [](const fs::path& dir) {
         // A FIFO that no process writes to.
         EXPECT_EQ(::mkfifo((dir / "pipe.qel").c_str(), 0600), 0);
         return dir / "pipe.qel";
     },
     0, false, 0, "This is not a QEL document: it is a pipe, not a regular file."},
    {"EndlessDevice", [](const fs::path&) { return fs::path("/dev/zero"); }, 0, false, 0,
     "This is not a QEL document: it is a device, not a regular file."},
    {"SparseFilePastTheLimit",
     [](const fs::path& dir) {
         // The saved text is extended with a hole to one byte past kMaxDocumentFileBytes, so the
         // file is that large while taking little disk.
         const fs::path path = dir / "sparse.qel";
         WriteText(path, SavedDocumentText(dir));
         fs::resize_file(path, kMaxDocumentFileBytes + 1);
         return path;
     },
     0, false, 0, "This file is too large to be a QEL document: it holds more than 512 MB."},
    {"ReadErrorAtTheFirstRead", [](const fs::path& dir) { return WriteFile(dir / "doc.qel", SavedDocumentText(dir)); },
     1, false, 0, "The file could not be read: Input/output error."},
    {"ReadErrorPartWay", [](const fs::path& dir) { return WriteFile(dir / "doc.qel", SavedDocumentText(dir)); }, 3,
     false, 0, "The file could not be read: Input/output error."},
    {"ReadErrorOnAnEmptyFile", [](const fs::path& dir) { return WriteFile(dir / "empty.qel", ""); }, 1, false, 0,
     "The file could not be read: Input/output error."},
    {"EmptyFile", [](const fs::path& dir) { return WriteFile(dir / "empty.qel", ""); }, 0, true, 0, ""},
    {"DevNull", [](const fs::path&) { return fs::path("/dev/null"); }, 0, true, 0, ""},
    {"Utf16WithByteOrderMark",
     [](const fs::path& dir) { return WriteFile(dir / "wide.qel", "\xFF\xFE" + Utf16(SavedDocumentText(dir))); }, 0,
     false, 0, "This is not a QEL document: it is UTF-16 text."},
    {"Utf16WithoutByteOrderMark",
     [](const fs::path& dir) { return WriteFile(dir / "wide.qel", Utf16(SavedDocumentText(dir))); }, 0, false, 0,
     "This is not a QEL document: it is UTF-16 text."},
    {"Zeros", [](const fs::path& dir) { return WriteFile(dir / "zeros.qel", std::string(3 << 20, '\0')); }, 0,
     false, 0, "This is not a QEL document: it is binary data, not text."},
    {"Utf8ByteOrderMark",
     [](const fs::path& dir) { return WriteFile(dir / "bom.qel", "\xEF\xBB\xBF" + SavedDocumentText(dir)); }, 0,
     true, 2, ""},
};

class QELDocSpecialFile : public QELDocFile, public testing::WithParamInterface<SpecialFile>
{
protected:
    void TearDown() override
    {
        // The read hook is global, so it is reset before the base cleanup, which keeps
        // ReadWithFailure away from later tests.
        SetDocumentReadFunction(nullptr);
        QELDocFile::TearDown();
    }
};
} // namespace

TEST_P(QELDocSpecialFile, OpensAsTheFileIsOrIsRefusedKeepingTheDocument)
{
    const SpecialFile& c = GetParam();
    const fs::path path = c.make(m_dir);
    // The counters are globals shared by all cases, so they are reset before the hook is
    // installed.
    g_nReads = 0;
    g_nFailingRead = c.failingRead;
    SetDocumentReadFunction(ReadWithFailure);

    // A document that already holds the new document's elements, so that a refusal can be seen to
    // leave them.
    auto doc = NewDocument();
    // The open must succeed exactly for the rows marked to open.
    EXPECT_EQ(doc->OnOpenDocument(path.string()), c.opens);
    if (c.opens)
    {
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
        EXPECT_EQ(doc->m_vBridge.size(), c.bridges);
        // The bridge counter equals the number of bridges read.
        EXPECT_EQ(doc->m_nBridges, c.bridges);
        EXPECT_FALSE(doc->IsModified());
        return;
    }
    ASSERT_EQ(m_boxes.size(), 1u);
    // The whole box is compared, heading included.
    EXPECT_EQ(m_boxes[0], wxString::FromUTF8(std::string("Problem loading file.\n") + c.reported));
    // The document being opened keeps what it held.
    EXPECT_EQ(doc->m_vBridge.size(), 2u);
    EXPECT_EQ(doc->m_vBridgeSet.size(), 1u);
    EXPECT_EQ(doc->m_vLoadModelEnsemble.size(), 5u);
    // The second ensemble is still the factory's own A26 object, not a copy.
    EXPECT_EQ(doc->m_vLoadModelEnsemble[1], doc->m_LMEFactory.GetA26Ensemble());
    EXPECT_EQ(doc->m_nLoadModels, 9u);
}

// Each row becomes its own test, named by its name field.
INSTANTIATE_TEST_SUITE_P(Special, QELDocSpecialFile, testing::ValuesIn(kSpecialFiles),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct BadFile
{
    // Names the generated test.
    const char* name;
    // Edits a good file into a bad one.
    std::string (*damage)(std::string);
    // What the box says below its heading, or the start of it.
    const char* reported;
    // The archive reported it (else the program's own checks).
    bool bBoost = false;
};

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // Only the first match is replaced; a missing match fails the test and the text comes back as
    // it was.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The first "<tag>value</tag>" given another value.
std::string SetValue(std::string text, const std::string& tag, const std::string& value)
{
    // Only an opening tag without attributes matches; the value runs to the next '<'. Example: tag
    // m_ID with value 7 turns "<m_ID>1</m_ID>" into "<m_ID>7</m_ID>".
    const std::string open = "<" + tag + ">";
    const auto at = text.find(open);
    EXPECT_NE(at, std::string::npos) << tag;
    if (at == std::string::npos)
        return text;
    const auto from = at + open.size();
    return text.replace(from, text.find('<', from) - from, value);
}

// Object ids from `from` on, after the first tag given one, moved by `by`.
std::string RenumberObjectsFrom(std::string text, unsigned from, unsigned by)
{
    // Both attributes are walked in turn. Ids below `from` stay; the first object_id of at least
    // `from` is taken as the inserted one and kept; every later id is raised by `by`. Example:
    // after object_id="_2" is put on the first m_Config with from 2 and by 1, the inserted _2
    // stays and the old _2 and _3 become _3 and _4, so no id is used twice.
    for (const std::string attribute : {"object_id=\"_", "object_id_reference=\"_"})
    {
        bool bFirst = true;
        for (auto at = text.find(attribute); at != std::string::npos; at = text.find(attribute, at + 1))
        {
            const auto digits = at + attribute.size();
            const auto end = text.find('"', digits);
            // The digits between the underscore and the closing quote.
            const unsigned id = static_cast<unsigned>(std::stoul(text.substr(digits, end - digits)));
            if (id < from)
                continue;
            // Only an object_id can be the inserted one; every reference at or past `from` is
            // renumbered.
            if (bFirst && attribute == "object_id=\"_")
            {
                bFirst = false; // the inserted one
                continue;
            }
            text.replace(digits, end - digits, std::to_string(id + by));
        }
    }
    return text;
}

// Each row damages a saved new document in one place. The box must contain the row's text, so a
// row may give only its start or a distinctive part. Places in them are those of the saved text:
// its 18th line holds the first bridge's m_Config and its 19th that bridge's m_SpanLength.
const BadFile kBadFiles[] = {
    {"NewerHeaderVersion", [](std::string t) { return Replace(t, "version=\"18\"", "version=\"19\""); },
     "This file was written by a later version of the archive library than the program reads: its archive version "
     "is 19, the program reads versions up to 18.\nWhere: line 3."},
    {"WrongSignature",
     [](std::string t) { return Replace(t, "serialization::archive", "serialization::other"); },
     "Boost reports: invalid signature\nPossibly: (no local interpretation)\nWhere: line 3.", true},
    {"EndTagMismatch", [](std::string t) { return Replace(t, "</m_Config>", "</m_Konfig>"); },
     "The end tag </m_Konfig> does not close <m_Config>, which begins on line 18.\n"
     "Where: line 18, element QELConfig/m_vBridge/item/px/m_Config."},
    // Text of the file that a refusal quotes is shown as valid UTF-8.
    {"EndTagThatIsNotUtf8", [](std::string t) { return Replace(t, "</m_Config>", "</m_Conf\xE9g>"); },
     "The end tag </m_Conf\xEF\xBF\xBDg> does not close <m_Config>, which begins on line 18.\n"},
    {"CutOffInTheMiddle", [](std::string t) { return t.substr(0, t.find("<m_", t.size() / 2) + 4); },
     "The file ends inside a tag: it has been cut off.\nWhere: line "},
    {"CutOffBeforeTheLastLine",
     [](std::string t) { return t.substr(0, t.rfind("</boost_serialization>")); },
     "The file ends before the document does: it has been cut off.\nWhere: line "},
    {"CutOffInAValue", [](std::string t) { return t.substr(0, t.find("<m_SpanLength>2.9") + 17); },
     "The file ends before the document does: it has been cut off.\n"
     "Where: line 19, element QELConfig/m_vBridge/item/px/m_SpanLength."},
    {"GarbageAfterTheDocument",
     [](std::string t) { return Replace(t, "</boost_serialization>", "<x></boost_serialization>"); },
     "An element follows the end of the document.\nWhere: line "},
    {"TextAfterTheDocument",
     [](std::string t) { return t + "more\n"; }, "The text \"more \" follows the end of the document.\nWhere: line "},
    {"TextBetweenTags",
     [](std::string t) { return Replace(t, "\t\t</item>", "\t\tstray</item>"); },
     "The text \"stray\" stands where only tags may.\nWhere: line 21, element QELConfig/m_vBridge/item."},
    {"CountFarLargerThanTheFile",
     [](std::string t) { return Replace(t, "<count>2</count>", "<count>4000000000</count>"); },
     "<m_vBridge> holds 2 items, but its count says \"4000000000\".\nWhere: line 36, element QELConfig/m_vBridge."},
    {"BadBridgeConfig",
     [](std::string t) {
         // The first m_Config after the start of the bridge set list, so the bridges' configs are
         // left alone; 22 is the length of "<m_Config>1</m_Config>".
         const auto set = t.find("<m_vBridgeSet");
         const auto at = t.find("<m_Config>1</m_Config>", set);
         return t.replace(at, 22, "<m_Config>7</m_Config>");
     },
     "The document in the file cannot be used: bridge set \"1 - 1-50m 1-span\": Error in bridge config (its "
     "configuration 7 is none of 1, 2 and 3)."},
    // A text file given the name of a document.
    {"NotAnArchive", [](std::string) { return std::string("hello\n"); },
     "This is not a QEL document: it does not begin with the XML declaration, document type and archive tag of one."},
    {"BridgeSetOfNoBridges", [](std::string t) { return SetValue(t, "m_nBridge", "0"); },
     "The document in the file cannot be used: bridge set \"1 - 1-50m 1-span\": 0 bridges (1 to 10000 are "
     "possible)."},
    {"BridgeSetAboveTheEditorsCap", [](std::string t) { return SetValue(t, "m_nBridge", "10001"); },
     ": 10001 bridges (1 to 10000"},
    {"BridgeSetOfAHundredMillionBridges", [](std::string t) { return SetValue(t, "m_nBridge", "100000000"); },
     ": 100000000 bridges"},
    // Numbers the stream cannot read would stop the archive in the middle of
    // an element: refused before, naming the element.
    {"BridgeSetOfInfiniteLength", [](std::string t) { return SetValue(t, "m_EndL", "1e999"); },
     "The number \"1e999\" in <m_EndL> is not a finite number.\n"
     "Where: line 51, element QELConfig/m_vBridgeSet/item/px/m_EndL."},
    {"BridgeOfInfiniteSpan", [](std::string t) { return SetValue(t, "m_SpanLength", "-1.0e+999"); },
     "The number \"-1.0e+999\" in <m_SpanLength> is not a finite number.\n"
     "Where: line 19, element QELConfig/m_vBridge/item/px/m_SpanLength."},
    {"FactorOfInfiniteSize", [](std::string t) { return SetValue(t, "m_Gamma", "9.81e400"); },
     "The number \"9.81e400\" in <m_Gamma> is not a finite number.\nWhere: line "},
    {"LoadThatIsNoNumber", [](std::string t) { return SetValue(t, "location", "nan"); },
     "The value \"nan\" in <location> is not a number.\nWhere: line "},
    {"NumberAfterBlanks", [](std::string t) { return SetValue(t, "m_SpanLength", " 29.0"); },
     "The value \" 29.0\" in <m_SpanLength> is not a number.\n"
     "Where: line 19, element QELConfig/m_vBridge/item/px/m_SpanLength."},
    {"IdBeyondThirtyTwoBits", [](std::string t) { return SetValue(t, "m_ID", "99999999999"); },
     "The number \"99999999999\" in <m_ID> is out of range.\n"
     "Where: line 15, element QELConfig/m_vBridge/item/px/CElement/m_ID."},
    {"FlagOfTwo", [](std::string t) { return SetValue(t, "m_bIsEditable", "2"); },
     "The number \"2\" in <m_bIsEditable> is out of range.\n"
     "Where: line 16, element QELConfig/m_vBridge/item/px/CElement/m_bIsEditable."},
    // A reference of what is no character has nothing to read as.
    {"CharacterReferenceToNul", [](std::string t) { return Replace(t, ">29 m 2-span<", ">29 m&#0; 2-span<"); },
     "The character reference \"&#0;\" names no character.\n"
     "Where: line 13, element QELConfig/m_vBridge/.../px/CElement/m_Description/value."},
    {"CharacterReferenceToASurrogate", [](std::string t) { return Replace(t, ">29 m 2-span<", ">&#xD800;<"); },
     "The character reference \"&#xD800;\" names no character.\nWhere: line 13, "},
    {"CharacterReferencePastTheLastCharacter",
     [](std::string t) { return Replace(t, ">29 m 2-span<", ">&#1114112;<"); },
     "The character reference \"&#1114112;\" names no character.\nWhere: line 13, "},
    {"AmpersandOfNoReference", [](std::string t) { return Replace(t, ">29 m 2-span<", ">29 m & 2-span<"); },
     "\"& \" in a description is not a reference: \"&\" is written \"&amp;\".\nWhere: line 13, "},
    // The archive reads no object id on a tag of an untracked class, so the
    // file's later ids would name other objects than the text says.
    {"ObjectIdOnAnUntrackedTag",
     [](std::string t) { return RenumberObjectsFrom(Replace(t, "<m_Config>", "<m_Config object_id=\"_2\">"), 2, 1); },
     "The class and object numbers of the file's tags do not fit together: an object number stands where the "
     "archive reads none.\nWhere: line 18, element QELConfig/m_vBridge/item/px/m_Config."},
    {"ObjectIdOnAnUntrackedClass",
     [](std::string t) {
         // Replace matches the first m_Description written without attributes, the second
         // bridge's, since the first carries class attributes; ids from 4 on after it move up by
         // one.
         return RenumberObjectsFrom(Replace(t, "<m_Description>", "<m_Description object_id=\"_4\">"), 4, 1);
     },
     "do not fit together: an object number stands where the archive reads none.\n"
     "Where: line 26, element QELConfig/m_vBridge/item/px/CElement/m_Description."},
    // Numbers the archive would act on unchecked.
    {"NegativeClassId", [](std::string t) { return Replace(t, "class_id=\"3\"", "class_id=\"-2\""); },
     "The class and object numbers of the file's tags do not fit together: the class number \"-2\" is not one the "
     "archive reads.\nWhere: line 9, element QELConfig/m_vBridge/item/px."},
    {"ClassIdWrappingRoundToANegativeOne",
     [](std::string t) { return Replace(t, "class_id_reference=\"3\"", "class_id_reference=\"+200000000\""); },
     "do not fit together: the class number \"+200000000\" is not one the archive reads.\nWhere: line 23, "},
    {"SignedCount", [](std::string t) { return Replace(t, "<count>2</count>", "<count>+200000000</count>"); },
     "A count of items is not a plain number: \"+200000000\".\nWhere: line 6, element QELConfig/m_vBridge/count."},
    {"CountWithLeadingZeros",
     [](std::string t) {
         // A count of 100,000 zeros and a 2; the box shortens the quoted value and ends it with
         // "...".
         return Replace(t, "<count>2</count>", "<count>" + std::string(100000, '0') + "2</count>");
     },
     "<m_vBridge> holds 2 items, but its count says \"0000000000000000000000000000000000000000...\".\n"
     "Where: line 36, element QELConfig/m_vBridge."},
    // Elements whose type code is another kind's.
    {"BridgeSetCodeInTheListOfBridges", [](std::string t) { return SetValue(t, "m_ElementType", "12"); },
     "The document in the file cannot be used: bridge \"1 - 29 m 2-span\" in the list of bridges: its type code 12 "
     "is not a bridge's."},
    {"EnsembleCodeOnAModelOfAnEnsemble",
     [](std::string t) {
         // The first type code 13 after the start of the ensemble list, replaced by 14; 33 is the
         // length of the tag pair with its two-digit value.
         const auto at = t.find("<m_ElementType>13</m_ElementType>", t.find("<m_vLoadModelEnsemble"));
         return t.replace(at, 33, "<m_ElementType>14</m_ElementType>");
     },
     "in load model ensemble \"1 - ABAG LME\": its type code 14 is not a load model's."},
};

class QELDocBadFile : public QELDocFile, public testing::WithParamInterface<BadFile>
{
};
} // namespace

TEST_P(QELDocBadFile, IsReportedAndLeavesNothingHalfRead)
{
    // A good file is saved, then rewritten with the row's damage.
    auto good = NewDocument();
    const fs::path path = m_dir / "bad.qel";
    ASSERT_TRUE(good->OnSaveDocument(path.string()));
    WriteText(path, GetParam().damage(ReadText(path)));

    // An empty document first: a refused open must leave it without elements and with a zero
    // counter.
    CQELDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path.string()));
    ASSERT_EQ(m_boxes.size(), 1u);
    // Checks the heading, that the body is kept, and that the Boost wording appears only for rows
    // the archive itself reports.
    ExpectPlainRefusal(m_boxes[0], GetParam().bBoost);
    EXPECT_NE(m_boxes[0].Find(wxString::FromUTF8(GetParam().reported)), wxNOT_FOUND) << m_boxes[0];
    EXPECT_TRUE(doc.m_vBridge.empty());
    EXPECT_TRUE(doc.m_vBridgeSet.empty());
    EXPECT_TRUE(doc.m_vLoadModel.empty());
    EXPECT_TRUE(doc.m_vLoadModelEnsemble.empty());
    EXPECT_EQ(doc.m_nBridges, 0u);

    // A document that already held elements keeps them.
    m_boxes.clear();
    // Then a new document, whose elements must survive the refusal unchanged.
    auto full = NewDocument();
    EXPECT_FALSE(full->OnOpenDocument(path.string()));
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(full->m_vBridge.size(), 2u);
    EXPECT_EQ(full->m_vLoadModelEnsemble.size(), 5u);
    // The second ensemble is still the factory's own object, not a copy.
    EXPECT_EQ(full->m_vLoadModelEnsemble[1], full->m_LMEFactory.GetA26Ensemble());
    EXPECT_EQ(full->m_nLoadModels, 9u);
}

// Each row becomes its own test, named by its name field.
INSTANTIATE_TEST_SUITE_P(Damaged, QELDocBadFile, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Long runs of whitespace: the file opens, or is refused with the box, as
// Boost reads it; the checks made before Boost never need stack per character.
TEST_F(QELDocFile, LongWhitespaceOpensOrIsReported)
{
    const struct
    {
        const char* name;
        std::string (*damage)(std::string);
        bool opens;
    } kCases[] = {
        {"newlines before the last line",
         [](std::string t) {
             // 40,000 newlines between the last two tags; the file still opens.
             return Replace(t, "</boost_serialization>", std::string(40000, '\n') + "</boost_serialization>");
         },
         true},
        {"blanks in a count",
         [](std::string t) {
             // 100,000 blanks before the count's digit; the file is refused.
             return Replace(t, "<count>2</count>", "<count>" + std::string(100000, ' ') + "2</count>");
         },
         false},
    };
    auto good = NewDocument();
    const fs::path path = m_dir / "blank.qel";
    for (const auto& c : kCases)
    {
        ASSERT_TRUE(good->OnSaveDocument(path.string()));
        WriteText(path, c.damage(ReadText(path)));
        CQELDoc doc;
        EXPECT_EQ(doc.OnOpenDocument(path.string()), c.opens) << c.name;
        // A refused open leaves the new, empty object without bridges; a file that opens gives the
        // two saved ones.
        EXPECT_EQ(doc.m_vBridge.size(), c.opens ? 2u : 0u) << c.name;
        EXPECT_EQ(m_boxes.size(), c.opens ? 0u : 1u) << c.name;
        m_boxes.clear();
    }
}

namespace
{
// A document whose damage only a file can hold, written as the archive
// writes it (Save itself refuses such a document).
struct BadDocument
{
    const char* name;
    void (*damage)(CQELDoc&);
    const char* reported;
};

void WriteArchive(CQELDoc& doc, const fs::path& path)
{
    // Writes with Serialize directly, without the checks of OnSaveDocument, so a document that
    // Save refuses still reaches disk; a failed open ends this helper only, through the ASSERT.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    doc.Serialize(fd, true);
    ::close(fd);
}

// A reference set and a collection over the document's own elements.
void AddReferences(CQELDoc& doc)
{
    // The ids are fixed at 1 and the document's counters are left as they are.
    doc.m_vRefSet.push_back(std::make_shared<CCritValReferenceSet>(1, "Ref", doc.m_vBridgeSet[0],
                                                                   doc.m_vLoadModelEnsemble[0]));
    auto collection = std::make_shared<CReferenceCollection>(1, "Coll", false, 0.5, 20);
    collection->AddBridgeSet(doc.m_vBridgeSet[0]);
    collection->AddLoadModelEnsemble(doc.m_vLoadModelEnsemble[1]);
    doc.m_vRefCollection.push_back(collection);
}

// Each row breaks a new document in a way only a file can hold: a null entry in a list or inside
// an element, or more bridges than a document may hold. The box must contain the row's text.
const BadDocument kBadDocuments[] = {
    {"EmptyBridge", [](CQELDoc& d) { d.m_vBridge.insert(d.m_vBridge.begin() + 1, nullptr); },
     "an empty bridge in the list of bridges"},
    {"EmptyBridgeSet", [](CQELDoc& d) { d.m_vBridgeSet.push_back(nullptr); },
     "an empty bridge set in the list of bridge sets"},
    {"EmptyLoadModel", [](CQELDoc& d) { d.m_vLoadModel.insert(d.m_vLoadModel.begin(), nullptr); },
     "an empty load model in the list of load models"},
    {"EmptyEnsemble", [](CQELDoc& d) { d.m_vLoadModelEnsemble.push_back(nullptr); },
     "an empty load model ensemble in the list of load model ensembles"},
    {"EmptyRefSet", [](CQELDoc& d) { d.m_vRefSet.push_back(nullptr); },
     "an empty reference set in the list of reference sets"},
    {"EmptyRefCollection", [](CQELDoc& d) { d.m_vRefCollection.push_back(nullptr); },
     "an empty reference collection in the list of reference collections"},
    {"EmptyModelOfAnEnsemble", [](CQELDoc& d) { d.m_vLoadModelEnsemble[2]->AddLoadModel(nullptr); },
     "an empty load model in load model ensemble \"200 - A36\""},
    {"EmptyBridgeSetOfARefSet",
     [](CQELDoc& d) {
         // A reference set without a bridge set.
         d.m_vRefSet.push_back(std::make_shared<CCritValReferenceSet>(1, "Ref", nullptr, d.m_vLoadModelEnsemble[0]));
     },
     "an empty bridge set in reference set \"1 - Ref\""},
    {"EmptyEnsembleOfARefSet",
     [](CQELDoc& d) {
         // A reference set without an ensemble.
         d.m_vRefSet.push_back(std::make_shared<CCritValReferenceSet>(1, "Ref", d.m_vBridgeSet[0], nullptr));
     },
     "an empty load model ensemble in reference set \"1 - Ref\""},
    {"EmptyBridgeSetOfACollection",
     [](CQELDoc& d) {
         AddReferences(d);
         d.m_vRefCollection[0]->AddBridgeSet(nullptr);
     },
     "an empty bridge set in reference collection \"1 - Coll\""},
    {"EmptyEnsembleOfACollection",
     [](CQELDoc& d) {
         AddReferences(d);
         d.m_vRefCollection[0]->AddLoadModelEnsemble(nullptr);
     },
     "an empty load model ensemble in reference collection \"1 - Coll\""},
    // Every set is built as it is read: a small file could name millions.
    {"MoreBridgesThanADocumentMayHold",
     [](CQELDoc& d) {
         // Full sets of kMaxBridges each, as many as fit in kMaxDocumentBridges, on top of the new
         // document's own set of 10. With 200000 and 10000, that is 20 sets and 200000 bridges,
         // plus 10, which passes the limit.
         for (unsigned i = 0; i < CBridgeSet::kMaxDocumentBridges / CBridgeSet::kMaxBridges; ++i)
             d.m_vBridgeSet.push_back(
                 std::make_shared<CBridgeSet>(i + 2, "Full", 1.0, 50.0, CBridgeSet::kMaxBridges, kOneSpan));
     },
     "bridge sets hold more than 200000 bridges in all, the most a document may hold"},
};

class QELDocBadDocument : public QELDocFile, public testing::WithParamInterface<BadDocument>
{
};
} // namespace

TEST_P(QELDocBadDocument, IsRefusedAtOpenAndNeverSaved)
{
    auto bad = NewDocument();
    GetParam().damage(*bad);
    const fs::path path = m_dir / "bad.qel";
    WriteArchive(*bad, path);

    // Opened into a new document that holds elements, so a refusal can be seen to leave them.
    auto full = NewDocument();
    EXPECT_FALSE(full->OnOpenDocument(path.string()));
    ASSERT_EQ(m_boxes.size(), 1u);
    // Reported by the program's own checks, never as "Boost reports".
    ExpectPlainRefusal(m_boxes[0], false);
    EXPECT_NE(m_boxes[0].Find(wxString::FromUTF8(GetParam().reported)), wxNOT_FOUND) << m_boxes[0];
    EXPECT_EQ(full->m_vBridge.size(), 2u);
    EXPECT_EQ(full->m_vLoadModelEnsemble.size(), 5u);

    // Save refuses it and leaves the file as it was.
    m_boxes.clear();
    // The damaged file itself is the old file that Save must leave as it is.
    const std::string before = ReadText(path);
    bad->Modify(true);
    // The document's own save runs the same checks and refuses before writing.
    EXPECT_FALSE(bad->OnSaveDocument(path.string()));
    EXPECT_TRUE(bad->IsModified());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].Find(wxString::FromUTF8(GetParam().reported)), wxNOT_FOUND) << m_boxes[0];
    EXPECT_EQ(ReadText(path), before);
    // Only bad.qel: the refused save left no temporary file beside it.
    EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{"bad.qel"});
}

// Each row becomes its own test, named by its name field.
INSTANTIATE_TEST_SUITE_P(Damaged, QELDocBadDocument, testing::ValuesIn(kBadDocuments),
                         [](const auto& info) { return std::string(info.param.name); });

// The archive compares every tag with the name it expects, whole: a tag that
// stands where another belongs is refused naming both, and nothing past the
// end of the expected name is read, however long the tag's name (the build
// with the address sanitizer checks that).
TEST_F(QELDocFile, TagsWhereOthersBelongAreRefusedNamingBoth)
{
    const struct
    {
        const char* name;
        std::string (*damage)(std::string);
        // The refusal names the line of the first `marker` of the damaged text as {line}.
        const char* marker;
        const char* reported;
    } kCases[] = {
        {"first count missing", [](std::string t) { return Replace(t, "\t\t<count>2</count>\n", ""); },
         "<item_version>",
         "<item_version> stands where <count> belongs.\nWhere: line {line}, element QELConfig/m_vBridge/count."},
        {"an element that belongs elsewhere",
         [](std::string t) {
             // m_nRefSet is present only because AddReferences gave the document a collection.
             return Replace(t, "<m_nRefSet>", "<m_dStepDistance>0</m_dStepDistance>\n<m_nRefSet>");
         },
         "<m_dStepDistance>",
         "<m_dStepDistance> stands where <m_nRefSet> belongs.\n"
         "Where: line {line}, element QELConfig/m_vRefCollection/item/px/m_nRefSet."},
        {"a longer name in both tags",
         [](std::string t) {
             // Both tags are renamed, so the expected name and the found one differ only after
             // their shared start.
             return Replace(Replace(t, "<m_ID>", "<m_IDENTITY_OF_THE_ELEMENT>"), "</m_ID>",
                            "</m_IDENTITY_OF_THE_ELEMENT>");
         },
         "<m_IDENTITY",
         "<m_IDENTITY_OF_THE_ELEMENT> stands where <m_ID> belongs.\n"
         "Where: line {line}, element QELConfig/m_vBridge/item/px/CElement/m_ID."},
        {"the document under another name",
         [](std::string t) { return Replace(Replace(t, "<QELConfig ", "<Document "), "</QELConfig>", "</Document>"); },
         "<Document", "<Document> stands where <QELConfig> belongs.\nWhere: line {line}, element QELConfig."},
    };
    auto good = NewDocument();
    // Gives the saved text the reference set and collection that one case damages.
    AddReferences(*good);
    const fs::path path = m_dir / "tags.qel";
    ASSERT_TRUE(good->OnSaveDocument(path.string()));
    const std::string saved = ReadText(path);
    for (const auto& c : kCases)
    {
        const std::string damaged = c.damage(saved);
        WriteText(path, damaged);
        const auto before = damaged.begin() + static_cast<long>(damaged.find(c.marker));
        const std::string line = std::to_string(1 + std::count(damaged.begin(), before, '\n'));
        std::string reported = c.reported;
        // 6 is the length of "{line}".
        reported.replace(reported.find("{line}"), 6, line);

        auto doc = NewDocument();
        EXPECT_FALSE(doc->OnOpenDocument(path.string())) << c.name;
        ASSERT_EQ(m_boxes.size(), 1u) << c.name;
        ExpectPlainRefusal(m_boxes[0], false);
        // The whole box is compared, so the refusal must name both tags and nothing more.
        EXPECT_EQ(m_boxes[0].utf8_string(), "Problem loading file.\n" + reported) << c.name;
        // The refused open leaves the new document's two bridges.
        EXPECT_EQ(doc->m_vBridge.size(), 2u) << c.name;
        m_boxes.clear();
    }
}

// Other programs write characters beyond ASCII as character references: each
// reads as the character it names, among the text around it.
TEST_F(QELDocFile, CharacterReferencesReadAsTheCharactersTheyName)
{
    const struct
    {
        // Each row's text replaces the first bridge's description: decimal and hexadecimal
        // references, with or without leading zeros, named entities, raw UTF-8, and the highest
        // code point, U+10FFFF.
        const char* text;
        const wchar_t* description;
    } kCases[] = {
        {"&#233;t&#xE9;", L"\u00e9t\u00e9"},
        {"Br\xC3\xBC" "cke &#x4E2D;&#127753;", L"Br\u00fccke \u4e2d\U0001F309"},
        {"&#65;&amp;&lt;&gt;&quot;&apos;&#x3c;", L"A&<>\"'<"},
        {"&#x10FFFF;&#0000233;&#x7f;", L"\U0010FFFF\u00e9\u007f"},
    };
    auto good = NewDocument();
    const fs::path path = m_dir / "references.qel";
    ASSERT_TRUE(good->OnSaveDocument(path.string()));
    const std::string saved = ReadText(path);
    for (const auto& c : kCases)
    {
        // Only the first bridge's description is replaced; the second bridge shows that the rest
        // of the file is read as before.
        WriteText(path, Replace(saved, ">29 m 2-span<", ">" + std::string(c.text) + "<"));
        CQELDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.string())) << c.text << ": " << (m_boxes.empty() ? "" : m_boxes[0]);
        EXPECT_EQ(doc.m_vBridge[0]->GetDescription(), CString(c.description)) << c.text;
        EXPECT_EQ(doc.m_vBridge[1]->GetDescription(), CString("17 m 2-span"));
    }
    // No case raised a box.
    EXPECT_TRUE(m_boxes.empty());
}

namespace
{
// Total bytes returned by CountingRead since the test set it to 0.
std::uint64_t g_nBytesRead = 0;

ssize_t CountingRead(int fd, void* buffer, std::size_t size)
{
    const ssize_t n = ::read(fd, buffer, size);
    // n is -1 on failure, which adds nothing.
    g_nBytesRead += n > 0 ? static_cast<std::uint64_t>(n) : 0;
    return n;
}

// Number of readings of the file from its start, counted by ChangingRead.
int g_nReadings = 0;

// The second reading of the file finds one character changed.
ssize_t ChangingRead(int fd, void* buffer, std::size_t size)
{
    // A read at offset 0 starts a new reading; lseek with 0 and SEEK_CUR only asks for the offset
    // and does not move it.
    if (::lseek(fd, 0, SEEK_CUR) == 0)
        ++g_nReadings;
    const ssize_t n = ::read(fd, buffer, size);
    // Only on the second reading, and only for a read of more than 100 bytes, the lowest bit of
    // the 101st byte is flipped, so the text differs from what the first reading checked.
    if (g_nReadings == 2 && n > 100)
        static_cast<char*>(buffer)[100] ^= 1;
    return n;
}

struct CReadFunctionScope
{
    // Installs the hook for the scope and restores the default with nullptr on exit, even when an
    // ASSERT leaves the test early.
    explicit CReadFunctionScope(DocumentReadFunction read) { SetDocumentReadFunction(read); }
    ~CReadFunctionScope() { SetDocumentReadFunction(nullptr); }
};
} // namespace

// What is no text is refused from the block that shows it: the first block
// of a binary or UTF-16 file, the block of a NUL byte further on. What comes
// after is never read.
TEST_F(QELDocFile, BinaryDataIsRefusedFromTheBlockThatShowsIt)
{
    const std::string saved = SavedDocumentText(m_dir);
    // 8 MiB of newlines before the last tag, then a NUL byte at offset 1 MiB.
    std::string padded = Replace(saved, "</boost_serialization>", std::string(8 << 20, '\n') + "</boost_serialization>");
    padded[1 << 20] = '\0';
    const struct
    {
        const char* name;
        std::string text;
        // An upper bound on the bytes read; kDocumentBlockBytes is one block.
        std::uint64_t readAtMost;
        const char* reported;
    } kCases[] = {
        {"zeros", std::string(8 << 20, '\0'), kDocumentBlockBytes, "This is not a QEL document: it is binary data, not text."},
        {"UTF-16", "\xFF\xFE" + Utf16(saved) + Utf16(std::string(4 << 20, ' ')), kDocumentBlockBytes,
         "This is not a QEL document: it is UTF-16 text."},
        {"NUL byte after a megabyte", padded, (1 << 20) + kDocumentBlockBytes,
         "This is not a QEL document: it is binary data, not text."},
    };
    // All three cases count their bytes through the same hook.
    CReadFunctionScope scope(CountingRead);
    for (const auto& c : kCases)
    {
        const fs::path path = WriteFile(m_dir / "binary.qel", c.text);
        g_nBytesRead = 0;
        auto doc = NewDocument();
        EXPECT_FALSE(doc->OnOpenDocument(path.string())) << c.name;
        // A refusal from the first block reads at most one block; the NUL case reads at most up to
        // the block after the 1 MiB offset, and nothing beyond it.
        EXPECT_LE(g_nBytesRead, c.readAtMost) << c.name;
        ASSERT_EQ(m_boxes.size(), 1u) << c.name;
        EXPECT_EQ(m_boxes[0].utf8_string(), std::string("Problem loading file.\n") + c.reported) << c.name;
        // The refused open keeps the new document's two bridges.
        EXPECT_EQ(doc->m_vBridge.size(), 2u) << c.name;
        m_boxes.clear();
    }
}

// A description takes four bytes a character in memory: the descriptions of a
// file may hold kMaxDescriptionBytes of text in all, so that a document takes
// little more memory than its file. Save writes no file that holds more.
TEST_F(QELDocFile, DescriptionsBeyondTheirLimitAreNeitherSavedNorOpened)
{
    auto doc = NewDocument();
    const fs::path path = m_dir / "doc.qel";
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    const std::string before = ReadText(path);
    // Descriptions of kMaxDescriptionBytes / 2 bytes and one byte more; for an even limit L, that
    // is L/2 + L/2 + 1 = L + 1 bytes.
    const std::string half(kMaxDescriptionBytes / 2, 'x');
    doc->m_vBridge[0]->SetDescription(CString(half.c_str()));
    doc->m_vBridge[1]->SetDescription(CString((half + "y").c_str()));
    doc->Modify(true);
    // Save refuses: it checks the text it would write as the reader would, and keeps the modified
    // flag and the old file.
    EXPECT_FALSE(doc->OnSaveDocument(path.string()));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ReadText(path), before);
    // The 27th line of the saved text holds the second bridge's description, where the running
    // total passes the limit.
    const std::string refusal = "The descriptions hold more than 16 MB of text in all, more than a document may hold.\n"
                                "Where: line 27, element QELConfig/m_vBridge/.../px/CElement/m_Description/value.";
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].utf8_string(),
              "The document was not saved, because it could not be read back:\n" + refusal);

    // The same descriptions, put into the old file by replacing text, must be refused by Open in
    // the same words.
    WriteText(path, Replace(Replace(before, ">29 m 2-span<", ">" + half + "<"), ">17 m 2-span<", ">" + half + "y<"));
    auto other = NewDocument();
    EXPECT_FALSE(other->OnOpenDocument(path.string()));
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1].utf8_string(), "Problem loading file.\n" + refusal);
    // The refused open kept the first description of the new document.
    EXPECT_EQ(other->m_vBridge[0]->GetDescription(), CString("29 m 2-span"));
}

// The archive reads the file again after the checks: it gets only the text
// they passed, or refuses the file.
TEST_F(QELDocFile, FileChangedWhileItIsReadIsRefused)
{
    const fs::path path = WriteFile(m_dir / "doc.qel", SavedDocumentText(m_dir));
    CReadFunctionScope scope(ChangingRead);
    // Reset before the open, since the counter is a global.
    g_nReadings = 0;
    auto doc = NewDocument();
    // One bridge is removed, so keeping the document's elements after the refusal shows as 1, not
    // the new document's 2.
    doc->m_vBridge.pop_back();
    EXPECT_FALSE(doc->OnOpenDocument(path.string()));
    // Exactly two readings: one for the checks and one for the archive.
    EXPECT_EQ(g_nReadings, 2);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].utf8_string(), "Problem loading file.\nThe file was changed by another program while it was read.");
    EXPECT_EQ(doc->m_vBridge.size(), 1u);
}

// A number that is not finite would be written as "inf" or "nan", which no
// reader takes back: Save refuses, naming the element, and the file stays.
TEST_F(QELDocFile, SaveRefusesNumbersThatCannotBeReadBack)
{
    const struct
    {
        const char* name;
        void (*damage)(CQELDoc&);
        const char* reported;
    } kCases[] = {
        // The editors refuse factors whose product is not finite; program
        // code can still set the overall factor itself.
        {"infinite overall factor",
         [](CQELDoc& d) { d.m_vLoadModel[1]->SetGamma(std::numeric_limits<double>::infinity()); },
         "load model \"2 - "},
        {"overall factor nan",
         [](CQELDoc& d) { d.m_vLoadModel[0]->SetGamma(std::numeric_limits<double>::quiet_NaN()); },
         "load model \"1 - "},
        {"infinite axle load of a vehicle held by an ensemble only",
         [](CQELDoc& d) {
             // The first model of the first ensemble, which no list of models holds.
             d.m_vLoadModelEnsemble[0]->GetLoadModel(0)->SetPointLoad(0, std::numeric_limits<double>::infinity(), 0.0);
         },
         "load model \"3 - "},
    };
    const fs::path path = m_dir / "doc.qel";
    for (const auto& c : kCases)
    {
        auto doc = NewDocument();
        // A good save first, so there is an old file whose bytes must stay.
        ASSERT_TRUE(doc->OnSaveDocument(path.string()));
        const std::string before = ReadText(path);
        c.damage(*doc);
        // Marked modified, so that the flag staying set shows the refused save did not clear it.
        doc->Modify(true);
        EXPECT_FALSE(doc->OnSaveDocument(path.string())) << c.name;
        EXPECT_TRUE(doc->IsModified()) << c.name;
        ASSERT_EQ(m_boxes.size(), 1u) << c.name;
        EXPECT_NE(m_boxes[0].Find(c.reported), wxNOT_FOUND) << m_boxes[0];
        EXPECT_NE(m_boxes[0].Find("not a finite number"), wxNOT_FOUND) << m_boxes[0];
        EXPECT_EQ(ReadText(path), before) << c.name;
        // No temporary file was left beside the old one.
        EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{"doc.qel"});
        m_boxes.clear();
    }
}

// What a file made elsewhere may hold and the analyses handle soundly.
TEST_F(QELDocFile, UnusualButSoundBridgeSetsOpen)
{
    const struct
    {
        const char* name;
        const char* tag;
        const char* value;
        unsigned bridges;
    } kCases[] = {
        {"one bridge", "m_nBridge", "1", 1},
        {"as many as the editor allows", "m_nBridge", "10000", 10000},
        {"falling range", "m_StartL", "9.0e+01", 10},
    };
    // The same good document is saved again for each case, so every edit starts from clean text.
    auto good = NewDocument();
    const fs::path path = m_dir / "sound.qel";
    for (const auto& c : kCases)
    {
        ASSERT_TRUE(good->OnSaveDocument(path.string()));
        // The cases are sets of 1 and of 10000 bridges, and a start of 90 with the end at 50, a
        // falling range; each opens with the number of bridges it names.
        WriteText(path, SetValue(ReadText(path), c.tag, c.value));
        CQELDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.string())) << c.name << ": " << (m_boxes.empty() ? "" : m_boxes[0]);
        ASSERT_EQ(doc.m_vBridgeSet.size(), 1u);
        EXPECT_EQ(doc.m_vBridgeSet[0]->GetBridgeLengths().size(), c.bridges) << c.name;
    }
}

// Earlier editors built a bridge of a span of 0 or less as typed, and let a
// bridge set run from 0 or below: such files open, say which elements cannot
// be analysed, and each analysis of them is refused in plain words.
TEST_F(QELDocFile, BridgesOfNoSpanOpenAndTheirAnalysesAreRefused)
{
    const struct
    {
        const char* name;
        const char* tag;
        const char* value;
        const char* diagnostic;
    } kCases[] = {
        {"bridge of no span", "m_SpanLength", "0.0",
         "The bridge \"1 - 29 m 2-span\" cannot be analysed: its span length of 0 m is outside the lengths the "
         "analyses take, from 1e-75 m to 1e+75 m"},
        {"bridge of a negative span", "m_SpanLength", "-2.9e+01",
         "The bridge \"1 - 29 m 2-span\" cannot be analysed: its span length of -29 m is outside the lengths the "
         "analyses take, from 1e-75 m to 1e+75 m"},
        {"bridge set starting at 0", "m_StartL", "0",
         "The bridge set \"1 - 1-50m 1-span\" cannot be analysed: its span lengths, from 0 m to 50 m, are not all "
         "within the lengths the analyses take, from 1e-75 m to 1e+75 m"},
        {"bridge set ending below 0", "m_EndL", "-5.0e+01",
         "The bridge set \"1 - 1-50m 1-span\" cannot be analysed: its span lengths, from 1 m to -50 m, are not all "
         "within the lengths the analyses take, from 1e-75 m to 1e+75 m"},
        {"bridge of a span that overflows", "m_SpanLength", "1.0e+308",
         "The bridge \"1 - 29 m 2-span\" cannot be analysed: its span length of 1e+308 m is outside the lengths "
         "the analyses take, from 1e-75 m to 1e+75 m"},
        {"bridge of a subnormal span", "m_SpanLength", "4.9e-324",
         "The bridge \"1 - 29 m 2-span\" cannot be analysed: its span length of 4.94066e-324 m is outside the "
         "lengths the analyses take, from 1e-75 m to 1e+75 m"},
        {"bridge set of spans that overflow", "m_StartL", "1.0e+308",
         "The bridge set \"1 - 1-50m 1-span\" cannot be analysed: its span lengths, from 1e+308 m to 50 m, are not "
         "all within the lengths the analyses take, from 1e-75 m to 1e+75 m"},
    };
    auto good = NewDocument();
    const fs::path path = m_dir / "editors.qel";
    for (const auto& c : kCases)
    {
        ASSERT_TRUE(good->OnSaveDocument(path.string()));
        // SetValue edits the first occurrence of the tag: the first bridge's span, or the only
        // set's start or end.
        WriteText(path, SetValue(ReadText(path), c.tag, c.value));
        CQELDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.string())) << c.name << ": " << (m_boxes.empty() ? "" : m_boxes[0]);
        EXPECT_EQ(doc.m_vBridge.size(), 2u) << c.name;
        ASSERT_EQ(doc.m_vBridgeSet.size(), 1u) << c.name;
        EXPECT_EQ(doc.m_vBridgeSet[0]->GetBridgeLengths().size(), 10u) << c.name;
        // Exactly the one damaged element is reported, in the words the analyses use.
        EXPECT_EQ(FindUnanalysableElements({doc.m_vBridge, doc.m_vBridgeSet, doc.m_vLoadModel,
                                            doc.m_vLoadModelEnsemble, doc.m_vRefSet, doc.m_vRefCollection}),
                  std::vector<std::string>{c.diagnostic})
            << c.name;

        // The command handlers show what an analysis throws in a box.
        const auto refusal = [](const std::function<void()>& run) -> std::string {
            // Returns the exception's text, or "ran" when the analysis finished without throwing.
            try
            {
                run();
            }
            catch (const std::exception& e)
            {
                return e.what();
            }
            return "ran";
        };
        // m_SpanLength damages a bridge and the other tags damage the set; bridge analyses refuse
        // only a bad bridge, and set analyses only a bad set.
        const bool bBridge = std::string(c.tag) == "m_SpanLength";
        // The refusal adds a request to edit the element that was named.
        const std::string strBridgeRefusal = std::string(c.diagnostic) + ". Please edit the bridge.";
        const std::string strSetRefusal = std::string(c.diagnostic) + ". Please edit the bridge set.";
        EXPECT_EQ(refusal([&] { doc.RunSinglePosition(0, 0, 1.0); }), bBridge ? strBridgeRefusal : "ran")
            << c.name;
        EXPECT_EQ(refusal([&] { doc.RunMovingLoad(0, 0); }), bBridge ? strBridgeRefusal : "ran") << c.name;
        EXPECT_EQ(refusal([&] { doc.RunBridgeRange(0, 0); }), bBridge ? "ran" : strSetRefusal) << c.name;
        EXPECT_EQ(refusal([&] { doc.RunMakeReference("r", 0, 0); }), bBridge ? "ran" : strSetRefusal)
            << c.name;
        // A collection over the damaged set, whose refusal names the collection inside the set's
        // sentence.
        auto pCollection = std::make_shared<CReferenceCollection>(1, "Coll", false, 0.5, 20);
        pCollection->AddBridgeSet(doc.m_vBridgeSet[0]);
        pCollection->AddLoadModelEnsemble(doc.m_vLoadModelEnsemble[0]);
        doc.m_vRefCollection.push_back(pCollection);
        std::string strInCollection = strSetRefusal;
        // The collection's name goes before " cannot": "The bridge set \"1 - 1-50m 1-span\" cannot
        // …" becomes "The bridge set \"1 - 1-50m 1-span\" of the reference collection \"1 - Coll\"
        // cannot …".
        strInCollection.insert(strInCollection.find(" cannot"), " of the reference collection \"1 - Coll\"");
        EXPECT_EQ(refusal([&] { doc.RunRefCollection(0); }), bBridge ? "ran" : strInCollection) << c.name;
        // The collection, and any reference set an analysis made, are cleared, so the save below
        // holds only the opened elements.
        doc.m_vRefCollection.clear();
        doc.m_vRefSet.clear();

        // It saves as it opened.
        doc.Modify(true);
        // A document that cannot be analysed still saves without a box.
        EXPECT_TRUE(doc.OnSaveDocument(path.string())) << c.name;
        EXPECT_TRUE(m_boxes.empty()) << c.name << ": " << m_boxes.front();
        m_boxes.clear();
    }
}

TEST_F(QELDocFile, MissingFileIsReportedInTheFrameworksWords)
{
    CQELDoc doc;
    // No such file exists in the folder.
    EXPECT_FALSE(doc.OnOpenDocument((m_dir / "none.qel").string()));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_TRUE(m_boxes[0].Contains("could not be opened for reading")) << m_boxes[0];
}

namespace
{
struct FailedSave
{
    const char* name;
    // Sets up the failure and returns the path to save to.
    fs::path (*prepare)(const fs::path& dir, CQELDoc& doc);
    // Whether the target exists before the save; the test writes the old contents to a target that
    // should exist but does not yet.
    bool fileExistsBefore;
    // Searched for in the box.
    const char* reported;
};

const char kPreviousContents[] = "previous contents";

// Writing stops after a few kilobytes, as on a full disk.
class CFileSizeLimit
{
public:
    // Lowers only the soft limit and keeps the hard one, so the destructor can raise it back.
    explicit CFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG ("File too large") and
        // does not end the process.
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Example: 4096 lets the save write 4 KiB, after which its writes fail.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the old limit, then the old handler.
    ~CFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldHandler);
    }

private:
    // The limits before the constructor ran.
    rlimit m_old{};
    // The SIGXFSZ handler before the constructor ran.
    sighandler_t m_oldHandler;
};

// The targets are a missing folder, a folder, a FIFO or a device under the target name, a write
// stopped by the file size limit, and a file without write permission.
const FailedSave kFailedSaves[] = {
    {"FolderMissing", [](const fs::path& dir, CQELDoc&) { return dir / "no-such-folder" / "doc.qel"; }, false,
     "could not be opened for writing"},
    {"TargetIsAFolder",
     [](const fs::path& dir, CQELDoc&) {
         // A folder where the document would go.
         fs::create_directory(dir / "doc.qel");
         return dir / "doc.qel";
     },
     true, "could not be opened for writing.\nThe document was not saved: Is a directory."},
    // A name that is no file to write, such as a document opened from
    // /dev/null: nothing is opened, and the box says why in plain words.
    {"TargetIsAPipe",
     [](const fs::path& dir, CQELDoc&) {
         ::mkfifo((dir / "doc.qel").c_str(), 0600);
         return dir / "doc.qel";
     },
     true, "could not be opened for writing.\nThe document was not saved: it is not a regular file.\nThe file \""},
    {"TargetIsADevice", [](const fs::path&, CQELDoc&) { return fs::path("/dev/null"); }, true,
     "could not be opened for writing.\nThe document was not saved: it is not a regular file.\nThe file \""},
    {"DiskFull", [](const fs::path& dir, CQELDoc&) { return dir / "doc.qel"; }, true,
     "The document was not saved: File too large.\nThe file \""},
    // Replacing needs only the folder's permission; the file's own says no.
    {"TargetReadOnly",
     [](const fs::path& dir, CQELDoc&) {
         // Old contents, readable by all and writable by none; the folder itself stays writable.
         WriteText(dir / "doc.qel", kPreviousContents);
         fs::permissions(dir / "doc.qel", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return dir / "doc.qel";
     },
     true, "could not be opened for writing"},
};

class QELDocFailedSave : public QELDocFile, public testing::WithParamInterface<FailedSave>
{
};
} // namespace

TEST_P(QELDocFailedSave, KeepsTheOldFileAndTheModifiedFlag)
{
    auto doc = NewDocument();
    const fs::path path = GetParam().prepare(m_dir, *doc);
    // True when the target is, or is about to be, a regular file whose old contents must survive:
    // DiskFull names a missing doc.qel with fileExistsBefore set, and TargetReadOnly an existing
    // one; the folder, the pipe, the device and the missing folder give false.
    const bool regularFile = (GetParam().fileExistsBefore && !fs::exists(path)) || fs::is_regular_file(path);
    if (regularFile && !fs::exists(path))
        WriteText(path, kPreviousContents);
    // A change to save, with id 3 and without raising m_nBridges, which must still read 2
    // afterwards.
    doc->m_vBridge.push_back(std::make_shared<CBridge>(3, "new", kOneSpan, 5.0));
    doc->Modify(true);
    // The listing is taken after setup, so entries the case made itself are not taken for
    // leftovers.
    const auto before = LeftoverFiles();

    bool saved = true;
    // The size limit is set only for DiskFull and only around the save; it is lifted when `limit`
    // goes out of scope.
    if (std::string(GetParam().name) == "DiskFull")
    {
        CFileSizeLimit limit(4096);
        saved = doc->OnSaveDocument(path.string());
    }
    else
        saved = doc->OnSaveDocument(path.string());

    EXPECT_FALSE(saved);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(m_boxes.size(), 1u);
    // The box must contain the row's text.
    EXPECT_NE(m_boxes[0].Find(GetParam().reported), wxNOT_FOUND) << m_boxes[0];
    EXPECT_EQ(doc->m_nBridges, 2u) << "counters keep their values";
    EXPECT_EQ(doc->m_nLoadModels, 9u);
    // Only a regular target can be read back; the folder, the pipe and the device are left unread.
    if (regularFile)
    {
        EXPECT_EQ(ReadText(path), kPreviousContents);
    }
    EXPECT_EQ(LeftoverFiles(), before) << "no temporary file left behind";
}

INSTANTIATE_TEST_SUITE_P(Failures, QELDocFailedSave, testing::ValuesIn(kFailedSaves),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QELDocFile, SaveReplacesTheFileAndKeepsItsPermissions)
{
    const fs::path path = m_dir / "doc.qel";
    WriteText(path, "previous contents");
    // Permissions 0640, unlike the usual default, so keeping them cannot happen by chance.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // rfind from position 0 tests that the file starts with "<?xml", so the old text was replaced
    // and not appended to.
    EXPECT_EQ(ReadText(path).rfind("<?xml", 0), 0u);
    // The replacement left no temporary file beside the document.
    EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{"doc.qel"});
}

namespace
{
bool HoldsUnnamedFiles(const fs::path& dir)
{
    // An O_TMPFILE file has no name and is gone when it is closed; a file system without support
    // for it fails the open.
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    // Takes the vector by value and returns it sorted, so listings taken in directory order can be
    // compared name for name.
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// A save killed before its new file takes the old one's place leaves the
// folder as it was; a save that completes adds only its file.
TEST_F(QELDocFile, SaveKilledMidwayLeavesNothingBehind)
{
    // The check runs in the test folder itself, since support depends on its file system.
    if (!HoldsUnnamedFiles(m_dir))
        GTEST_SKIP() << "this file system has no unnamed files, so a killed save leaves its named temporary";
    auto doc = NewDocument();
    const fs::path path = m_dir / "doc.qel";
    // A first complete save, whose bytes and listing are the state that a killed save must leave.
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    const std::string before = ReadText(path);
    const auto listing = Sorted(LeftoverFiles());
    // The change gives the child a document that differs from the file on disk.
    doc->m_vBridge.push_back(std::make_shared<CBridge>(3, "new", kOneSpan, 5.0));

    const pid_t child = ::fork();
    // A failed fork ends the test in the parent.
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Writing past 4 KiB raises SIGXFSZ, and its handler kills the
        // process outright, in the middle of the save.
        ::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
        // Only the soft limit is lowered, to 4096 bytes.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Without the busy pointer: the child shares the parent's display
        // connection, and a request of its own would break the parent's.
        doc->wxDocument::OnSaveDocument(path.string());
        ::_exit(0);
    }
    int status = 0;
    // Waits for that child only.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by SIGKILL shows the handler fired, so the save was writing past 4 KiB when it died; a
    // clean _exit(0) fails this assertion.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not killed midway";
    // Sorted listings, since the directory order may differ after the killed save.
    EXPECT_EQ(Sorted(LeftoverFiles()), listing);
    // The killed save left the file as it was.
    EXPECT_EQ(ReadText(path), before);

    // A save to a new name after the kill adds exactly that one file.
    ASSERT_TRUE(doc->OnSaveDocument((m_dir / "other.qel").string()));
    auto expected = listing;
    expected.push_back("other.qel");
    EXPECT_EQ(Sorted(LeftoverFiles()), Sorted(expected));
    // No box: any box the child raised went into its own copy of m_boxes, and the parent's saves
    // raised none.
    EXPECT_TRUE(m_boxes.empty());
}

TEST(ArchiveErrorHint, GivesTheHintOfItsKeyOrNone)
{
    const struct
    {
        const char* text;
        const char* hint;
    } kHints[] = {
        {"coding error", "(Boost.Serialization library problem)"},
        {"unrecognized XML syntax", "(name-value-pair name contains illegal chars including whitespace?)"},
        {"unregistered class", "(missing BOOST_CLASS_EXPORT(SubClass) macro?)"},
        {"unregistered void cast", "(missing ar & BOOST_SERIALIZATION_BASE_OBJECT_NVP(BaseClass) statement?)"},
        {"stream error", "(asymmetric serialization, including attempt to load empty archive?)"},
        {"unregistered class ", "(no local interpretation)"},
        {"Unregistered class", "(no local interpretation)"},
        {"input stream error", "(no local interpretation)"},
        {"", "(no local interpretation)"},
    };
    // A key matches only whole and with the same case: a trailing blank, a capital letter, a
    // longer text or the empty text gives the fallback.
    for (const auto& c : kHints)
        EXPECT_EQ(GetArchiveErrorHint(c.text), c.hint) << '"' << c.text << '"';
}

// What a file may hold and what save may write: descriptions, numbers, bridge
// sets, spans; a file that is missing.
#include "tests/app/QELDocFileFixture.h"
#include "tests/core/ArchiveBridgeSetsText.h"
#include "tests/core/ProcessMemoryTestSupport.h"

#include <fcntl.h>
#include <unistd.h>

using namespace DocFileTest;

// Files that earlier versions saved open whole. Their editors took a
// description of 65,534 characters, "&" each and written "&amp;", so that 52
// bridges held more than 16 MiB of text in all; and 10,000 bridges a set with
// no limit a document, here 20 and 101 such sets besides the new document's
// set of 10. Each is written by the archive alone, as every version's save
// wrote it.
TEST_F(QELDocFile, DocumentsEarlierVersionsSavedOpen)
{
    const struct
    {
        const char* name;
        void (*make)(CQELDoc&);
    } kCases[] = {
        {"52 descriptions of 65,534 \"&\"",
         [](CQELDoc& d) {
             const std::wstring amps(65534, L'&');
             for (unsigned i = 0; i < 52; ++i)
                 d.m_vBridge.push_back(std::make_shared<CBridge>(++d.m_nBridges, CString(amps), kTwoSpan, 20.0 + i));
         }},
        {"20 bridge sets of 10,000 bridges",
         [](CQELDoc& d) {
             for (unsigned i = 0; i < 20; ++i)
                 d.m_vBridgeSet.push_back(std::make_shared<CBridgeSet>(++d.m_nBridgeSets, CString("Full"), 1.0, 50.0,
                                                                       CBridgeSet::kMaxBridges, kOneSpan));
         }},
        // More than a million bridges, as the first version with every area
        // of the program saved and opened them.
        {"101 bridge sets of 10,000 bridges",
         [](CQELDoc& d) {
             for (unsigned i = 0; i < 101; ++i)
                 d.m_vBridgeSet.push_back(std::make_shared<CBridgeSet>(++d.m_nBridgeSets, CString("Full"), 1.0, 50.0,
                                                                       CBridgeSet::kMaxBridges, kThreeSpan));
         }},
    };
    const fs::path path = m_dir / "earlier.qel";
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.name);
        auto doc = NewDocument();
        c.make(*doc);
        {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            doc->Serialize(fd, true);
            ::close(fd);
        }
        CQELDoc other;
        EXPECT_TRUE(other.OnOpenDocument(path.string())) << (m_boxes.empty() ? "" : m_boxes[0]);
        EXPECT_TRUE(m_boxes.empty());
        ExpectSameElements(*doc, other);
        m_boxes.clear();
    }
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
             d.m_vLoadModelEnsemble[0]->GetLoadModel(0)->SetPointLoad(0, std::numeric_limits<double>::infinity(), 0.0);
         },
         "load model \"3 - "},
    };
    const fs::path path = m_dir / "doc.qel";
    for (const auto& c : kCases)
    {
        auto doc = NewDocument();
        ASSERT_TRUE(doc->OnSaveDocument(path.string()));
        const std::string before = ReadText(path);
        c.damage(*doc);
        doc->Modify(true);
        EXPECT_FALSE(doc->OnSaveDocument(path.string())) << c.name;
        EXPECT_TRUE(doc->IsModified()) << c.name;
        ASSERT_EQ(m_boxes.size(), 1u) << c.name;
        EXPECT_NE(m_boxes[0].Find(c.reported), wxNOT_FOUND) << m_boxes[0];
        EXPECT_NE(m_boxes[0].Find("not a finite number"), wxNOT_FOUND) << m_boxes[0];
        EXPECT_EQ(ReadText(path), before) << c.name;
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
    auto good = NewDocument();
    const fs::path path = m_dir / "sound.qel";
    for (const auto& c : kCases)
    {
        ASSERT_TRUE(good->OnSaveDocument(path.string()));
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
        WriteText(path, SetValue(ReadText(path), c.tag, c.value));
        CQELDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.string())) << c.name << ": " << (m_boxes.empty() ? "" : m_boxes[0]);
        EXPECT_EQ(doc.m_vBridge.size(), 2u) << c.name;
        ASSERT_EQ(doc.m_vBridgeSet.size(), 1u) << c.name;
        EXPECT_EQ(doc.m_vBridgeSet[0]->GetBridgeLengths().size(), 10u) << c.name;
        EXPECT_EQ(FindUnanalysableElements({doc.m_vBridge, doc.m_vBridgeSet, doc.m_vLoadModel,
                                            doc.m_vLoadModelEnsemble, doc.m_vRefSet, doc.m_vRefCollection}),
                  std::vector<std::string>{c.diagnostic})
            << c.name;

        // The command handlers show what an analysis throws in a box.
        const auto refusal = [](const std::function<void()>& run) -> std::string {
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
        const bool bBridge = std::string(c.tag) == "m_SpanLength";
        const std::string strBridgeRefusal = std::string(c.diagnostic) + ". Please edit the bridge.";
        const std::string strSetRefusal = std::string(c.diagnostic) + ". Please edit the bridge set.";
        EXPECT_EQ(refusal([&] { doc.RunSinglePosition(0, 0, 1.0); }), bBridge ? strBridgeRefusal : "ran")
            << c.name;
        EXPECT_EQ(refusal([&] { doc.RunMovingLoad(0, 0); }), bBridge ? strBridgeRefusal : "ran") << c.name;
        EXPECT_EQ(refusal([&] { doc.RunBridgeRange(0, 0); }), bBridge ? "ran" : strSetRefusal) << c.name;
        EXPECT_EQ(refusal([&] { doc.RunMakeReference("r", 0, 0); }), bBridge ? "ran" : strSetRefusal)
            << c.name;
        auto pCollection = std::make_shared<CReferenceCollection>(1, "Coll", false, 0.5, 20);
        pCollection->AddBridgeSet(doc.m_vBridgeSet[0]);
        pCollection->AddLoadModelEnsemble(doc.m_vLoadModelEnsemble[0]);
        doc.m_vRefCollection.push_back(pCollection);
        std::string strInCollection = strSetRefusal;
        strInCollection.insert(strInCollection.find(" cannot"), " of the reference collection \"1 - Coll\"");
        EXPECT_EQ(refusal([&] { doc.RunRefCollection(0); }), bBridge ? "ran" : strInCollection) << c.name;
        doc.m_vRefCollection.clear();
        doc.m_vRefSet.clear();

        // It saves as it opened.
        doc.Modify(true);
        EXPECT_TRUE(doc.OnSaveDocument(path.string())) << c.name;
        EXPECT_TRUE(m_boxes.empty()) << c.name << ": " << m_boxes.front();
        m_boxes.clear();
    }
}

TEST_F(QELDocFile, MissingFileIsReportedInTheFrameworksWords)
{
    CQELDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument((m_dir / "none.qel").string()));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_TRUE(m_boxes[0].Contains("could not be opened for reading")) << m_boxes[0];
}

// A small file may ask for millions of bridges, each count written in a form
// the archive's stream reads as 10,000: refused at the set that takes the
// document past the bridges it may hold, before any set is built.
TEST_F(QELDocFile, ManyBridgeSetsAreRefusedBeforeAnyIsBuilt)
{
    const std::size_t nSets = CBridgeSet::kMaxDocumentBridges / CBridgeSet::kMaxBridges + 1;
    const fs::path path = m_dir / "sets.qel";
    for (const char* count : {"+10000", "10000 ", "000000000000000000000000010000"})
    {
        SCOPED_TRACE(count);
        const std::string text = DocumentOfBridgeSets(nSets, count);
        EXPECT_LT(text.size(), std::size_t{1} << 20);
        WriteText(path, text);
        ResetPeakResident();
        const double before = StatusBytes("VmRSS:");
        auto doc = NewDocument();
        EXPECT_FALSE(doc->OnOpenDocument(path.string()));
        const double grown = StatusBytes("VmHWM:") - before;
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].utf8_string(),
                  "Problem loading file.\nThe bridge sets hold more than " +
                      std::to_string(CBridgeSet::kMaxDocumentBridges) +
                      " bridges in all, the most a document may hold.\nWhere: line " +
                      std::to_string(LineOfBridgeCount(text, nSets)) +
                      ", element QELConfig/m_vBridgeSet/item/px/m_nBridge.");
        EXPECT_EQ(doc->m_vBridgeSet.size(), 1u);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        // The file's text and the check: a few megabytes. Its sets would
        // take hundreds.
        EXPECT_LT(grown, 32.0 * (1 << 20));
#endif
        m_boxes.clear();
    }
}

// A document whose file would pass the size a file may have is refused by
// Save, in MiB, from a count of its bytes made before its text: no more
// memory than the document's own, the old file as it was.
TEST_F(QELDocFile, SaveRefusesADocumentTooLargeBeforeMakingItsText)
{
    auto doc = NewDocument();
    const fs::path path = m_dir / "large.qel";
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    const std::string before = ReadText(path);
    // What a uniform load adds to the file, from a model of 1,000.
    const auto modelOf = [&doc](std::size_t nLoads) {
        auto model = std::make_shared<CLoadModel>(++doc->m_nLoadModels, CString("Loads"));
        for (std::size_t i = 0; i < nLoads; ++i)
            model->AddUDL(1.0 + static_cast<double>(i % 97));
        return model;
    };
    doc->m_vLoadModel.push_back(modelOf(1000));
    const fs::path probe = m_dir / "probe.qel";
    ASSERT_TRUE(doc->OnSaveDocument(probe.string()));
    const double perLoad = static_cast<double>(fs::file_size(probe) - before.size()) / 1000.0;
    fs::remove(probe);
    // Models of 100,000 loads up to 1 % past the limit.
    const auto nLoads = static_cast<std::size_t>(1.01 * static_cast<double>(kMaxDocumentFileBytes) / perLoad);
    for (std::size_t n = 1000; n < nLoads; n += 100000)
        doc->m_vLoadModel.push_back(modelOf(100000));
    doc->Modify(true);

    ResetPeakResident();
    const double rss = StatusBytes("VmRSS:");
    EXPECT_FALSE(doc->OnSaveDocument(path.string()));
    const double grown = StatusBytes("VmHWM:") - rss;
    ASSERT_EQ(m_boxes.size(), 1u);
    const std::string box = m_boxes[0].utf8_string();
    const std::string head = "The document was not saved: its file would hold ";
    const std::string tail = " MiB, more than the 1024 MiB a QEL document may hold. Remove some bridges, sets or "
                             "reference sets and save again.";
    ASSERT_GT(box.size(), head.size() + tail.size()) << box;
    EXPECT_EQ(box.substr(0, head.size()), head) << box;
    EXPECT_EQ(box.substr(box.size() - tail.size()), tail) << box;
    const int mib = std::stoi(box.substr(head.size()));
    EXPECT_GE(mib, 1025) << box;
    EXPECT_LE(mib, 1040) << box;
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ReadText(path), before);
    EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{"large.qel"});
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The count keeps a record of the objects it has met, as the archive
    // does: far less than the text's gigabyte.
    EXPECT_LT(grown, 128.0 * (1 << 20));
#endif
}

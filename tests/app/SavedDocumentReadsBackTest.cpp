// A saved document reads back as it was saved, and saving it again writes the
// same bytes: a new document, trains entered far from 0, and descriptions
// whose characters a file may or may not hold.
#include "tests/app/QELDocFileFixture.h"

#include <cstdint>
#include <cstring>

using DocFileTest::ReadText;

namespace
{
// Every number of every load model the document reaches, bit for bit, with
// the ready flags: what a save must leave as it found it.
std::vector<std::uint64_t> ModelBits(const CQELDoc& doc)
{
    std::vector<std::uint64_t> bits;
    const auto add = [&bits](double x) {
        std::uint64_t b;
        std::memcpy(&b, &x, sizeof b);
        bits.push_back(b);
    };
    const auto addModel = [&](const CLoadModel& m) {
        bits.push_back(m.IsReady());
        add(m.GetLength());
        for (unsigned i = 0; i < m.GetNoPointLoads(); ++i)
        {
            double magnitude, location;
            m.GetPointLoad(i, magnitude, location);
            add(magnitude);
            add(location);
        }
        for (unsigned i = 0; i < m.GetNoPartialUDLs(); ++i)
        {
            double magnitude, location, cover;
            m.GetPartialUDL(i, magnitude, location, cover);
            add(magnitude);
            add(location);
            add(cover);
        }
    };
    for (const auto& pModel : doc.m_vLoadModel)
        addModel(*pModel);
    for (const auto& pEnsemble : doc.m_vLoadModelEnsemble)
        for (unsigned i = 0; i < pEnsemble->GetNoLoadModels(); ++i)
            addModel(*pEnsemble->GetLoadModel(i));
    return bits;
}

class SavedDocument : public DocFileTest::QELDocFile
{
};
} // namespace

// The library models and the built-in ones are final when the document is
// made: the first save writes what every later save writes, and moves nothing.
TEST_F(SavedDocument, NewDocumentSavesTheSameTextBeforeAndAfterReopening)
{
    auto doc = NewDocument();
    const std::vector<std::uint64_t> made = ModelBits(*doc);
    const fs::path first = m_dir / "first.qel";
    const fs::path again = m_dir / "again.qel";
    const fs::path reopened = m_dir / "reopened.qel";
    ASSERT_TRUE(doc->OnSaveDocument(first.string()));
    EXPECT_TRUE(ModelBits(*doc) == made) << "saving changed the document";
    ASSERT_TRUE(doc->OnSaveDocument(again.string()));
    EXPECT_TRUE(ReadText(first) == ReadText(again)) << "saved twice";

    CQELDoc back;
    ASSERT_TRUE(back.OnOpenDocument(first.string()));
    ASSERT_TRUE(back.OnSaveDocument(reopened.string()));
    EXPECT_TRUE(ReadText(first) == ReadText(reopened)) << "new, saved, opened and saved";
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
}

// A file whose axles stand 3000 km behind 0, as another program may write it:
// opened, the train stands with its front at 0, and it stays there through
// every later save and open.
TEST_F(SavedDocument, TrainEnteredFarBehindOpensAtZeroAndStaysThere)
{
    auto doc = NewDocument();
    auto far = std::make_shared<CLoadModel>(++doc->m_nLoadModels, "far behind");
    far->AddPointLoad(100.0, -3e6);
    far->AddPointLoad(50.0, -3e6 - 1.25);
    doc->m_vLoadModel.push_back(far);
    const fs::path written = m_dir / "written.qel";
    {
        // Written as it stands: the program's own editors finalise every model.
        const int fd = ::open(written.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        doc->Serialize(fd, true);
        ::close(fd);
    }
    ASSERT_NE(ReadText(written).find("<location>-3.00000000000000000e+06</location>"), std::string::npos);

    std::string previous;
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        CQELDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument((round == 0 ? written : m_dir / "saved.qel").string()));
        ASSERT_EQ(opened.m_vLoadModel.size(), 3u);
        const CLoadModel& model = *opened.m_vLoadModel[2];
        EXPECT_EQ(model.GetLength(), 1.25);
        double magnitude = 0.0, front = 1.0, rear = 0.0;
        model.GetPointLoad(0, magnitude, front);
        model.GetPointLoad(1, magnitude, rear);
        EXPECT_EQ(front, 0.0);
        EXPECT_EQ(rear, -1.25);
        ASSERT_TRUE(opened.OnSaveDocument((m_dir / "saved.qel").string()));
        const std::string text = ReadText(m_dir / "saved.qel");
        if (round > 0)
        {
            EXPECT_TRUE(text == previous) << "moved on save " << round + 1;
        }
        previous = text;
    }
    EXPECT_EQ(previous.find("e+06</location>"), std::string::npos);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
}

// Finite axles further apart than the largest number: no frame puts the
// front at 0 without the rear overflowing. Such a train is refused, naming
// the model, both when it would be saved and when a file holds it, as every
// number that is not finite is.
TEST_F(SavedDocument, TrainLongerThanTheLargestNumberIsNeitherSavedNorOpened)
{
    const double max = std::numeric_limits<double>::max();
    auto doc = NewDocument();
    auto vast = std::make_shared<CLoadModel>(++doc->m_nLoadModels, "vast");
    vast->AddPointLoad(100.0, max);
    vast->AddPointLoad(100.0, -max);
    doc->m_vLoadModel.push_back(vast);
    const char* kRefusal = "load model \"10 - vast\": its loads lie so far apart that its length is not a finite number";

    const fs::path path = m_dir / "doc.qel";
    doc->Modify(true);
    EXPECT_FALSE(doc->OnSaveDocument(path.string()));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].Find(kRefusal), wxNOT_FOUND) << m_boxes[0];

    m_boxes.clear();
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        doc->Serialize(fd, true);
        ::close(fd);
    }
    CQELDoc opened;
    EXPECT_FALSE(opened.OnOpenDocument(path.string()));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].Find(kRefusal), wxNOT_FOUND) << m_boxes[0];
}

namespace
{
struct DescriptionCase
{
    const char* name;
    std::wstring text;
};

std::wstring With(wchar_t c)
{
    std::wstring text = L"Truck ";
    text.push_back(c);
    return text + L" 2";
}
} // namespace

// Characters that no file can hold: NUL would make the file binary data, and
// UTF-8 has no form for a surrogate or a value past U+10FFFF. Save refuses
// the document, naming the element and the character, and the file stays.
TEST_F(SavedDocument, SaveRefusesDescriptionsThatCouldNotBeReadBack)
{
    const DescriptionCase kCases[] = {
        {"NUL", With(L'\0')},
        {"high surrogate", With(static_cast<wchar_t>(0xD800))},
        {"low surrogate", With(static_cast<wchar_t>(0xDFFF))},
        {"past U+10FFFF", With(static_cast<wchar_t>(0x110000))},
        {"no code point at all", With(static_cast<wchar_t>(-1))},
    };
    const char* kCodes[] = {"U+0000", "U+D800", "U+DFFF", "U+110000", "U+FFFFFFFF"};
    const fs::path path = m_dir / "doc.qel";
    for (std::size_t i = 0; i < std::size(kCases); ++i)
    {
        const DescriptionCase& c = kCases[i];
        SCOPED_TRACE(c.name);
        for (const bool bVehicleOfAnEnsemble : {false, true})
        {
            auto doc = NewDocument();
            ASSERT_TRUE(doc->OnSaveDocument(path.string()));
            const std::string before = ReadText(path);
            CElement& element = bVehicleOfAnEnsemble ? static_cast<CElement&>(*doc->m_vLoadModelEnsemble[0]->GetLoadModel(1))
                                                     : static_cast<CElement&>(*doc->m_vBridge[1]);
            element.SetDescription(CString(c.text));
            doc->Modify(true);
            m_boxes.clear();
            EXPECT_FALSE(doc->OnSaveDocument(path.string()));
            EXPECT_TRUE(doc->IsModified());
            EXPECT_EQ(ReadText(path), before);
            ASSERT_EQ(m_boxes.size(), 1u);
            const wxString box = m_boxes[0];
            EXPECT_TRUE(box.StartsWith("The document was not saved")) << box;
            EXPECT_NE(box.Find(bVehicleOfAnEnsemble ? "load model \"4 - Truck" : "bridge \"2 - Truck"), wxNOT_FOUND)
                << box;
            EXPECT_NE(box.Find(kCodes[i]), wxNOT_FOUND) << box;
            EXPECT_EQ(doc->m_vBridge[1]->GetDescription().GetString() == c.text, !bVehicleOfAnEnsemble)
                << "the description is kept as set";
        }
    }
}

// Unusual characters that a file holds: they come back as they were.
TEST_F(SavedDocument, DescriptionsOfUnusualButStorableCharactersReadBackEqual)
{
    std::vector<std::wstring> texts;
    for (const unsigned c : {0x01u, 0x08u, 0x09u, 0x0Bu, 0x0Du, 0x1Fu, 0x7Fu, 0x80u, 0xD7FFu, 0xE000u, 0xFEFFu,
                             0xFFFEu, 0xFFFFu, 0x10000u, 0x10FFFFu})
        texts.push_back(With(static_cast<wchar_t>(c)));
    texts.push_back(L"\r\n line \r");
    auto doc = NewDocument();
    for (const std::wstring& text : texts)
        doc->m_vBridge.push_back(std::make_shared<CBridge>(++doc->m_nBridges, CString(text), kOneSpan, 10.0));
    const fs::path path = m_dir / "doc.qel";
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    CQELDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path.string())) << (m_boxes.empty() ? wxString() : m_boxes[0]);
    ASSERT_EQ(back.m_vBridge.size(), texts.size() + 2);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_TRUE(back.m_vBridge[i + 2]->GetDescription().GetString() == texts[i]) << "text " << i;
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
}

// The check of a document's text before the archive reads it, headless.
#include "file/ArchiveTextCheck.h"
#include "file/DocumentText.h"
#include "tests/core/ArchiveBridgeSetsText.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace
{
const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                     "<!DOCTYPE boost_serialization>\n"
                     "<boost_serialization signature=\"serialization::archive\" version=\"18\">\n"
                     "<QELConfig class_id=\"0\" tracking_level=\"0\" version=\"0\">\n";

// The refusal of a text, or "" where it passes.
std::string Refusal(const std::string& text)
{
    try
    {
        CheckArchiveText(text);
    }
    catch (const CDocumentFileError& e)
    {
        return e.what();
    }
    return "";
}

double HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The heap the check holds when it refuses `text`, given in blocks as a file
// is read, and its refusal.
double HeapAtRefusal(std::string_view text, std::string& refusal)
{
    const double before = HeapInUse();
    CArchiveTextCheck check;
    try
    {
        for (std::size_t at = 0; at < text.size(); at += kDocumentBlockBytes)
            check.Add(text.substr(at, kDocumentBlockBytes));
        check.Finish();
    }
    catch (const CDocumentFileError& e)
    {
        refusal = e.what();
        return HeapInUse() - before - static_cast<double>(refusal.capacity());
    }
    return -1.0;
}
} // namespace

// A damaged file of elements nested without end: refused at a depth no
// document reaches, and the check's memory does not grow with the depth.
TEST(ArchiveTextCheck, DeepNestingIsRefusedInMemoryThatDoesNotGrowWithDepth)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers' allocators pad every block and hold freed ones back.
    GTEST_SKIP() << "the heap is measured without the address or thread sanitizer";
#endif
    const auto nested = [](std::size_t depth) {
        std::string text = kHead;
        for (std::size_t i = 0; i < depth; ++i)
            text += "<a>";
        return text;
    };
    const std::string shallow = nested(1000);
    const std::string deep = nested(1000000);
    std::string shallowRefusal, deepRefusal;
    const double shallowHeap = HeapAtRefusal(shallow, shallowRefusal);
    const double deepHeap = HeapAtRefusal(deep, deepRefusal);
    EXPECT_EQ(deepRefusal, "The elements nest more than 100 deep, deeper than any document's.\n"
                           "Where: line 5, element QELConfig/a/.../a/a/a/a.");
    EXPECT_EQ(shallowRefusal, deepRefusal);
    EXPECT_GE(shallowHeap, 0.0);
    EXPECT_LT(deepHeap, shallowHeap + 64 * 1024.0) << shallowHeap << " bytes at depth 1,000";
}

// At a pointer the archive numbers the pointer's class, empty or not, once:
// an empty pointer of a class not met before takes the next number, one of a
// class met before takes none.
TEST(ArchiveTextCheck, AnEmptyPointerTakesAClassNumberOnlyForAClassNotMetBefore)
{
    const std::string bridge = "<item class_id=\"2\" tracking_level=\"0\" version=\"1\">"
                               "<px class_id=\"3\" tracking_level=\"1\" version=\"0\" object_id=\"_0\">"
                               "<CElement class_id=\"4\" tracking_level=\"1\" version=\"0\" object_id=\"_1\">"
                               "<m_ID>1</m_ID></CElement></px></item>\n";
    const std::string empty = "<item><px class_id=\"-1\"></px></item>\n";
    const auto document = [](const std::string& items, const char* setClass) {
        return std::string(kHead) + "<m_vBridge class_id=\"1\" tracking_level=\"0\" version=\"0\">\n" + items +
               "</m_vBridge>\n<m_vBridgeSet class_id=\"" + setClass +
               "\" tracking_level=\"0\" version=\"0\"><count>0</count></m_vBridgeSet>\n</QELConfig>\n</boost_serialization>\n";
    };
    const std::string firstEmpty = "<item class_id=\"2\" tracking_level=\"0\" version=\"1\"><px class_id=\"-1\"></px>"
                                   "</item>\n";
    const struct
    {
        std::string text;
        const char* refusal; // "" where the text passes
    } kCases[] = {
        {document(firstEmpty, "4"), ""},
        {document(firstEmpty, "3"),
         "The class and object numbers of the file's tags do not fit together: class 3 comes out of order: the next "
         "is 4.\nWhere: line 8, element QELConfig/m_vBridgeSet."},
        {document(bridge + empty, "5"), ""},
        {document(bridge + empty, "6"),
         "The class and object numbers of the file's tags do not fit together: class 6 skips numbers: the next is "
         "5.\nWhere: line 9, element QELConfig/m_vBridgeSet."},
    };
    for (const auto& c : kCases)
    {
        std::string refusal;
        try
        {
            CheckArchiveText(c.text);
        }
        catch (const CDocumentFileError& e)
        {
            refusal = e.what();
        }
        EXPECT_EQ(refusal, c.refusal) << c.text;
    }
}

// The archive reads a bridge set's count as its stream reads an unsigned
// number, and builds the set as it reads it: every count is counted so, and
// the file is refused at the set that takes the document past its bridges,
// before anything is built.
TEST(ArchiveTextCheck, BridgeCountsAreCountedAsTheArchiveReadsThem)
{
    const std::size_t nFull = CBridgeSet::kMaxDocumentBridges / CBridgeSet::kMaxBridges;
    const std::string refusal = "The bridge sets hold more than " + std::to_string(CBridgeSet::kMaxDocumentBridges) +
                                " bridges in all, the most a document may hold.\nWhere: line ";
    const std::string place = ", element QELConfig/m_vBridgeSet/item/px/m_nBridge.";
    const struct
    {
        const char* name;
        const char* count;
        bool bCounted; // as 10,000 bridges; else the stream reads no such set
    } kCases[] = {
        {"as written", "10000", true},
        {"with a sign", "+10000", true},
        {"with a blank after it", "10000 ", true},
        {"with a line feed after it", "10000\n", true},
        {"with a leading zero", "010000", true},
        {"in twenty digits", "00000000000000010000", true},
        {"in thirty digits", "000000000000000000000000010000", true},
        {"negative: wraps round past any set's bridges, which leaves the set unbuilt", "-10000", false},
        {"minus zero", "-0", false},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Up to the limit the file passes; one set more and it is refused at
        // that set's count.
        EXPECT_EQ(Refusal(DocumentOfBridgeSets(nFull, c.count)), "");
        const std::string past = DocumentOfBridgeSets(nFull + 1, c.count);
        const std::string line = std::to_string(LineOfBridgeCount(past, nFull + 1));
        EXPECT_EQ(Refusal(past), c.bCounted ? refusal + line + place : "");
    }
    // Blanks before a number stop the archive's stream: refused, where they stand.
    const std::string blanks = DocumentOfBridgeSets(2, " 10000");
    EXPECT_EQ(Refusal(blanks), "The value \" 10000\" in <m_nBridge> is not a number.\nWhere: line " +
                                   std::to_string(LineOfBridgeCount(blanks, 1)) + place);
}

// The archive's version is compared as written, whatever its digits: a later
// one than the library reads is refused, and so is one from before the lists
// had item versions, whose lists the archive would read otherwise.
TEST(ArchiveTextCheck, ArchiveVersionsAreComparedAsWritten)
{
    const std::string later = "This file was written by a later version of the archive library than the program "
                              "reads: its archive version is ";
    const std::string earlier = "This file was written by an earlier version of the archive library than the "
                                "program reads: its archive version is ";
    const struct
    {
        const char* version;
        std::string refusal; // "" where the text passes
    } kCases[] = {
        {"18", ""},
        {"11", ""},
        {"4", ""},
        {"0018", ""},
        {"000000000000000000000000000018", ""},
        {"19", later + "19, the program reads versions up to 18.\nWhere: line 3."},
        {"100", later + "100, the program reads versions up to 18.\nWhere: line 3."},
        {"118", later + "118, the program reads versions up to 18.\nWhere: line 3."},
        {"0000000000000000000000000000118", later + "118, the program reads versions up to 18.\nWhere: line 3."},
        {"3", earlier + "3, the program reads versions from 4 up to 18.\nWhere: line 3."},
        {"0", earlier + "0, the program reads versions from 4 up to 18.\nWhere: line 3."},
        {"03", earlier + "3, the program reads versions from 4 up to 18.\nWhere: line 3."},
    };
    const std::string text = DocumentOfBridgeSets(2, "1");
    for (const auto& c : kCases)
    {
        std::string versioned = text;
        versioned.replace(versioned.find("version=\"18\""), 12, "version=\"" + std::string(c.version) + "\"");
        EXPECT_EQ(Refusal(versioned), c.refusal) << c.version;
    }
}

// The check takes an XML declaration exactly where the archive takes it:
// a "?" anywhere in it, or a blank, a quote or a "<" next to that "?".
TEST(ArchiveTextCheck, TheXmlDeclarationIsTakenWhereTheArchiveTakesIt)
{
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>";
    const std::string text = DocumentOfBridgeSets(2, "1");
    const std::string rest = text.substr(declaration.size());
    const auto archiveTakes = [](const std::string& document) {
        std::istringstream in(document);
        in.imbue(std::locale::classic());
        try
        {
            boost::archive::xml_iarchive archive(in); // reads the header
            return true;
        }
        catch (const std::exception&)
        {
            return false;
        }
    };
    for (std::size_t at = 1; at < declaration.size(); ++at)
        for (const char* inserted : {"?", "? ", " ?", "?\"", "?<", "??"})
        {
            std::string changed = declaration;
            changed.insert(at, inserted);
            const std::string document = changed + rest;
            EXPECT_EQ(Refusal(document).empty(), archiveTakes(document)) << changed;
        }
}

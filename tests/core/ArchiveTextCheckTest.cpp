// The check of a document's text before the archive reads it, headless.
#include "file/ArchiveTextCheck.h"
#include "file/DocumentText.h"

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
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the heap is measured without the address sanitizer";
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

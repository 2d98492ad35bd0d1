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

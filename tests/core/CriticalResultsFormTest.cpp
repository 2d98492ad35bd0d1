// Critical values and ratios hold their reaction pairs in place, and are
// archived as they always were: a list of reaction pairs.

#include "analysis/CriticalRatioResults.h"
#include "analysis/CriticalValueResults.h"
#include "tests/core/ArchiveTestSupport.h"
#include "tests/core/BeamTestSupport.h"
#include "tests/core/CriticalValuesTestSupport.h"
#include "tests/core/MemoryTestSupport.h"

#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
Pair Effects(int type, double base)
{
    Pair p;
    p.Max = PointLoadEffect(type, base + 0.125, base + 1.5, base - 2.75);
    p.Min = PointLoadEffect(type, -base - 0.5, base + 3.25, base + 1e-3);
    return p;
}

// Values of bridges of one, two and three spans, with a ratio of the last two.
struct Archived
{
    std::vector<CCriticalValueResults> values;
    std::vector<CCriticalRatioResults> ratios;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(values);
        ar& BOOST_SERIALIZATION_NVP(ratios);
    }
};

Archived Sample()
{
    Archived a;
    for (std::size_t nReactions = 2; nReactions <= 4; ++nReactions)
    {
        std::vector<Pair> reactions;
        for (std::size_t i = 0; i < nReactions; ++i)
            reactions.push_back(Effects(4, 10.0 * static_cast<double>(nReactions) + static_cast<double>(i)));
        a.values.push_back(ChosenResults(Effects(0, 1.0 / 3.0), Effects(1, 7.0), reactions));
    }
    a.ratios.emplace_back(a.values[2], a.values[2]);
    return a;
}

// What every earlier version wrote for Sample().
const std::string kFixture = std::string(QEL_TEST_DATA_DIR) + "/critical_results.xml";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Without the archive library's version, which is not the program's.
std::string AfterHeader(const std::string& xml)
{
    const std::size_t at = xml.find("<Doc ");
    return at == std::string::npos ? xml : xml.substr(at);
}
} // namespace

TEST(CriticalResultsForm, ArchiveIsTheListOfReactionPairsItAlwaysWas)
{
    const Archived saved = Sample();
    const std::string xml = WriteXml(saved, "Doc");
    const std::string fixture = ReadFile(kFixture);
    ASSERT_FALSE(fixture.empty()) << kFixture;
    EXPECT_EQ(AfterHeader(xml), AfterHeader(fixture));

    const Archived loaded = ReadXml<Archived>(xml, "Doc");
    ASSERT_EQ(loaded.values.size(), saved.values.size());
    for (std::size_t i = 0; i < saved.values.size(); ++i)
    {
        EXPECT_EQ(loaded.values[i].GetNoReactions(), static_cast<int>(i + 2));
        EXPECT_EQ(loaded.values[i].GetvR().size(), i + 2);
    }
    EXPECT_EQ(WriteXml(loaded, "Doc"), xml);
}

// A file may say anything: more pairs than any bridge has supports are read
// as none, which fits no bridge set, without throwing from inside the archive.
TEST(CriticalResultsForm, MorePairsThanSupportsAreReadAsNone)
{
    Archived saved = Sample();
    std::string xml = WriteXml(saved, "Doc");
    // The four pairs of the third result, and a fifth.
    const std::string four = "<count>4</count>";
    const std::size_t at = xml.find(four);
    ASSERT_NE(at, std::string::npos);
    const std::size_t itemAt = xml.find("<item>", at);
    const std::size_t itemEnd = xml.find("</item>", itemAt) + std::string("</item>").size();
    xml.insert(itemEnd, "\n" + xml.substr(itemAt, itemEnd - itemAt));
    xml.replace(at, four.size(), "<count>5</count>");

    const Archived loaded = ReadXml<Archived>(xml, "Doc");
    ASSERT_EQ(loaded.values.size(), 3u);
    EXPECT_EQ(loaded.values[2].GetNoReactions(), 0);
    EXPECT_TRUE(loaded.values[2].GetvR().empty());
    EXPECT_EQ(loaded.values[1].GetNoReactions(), 3);
}

TEST(CriticalResultsForm, ABeamOfMoreReactionsThanABridgeHasSupportsIsRefused)
{
    EXPECT_NO_THROW(CCriticalValueResults(BridgeBeam({10.0, 20.0, 10.0})));
    EXPECT_THROW(CCriticalValueResults(BridgeBeam({10.0, 20.0, 10.0, 5.0})), std::length_error);
}

// Batches make hundreds of thousands at once: making, copying and moving
// them takes nothing from the heap.
TEST(CriticalResultsForm, ValuesHoldTheirReactionPairsInPlace)
{
    if (!kMemoryIsMeasured)
        GTEST_SKIP() << "memory is measured without the address or thread sanitizer";
    const auto beam = BridgeBeam({10.0, 20.0, 10.0});
    std::vector<CCriticalValueResults> values;
    values.reserve(1000);
    const double before = HeapInUse();
    for (unsigned i = 0; i < 1000; ++i)
    {
        CCriticalValueResults made(beam);
        made.SetR(3, Effects(4, i));
        values.push_back(made);
        values.back() = std::move(made);
    }
    EXPECT_EQ(HeapInUse() - before, 0.0);
    EXPECT_EQ(values[999].GetR(3).Max.val, 999.125);
}

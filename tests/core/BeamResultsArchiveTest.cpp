/*
 * Round-trips a solved two-span beam's results through Boost archives and checks that nothing
 * changes. SolvedTwoSpanBeam builds the one fixture every test uses. ExpectSameBeam and
 * ExpectSameResults compare two results field by field with exact equality after a write with
 * WriteXml or a text archive and a read back. Further tests pin the XML element order and class
 * attributes, check that shared results and beams stay shared after loading, and check that a beam
 * written with three-digit exponents still reads.
 */
#include "analysis/BeamAnalysis.h"
#include "analysis/BeamResults.h"
#include "analysis/LoadPL.h"
#include "analysis/LoadUDL.h"

#include "tests/core/ArchiveTestSupport.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Two spans of 14.5 give a length of 29.0, and six codes, two per node, give three restraints; the
// element-order test expects both figures.
CBeamResults SolvedTwoSpanBeam()
{
    CBeam beam;
    beam.SetvL({14.5, 14.5});
    beam.SetEI(1.8e11);
    beam.SetvR({-1, 0, -1, 0, -1, 0});
    CLoadUDL udl(0, 27.0);
    CLoadPL pl(1, 300.0, 2.0);
    CBeamAnalysis analysis(&beam, {&udl, &pl});
    // The tests read the beam through these results after the beam and loads declared here have
    // gone out of scope.
    return analysis.Analyze();
}

// Every comparison is exact, doubles included: a round trip must give back every bit, not a near
// value.
void ExpectSameBeam(const CBeam& a, const CBeam& b)
{
    EXPECT_EQ(a.GetNoSpans(), b.GetNoSpans());
    EXPECT_EQ(a.GetNoRestraints(), b.GetNoRestraints());
    EXPECT_EQ(a.GetLength(), b.GetLength());
    EXPECT_EQ(a.GetvL(), b.GetvL());
    EXPECT_EQ(a.GetvEI(), b.GetvEI());
    EXPECT_EQ(a.GetvR(), b.GetvR());
}

void ExpectSameResults(const CBeamResults& a, const CBeamResults& b)
{
    // Only the loaded side is checked for a beam, and ASSERT stops here rather than dereference a
    // null beam.
    ASSERT_TRUE(b.GetBeam());
    ExpectSameBeam(*a.GetBeam(), *b.GetBeam());
    EXPECT_EQ(a.GetReactions(), b.GetReactions());
    // Each of the four result kinds is compared as positions and values, and streaming the type
    // labels a failure with its kind.
    for (const BeamResultsType type : {kMoment, kShear, kRotation, kDeflection})
    {
        std::vector<double> xa, ya, xb, yb;
        a.GetResults(xa, ya, type);
        b.GetResults(xb, yb, type);
        EXPECT_EQ(xa, xb) << type;
        EXPECT_EQ(ya, yb) << type;
    }
}

TEST(BeamResultsArchive, XmlRoundTripKeepsEveryValueExactly)
{
    const CBeamResults original = SolvedTwoSpanBeam();
    CBeamResults loaded;
    ReadXml(WriteXml(original, "results"), loaded, "results");
    ExpectSameResults(original, loaded);
}

TEST(BeamResultsArchive, TextRoundTrip)
{
    const CBeamResults original = SolvedTwoSpanBeam();
    std::stringstream stream;
    {
        boost::archive::text_oarchive ar(stream);
        ar << original;
    }
    CBeamResults loaded;
    {
        boost::archive::text_iarchive ar(stream);
        ar >> loaded;
    }
    ExpectSameResults(original, loaded);
}

TEST(BeamResultsArchive, ElementNamesAndClassInformation)
{
    const std::string xml = WriteXml(SolvedTwoSpanBeam(), "results");
    const char* expected[] = {
        "<results class_id=\"0\" tracking_level=\"1\" version=\"0\" object_id=\"_0\">",
        "<m_pBeam class_id=\"1\" tracking_level=\"0\" version=\"1\">",
        "<px class_id=\"2\" tracking_level=\"1\" version=\"0\" object_id=\"_1\">",
        "<m_nSpans>2</m_nSpans>",
        "<m_nRestraints>3</m_nRestraints>",
        "<m_Length>2.90000000000000000e+01</m_Length>",
        "<m_vL>",
        "<m_vEI>",
        "<m_vR>",
        "<m_vMbrRes class_id=\"",
        "<item_version>0</item_version>",
        "<x>",
        "<M>",
        "<V>",
        "<R>",
        "<D>",
        "<m_vReactions>",
    };
    // Each text is searched for from where the last one was found, so the texts must appear in
    // this order as well as exist.
    std::size_t from = 0;
    for (const char* text : expected)
    {
        const std::size_t at = xml.find(text, from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << text << "\n" << xml.substr(0, 2000);
        from = at;
    }
    // No class_name attribute may appear anywhere, so the archive names no class by string.
    EXPECT_EQ(xml.find("class_name"), std::string::npos);
}

TEST(BeamResultsArchive, SharedResultsAndBeamsComeBackShared)
{
    auto first = std::make_shared<CBeamResults>(SolvedTwoSpanBeam());
    // The first two entries are one object and the third is a separate copy of it.
    std::vector<std::shared_ptr<CBeamResults>> list{first, first, std::make_shared<CBeamResults>(*first)};
    std::vector<std::shared_ptr<CBeamResults>> loaded;
    ReadXml(WriteXml(list, "list"), loaded, "list");
    ASSERT_EQ(loaded.size(), 3u);
    // Object tracking restores the aliasing: the first two entries come back as one object and the
    // copy as another.
    EXPECT_EQ(loaded[0], loaded[1]);
    EXPECT_NE(loaded[0], loaded[2]);
    // A copy of a result shares its beam, in memory and after loading.
    EXPECT_EQ(loaded[0]->GetBeam(), loaded[2]->GetBeam());
    ExpectSameResults(*first, *loaded[2]);
}

TEST(BeamResultsArchive, BeamFromOlderFileWithThreeDigitExponents)
{
    // Numbers written with three-digit exponents, such as 2.90000000000000000e+001, under archive
    // signature version 11 with the beam at class version 0.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
        "<!DOCTYPE boost_serialization>\n"
        "<boost_serialization signature=\"serialization::archive\" version=\"11\">\n"
        "<beam class_id=\"0\" tracking_level=\"1\" version=\"0\" object_id=\"_0\">\n"
        "\t<m_nSpans>1</m_nSpans>\n"
        "\t<m_nRestraints>2</m_nRestraints>\n"
        "\t<m_Length>2.90000000000000000e+001</m_Length>\n"
        "\t<m_vL>\n\t\t<count>1</count>\n\t\t<item_version>0</item_version>\n"
        "\t\t<item>2.90000000000000000e+001</item>\n\t</m_vL>\n"
        "\t<m_vEI>\n\t\t<count>1</count>\n\t\t<item_version>0</item_version>\n"
        "\t\t<item>1.00000000000000000e+011</item>\n\t</m_vEI>\n"
        "\t<m_vR>\n\t\t<count>4</count>\n\t\t<item_version>0</item_version>\n"
        "\t\t<item>-1.00000000000000000e+000</item>\n\t\t<item>0.00000000000000000e+000</item>\n"
        "\t\t<item>-1.00000000000000000e+000</item>\n\t\t<item>0.00000000000000000e+000</item>\n"
        "\t</m_vR>\n"
        "</beam>\n"
        "</boost_serialization>\n";
    CBeam beam;
    ReadXml(xml, beam, "beam");
    // The three-digit exponent form reads back to the same values, 29.0 and 1e11.
    EXPECT_EQ(beam.GetNoSpans(), 1u);
    EXPECT_EQ(beam.GetNoRestraints(), 2u);
    EXPECT_EQ(beam.GetLength(), 29.0);
    EXPECT_EQ(beam.GetvEI(), std::vector<double>{1e11});
    EXPECT_EQ(beam.GetvR(), (std::vector<double>{-1, 0, -1, 0}));
}
} // namespace

#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/DocumentElementsCheck.h"
#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"

#include "tests/core/ArchiveTestSupport.h"

#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/vector.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The element lists of a document file, in its order, without the document.
struct ElementLists
{
    std::vector<std::shared_ptr<CBridge>> m_vBridge;
    std::vector<std::shared_ptr<CBridgeSet>> m_vBridgeSet;
    std::vector<std::shared_ptr<CLoadModel>> m_vLoadModel;
    std::vector<std::shared_ptr<CLoadModelEnsemble>> m_vLoadModelEnsemble;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(m_vBridge);
        ar& BOOST_SERIALIZATION_NVP(m_vBridgeSet);
        ar& BOOST_SERIALIZATION_NVP(m_vLoadModel);
        ar& BOOST_SERIALIZATION_NVP(m_vLoadModelEnsemble);
    }
};

// A new document's bridges and bridge set, a truck, a lane load and an
// ensemble that holds the listed truck and a model of its own.
ElementLists Sample()
{
    ElementLists lists;
    lists.m_vBridge.push_back(std::make_shared<CBridge>(1, "29 m 2-span", kTwoSpan, 29.0));
    lists.m_vBridge.push_back(std::make_shared<CBridge>(2, "17 m 2-span", kTwoSpan, 17.0));
    lists.m_vBridgeSet.push_back(std::make_shared<CBridgeSet>(1, "Set", 10.0, 40.0, 7u, kThreeSpan));

    auto truck = std::make_shared<CLoadModel>(1, "Truck");
    truck->AddPointLoad(100.0, 0.0);
    truck->AddPointLoad(100.0, 2.5);
    truck->AddFactor(1.5);
    auto lane = std::make_shared<CLoadModel>(2, "Lane");
    lane->AddUDL(9.0);
    lane->AddPartialUDL(-9.0, -10.0, 10.0);
    lists.m_vLoadModel = {truck, lane};

    auto own = std::make_shared<CLoadModel>(3, "Own");
    own->AddPointLoad(50.0, 1.0);
    auto ensemble = std::make_shared<CLoadModelEnsemble>(1, "Ensemble");
    ensemble->AddLoadModel(truck);
    ensemble->AddLoadModel(own);
    ensemble->AddLoadModel(truck);
    ensemble->SetIsEditable(false);
    lists.m_vLoadModelEnsemble.push_back(ensemble);
    return lists;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Files of older library versions differ only in the header version, the
// exponent width and the blank lines after the last end tag.
std::string Normalised(const std::string& xml)
{
    std::string text = std::regex_replace(xml, std::regex("(serialization::archive\" version=\")[0-9]+"), "$1#");
    text = std::regex_replace(text, std::regex("e([+-])0*([0-9]{2})<"), "e$1$2<");
    return text.substr(0, text.find_last_not_of('\n') + 1);
}
} // namespace

const std::string kFixture = std::string(QEL_TEST_DATA_DIR) + "/model_elements_v11.xml";

TEST(ModelArchive, ElementStructureIsThatOfTheDocumentFile)
{
    // The fixture follows the document file's conventions: class ids in order
    // of first use, tracked elements and their base parts numbered as objects,
    // shared models written once and referenced after.
    const std::string fixture = ReadFile(kFixture);
    ASSERT_FALSE(fixture.empty()) << kFixture;
    EXPECT_EQ(Normalised(WriteXml(Sample())), Normalised(fixture));
}

TEST(ModelArchive, OldFileReadsBackWithDerivedDataRebuilt)
{
    const ElementLists lists = ReadXml<ElementLists>(ReadFile(kFixture));

    ASSERT_EQ(lists.m_vBridge.size(), 2u);
    EXPECT_EQ(lists.m_vBridge[0]->GetDescription(), CString("29 m 2-span"));
    EXPECT_EQ(lists.m_vBridge[0]->GetID(), 1u);
    EXPECT_EQ(lists.m_vBridge[0]->GetConfig(), kTwoSpan);
    EXPECT_EQ(lists.m_vBridge[0]->GetSpanLength(), 29.0);
    EXPECT_EQ(lists.m_vBridge[1]->GetSpanLength(), 17.0);

    ASSERT_EQ(lists.m_vBridgeSet.size(), 1u);
    const CBridgeSet& set = *lists.m_vBridgeSet[0];
    EXPECT_TRUE(set == CBridgeSet(1, "Set", 10.0, 40.0, 7u, kThreeSpan));
    EXPECT_EQ(set.GetStep(), 5.0);
    EXPECT_EQ(set.GetBridgeLengths().size(), 7u);
    EXPECT_EQ(set.GetBridgeLengths().back(), 100.0);

    ASSERT_EQ(lists.m_vLoadModel.size(), 2u);
    const CLoadModel& truck = *lists.m_vLoadModel[0];
    EXPECT_TRUE(truck.IsReady());
    EXPECT_TRUE(truck.GetFactors().empty());
    EXPECT_EQ(truck.GetNoPointLoads(), 2u);
    EXPECT_EQ(truck.GetLength(), 2.5);
    const CLoadModel& lane = *lists.m_vLoadModel[1];
    EXPECT_EQ(lane.GetNoUDLs(), 1u);
    EXPECT_EQ(lane.GetNoPartialUDLs(), 1u);
    EXPECT_EQ(lane.GetLength(), 10.0);

    ASSERT_EQ(lists.m_vLoadModelEnsemble.size(), 1u);
    const CLoadModelEnsemble& ensemble = *lists.m_vLoadModelEnsemble[0];
    EXPECT_FALSE(ensemble.IsEditable());
    ASSERT_EQ(ensemble.GetNoLoadModels(), 3u);
    EXPECT_EQ(ensemble.GetLoadModel(0), lists.m_vLoadModel[0]);
    EXPECT_EQ(ensemble.GetLoadModel(2), lists.m_vLoadModel[0]);
    EXPECT_EQ(ensemble.GetLoadModel(1)->GetDescription(), CString("Own"));
}

// Saving writes the models as they stand and changes none of them; reading
// finalises what it reads.
TEST(ModelArchive, SavingLeavesTheModelsAsTheyAreAndReadingFinalisesThem)
{
    ElementLists original = Sample();
    const std::string xml = WriteXml(original);
    const CLoadModel& truck = *original.m_vLoadModel[0];
    EXPECT_FALSE(truck.IsReady());
    double magnitude = 0, location = 0;
    truck.GetPointLoad(1, magnitude, location);
    EXPECT_EQ(location, 2.5);
    EXPECT_EQ(WriteXml(original), xml) << "a second save writes the same";

    ElementLists copy = ReadXml<ElementLists>(xml);
    CLoadModel& readTruck = *copy.m_vLoadModel[0];
    EXPECT_TRUE(readTruck.IsReady());
    EXPECT_EQ(readTruck.CalcGamma(), 1.5);
    CLoadModel finalised = truck;
    finalised.Finalize();
    for (unsigned i = 0; i < 2; ++i)
    {
        double m0, l0, m1, l1;
        finalised.GetPointLoad(i, m0, l0);
        readTruck.GetPointLoad(i, m1, l1);
        EXPECT_EQ(m0, m1);
        EXPECT_EQ(l0, l1);
    }

    // The ensemble holds the very object of the list: a change through the
    // list shows in the ensemble.
    *copy.m_vLoadModel[0] = CLoadModel(1, "Edited");
    EXPECT_EQ(copy.m_vLoadModelEnsemble[0]->GetLoadModel(0)->GetDescription(), CString("Edited"));
    EXPECT_EQ(copy.m_vLoadModelEnsemble[0]->GetLoadModel(2)->GetDescription(), CString("Edited"));

    // Models read back write the same file as the models they were read from.
    const std::string finalXml = WriteXml(ReadXml<ElementLists>(xml));
    EXPECT_EQ(WriteXml(ReadXml<ElementLists>(finalXml)), finalXml);
}

TEST(ModelArchive, DescriptionsKeepMarkupCharactersAndNonAsciiText)
{
    const std::wstring descriptions[] = {
        L"<&\"'>",
        L"Brücke über die Aare: 25 m",
        L"Pont \u00e0 \u00e9l\u00e9ments \u2013 \u20ac \u6a4b \U0001F309",
        L"  leading and trailing blanks  ",
        L"",
    };
    ElementLists lists;
    for (const std::wstring& text : descriptions)
        lists.m_vBridge.push_back(std::make_shared<CBridge>(1, CString(text), kOneSpan, 10.0));

    const std::string xml = WriteXml(lists);
    EXPECT_NE(xml.find("<value>&lt;&amp;&quot;&apos;&gt;</value>"), std::string::npos);
    EXPECT_NE(xml.find("<value>Br\xC3\xBC" "cke \xC3\xBC" "ber die Aare: 25 m</value>"), std::string::npos);

    const ElementLists read = ReadXml<ElementLists>(xml);
    ASSERT_EQ(read.m_vBridge.size(), std::size(descriptions));
    for (std::size_t i = 0; i < read.m_vBridge.size(); ++i)
        EXPECT_EQ(read.m_vBridge[i]->GetDescription().GetString(), descriptions[i]) << "description " << i;
}

// A damaged set is read as it stands and refused afterwards: a throw from
// inside the archive would leak the objects it had half read.
TEST(ModelArchive, BridgeSetOfUnknownConfigurationIsReadUnbuiltAndRefusedAfterwards)
{
    std::string xml = ReadFile(kFixture);
    const std::string stored = "<m_Config>3</m_Config>";
    const auto at = xml.find(stored);
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, stored.size(), "<m_Config>4</m_Config>");
    const ElementLists read = ReadXml<ElementLists>(xml);
    ASSERT_EQ(read.m_vBridgeSet.size(), 1u);
    EXPECT_TRUE(read.m_vBridgeSet[0]->GetBridgeLengths().empty());
    const std::vector<std::shared_ptr<CCritValReferenceSet>> noRefSets;
    const std::vector<std::shared_ptr<CReferenceCollection>> noCollections;
    try
    {
        CheckDocumentElements({read.m_vBridge, read.m_vBridgeSet, read.m_vLoadModel, read.m_vLoadModelEnsemble,
                               noRefSets, noCollections});
        ADD_FAILURE() << "accepted";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "bridge set \"1 - Set\": Error in bridge config (its configuration 4 is none of 1, 2 "
                               "and 3)");
    }
}

// The ".qel" file: what a saved document looks like and what comes back when
// it is read.
#include "tests/app/QELDocFileFixture.h"

using namespace DocFileTest;

TEST_F(QELDocFile, NewDocumentBeginsAsTheWorkedExample)
{
    auto doc = NewDocument();
    const fs::path path = m_dir / "new.qel";
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    std::istringstream text(ReadText(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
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
    ASSERT_GT(lines.size(), 40u);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(lines[32], "\t\t\t\t<m_SpanLength>1.70000000000000000e+01</m_SpanLength>");
    EXPECT_EQ(lines[35], "\t</m_vBridge>");
    EXPECT_EQ(lines[36], "\t<m_vBridgeSet class_id=\"6\" tracking_level=\"0\" version=\"0\">");
    EXPECT_EQ(lines[39], "\t\t<item class_id=\"7\" tracking_level=\"0\" version=\"1\">");
    EXPECT_EQ(lines[40], "\t\t\t<px class_id=\"8\" tracking_level=\"1\" version=\"0\" object_id=\"_4\">");
    EXPECT_EQ(lines[41], "\t\t\t\t<CElement object_id=\"_5\">");
    // Boost 1.74 adds an empty line after its end tag.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    EXPECT_EQ(lines[lines.size() - 2], "</QELConfig>");
    EXPECT_EQ(lines.back(), "</boost_serialization>");
    EXPECT_EQ(ReadText(path).find("object_id_reference"), std::string::npos) << "a new document shares nothing";
}

TEST_F(QELDocFile, NewDocumentComesBackWithTheSameElementsAndCountersOfTheLists)
{
    auto doc = NewDocument();
    doc->Modify(true);
    auto back = SaveAndReopen(*doc);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(back->IsModified());
    ExpectSameElements(*doc, *back);
    for (CQELDoc* d : {doc.get(), back.get()})
    {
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
        EXPECT_FALSE(back->m_vLoadModelEnsemble[i]->IsEditable());
        EXPECT_NE(back->m_vLoadModelEnsemble[i], doc->m_vLoadModelEnsemble[i]);
    }
    // The vehicles stay inside "ABAG LME" only.
    ASSERT_EQ(back->m_vLoadModel.size(), 2u);
    const auto& abag = *back->m_vLoadModelEnsemble[0];
    for (unsigned i = 0; i < abag.GetNoLoadModels(); ++i)
    {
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
    other.m_bUseStepDistance = true;
    other.m_dStepDistance = 3.0;
    other.m_nNoSteps = 4;
    other.m_strLog = "Elapsed time: 1 ms\n";
    ASSERT_TRUE(other.OnOpenDocument(path.string()));
    EXPECT_FALSE(other.m_bUseStepDistance);
    EXPECT_DOUBLE_EQ(other.m_dStepDistance, 0.5);
    EXPECT_EQ(other.m_nNoSteps, 20u);
    EXPECT_TRUE(other.GetLog().empty());
}

TEST_F(QELDocFile, SharedModelsComeBackShared)
{
    auto doc = NewDocument();
    auto mine = std::make_shared<CLoadModelEnsemble>(++doc->m_nLoadModelEnsembles, "Mine");
    mine->AddLoadModel(doc->m_vLoadModel[1]);
    mine->AddLoadModel(doc->m_vLoadModel[0]);
    mine->AddLoadModel(doc->m_vLoadModel[1]);
    doc->m_vLoadModelEnsemble.push_back(mine);

    const fs::path path = m_dir / "doc.qel";
    ASSERT_TRUE(doc->OnSaveDocument(path.string()));
    EXPECT_NE(ReadText(path).find("object_id_reference"), std::string::npos);
    CQELDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path.string()));
    const auto& ensemble = *back.m_vLoadModelEnsemble.back();
    ASSERT_EQ(ensemble.GetNoLoadModels(), 3u);
    EXPECT_EQ(ensemble.GetLoadModel(0), back.m_vLoadModel[1]);
    EXPECT_EQ(ensemble.GetLoadModel(1), back.m_vLoadModel[0]);
    EXPECT_EQ(ensemble.GetLoadModel(2), back.m_vLoadModel[1]);
    // A change through the list shows in the ensemble.
    back.m_vLoadModel[1]->SetDescription("Renamed");
    EXPECT_EQ(ensemble.GetLoadModel(0)->GetDescription(), CString("Renamed"));
}

TEST_F(QELDocFile, ReferenceSetsAndCollectionsShareTheDocumentsElementsAgain)
{
    auto doc = NewDocument();
    const auto set = doc->m_vBridgeSet[0];
    const auto abag = doc->m_vLoadModelEnsemble[0];
    const auto a26 = doc->m_vLoadModelEnsemble[1];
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
    EXPECT_NE(file.find("a&lt;b &amp; &quot;c&quot;"), std::string::npos);
    EXPECT_NE(file.find("Brücke"), std::string::npos) << "written as UTF-8";
    CQELDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path.string()));
    ASSERT_EQ(back.m_vBridge.size(), 5u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(back.m_vBridge[i + 2]->GetDescription(), descriptions[i]);
}

TEST_F(QELDocFile, OldVersionElevenFileOpens)
{
    CQELDoc doc;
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
    std::mt19937 random(8);
    std::uniform_int_distribution<int> tenths(-300, 300);
    for (unsigned n = 0; n < 400; ++n)
    {
        auto model = std::make_shared<CLoadModel>(n + 3, "partial");
        model->AddPartialUDL(9.0, tenths(random) / 10.0 - 0.2, std::abs(tenths(random)) / 10.0 + 0.1);
        model->AddPartialUDL(4.5, tenths(random) / 10.0 - 0.2, std::abs(tenths(random)) / 10.0 + 0.3);
        if (n % 2 == 0)
            model->AddPointLoad(120.0, tenths(random) / 7.0);
        doc->m_vLoadModel.push_back(model);
    }
    // Every model finalised once, as the editors leave the user's.
    for (const auto& pEnsemble : doc->m_vLoadModelEnsemble)
        for (unsigned i = 0; i < pEnsemble->GetNoLoadModels(); ++i)
            pEnsemble->GetLoadModel(i)->Finalize();
    for (const auto& pModel : doc->m_vLoadModel)
        pModel->Finalize();
    const fs::path first = m_dir / "first.qel";
    const fs::path second = m_dir / "second.qel";
    ASSERT_TRUE(doc->OnSaveDocument(first.string()));
    CQELDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(first.string()));
    ASSERT_TRUE(reopened.OnSaveDocument(second.string()));
    EXPECT_TRUE(ReadText(first) == ReadText(second)) << "saved, reopened and saved";
    ASSERT_TRUE(doc->OnSaveDocument(second.string()));
    EXPECT_TRUE(ReadText(first) == ReadText(second)) << "saved twice";
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(QELDocFile, EmptyFileOpensAsADocumentWithoutElements)
{
    const fs::path path = m_dir / "empty.qel";
    WriteText(path, "");
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(path.string()));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(doc->m_vBridge.empty());
    EXPECT_TRUE(doc->m_vLoadModelEnsemble.empty());
    EXPECT_EQ(doc->m_nLoadModels, 0u);
    EXPECT_EQ(doc->m_nLoadModelEnsembles, 0u);
    EXPECT_FALSE(doc->IsModified());
}

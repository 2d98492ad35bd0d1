// Deleting an element from the document: what nothing holds goes, what
// another element holds stays with a message naming the holders, library
// elements stay; and ids handed out after a delete, a save and a reopen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/CritValReferenceSet.h"
#include "analysis/ReferenceCollection.h"
#include "app/QELDoc.h"
#include "tests/app/DialogTestSupport.h"

namespace fs = std::filesystem;

namespace
{
// A new document with one user element of every kind; the reference set is
// made from the new bridge set and ensemble, the collection holds neither.
class DeleteElementTest : public testing::Test
{
protected:
    // OnNewDocument runs first, so the user elements are added after whatever a new document
    // holds. Modify(false) then clears the modified flag, so each test can see whether a delete
    // set it.
    DeleteElementTest()
    {
        m_doc.OnNewDocument();
        m_pBridge = Add(m_doc.m_vBridge, std::make_shared<CBridge>(3, "New bridge", kOneSpan, 20.0));
        m_pBridgeSet = Add(m_doc.m_vBridgeSet, std::make_shared<CBridgeSet>(2, "New set", 1.0, 50.0, 1.0, kTwoSpan));
        m_pLoadModel = Add(m_doc.m_vLoadModel, std::make_shared<CLoadModel>(3, "New model"));
        m_pEnsemble = Add(m_doc.m_vLoadModelEnsemble, std::make_shared<CLoadModelEnsemble>(6, "New ensemble"));
        m_pEnsemble->AddLoadModel(m_pLoadModel);
        m_pRefSet = Add(m_doc.m_vRefSet,
                        std::make_shared<CCritValReferenceSet>(1, "New reference", m_pBridgeSet, m_pEnsemble));
        m_pCollection = Add(m_doc.m_vRefCollection,
                            std::make_shared<CReferenceCollection>(1, "New collection", false, 0.5, 20));
        m_doc.Modify(false);
    }

    // Appends to the list and returns the same pointer, so the constructor can keep each element
    // in a member in one statement.
    template <class T>
    static std::shared_ptr<T> Add(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> p)
    {
        list.push_back(p);
        return p;
    }

    // The order is bridges, bridge sets, load models, ensembles, reference sets, collections;
    // listOf in the removal test indexes this order.
    std::vector<std::size_t> ListSizes() const
    {
        return {m_doc.m_vBridge.size(),           m_doc.m_vBridgeSet.size(), m_doc.m_vLoadModel.size(),
                m_doc.m_vLoadModelEnsemble.size(), m_doc.m_vRefSet.size(),    m_doc.m_vRefCollection.size()};
    }

    // Because it is declared first, the catcher is built before m_doc and destroyed after it.
    MessageBoxCatcher m_boxes;
    CQELDoc m_doc;
    std::shared_ptr<CBridge> m_pBridge;
    std::shared_ptr<CBridgeSet> m_pBridgeSet;
    std::shared_ptr<CLoadModel> m_pLoadModel;
    std::shared_ptr<CLoadModelEnsemble> m_pEnsemble;
    std::shared_ptr<CCritValReferenceSet> m_pRefSet;
    std::shared_ptr<CReferenceCollection> m_pCollection;
};
} // namespace

TEST_F(DeleteElementTest, AnElementThatIsHeldStaysAndItsHoldersAreNamed)
{
    // The ensemble now has two holders, the reference set and the collection, and the expected
    // message lists both, comma-separated.
    m_pCollection->AddLoadModelEnsemble(m_pEnsemble);
    struct Case
    {
        std::shared_ptr<CElement> pElement;
        wxString message;
    };
    const Case cases[] = {
        {m_pLoadModel, "\"New model\" could not be deleted: it is held by load model ensemble \"New ensemble\"."},
        {m_pBridgeSet, "\"New set\" could not be deleted: it is held by reference set \"New reference\"."},
        {m_pEnsemble, "\"New ensemble\" could not be deleted: it is held by reference set \"New reference\", "
                      "reference collection \"New collection\"."},
    };
    const std::vector<std::size_t> sizes = ListSizes();
    for (const Case& c : cases)
    {
        // Cleared for each case, so each comparison sees only that delete's message.
        m_boxes.Clear();
        EXPECT_FALSE(m_doc.DeleteElement(c.pElement, true));
        EXPECT_EQ(m_boxes.Messages(), std::vector<wxString>{c.message});
    }
    // A refused delete leaves every list as it was and does not mark the document modified.
    EXPECT_EQ(ListSizes(), sizes);
    EXPECT_FALSE(m_doc.IsModified());
}

// The sets a collection made keep their bridge set and ensemble after these
// were taken out of the collection's lists: they still hold them.
TEST_F(DeleteElementTest, ACollectionsReferenceSetsHoldWhatTheyWereMadeFrom)
{
    auto pSet = Add(m_doc.m_vBridgeSet, std::make_shared<CBridgeSet>(3, "Short set", 10.0, 12.0, 2u, kTwoSpan));
    auto pEnsemble = Add(m_doc.m_vLoadModelEnsemble, std::make_shared<CLoadModelEnsemble>(7, "Own ensemble"));
    pEnsemble->AddLoadModel(m_doc.m_vLoadModel[0]);
    m_pCollection->AddBridgeSet(pSet);
    m_pCollection->AddLoadModelEnsemble(pEnsemble);
    // Analysing makes one reference set from the one bridge set and ensemble, named "Short set -
    // Own ensemble" in the expected messages.
    ASSERT_TRUE(m_pCollection->Analyze());
    ASSERT_EQ(m_pCollection->GetRefSets().size(), 1u);
    // The collection's own lists give the two up, but its reference set still holds them, so each
    // refusal names that set and its collection.
    m_pCollection->RemoveBridgeSet(pSet);
    m_pCollection->RemoveLoadModelEnsemble(pEnsemble);
    m_doc.Modify(false);

    const struct
    {
        std::shared_ptr<CElement> pElement;
        wxString message;
    } cases[] = {
        {pSet, "\"Short set\" could not be deleted: it is held by reference set \"Short set - Own ensemble\" of "
               "reference collection \"New collection\"."},
        {pEnsemble, "\"Own ensemble\" could not be deleted: it is held by reference set \"Short set - Own "
                    "ensemble\" of reference collection \"New collection\"."},
    };
    const std::vector<std::size_t> sizes = ListSizes();
    for (const auto& c : cases)
    {
        m_boxes.Clear();
        EXPECT_FALSE(m_doc.DeleteElement(c.pElement, true));
        EXPECT_EQ(m_boxes.Messages(), std::vector<wxString>{c.message});
    }
    EXPECT_EQ(ListSizes(), sizes);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(DeleteElementTest, AnElementThatNothingHoldsIsRemovedFromItsList)
{
    // In an order that frees each element before it goes.
    const std::shared_ptr<CElement> order[] = {m_pBridge,   m_pCollection, m_pRefSet,
                                               m_pEnsemble, m_pLoadModel,  m_pBridgeSet};
    std::vector<std::size_t> sizes = ListSizes();
    // For each deleted element, the index in ListSizes of the list that should shrink by one.
    const std::size_t listOf[] = {0, 5, 4, 3, 2, 1};
    for (std::size_t i = 0; i < std::size(order); ++i)
    {
        SCOPED_TRACE(i);
        // The flag is cleared before each delete, so IsModified shows that this delete set it.
        m_doc.Modify(false);
        EXPECT_TRUE(m_doc.DeleteElement(order[i], true));
        --sizes[listOf[i]];
        EXPECT_EQ(ListSizes(), sizes);
        EXPECT_TRUE(m_doc.IsModified());
    }
    EXPECT_TRUE(m_boxes.Messages().empty());
    // The new model was appended last, so after it goes, the element before it must be last again.
    EXPECT_EQ(m_doc.m_vLoadModel.back()->GetDescription(), CString("Torvalemund")) << "the others stay in order";
}

TEST_F(DeleteElementTest, ALibraryElementIsNeverRemoved)
{
    // Index 1 of the ensembles is a library element, as the IsEditable check asserts.
    const auto pLibrary = m_doc.m_vLoadModelEnsemble[1];
    ASSERT_FALSE(pLibrary->IsEditable());
    EXPECT_FALSE(m_doc.DeleteElement(pLibrary, true));
    EXPECT_EQ(m_doc.m_vLoadModelEnsemble[1], pLibrary);
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(DeleteElementTest, AfterADeleteAndASaveNoIdIsHandedOutTwice)
{
    // The process id in the file name keeps separate runs from writing the same file.
    const fs::path path = fs::temp_directory_path() / ("qel-delete-" + std::to_string(::getpid()) + ".qel");
    // Bridges 1, 2 and 3: the second goes.
    ASSERT_TRUE(m_doc.DeleteElement(m_doc.m_vBridge[1], true));
    ASSERT_TRUE(m_doc.OnSaveDocument(path.string()));
    // A delete does not lower the bridge counter.
    EXPECT_EQ(m_doc.m_nBridges, 3u);

    CQELDoc back;
    ASSERT_TRUE(back.OnOpenDocument(path.string()));
    // The file is removed right after opening and before the ASSERTs that could end the test, so
    // no failure leaves it behind.
    fs::remove(path);
    ASSERT_EQ(back.m_vBridge.size(), 2u);
    // With two bridges left, the list size would give 2; the counter is 3, so the next id is 4.
    EXPECT_EQ(back.m_nBridges, 3u) << "the next bridge gets id 4, not the 3 of the last one";
    // Lists without a gap count as before: their size.
    EXPECT_EQ(back.m_nLoadModels, 3u);
    EXPECT_EQ(back.m_nLoadModelEnsembles, 6u) << "library ensembles have ids of their own";
    EXPECT_EQ(back.m_nBridgeSets, 2u);
}

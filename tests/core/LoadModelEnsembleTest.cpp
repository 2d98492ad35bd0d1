/*
 * Checks CLoadModelEnsemble: its defaults, and the fact that it holds shared pointers to its
 * models. A duplicate pointer stays as a separate entry, a copy of the ensemble shares the model
 * objects but has its own list, and two ensembles are equal only when they hold the same objects
 * in the same order.
 */
#include "model/LoadModelEnsemble.h"

#include <gtest/gtest.h>

#include <memory>

TEST(LoadModelEnsemble, Default)
{
    const CLoadModelEnsemble ensemble;
    EXPECT_EQ(ensemble.GetDescription(), CString(L"LoadModelEnsemble"));
    EXPECT_EQ(ensemble.GetID(), 0u);
    EXPECT_EQ(ensemble.GetElementType(), kLoadModelEnsemble);
    EXPECT_EQ(ensemble.GetNoLoadModels(), 0u);
}

TEST(LoadModelEnsemble, HoldsTheModelsThemselvesNotCopies)
{
    auto truck = std::make_shared<CLoadModel>(1, "truck");
    auto lane = std::make_shared<CLoadModel>(2, "lane");
    CLoadModelEnsemble ensemble(5, "group");
    ensemble.AddLoadModel(truck);
    // The same pointer added twice gives two entries, not one.
    ensemble.AddLoadModel(truck);
    ensemble.AddLoadModel(lane);
    ASSERT_EQ(ensemble.GetNoLoadModels(), 3u);
    EXPECT_EQ(ensemble.GetLoadModel(0), truck);
    EXPECT_EQ(ensemble.GetLoadModel(1), truck);

    // A copy shares the models: clearing it leaves the original's list, editing
    // a model in place shows in both.
    CLoadModelEnsemble copy = ensemble;
    // Clear empties only the copy's own list; the original still has all three entries.
    copy.Clear();
    EXPECT_EQ(copy.GetNoLoadModels(), 0u);
    EXPECT_EQ(ensemble.GetNoLoadModels(), 3u);

    CLoadModelEnsemble other = ensemble;
    *other.GetLoadModel(2) = CLoadModel(2, "renamed lane");
    EXPECT_EQ(ensemble.GetLoadModel(2)->GetDescription(), CString("renamed lane"));
}

TEST(LoadModelEnsemble, EqualWhenTheSameModelObjectsStandInTheSameOrder)
{
    auto a = std::make_shared<CLoadModel>(1, "a");
    auto b = std::make_shared<CLoadModel>(2, "b");
    CLoadModelEnsemble first(1, "first"), sameModels(2, "second"), swapped(3, "third"), copies(4, "fourth");
    for (auto* e : {&first, &sameModels})
    {
        e->AddLoadModel(a);
        e->AddLoadModel(b);
    }
    swapped.AddLoadModel(b);
    swapped.AddLoadModel(a);
    copies.AddLoadModel(std::make_shared<CLoadModel>(*a));
    copies.AddLoadModel(std::make_shared<CLoadModel>(*b));

    EXPECT_TRUE(first == sameModels);
    EXPECT_FALSE(first == swapped);
    // Equal contents are not enough: the copies are separate objects, so the ensembles differ.
    EXPECT_FALSE(first == copies);
    // One more entry is enough to make the ensembles unequal.
    sameModels.AddLoadModel(a);
    EXPECT_FALSE(first == sameModels);
}

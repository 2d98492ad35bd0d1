#pragma once
// Tests run once in each build of the per-position loops: the baseline one
// and the wide one (skipped where the processor has no wide vectors).
#include "analysis/VectorWidth.h"

#include <gtest/gtest.h>

#include <string>

class CVectorWidthTest : public ::testing::TestWithParam<VectorWidth>
{
protected:
    void SetUp() override
    {
        if (GetParam() == VectorWidth::kWide && !HasWideVectors())
            GTEST_SKIP() << "this processor has no wide vectors";
        m_before = GetVectorWidth();
        SetVectorWidth(GetParam());
    }
    void TearDown() override { SetVectorWidth(m_before); }

    VectorWidth m_before = VectorWidth::kBaseline;
};

inline std::string VectorWidthName(const ::testing::TestParamInfo<VectorWidth>& info)
{
    return info.param == VectorWidth::kWide ? "Wide" : "Baseline";
}

#define QEL_INSTANTIATE_FOR_BOTH_WIDTHS(suite)                                                                \
    INSTANTIATE_TEST_SUITE_P(Builds, suite, ::testing::Values(VectorWidth::kBaseline, VectorWidth::kWide), \
                             VectorWidthName)

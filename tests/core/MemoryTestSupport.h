#pragma once
// Memory measured in a process of its own, so that no earlier test's memory
// is reused.
#include "tests/core/ProcessMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

// The sanitizers' allocators pad every block, hold freed ones back and answer
// no heap statistics: under them there is nothing to measure.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMemoryIsMeasured = false;
#else
constexpr bool kMemoryIsMeasured = true;
#endif

// Runs measure in a child process; the test fails with what it returns
// unless that is empty.
inline void ExpectNoMisfitInOwnProcess(const std::function<std::string()>& measure)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string misfit = measure();
            std::fprintf(stderr, "%s", misfit.c_str());
            std::exit(misfit.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^$");
}

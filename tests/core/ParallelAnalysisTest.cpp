// Moving-load analyses run side by side give the outcome of running them one
// after another: results, step settings written back, shared load models, and
// the error of the first analysis that fails.

#include "analysis/CriticalValueEnsemble.h"
#include "analysis/MovingLoadBatch.h"
#include "analysis/MultiBridgeAnalysis.h"
#include "model/BridgeSet.h"
#include "model/LMEFactory.h"
#include "tests/core/BeamTestSupport.h"
#include "tests/core/KeptResultsTestSupport.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <set>
#include <stdexcept>
#include <string>

namespace
{
// Axles and a lane load over a stretch whose cover makes finalising the model
// twice move it again by a rounding: the count of finalisations shows.
std::shared_ptr<CLoadModel> Train()
{
    auto model = std::make_shared<CLoadModel>(1, CString("train"));
    model->AddPointLoad(120.0, 0.0);
    model->AddPointLoad(120.0, -1.3);
    model->AddPartialUDL(9.0, -7.1, 3.3);
    return model;
}

std::string Message(const std::exception_ptr& error)
{
    try
    {
        std::rethrow_exception(error);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
}

struct Outcome
{
    std::size_t nDone = 0;
    std::string error;
    unsigned nSteps = 0;
    double dStep = 0.0;
    std::shared_ptr<CLoadModel> model;
    std::vector<std::shared_ptr<CEnvelopeResults>> results;
};

struct BatchCase
{
    const char* name;
    std::vector<std::vector<double>> beams;
    bool bUseStepDistance;
    std::size_t nDone; // analyses that finish before the first error
    const char* error;  // part of its message; empty when none
};

// The "later" model of the tests below, an axle at 2 m, as it was made.
void ExpectNeverFinalised(const CLoadModel& later)
{
    double magnitude = 0.0;
    double location = 0.0;
    later.GetPointLoad(0, magnitude, location);
    EXPECT_EQ(location, 2.0);
    EXPECT_FALSE(later.IsReady());
}

// n short bridges of lengths that differ, the one at refused of no length.
std::vector<std::vector<double>> ManyBridges(std::size_t n, std::size_t refused)
{
    std::vector<std::vector<double>> beams;
    for (std::size_t i = 0; i < n; ++i)
        beams.push_back(i == refused ? std::vector<double>{0.0, 0.0}
                                     : std::vector<double>{2.0 + 0.013 * static_cast<double>(i % 97)});
    return beams;
}

class BatchOrder : public ::testing::TestWithParam<BatchCase>
{
protected:
    // One analysis after another through the single analysis's Run.
    Outcome Sequential() const
    {
        Outcome out = Start();
        for (const auto& spans : GetParam().beams)
        {
            try
            {
                out.results.push_back(CMovingLoadAnalysis(BridgeBeam(spans), out.model)
                                          .Run(GetParam().bUseStepDistance, &out.nSteps, &out.dStep));
            }
            catch (const std::exception& e)
            {
                out.error = e.what();
                break;
            }
            ++out.nDone;
        }
        return out;
    }

    Outcome Batch() const
    {
        Outcome out = Start();
        CMovingLoadBatch batch;
        for (const auto& spans : GetParam().beams)
            batch.Add(BridgeBeam(spans), out.model);
        out.results.resize(batch.GetNoTasks());
        const std::exception_ptr error =
            batch.Run(GetParam().bUseStepDistance, &out.nSteps, &out.dStep,
                      [&out](std::size_t i, std::shared_ptr<CEnvelopeResults> env) { out.results[i] = env; });
        out.nDone = batch.GetNoDone();
        if (error)
            out.error = Message(error);
        out.results.resize(out.nDone);
        return out;
    }

    // The same analyses reduced to their critical values, on all cores.
    Outcome CriticalValues(std::vector<CCriticalValueResults>& values) const
    {
        Outcome out = Start();
        CMovingLoadBatch batch(KeptForm::kCriticalValues);
        std::vector<std::shared_ptr<CBeam>> beams;
        for (const auto& spans : GetParam().beams)
        {
            beams.push_back(BridgeBeam(spans));
            batch.Add(beams.back(), out.model);
        }
        batch.Accept(GetParam().bUseStepDistance, &out.nSteps, &out.dStep);
        values.assign(beams.size(), CCriticalValueResults());
        const std::exception_ptr error =
            batch.RunCriticalValues([&values](std::size_t i) -> CCriticalValueResults& { return values[i]; });
        out.nDone = batch.GetNoDone();
        if (error)
            out.error = Message(error);
        values.resize(out.nDone);
        return out;
    }

private:
    static Outcome Start()
    {
        Outcome out;
        out.nSteps = 10;
        out.dStep = 0.45;
        out.model = Train();
        return out;
    }
};
} // namespace

// Spans of zero length fail: a bridge of zero length is refused before its
// analysis starts; a bridge with one span of zero length is refused by the solver.
INSTANTIATE_TEST_SUITE_P(
    ParallelAnalysis, BatchOrder,
    ::testing::Values(
        BatchCase{"all_succeed", {{10.0}, {11.0, 11.0}, {12.0, 15.0, 12.0}, {3.0}}, false, 4, ""},
        BatchCase{"solver_fails_before_refused_step", {{10.0}, {11.0, 0.0}, {12.0}, {0.0, 0.0}, {14.0}}, false, 1,
                  "Span 2"},
        BatchCase{"refused_step_before_solver_fails", {{10.0}, {12.0}, {0.0, 0.0}, {11.0, 0.0}}, false, 2,
                  "positive length"},
        BatchCase{"by_distance_first_of_two_failures", {{10.0}, {20.0}, {0.0, 0.0}, {11.0, 0.0}, {9.0}}, true, 2,
                  "positive length"},
        // Runs long enough to be settled side by side.
        BatchCase{"many_by_steps", ManyBridges(300, 300), false, 300, ""},
        BatchCase{"many_by_distance_refused_late", ManyBridges(300, 290), true, 290, "positive length"},
        BatchCase{"many_by_steps_refused_early", ManyBridges(600, 1), false, 1, "positive length"}),
    [](const ::testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

TEST_P(BatchOrder, SideBySideEndsAsOneAfterAnother)
{
    const Outcome sequential = Sequential();
    ASSERT_EQ(sequential.nDone, GetParam().nDone);
    if (*GetParam().error)
    {
        ASSERT_NE(sequential.error.find(GetParam().error), std::string::npos) << sequential.error;
    }

    // Threads finish in any order: repeat to give a wrong order its chance.
    for (int run = 0; run < 5; ++run)
    {
        const Outcome batch = Batch();
        EXPECT_EQ(batch.nDone, sequential.nDone);
        EXPECT_EQ(batch.error, sequential.error);
        EXPECT_EQ(batch.nSteps, sequential.nSteps);
        EXPECT_EQ(Bits(batch.dStep), Bits(sequential.dStep));
        double m1, l1, c1, m2, l2, c2;
        batch.model->GetPartialUDL(0, m1, l1, c1);
        sequential.model->GetPartialUDL(0, m2, l2, c2);
        EXPECT_EQ(Bits(l1), Bits(l2));
        EXPECT_EQ(Bits(batch.model->GetLength()), Bits(sequential.model->GetLength()));
        ASSERT_EQ(batch.results.size(), sequential.results.size());
        for (std::size_t i = 0; i < batch.results.size(); ++i)
            ExpectSameBits(*batch.results[i], *sequential.results[i]);
    }
}

TEST_P(BatchOrder, CriticalValuesSideBySideEndAsOneAfterAnother)
{
    const Outcome sequential = Sequential();
    for (int run = 0; run < 5; ++run)
    {
        std::vector<CCriticalValueResults> values;
        const Outcome batch = CriticalValues(values);
        EXPECT_EQ(batch.nDone, sequential.nDone);
        EXPECT_EQ(batch.error, sequential.error);
        EXPECT_EQ(batch.nSteps, sequential.nSteps);
        EXPECT_EQ(Bits(batch.dStep), Bits(sequential.dStep));
        double m1, l1, c1, m2, l2, c2;
        batch.model->GetPartialUDL(0, m1, l1, c1);
        sequential.model->GetPartialUDL(0, m2, l2, c2);
        EXPECT_EQ(Bits(l1), Bits(l2));
        EXPECT_EQ(Bits(batch.model->GetLength()), Bits(sequential.model->GetLength()));
        ASSERT_EQ(values.size(), sequential.results.size());
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            ExpectSameBits(values[i], CCriticalValueResults(sequential.results[i]));
            EXPECT_EQ(values[i].GetEnvelopeResults(), nullptr);
        }
    }
}

// A bridge range stepped by distance: each bridge writes back its number of
// steps, and the last one's stays.
TEST(ParallelAnalysis, BridgeRangeEqualsItsBridgesAnalysedOneAfterAnother)
{
    const CLMEFactory library;
    const auto model = library.GetNAASRA1970Ensemble()->GetLoadModel(3);
    const auto bridges = std::make_shared<CBridgeSet>(1, CString("1-50m 2-span Bridges"), 1.0, 50.0, 50u, kTwoSpan);
    unsigned sequentialSteps = 0;
    double sequentialStep = 0.5;
    std::vector<CCriticalValueResults> sequential;
    for (unsigned b = 0; b < bridges->GetNoBridges(); ++b)
        sequential.emplace_back(
            CMovingLoadAnalysis(bridges->GetBeam(b), model).Run(true, &sequentialSteps, &sequentialStep));

    unsigned steps = 0;
    double step = 0.5;
    const auto range = CMultiBridgeAnalysis(bridges, model).Run(true, &steps, &step);
    EXPECT_EQ(steps, sequentialSteps);
    ASSERT_EQ(range->GetNoResults(), static_cast<int>(sequential.size()));
    for (int b = 0; b < range->GetNoResults(); ++b)
        ExpectSameBits(range->GetResults(b), sequential[static_cast<std::size_t>(b)]);
}

// Every task before the first failing one runs; the first failure in task
// order is the one reported, whichever thread met it first. Many tasks are
// taken a few at a time.
TEST(ParallelAnalysis, TasksBeforeTheFirstFailureAllRun)
{
    const std::vector<std::set<std::size_t>> failing = {{}, {0}, {7}, {3, 31}, {40, 12, 13}, {63}};
    for (const std::size_t nTasks : {std::size_t(64), std::size_t(20000)})
    {
        for (auto fails : failing)
        {
            // A later failure, far from the first, changes nothing.
            if (nTasks > 64 && !fails.empty())
                fails.insert(nTasks - 1 - *fails.begin());
            for (unsigned threads : {0u, 1u, 3u})
            {
                std::vector<std::atomic<bool>> ran(nTasks);
                const auto errors = RunTasksInParallel(ran.size(), threads, [&](std::size_t i) {
                    ran[i] = true;
                    if (fails.count(i))
                        throw std::runtime_error(std::to_string(i));
                });
                const std::size_t first = fails.empty() ? ran.size() : *fails.begin();
                for (std::size_t i = 0; i < first; ++i)
                {
                    EXPECT_TRUE(ran[i]) << i;
                    EXPECT_FALSE(errors[i]) << i;
                }
                if (first < ran.size())
                {
                    ASSERT_TRUE(errors[first]);
                    EXPECT_EQ(Message(errors[first]), std::to_string(first));
                }
            }
        }
    }
}

namespace
{
// Set once, waited for by another task; the wait ends in any case after a
// long while, so that a fault that never sets it fails instead of hanging.
class CSignal
{
public:
    void Set()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_bSet = true;
        }
        m_cv.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait_for(lock, std::chrono::seconds(30), [this] { return m_bSet; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bSet = false;
};
} // namespace

// Two failures on different threads, in both orders in time: the one
// reported is the first in task order, whichever failed first or last.
TEST(ParallelAnalysis, TheFirstFailureInTaskOrderIsReportedWhateverTheOrderInTime)
{
    constexpr std::size_t kEarly = 3;
    constexpr std::size_t kLate = 31;
    for (const bool bEarlyFailsFirst : {false, true})
        for (unsigned threads : {2u, 3u}) // one thread would wait for itself
        {
            SCOPED_TRACE(std::string(bEarlyFailsFirst ? "early task fails first" : "late task fails first") +
                         ", threads " + std::to_string(threads));
            CSignal earlyRunning;
            CSignal lateRunning;
            CSignal earlyThrown;
            CSignal lateThrown;
            std::vector<std::atomic<bool>> ran(64);
            const auto errors = RunTasksInParallel(ran.size(), threads, [&](std::size_t i) {
                ran[i] = true;
                if (i == kEarly)
                {
                    earlyRunning.Set();
                    if (bEarlyFailsFirst)
                        lateRunning.Wait(); // both run at once
                    else
                        lateThrown.Wait();
                    earlyThrown.Set();
                    throw std::runtime_error(std::to_string(i));
                }
                if (i == kLate)
                {
                    lateRunning.Set();
                    if (bEarlyFailsFirst)
                        earlyThrown.Wait();
                    lateThrown.Set();
                    throw std::runtime_error(std::to_string(i));
                }
            });
            for (std::size_t i = 0; i < kEarly; ++i)
                EXPECT_TRUE(ran[i]) << i;
            ASSERT_TRUE(ran[kLate]);
            ASSERT_TRUE(errors[kEarly]);
            EXPECT_EQ(Message(errors[kEarly]), std::to_string(kEarly));
            for (std::size_t i = 0; i < errors.size(); ++i)
                EXPECT_EQ(static_cast<bool>(errors[i]), i == kEarly) << i;
        }
}

// The threads follow the CPUs this process may run on (a container or
// taskset may allow fewer than the machine has), not the machine's count.
TEST(ParallelAnalysis, ThreadsFollowTheCpusTheProcessMayUse)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int first = 0;
    while (!CPU_ISSET(first, &allowed))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);

    std::mutex mutex;
    std::set<std::thread::id> threads;
    RunTasksInParallel(64, 0, [&](std::size_t) {
        const std::lock_guard<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    sched_setaffinity(0, sizeof allowed, &allowed);
    EXPECT_EQ(threads.size(), 1u);
}

// One analysis after another stops at the first failure: the models of the
// analyses after it are never prepared, so the batch leaves them as they were.
TEST(ParallelAnalysis, ModelsOfAnalysesAfterAFailureAreLeftAsTheyWere)
{
    auto later = std::make_shared<CLoadModel>(2, CString("later"));
    later->AddPointLoad(100.0, 2.0);
    CMovingLoadBatch batch;
    batch.Add(BridgeBeam({11.0, 0.0}), Train()); // the solver refuses a span of zero length
    batch.Add(BridgeBeam({10.0}), later);
    unsigned steps = 10;
    double step = 0.5;
    const std::exception_ptr error =
        batch.Run(false, &steps, &step, [](std::size_t, std::shared_ptr<CEnvelopeResults>) {});
    ASSERT_TRUE(error);
    EXPECT_EQ(batch.GetNoDone(), 0u);
    ExpectNeverFinalised(*later);
}

// Critical values settle the first analysis of each model in order and the
// others side by side: a refused analysis still leaves the models of the
// analyses after it as they were, a model listed again finalised no more
// often than one analysis after another would, and the step as the last
// analysis before it wrote it.
TEST(ParallelAnalysis, CriticalValuesRefusedLeaveTheModelsAfterAsTheyWere)
{
    auto later = std::make_shared<CLoadModel>(2, CString("later"));
    later->AddPointLoad(100.0, 2.0);
    const auto train = Train();
    CMovingLoadBatch batch(KeptForm::kCriticalValues);
    std::vector<std::shared_ptr<CBeam>> beams;
    const auto add = [&](std::vector<double> spans, const std::shared_ptr<CLoadModel>& model) {
        beams.push_back(BridgeBeam(spans));
        batch.Add(beams.back(), model);
    };
    for (int i = 0; i < 300; ++i)
        add({10.0 + 0.01 * i}, train);
    add({0.0, 0.0}, train); // refused: a bridge of no length
    add({10.0}, later);
    add({12.0}, train);
    unsigned steps = 10;
    double step = 0.5;
    batch.Accept(false, &steps, &step);
    std::vector<CCriticalValueResults> values(beams.size());
    const std::exception_ptr error =
        batch.RunCriticalValues([&values](std::size_t i) -> CCriticalValueResults& { return values[i]; });
    ASSERT_TRUE(error);
    EXPECT_NE(Message(error).find("positive length"), std::string::npos) << Message(error);
    EXPECT_EQ(batch.GetNoDone(), 300u);
    ExpectNeverFinalised(*later);

    const auto once = Train();
    once->Finalize();
    double m1, l1, c1, m2, l2, c2;
    train->GetPartialUDL(0, m1, l1, c1);
    once->GetPartialUDL(0, m2, l2, c2);
    EXPECT_EQ(Bits(l1), Bits(l2));
    EXPECT_EQ(Bits(train->GetLength()), Bits(once->GetLength()));
    EXPECT_EQ(steps, 10u);
    EXPECT_EQ(Bits(step), Bits(beams[299]->GetLength() / 10));
}

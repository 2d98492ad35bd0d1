#include "analysis/MovingLoadBatch.h"

#include "analysis/CriticalValueResults.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "model/LoadModel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace
{
// The threads this process may run on, which may be fewer than the machine has.
unsigned UsableCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(std::thread::hardware_concurrency(), 1u);
}

// One copy per distinct shared model, so that a model listed twice is
// finalised twice over, as the real run does.
class CModelCopies
{
public:
    std::shared_ptr<CLoadModel> Get(const std::shared_ptr<CLoadModel>& model)
    {
        auto& copy = m_copies[model.get()];
        if (!copy)
            copy = std::make_shared<CLoadModel>(*model);
        return copy;
    }

    void RestoreAll() const
    {
        for (const auto& [original, copy] : m_copies)
            *original = *copy;
    }

private:
    std::map<CLoadModel*, std::shared_ptr<CLoadModel>> m_copies;
};
} // namespace

void CMovingLoadBatch::Add(std::shared_ptr<CBeam> beam, std::shared_ptr<CLoadModel> loadModel)
{
    m_vTasks.push_back({std::move(beam), std::move(loadModel)});
}

std::vector<std::uint64_t> CMovingLoadBatch::CountKeptPositions(bool bUseStepDistance, const unsigned* pnNoSteps,
                                                                const double* pdStepDistance) const
{
    std::uint64_t nBytes = 0;
    return CountKeptPositions(bUseStepDistance, pnNoSteps, pdStepDistance, nBytes);
}

std::vector<std::uint64_t> CMovingLoadBatch::CountKeptPositions(bool bUseStepDistance, const unsigned* pnNoSteps,
                                                                const double* pdStepDistance,
                                                                std::uint64_t& nBytes) const
{
    CModelCopies copies;
    unsigned nNoSteps = pnNoSteps ? *pnNoSteps : 0;
    double dStepDistance = pdStepDistance ? *pdStepDistance : 0.0;
    std::vector<std::uint64_t> counts;
    const std::uint64_t held = GetHeldKeptBytes();
    const std::uint64_t room = held < kMaxKeptBytes ? kMaxKeptBytes - held : 0;
    std::uint64_t positions = 0;
    nBytes = 0;
    bool exact = true;
    for (const Task& task : m_vTasks)
    {
        CMovingLoadAnalysis dry(task.beam, copies.Get(task.loadModel));
        try
        {
            // Step settings are written back here too: the next analysis sees what it would see.
            dry.Prepare(bUseStepDistance, pnNoSteps ? &nNoSteps : nullptr, pdStepDistance ? &dStepDistance : nullptr);
        }
        catch (const std::exception&)
        {
            break; // the real run raises this when it gets there
        }
        const std::uint64_t perPosition = dry.CountKeptBytes(1) - dry.CountKeptBytes(0);
        std::uint64_t count = 0;
        if (nBytes > room)
        {
            // Already refused: a quick lower bound is enough for the message.
            count = dry.CountPositions(0);
            exact = false;
        }
        else
        {
            // Walked just far enough to decide.
            const std::uint64_t walkAtMost = SaturatingSum(2 * (room / std::max<std::uint64_t>(perPosition, 1)), 1);
            count = dry.CountPositions(walkAtMost);
            exact = exact && count <= walkAtMost;
        }
        positions = SaturatingSum(positions, count);
        nBytes = SaturatingSum(nBytes, dry.CountKeptBytes(count));
        counts.push_back(count);
    }
    if (nBytes > room)
    {
        std::map<CBeam*, int> beams;
        for (const Task& task : m_vTasks)
            beams[task.beam.get()] = 0;
        // One step by number is as few as there can be.
        const bool oneStep = !bUseStepDistance && pnNoSteps && *pnNoSteps <= 1;
        const KeptAdvice advice = bUseStepDistance ? KeptAdvice::kStepDistance
                                  : oneStep && beams.size() > 1 ? KeptAdvice::kFewerBridges
                                                                : KeptAdvice::kNoSteps;
        throw CKeptBytesRefusal(positions, nBytes, held, exact, beams.size() > 1, advice);
    }
    return counts;
}

std::exception_ptr CMovingLoadBatch::Run(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance,
                                         const Finish& finish)
{
    m_nDone = 0;
    const std::vector<std::uint64_t> counts = CountKeptPositions(bUseStepDistance, pnNoSteps, pdStepDistance);

    // What the shared models were, should a failure call for a replay.
    CModelCopies before;
    for (const Task& task : m_vTasks)
        before.Get(task.loadModel);

    // The shared part, one analysis after another in order.
    std::vector<std::unique_ptr<CMovingLoadAnalysis>> analyses;
    for (std::size_t i = 0; i < counts.size(); ++i)
    {
        analyses.push_back(std::make_unique<CMovingLoadAnalysis>(m_vTasks[i].beam, m_vTasks[i].loadModel));
        analyses.back()->Prepare(bUseStepDistance, pnNoSteps, pdStepDistance);
    }

    const std::vector<std::exception_ptr> errors = RunTasksInParallel(analyses.size(), 0, [&](std::size_t i) {
        finish(i, analyses[i]->Analyze(static_cast<std::size_t>(counts[i])));
    });

    const auto failed = std::find_if(errors.begin(), errors.end(), [](const std::exception_ptr& e) { return e; });
    if (failed != errors.end())
    {
        // One after another, nothing after the failing analysis would have been prepared.
        m_nDone = static_cast<std::size_t>(failed - errors.begin());
        before.RestoreAll();
        Replay(m_nDone + 1, bUseStepDistance, pnNoSteps, pdStepDistance);
        return *failed;
    }
    m_nDone = analyses.size();
    if (m_nDone < m_vTasks.size())
    {
        // Settings the next analysis refuses: it raises the error itself.
        try
        {
            CMovingLoadAnalysis(m_vTasks[m_nDone].beam, m_vTasks[m_nDone].loadModel)
                .Prepare(bUseStepDistance, pnNoSteps, pdStepDistance);
        }
        catch (...)
        {
            return std::current_exception();
        }
        return std::make_exception_ptr(std::logic_error("Step settings refused while counting, accepted later"));
    }
    return nullptr;
}

std::exception_ptr CMovingLoadBatch::RunCriticalValues(bool bUseStepDistance, unsigned* pnNoSteps,
                                                       double* pdStepDistance,
                                                       std::vector<CCriticalValueResults>& values)
{
    values.assign(m_vTasks.size(), CCriticalValueResults());
    return Run(bUseStepDistance, pnNoSteps, pdStepDistance,
               [&values](std::size_t i, std::shared_ptr<CEnvelopeResults> env) {
                   values[i] = CCriticalValueResults(std::move(env));
               });
}

void CMovingLoadBatch::Replay(std::size_t nTasks, bool bUseStepDistance, unsigned* pnNoSteps,
                              double* pdStepDistance) const
{
    for (std::size_t i = 0; i < nTasks && i < m_vTasks.size(); ++i)
        CMovingLoadAnalysis(m_vTasks[i].beam, m_vTasks[i].loadModel)
            .Prepare(bUseStepDistance, pnNoSteps, pdStepDistance);
}

std::vector<std::exception_ptr> RunTasksInParallel(std::size_t n, unsigned nThreads,
                                                   const std::function<void(std::size_t)>& task)
{
    std::vector<std::exception_ptr> errors(n);
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> firstFailed{n};
    const auto work = [&]() {
        for (std::size_t i = next++; i < n && i < firstFailed.load(); i = next++)
        {
            try
            {
                task(i);
            }
            catch (...)
            {
                errors[i] = std::current_exception();
                std::size_t seen = firstFailed.load();
                while (i < seen && !firstFailed.compare_exchange_weak(seen, i))
                {
                }
            }
        }
    };

    unsigned threads = nThreads != 0 ? nThreads : UsableCpus();
    threads = static_cast<unsigned>(std::min<std::size_t>(std::max(threads, 1u), n));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
    {
        try
        {
            pool.emplace_back(work);
        }
        catch (const std::system_error&)
        {
            break; // fewer threads: the calling thread still does the rest
        }
    }
    work(); // the calling thread works too, and so waits for the result
    for (std::thread& thread : pool)
        thread.join();
    return errors;
}

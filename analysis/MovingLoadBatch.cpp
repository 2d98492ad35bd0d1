#include "analysis/MovingLoadBatch.h"

#include "analysis/Beam.h"
#include "analysis/CriticalCost.h"
#include "analysis/CriticalValueResults.h"
#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "analysis/PositionCount.h"
#include "analysis/Settings.h"
#include "model/LoadModel.h"

#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

// One copy per distinct shared model, so that a model listed twice is
// finalised twice over, as the real run does.
class CMovingLoadBatch::CModelCopies
{
public:
    const std::shared_ptr<CLoadModel>& Get(const std::shared_ptr<CLoadModel>& model)
    {
        // Batches list a model's analyses one after another.
        if (model.get() == m_pLast)
            return *m_pLastCopy;
        auto& copy = m_copies[model.get()];
        if (!copy)
            copy = std::make_shared<CLoadModel>(*model);
        m_pLast = model.get();
        m_pLastCopy = &copy;
        return copy;
    }

    void RestoreAll() const
    {
        for (const auto& [original, copy] : m_copies)
            *original = *copy;
    }

private:
    std::map<CLoadModel*, std::shared_ptr<CLoadModel>> m_copies;
    const CLoadModel* m_pLast = nullptr;
    const std::shared_ptr<CLoadModel>* m_pLastCopy = nullptr;
};

namespace
{

// What each model read as when an analysis last settled it: the next
// analysis of the same model shares it when the model still reads the same.
class CLastSettled
{
public:
    std::shared_ptr<const FinalisedModel>& Of(const CLoadModel* model)
    {
        // Batches list a model's analyses one after another.
        if (model != m_pLast)
        {
            m_pLast = model;
            m_pLastEntry = &m_models[model];
        }
        return *m_pLastEntry;
    }

private:
    std::unordered_map<const CLoadModel*, std::shared_ptr<const FinalisedModel>> m_models;
    const CLoadModel* m_pLast = nullptr;
    std::shared_ptr<const FinalisedModel>* m_pLastEntry = nullptr;
};

// Working storage of one thread: apart from the others' so that no cache
// line is written by two threads.
struct alignas(64) CThreadWork
{
    CMovingLoadWork work;
};
} // namespace

void CMovingLoadBatch::SettledArray::Add(const std::shared_ptr<const FinalisedModel>& model, double dStepDistance)
{
    Hold(model);
    m_vSettled.emplace_back(Settled{model.get(), dStepDistance});
}

void CMovingLoadBatch::SettledArray::Extend(const std::shared_ptr<const FinalisedModel>& model, std::size_t n)
{
    Hold(model);
    m_vSettled.resize(m_vSettled.size() + n);
}

void CMovingLoadBatch::SettledArray::Hold(const std::shared_ptr<const FinalisedModel>& model)
{
    if (m_vModels.empty() || m_vModels.back() != model)
        m_vModels.push_back(model);
}

void CMovingLoadBatch::SettledArray::clear()
{
    m_vSettled.clear();
    m_vModels.clear();
}

CMovingLoadBatch::CMovingLoadBatch(KeptForm form) : m_form(form)
{
}

CMovingLoadBatch::CMovingLoadBatch(CMovingLoadBatch&&) = default;
CMovingLoadBatch& CMovingLoadBatch::operator=(CMovingLoadBatch&&) = default;
CMovingLoadBatch::~CMovingLoadBatch() = default;

void CMovingLoadBatch::Reserve(std::size_t nTasks)
{
    if (nTasks <= m_vTasks.capacity())
        return;
    // Made in one go on one thread: in a block of large pages.
    CBatchArray<Task> tasks = MakeBatchArray<Task>(nTasks, true);
    tasks.insert(tasks.end(), std::make_move_iterator(m_vTasks.begin()), std::make_move_iterator(m_vTasks.end()));
    m_vTasks = std::move(tasks);
}

void CMovingLoadBatch::Add(std::shared_ptr<CBeam> beam, std::shared_ptr<CLoadModel> loadModel)
{
    m_vTasks.push_back({std::move(beam), std::move(loadModel)});
}

void CMovingLoadBatch::AddKeptBytes(std::uint64_t nBytes)
{
    m_vRuns.back().nKept = SaturatingSum(m_vRuns.back().nKept, nBytes);
}

void CMovingLoadBatch::AddBytesAfterRun(std::uint64_t nBytes)
{
    m_vRuns.back().nAfter = SaturatingSum(m_vRuns.back().nAfter, nBytes);
}

void CMovingLoadBatch::StartRun()
{
    if (!m_vTasks.empty() || m_vRuns.back().nKept > 0 || m_vRuns.back().nAfter > 0)
        m_vRuns.push_back({m_vTasks.size(), 0, 0});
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
    Cost cost = CountCost(bUseStepDistance, pnNoSteps, pdStepDistance, true);
    nBytes = cost.nBytes;
    if (cost.bTooCostly)
        Refuse(cost, bUseStepDistance, pnNoSteps);
    return std::move(cost.vPositions);
}

void CMovingLoadBatch::CheckCost(bool bUseStepDistance, const unsigned* pnNoSteps, const double* pdStepDistance) const
{
    const Cost cost = CountCost(bUseStepDistance, pnNoSteps, pdStepDistance, false);
    if (cost.bTooCostly)
        Refuse(cost, bUseStepDistance, pnNoSteps);
}

CMovingLoadBatch::Cost CMovingLoadBatch::CountCost(bool bUseStepDistance, const unsigned* pnNoSteps,
                                                   const double* pdStepDistance, bool bExactCounts) const
{
    CModelCopies copies;
    CLastSettled last;
    unsigned nNoSteps = pnNoSteps ? *pnNoSteps : 0;
    double dStepDistance = pdStepDistance ? *pdStepDistance : 0.0;
    Cost cost;
    SettledArray settled;
    for (const Task& task : m_vTasks)
    {
        const std::shared_ptr<CLoadModel>& copy = copies.Get(task.loadModel);
        CMovingLoadAnalysis::Settled taken;
        try
        {
            // Step settings are written back here too: the next analysis sees what it would see.
            taken = CMovingLoadAnalysis::Settle(*task.beam, *copy, bUseStepDistance,
                                                pnNoSteps ? &nNoSteps : nullptr,
                                                pdStepDistance ? &dStepDistance : nullptr, last.Of(copy.get()));
        }
        catch (const std::exception&)
        {
            break; // the real run raises this when it gets there
        }
        last.Of(copy.get()) = taken.model;
        settled.Add(taken.model, taken.dStepDistance);
    }
    cost.nReady = settled.size();
    if (m_form == KeptForm::kCriticalValues)
        CountCriticalCost(settled, true, cost);
    else
        CountWholeCost(settled, bExactCounts, cost);
    return cost;
}

// Whole results keep every position: their bytes, and the work of solving
// them, are bounded without walking them; once accepted, the positions of
// each are walked for the exact count that sizes what keeps them.
void CMovingLoadBatch::CountWholeCost(const SettledArray& settled, bool bExactCounts, Cost& cost) const
{
    CPositionCounter counter(true);
    std::vector<AnalysisCount> counts;
    std::uint64_t nLeast = 0, nBound = 0, nLeastBytes = 0, nBoundBytes = 0, nLeastWork = 0, nWork = 0;
    std::size_t nMostLoads = 0, nFewestLoads = 0;
    bool bTooLarge = false;
    for (std::size_t i = 0; i < settled.size(); ++i)
    {
        const CBeam& beam = *m_vTasks[i].beam;
        const FinalisedModel& model = *settled[i].model;
        const AnalysisCount count = counter.Count(beam, model, settled[i].dStepDistance);
        counts.push_back(count);
        nLeast = SaturatingSum(nLeast, count.nLeast);
        nBound = SaturatingSum(nBound, count.nBound);
        nLeastBytes = SaturatingSum(nLeastBytes, CEnvelopeResults::CountKeptBytes(beam, model.loads, count.nLeast));
        nBoundBytes = SaturatingSum(nBoundBytes, CEnvelopeResults::CountKeptBytes(beam, model.loads, count.nBound));
        nLeastWork = SaturatingSum(nLeastWork, count.nLeastWork);
        nWork = SaturatingSum(nWork, count.nWork);
        nMostLoads = i == 0 ? count.nLoads : std::max(nMostLoads, count.nLoads);
        nFewestLoads = i == 0 ? count.nLoads : std::min(nFewestLoads, count.nLoads);
        bTooLarge = bTooLarge || count.bTooLarge;
    }
    const std::uint64_t held = GetHeldKeptBytes();
    const std::uint64_t room = held < kMaxKeptBytes ? kMaxKeptBytes - held : 0;
    cost.bTooCostly = bTooLarge || nBoundBytes > room || nWork > kMaxSolveWork;
    if (cost.bTooCostly)
    {
        KeptFigures& figures = cost.figures;
        figures.nLoads = nMostLoads;
        figures.bMixedLoads = nFewestLoads != nMostLoads;
        // Too many bytes at the least count, or only at the most.
        const bool bBytes = nBoundBytes > room;
        const bool bLeast = bBytes ? nLeastBytes > room : nLeastWork > kMaxSolveWork;
        figures.limit = bTooLarge ? KeptFigures::kTooLarge : bBytes ? KeptFigures::kKeptPositions : KeptFigures::kSolved;
        figures.nPositions = bLeast ? nLeast : nBound;
        figures.bExact = nLeast == nBound;
        figures.bUpTo = !figures.bExact && !bLeast;
        cost.nBytes = bLeast ? nLeastBytes : nBoundBytes;
        cost.vPositions.assign(counts.size(), 0);
        for (std::size_t i = 0; i < counts.size(); ++i)
            cost.vPositions[i] = bLeast ? counts[i].nLeast : counts[i].nBound;
        return;
    }
    for (std::size_t i = 0; i < settled.size(); ++i)
    {
        const CBeam& beam = *m_vTasks[i].beam;
        const FinalisedModel& model = *settled[i].model;
        const std::uint64_t n = !bExactCounts || counts[i].nLeast == counts[i].nBound
                                    ? counts[i].nBound
                                    : CMovingLoadAnalysis::CountPositions(beam, model, settled[i].dStepDistance,
                                                                          counts[i].nBound);
        cost.vPositions.push_back(n);
        cost.nBytes = SaturatingSum(cost.nBytes, CEnvelopeResults::CountKeptBytes(beam, model.loads, n));
    }
}

// Critical values keep nothing per position: what counts is the values, the
// working storage while they are made, and the work of the positions solved.
void CMovingLoadBatch::CountCriticalCost(const SettledArray& settled, bool bPositions, Cost& cost) const
{
    // Stretches of analyses, each within one run, bounded on all cores;
    // then taken in order, where a stretch with an analysis too large to be
    // bounded is walked analysis by analysis, as the walks share one budget.
    struct Stretch
    {
        std::size_t nFirst = 0;
        std::size_t nEnd = 0;
        CCriticalCost::Tally tally;
        bool bBounded = true;
    };
    std::vector<Stretch> stretches;
    std::vector<std::size_t> runStart; // each run's first stretch
    const std::size_t nEach = std::max<std::size_t>(settled.size() / 256, 64);
    // Run after run, up to the first refused analysis.
    for (std::size_t r = 0; r < m_vRuns.size() && (r == 0 || m_vRuns[r].nFirst < settled.size()); ++r)
    {
        runStart.push_back(stretches.size());
        const std::size_t end =
            std::min(r + 1 < m_vRuns.size() ? m_vRuns[r + 1].nFirst : m_vTasks.size(), settled.size());
        for (std::size_t i = m_vRuns[r].nFirst; i < end; i += nEach)
        {
            stretches.emplace_back();
            stretches.back().nFirst = i;
            stretches.back().nEnd = std::min(end, i + nEach);
        }
    }
    runStart.push_back(stretches.size());

    if (bPositions)
        cost.vPositions.assign(settled.size(), 0);
    const TaskFailure bounded = RunTasksOnThreads(stretches.size(), 0, [&](std::size_t k, unsigned) {
        Stretch& stretch = stretches[k];
        for (std::size_t i = stretch.nFirst; i < stretch.nEnd && stretch.bBounded; ++i)
        {
            AnalysisCount one;
            stretch.bBounded = CPositionCounter::Bound(*m_vTasks[i].beam, *settled[i].model,
                                                       settled[i].dStepDistance, false, one);
            stretch.tally.Add(*m_vTasks[i].beam, one);
            if (bPositions)
                cost.vPositions[i] = one.nBound;
        }
    });
    if (bounded.error)
        std::rethrow_exception(bounded.error);

    CCriticalCost count;
    for (std::size_t r = 0; r + 1 < runStart.size(); ++r)
    {
        count.StartRun(m_vRuns[r].nKept, m_vRuns[r].nAfter);
        for (std::size_t k = runStart[r]; k < runStart[r + 1]; ++k)
        {
            const Stretch& stretch = stretches[k];
            if (stretch.bBounded)
                count.Add(stretch.tally);
            else
                for (std::size_t i = stretch.nFirst; i < stretch.nEnd; ++i)
                {
                    const std::uint64_t n = count.Add(*m_vTasks[i].beam, *settled[i].model, settled[i].dStepDistance);
                    if (bPositions)
                        cost.vPositions[i] = n;
                }
        }
    }
    cost.nBytes = count.GetBytes();
    cost.bTooCostly = count.TooCostly();
    if (cost.bTooCostly)
        cost.figures = count.GetFigures(false);
}

std::uint64_t CMovingLoadBatch::CriticalRunBytes(std::size_t nTasks, std::size_t nSpans, std::uint64_t nPositions)
{
    // Per task: the task and its settled settings. Per thread: its working
    // storage, with the envelope sides, moment and shear of every output
    // point, the load positions of the longest analysis (an array grown by
    // doubling: twice their bytes at the most), and its stack and heap
    // arena, a few pages each.
    const std::uint64_t perTask = sizeof(Task) + sizeof(Settled);
    const std::uint64_t nPoints = nSpans * (g_pSettings->m_nIntervals + 3);
    const std::uint64_t positions = HeapBlockBytes(SaturatingProduct(nPositions, 2 * sizeof(double)));
    const std::uint64_t perThread = SaturatingSum(
        sizeof(CThreadWork) + nPoints * (CEnvelopeFold::kSides * 12 + 2 * 8) + 16 * 1024, positions);
    return SaturatingSum(SaturatingProduct(nTasks, perTask), SaturatingProduct(CountThreads(nTasks, 0), perThread));
}

void CMovingLoadBatch::Refuse(const Cost& cost, bool bUseStepDistance, const unsigned* pnNoSteps) const
{
    std::map<CBeam*, int> beams;
    for (const Task& task : m_vTasks)
        beams[task.beam.get()] = 0;
    // One step by number is as few as there can be.
    const bool oneStep = !bUseStepDistance && pnNoSteps && *pnNoSteps <= 1;
    const KeptAdvice advice = bUseStepDistance                     ? KeptAdvice::kStepDistance
                              : oneStep && beams.size() > 1 ? KeptAdvice::kFewerBridges
                                                            : KeptAdvice::kNoSteps;
    KeptFigures figures = cost.figures;
    figures.nAnalyses = cost.nReady;
    if (figures.limit == KeptFigures::kKeptPositions)
        figures.nBytes = cost.nBytes;
    figures.nHeld = GetHeldKeptBytes();
    figures.bManyBridges = beams.size() > 1;
    throw CKeptBytesRefusal(figures, advice);
}

std::exception_ptr CMovingLoadBatch::Run(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance,
                                         const Finish& finish)
{
    if (m_form != KeptForm::kWholeResults)
        throw std::logic_error("This batch keeps critical values alone");
    m_nDone = 0;
    const std::vector<std::uint64_t> counts = CountKeptPositions(bUseStepDistance, pnNoSteps, pdStepDistance);

    // What the shared models were, should a failure call for a replay.
    CModelCopies before;
    for (const Task& task : m_vTasks)
        before.Get(task.loadModel);

    // The shared part, one analysis after another in order.
    CLastSettled last;
    std::vector<std::unique_ptr<CMovingLoadAnalysis>> analyses;
    for (std::size_t i = 0; i < counts.size(); ++i)
    {
        analyses.push_back(std::make_unique<CMovingLoadAnalysis>(m_vTasks[i].beam, m_vTasks[i].loadModel));
        auto& earlier = last.Of(m_vTasks[i].loadModel.get());
        analyses.back()->Prepare(bUseStepDistance, pnNoSteps, pdStepDistance, earlier);
        earlier = analyses.back()->GetFinalisedModel();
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

void CMovingLoadBatch::Accept(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance)
{
    if (m_form != KeptForm::kCriticalValues)
        throw std::logic_error("This batch keeps whole results");
    m_nDone = 0;
    m_vSettled.clear();
    m_refused = nullptr;

    // Settled on the shared models, one after another in order, into
    // settings of its own; a refusal then puts the models back as they were.
    auto before = std::make_unique<CModelCopies>();
    for (const Task& task : m_vTasks)
        before->Get(task.loadModel);
    unsigned nNoSteps = pnNoSteps ? *pnNoSteps : 0;
    double dStepDistance = pdStepDistance ? *pdStepDistance : 0.0;
    SettleInOrder(bUseStepDistance, pnNoSteps ? &nNoSteps : nullptr, pdStepDistance ? &dStepDistance : nullptr);
    Cost cost;
    cost.nReady = m_vSettled.size();
    CountCriticalCost(m_vSettled, false, cost);
    if (cost.bTooCostly)
    {
        before->RestoreAll();
        m_vSettled.clear();
        m_refused = nullptr;
        Refuse(cost, bUseStepDistance, pnNoSteps);
    }
    if (pnNoSteps)
        *pnNoSteps = nNoSteps;
    if (pdStepDistance)
        *pdStepDistance = dStepDistance;
    m_bUseStepDistance = bUseStepDistance;
    m_pnNoSteps = pnNoSteps;
    m_pdStepDistance = pdStepDistance;
    m_pBefore = std::move(before);
}

// As one after another: each task on the model the task before it took is
// settled again, the others settled, the models finalised, in order, up to
// the first refused task; the settings written back as the last settled
// task writes them. Settling again reads only the beam, the settled model
// and the setting that no task writes, so those tasks, nearly all of a
// reference set's, are settled side by side once the first task of each
// run of tasks on one model has been settled in order; should one of them
// be refused, the models that the runs after it finalised are put back.
void CMovingLoadBatch::SettleInOrder(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance)
{
    struct Run
    {
        std::size_t nFirst;
        CLoadModel* pModel;
        CLoadModel before; // as the run found it
    };
    std::vector<Run> runs;
    std::size_t nHeadsEnd = m_vTasks.size(); // the first task refused in order
    CLastSettled last;
    m_vSettled.Reserve(m_vTasks.size());
    for (std::size_t i = 0; i < m_vTasks.size();)
    {
        const Task& task = m_vTasks[i];
        std::size_t end = i + 1;
        while (end < m_vTasks.size() && m_vTasks[end].loadModel == task.loadModel)
            ++end;
        runs.push_back({i, task.loadModel.get(), *task.loadModel});
        auto& earlier = last.Of(task.loadModel.get());
        try
        {
            const CMovingLoadAnalysis::Settled taken = CMovingLoadAnalysis::Settle(
                *task.beam, *task.loadModel, bUseStepDistance, pnNoSteps, pdStepDistance, earlier);
            earlier = taken.model;
            m_vSettled.Extend(taken.model, end - i);
            m_vSettled.Set(i, Settled{taken.model.get(), taken.dStepDistance});
        }
        catch (...)
        {
            // Its model may be finalised already: put back with the others
            // should a task before it be refused.
            m_refused = std::current_exception();
            nHeadsEnd = i;
            break;
        }
        i = end;
    }

    // The others side by side, each reading the settings as the first read them.
    const unsigned nNoSteps = pnNoSteps ? *pnNoSteps : 0;
    const double dStepDistance = pdStepDistance ? *pdStepDistance : 0.0;
    const auto runOf = [&runs](std::size_t i) {
        return std::prev(std::upper_bound(runs.begin(), runs.end(), i,
                                          [](std::size_t k, const Run& run) { return k < run.nFirst; }));
    };
    // Up to the first task of a run that was refused: the tasks after it never settle.
    const TaskFailure failure = RunTasksOnThreads(nHeadsEnd, 0, [&](std::size_t i, unsigned) {
        const auto run = runOf(i);
        if (run->nFirst == i)
            return;
        const FinalisedModel& model = *m_vSettled[run->nFirst].model;
        unsigned nSteps = nNoSteps;
        double dStep = dStepDistance;
        const CMovingLoadAnalysis::Settled taken =
            CMovingLoadAnalysis::SettleAgain(*m_vTasks[i].beam, model, bUseStepDistance,
                                             pnNoSteps ? &nSteps : nullptr, pdStepDistance ? &dStep : nullptr);
        m_vSettled.Set(i, Settled{&model, taken.dStepDistance});
    });
    std::size_t nSettled = nHeadsEnd;
    if (failure.error)
    {
        // One after another, the runs after the refused task would never have started.
        nSettled = failure.nFailed;
        m_refused = failure.error;
        for (auto run = runs.rbegin(); run != runs.rend() && run->nFirst > nSettled; ++run)
            *run->pModel = run->before;
    }
    m_vSettled.Truncate(nSettled);
    // The settings as the last settled task writes them back.
    if (nSettled > 0)
        CMovingLoadAnalysis::SettleAgain(*m_vTasks[nSettled - 1].beam, *m_vSettled[nSettled - 1].model,
                                         bUseStepDistance, pnNoSteps, pdStepDistance);
}

std::exception_ptr CMovingLoadBatch::RunCriticalValues(const ValuesOf& valuesOf)
{
    if (!m_pBefore)
        throw std::logic_error("Critical values run before the batch was accepted");
    // Each thread works in storage of its own, made here once.
    std::vector<CThreadWork> works(CountThreads(m_vSettled.size(), 0));
    const TaskFailure failure = RunTasksOnThreads(
        m_vSettled.size(), static_cast<unsigned>(works.size()), [&](std::size_t i, unsigned thread) {
            CMovingLoadAnalysis::AnalyzeCriticalValues(m_vTasks[i].beam, *m_vSettled[i].model,
                                                       m_vSettled[i].dStepDistance, works[thread].work, valuesOf(i));
        });

    const std::unique_ptr<CModelCopies> before = std::move(m_pBefore);
    if (failure.error)
    {
        // One after another, nothing after the failing analysis would have been prepared.
        m_nDone = failure.nFailed;
        before->RestoreAll();
        Replay(m_nDone + 1, m_bUseStepDistance, m_pnNoSteps, m_pdStepDistance);
        return failure.error;
    }
    m_nDone = m_vSettled.size();
    return m_refused;
}

void CMovingLoadBatch::Replay(std::size_t nTasks, bool bUseStepDistance, unsigned* pnNoSteps,
                              double* pdStepDistance) const
{
    for (std::size_t i = 0; i < nTasks && i < m_vTasks.size(); ++i)
        CMovingLoadAnalysis(m_vTasks[i].beam, m_vTasks[i].loadModel)
            .Prepare(bUseStepDistance, pnNoSteps, pdStepDistance);
}

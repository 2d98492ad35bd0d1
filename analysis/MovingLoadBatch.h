#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class CBeam;
class CCriticalValueResults;
class CEnvelopeResults;
class CLoadModel;
struct FinalisedModel;

#include "analysis/BatchBlock.h"
#include "analysis/KeptBytes.h"
#include "analysis/ParallelTasks.h"

// What a command keeps of each of its moving-load analyses.
enum class KeptForm
{
    kWholeResults,   // the whole result, every position (Moving Load)
    kCriticalValues, // the critical values alone (Bridge Range, Make Reference, Ref Collection)
};

// Independent moving-load analyses, one per beam and load model, run on all
// cores with the outcome of running them one after another in the order
// added: the same results, the step settings written back by the last one,
// the shared load models finalised as often, and on failure the error the
// first failing analysis raises, with the settings and models as they would
// then be.
class CMovingLoadBatch
{
public:
    // Called on the worker thread right after task i's analysis, with its
    // results; it must touch nothing shared but its own slot.
    using Finish = std::function<void(std::size_t i, std::shared_ptr<CEnvelopeResults> results)>;
    // Where task i's critical values go: a place made before the run, filled
    // on a worker thread.
    using ValuesOf = std::function<CCriticalValueResults&(std::size_t i)>;

    explicit CMovingLoadBatch(KeptForm form = KeptForm::kWholeResults);
    CMovingLoadBatch(CMovingLoadBatch&&);
    CMovingLoadBatch& operator=(CMovingLoadBatch&&);
    ~CMovingLoadBatch();

    void Add(std::shared_ptr<CBeam> beam, std::shared_ptr<CLoadModel> loadModel);
    void Reserve(std::size_t nTasks);
    std::size_t GetNoTasks() const { return m_vTasks.size(); }
    // Bytes the command keeps beside what its analyses keep (critical
    // values): from before the run, the values' arrays and the beams they
    // share; from once the run is over and its working storage gone, the
    // values merged from them.
    void AddKeptBytes(std::uint64_t nBytes);
    void AddBytesAfterRun(std::uint64_t nBytes);
    // The tasks added from now on, and the bytes, are those of a run of
    // their own, after the one before (a reference collection runs one per
    // reference set): one run's working storage is alive at a time.
    void StartRun();

    // The load positions each analysis would keep (critical values: at most
    // solve), up to the first one whose settings are refused, found on
    // copies of the load models so that nothing is changed. Throws
    // CKeptBytesRefusal (a std::length_error) naming the positions and bytes
    // when the bytes the command would keep at its peak, with those that
    // results alive keep already, exceed kMaxKeptBytes, when solving the
    // positions, by their bounds, is more work than kMaxSolveWork, or when
    // the positions are too large for the program's steps. The refusal is
    // decided from bounds; the count of whole results is then walked.
    std::vector<std::uint64_t> CountKeptPositions(bool bUseStepDistance, const unsigned* pnNoSteps,
                                                  const double* pdStepDistance) const;
    // The same count, with the bytes the command would keep at its peak.
    std::vector<std::uint64_t> CountKeptPositions(bool bUseStepDistance, const unsigned* pnNoSteps,
                                                  const double* pdStepDistance, std::uint64_t& nBytes) const;
    // The same refusal, decided from bounds of the positions alone: within
    // a fraction of a second, however many positions the analyses take.
    // Counting whole results exactly walks their positions.
    void CheckCost(bool bUseStepDistance, const unsigned* pnNoSteps, const double* pdStepDistance) const;

    // Runs every analysis (whole results). Returns, rather than throws, the
    // error that stopped the run, so that the caller can keep what came
    // before it; GetNoDone() then tells how many analyses finished in order
    // before it. A refusal is thrown before anything is changed.
    std::exception_ptr Run(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance, const Finish& finish);
    std::size_t GetNoDone() const { return m_nDone; }
    // Critical values in two parts, so that the caller makes their place
    // only for a command that is accepted. Accept settles the step of every
    // analysis as one after another would, finalising the shared models and
    // writing back the derived value, and throws CKeptBytesRefusal, with
    // everything as it was, for a command that costs too much. Settings some
    // analysis refuses are raised by RunCriticalValues, once the analyses
    // before it have run.
    void Accept(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance);
    // Runs every accepted analysis reduced to its critical values, keeping
    // nothing else of it; returns the error that stopped the run as Run does.
    std::exception_ptr RunCriticalValues(const ValuesOf& valuesOf);

    // The working bytes of a run of critical values over nTasks tasks on
    // beams of at most nSpans spans, of at most nPositions positions each.
    static std::uint64_t CriticalRunBytes(std::size_t nTasks, std::size_t nSpans, std::uint64_t nPositions);

private:
    struct Task
    {
        std::shared_ptr<CBeam> beam;
        std::shared_ptr<CLoadModel> loadModel;
    };
    // A task's settings as its analysis takes them; the model is held by
    // the array.
    struct Settled
    {
        const FinalisedModel* model;
        double dStepDistance;
    };
    // Every task's settings, in order, each model held once for the tasks
    // in a row that take it: a reference set's tens of thousands of tasks
    // take a few models, and holding one for each task cost an atomic
    // count and a third of the array.
    class SettledArray
    {
    public:
        // Room for n tasks, in a block of its own.
        void Reserve(std::size_t n) { m_vSettled = MakeBatchArray<Slot>(n, true); }
        void Add(const std::shared_ptr<const FinalisedModel>& model, double dStepDistance);
        // n more tasks that take model, each set later by Set (on any
        // thread, each its own); Truncate drops those never set.
        void Extend(const std::shared_ptr<const FinalisedModel>& model, std::size_t n);
        void Set(std::size_t i, const Settled& settled) { m_vSettled[i].value = settled; }
        void Truncate(std::size_t n) { m_vSettled.resize(std::min(n, m_vSettled.size())); }
        void clear();
        std::size_t size() const { return m_vSettled.size(); }
        const Settled& operator[](std::size_t i) const { return m_vSettled[i].value; }

    private:
        // Made without writing: the threads that set the steps write the
        // array's pages first, side by side.
        struct Slot
        {
            Slot() {}
            explicit Slot(const Settled& settled) : value(settled) {}
            Settled value;
        };
        // Held once for the tasks in a row that take it.
        void Hold(const std::shared_ptr<const FinalisedModel>& model);

        CBatchArray<Slot> m_vSettled;
        std::vector<std::shared_ptr<const FinalisedModel>> m_vModels;
    };
    // What the analyses of the command would cost.
    struct Cost
    {
        std::size_t nReady = 0; // tasks before the first whose settings are refused
        std::vector<std::uint64_t> vPositions;
        std::uint64_t nBytes = 0;
        bool bTooCostly = false;
        KeptFigures figures; // of a command too costly
    };

    class CModelCopies;

    Cost CountCost(bool bUseStepDistance, const unsigned* pnNoSteps, const double* pdStepDistance,
                   bool bExactCounts) const;
    void CountWholeCost(const SettledArray& settled, bool bExactCounts, Cost& cost) const;
    // bPositions: with each analysis's positions, which accepting does not need.
    void CountCriticalCost(const SettledArray& settled, bool bPositions, Cost& cost) const;
    [[noreturn]] void Refuse(const Cost& cost, bool bUseStepDistance, const unsigned* pnNoSteps) const;
    void Replay(std::size_t nTasks, bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance) const;
    // Every task's settings into m_vSettled, as one after another would
    // settle them, m_refused the error of the first refused.
    void SettleInOrder(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance);

    KeptForm m_form;
    CBatchArray<Task> m_vTasks;
    // Every run: its first task, and the bytes kept beside the analyses'
    // during and after it.
    struct RunPart
    {
        std::size_t nFirst = 0;
        std::uint64_t nKept = 0;
        std::uint64_t nAfter = 0;
    };
    std::vector<RunPart> m_vRuns{RunPart()};
    std::size_t m_nDone = 0;
    // Once accepted: the settings, each task's, the models as they were
    // before, and the refusal of the first task whose settings are refused.
    bool m_bUseStepDistance = false;
    unsigned* m_pnNoSteps = nullptr;
    double* m_pdStepDistance = nullptr;
    SettledArray m_vSettled;
    std::unique_ptr<CModelCopies> m_pBefore;
    std::exception_ptr m_refused;
};

#pragma once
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

#include "analysis/KeptBytes.h"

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

    void Add(std::shared_ptr<CBeam> beam, std::shared_ptr<CLoadModel> loadModel);
    std::size_t GetNoTasks() const { return m_vTasks.size(); }

    // The load positions each analysis would keep, up to the first one whose
    // settings are refused, found on copies of the load models so that nothing
    // is changed. Throws CKeptBytesRefusal (a std::length_error) naming the
    // positions and bytes when the bytes all the analyses would keep, with
    // those that results alive keep already, exceed kMaxKeptBytes.
    std::vector<std::uint64_t> CountKeptPositions(bool bUseStepDistance, const unsigned* pnNoSteps,
                                                  const double* pdStepDistance) const;
    // The same count, with the bytes the analyses would keep in total.
    std::vector<std::uint64_t> CountKeptPositions(bool bUseStepDistance, const unsigned* pnNoSteps,
                                                  const double* pdStepDistance, std::uint64_t& nBytes) const;

    // Runs every analysis. Returns, rather than throws, the error that
    // stopped the run, so that the caller can keep what came before it;
    // GetNoDone() then tells how many analyses finished in order before it.
    std::exception_ptr Run(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance, const Finish& finish);
    std::size_t GetNoDone() const { return m_nDone; }
    // Run, reducing each analysis to its critical values (one per task, in order).
    std::exception_ptr RunCriticalValues(bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance,
                                         std::vector<CCriticalValueResults>& values);

private:
    struct Task
    {
        std::shared_ptr<CBeam> beam;
        std::shared_ptr<CLoadModel> loadModel;
    };

    void Replay(std::size_t nTasks, bool bUseStepDistance, unsigned* pnNoSteps, double* pdStepDistance) const;

    std::vector<Task> m_vTasks;
    std::size_t m_nDone = 0;
};

// Runs task(i) for every i below n on up to nThreads threads (0: one per
// core) and returns the error of each task. Once a task fails, tasks after it
// are skipped: only the first error in task order counts.
std::vector<std::exception_ptr> RunTasksInParallel(std::size_t n, unsigned nThreads,
                                                   const std::function<void(std::size_t)>& task);

/*
 * Collects beam and load-model pairs, and in Check replays each pair's step settling on copies of
 * the load models, then asks a moving-load batch of the same pairs for its cost. A step or
 * load-position error therefore surfaces before any analysis runs.
 */
#include "analysis/StepSettingsCheck.h"

#include <map>

#include "analysis/MovingLoadAnalysis.h"
#include "model/LoadModel.h"

CStepSettingsCheck::CStepSettingsCheck(KeptForm form) : m_form(form)
{
}

void CStepSettingsCheck::SetKeptForm(KeptForm form)
{
    m_form = form;
}

void CStepSettingsCheck::Add(std::shared_ptr<CBeam> beam, std::shared_ptr<CLoadModel> loadModel)
{
    m_vTasks.push_back({std::move(beam), std::move(loadModel)});
}

void CStepSettingsCheck::Check(bool bUseStepDistance, std::uint32_t nNoSteps, double dStepDistance) const
{
    // Settled on copies: settling finalises the model it is given. The
    // settings pass from one analysis to the next as in the real run.
    struct Copy
    {
        std::shared_ptr<CLoadModel> model;
        std::shared_ptr<const FinalisedModel> settled;
    };
    // The map is keyed by the original model, so tasks that share a model settle one copy in turn,
    // each starting from the previous settled result.
    std::map<const CLoadModel*, Copy> copies;
    unsigned n = nNoSteps;
    double d = dStepDistance;
    for (const Task& task : m_vTasks)
    {
        Copy& copy = copies[task.loadModel.get()];
        // A copy is made only on the first task that names this model.
        if (!copy.model)
            copy.model = std::make_shared<CLoadModel>(*task.loadModel);
        copy.settled =
            CMovingLoadAnalysis::Settle(*task.beam, *copy.model, bUseStepDistance, &n, &d, copy.settled).model;
    }
    CMovingLoadBatch batch(m_form);
    for (const Task& task : m_vTasks)
        batch.Add(task.beam, task.loadModel);
    // These are fresh copies, so the cost check starts from the settings given, not from what
    // settling left in n and d.
    unsigned nCount = nNoSteps;
    double dCount = dStepDistance;
    try
    {
        batch.CheckCost(bUseStepDistance, &nCount, &dCount);
    }
    catch (const CKeptBytesRefusal& refusal)
    {
        // Only a refusal over the bytes of kept values is passed over, since the command refuses
        // those itself; any other limit still reaches the caller.
        if (refusal.GetLimit() != KeptFigures::kKeptValues)
            throw;
    }
}

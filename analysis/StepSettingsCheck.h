#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/MovingLoadBatch.h"

class CBeam;
class CLoadModel;

// What the moving-load analyses of one command would refuse before they run,
// found without running them and without touching the load models, so that a
// set-up dialog can refuse its OK while the user can still change the step.
class CStepSettingsCheck
{
public:
    // The form the command keeps of its analyses: a Moving Load the whole
    // result, the other commands the critical values (the default).
    explicit CStepSettingsCheck(KeptForm form = KeptForm::kCriticalValues);
    void SetKeptForm(KeptForm form);

    void Add(std::shared_ptr<CBeam> beam, std::shared_ptr<CLoadModel> loadModel);

    // Throws std::invalid_argument for a step some analysis cannot take on
    // its beam, std::length_error for more load positions than one command
    // may keep or solve; the same errors, with the same words, as the
    // analyses. The bytes of critical values do not follow the step: the
    // command itself refuses too many.
    void Check(bool bUseStepDistance, std::uint32_t nNoSteps, double dStepDistance) const;

private:
    struct Task
    {
        std::shared_ptr<CBeam> beam;
        std::shared_ptr<CLoadModel> loadModel;
    };

    KeptForm m_form;
    std::vector<Task> m_vTasks;
};

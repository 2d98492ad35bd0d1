#pragma once
// A model of the standard library found by its description, for benchmarks.
#include <memory>
#include <stdexcept>
#include <string>

#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"

inline std::shared_ptr<CLoadModel> LibraryModel(const std::shared_ptr<CLoadModelEnsemble>& ensemble,
                                                const char* name)
{
    for (unsigned i = 0; i < ensemble->GetNoLoadModels(); ++i)
        if (ensemble->GetLoadModel(i)->GetDescription().ToUtf8() == name)
            return ensemble->GetLoadModel(i);
    throw std::runtime_error(std::string("no library model ") + name);
}

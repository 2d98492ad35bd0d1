#pragma once
#include "model/LoadModelEnsemble.h"

#include <array>
#include <cstdint>
#include <memory>

// Builds, once, the library of standard load models: the ensembles "A26",
// "A36", "NAASRA 1970" and "Eurocode", all read-only, their models finalised
// (front at 0) as they are made. The getters hand out the library's own
// objects, which a new document then lists.
class CLMEFactory
{
public:
    CLMEFactory();
    virtual ~CLMEFactory();

    std::shared_ptr<CLoadModelEnsemble> GetA26Ensemble() const { return m_pLME[0]; }
    std::shared_ptr<CLoadModelEnsemble> GetA36Ensemble() const { return m_pLME[1]; }
    std::shared_ptr<CLoadModelEnsemble> GetNAASRA1970Ensemble() const { return m_pLME[2]; }
    std::shared_ptr<CLoadModelEnsemble> GetEurocodeEnsemble() const { return m_pLME[6]; }

protected:
    static constexpr unsigned kSlots = 7;

    void BuildLibrary();

    std::array<std::shared_ptr<CLoadModelEnsemble>, kSlots> m_pLME;
    std::array<std::int32_t, kSlots> m_nLMEID;
};

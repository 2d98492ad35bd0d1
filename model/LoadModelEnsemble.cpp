/*
 * Holds an ensemble's load models as shared pointers, with a count that AddLoadModel and Clear
 * keep in step and that bounds GetLoadModel.
 */
#include "model/LoadModelEnsemble.h"

#include <cassert>
#include <utility>

CLoadModelEnsemble::CLoadModelEnsemble() : CLoadModelEnsemble(0, CString(L"LoadModelEnsemble")) {}

CLoadModelEnsemble::CLoadModelEnsemble(unsigned id, const CString& name)
    : CElement(kLoadModelEnsemble, name, id), m_nLoadModel(0)
{
}

CLoadModelEnsemble::~CLoadModelEnsemble() = default;

void CLoadModelEnsemble::AddLoadModel(std::shared_ptr<CLoadModel> model)
{
    m_vLoadModel.push_back(std::move(model));
    ++m_nLoadModel;
}

void CLoadModelEnsemble::Clear()
{
    m_vLoadModel.clear();
    m_nLoadModel = 0;
}

// Hands out the held pointer, so the caller shares the model with the ensemble.
std::shared_ptr<CLoadModel> CLoadModelEnsemble::GetLoadModel(unsigned i) const
{
    assert(i < m_nLoadModel);
    return m_vLoadModel[i];
}

// Order matters: the same models in another order compare unequal.
bool CLoadModelEnsemble::operator==(const CLoadModelEnsemble& other) const
{
    // Pointer comparison: the same objects, not equal copies.
    return m_nLoadModel == other.m_nLoadModel && m_vLoadModel == other.m_vLoadModel;
}

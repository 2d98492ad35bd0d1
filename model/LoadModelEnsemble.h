#pragma once
#include "model/Element.h"
#include "model/LoadModel.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <memory>
#include <vector>

// A named group of load models analysed as one. It shares the very model
// objects of their other holders, so a model edited in place shows here too.
class CLoadModelEnsemble : public CElement
{
public:
    CLoadModelEnsemble();
    CLoadModelEnsemble(unsigned id, const CString& name);
    CLoadModelEnsemble(const CLoadModelEnsemble&) = default;
    CLoadModelEnsemble& operator=(const CLoadModelEnsemble&) = default;
    virtual ~CLoadModelEnsemble();

    void AddLoadModel(std::shared_ptr<CLoadModel> model);
    void Clear();
    std::shared_ptr<CLoadModel> GetLoadModel(unsigned i) const;
    unsigned GetNoLoadModels() const { return m_nLoadModel; }

    // Same model objects in the same order; name and id take no part.
    bool operator==(const CLoadModelEnsemble& other) const;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& boost::serialization::make_nvp("CElement", boost::serialization::base_object<CElement>(*this));
        ar& BOOST_SERIALIZATION_NVP(m_vLoadModel);
        m_nLoadModel = static_cast<std::uint32_t>(m_vLoadModel.size());
    }

private:
    std::uint32_t m_nLoadModel;
    std::vector<std::shared_ptr<CLoadModel>> m_vLoadModel;
};

BOOST_CLASS_TRACKING(CLoadModelEnsemble, boost::serialization::track_always)

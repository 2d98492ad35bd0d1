#pragma once
#include "model/Element.h"
#include "model/LoadRecords.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <vector>

// A load train: axle loads, lane loads over the whole bridge and lane loads over
// a stretch, all multiplied by one overall factor. Finalize measures the train
// and shifts it so that its front-most load stands at 0 and the rest behind it.
class CLoadModel : public CElement
{
public:
    CLoadModel();
    CLoadModel(unsigned id, const CString& name);
    CLoadModel(const CLoadModel&) = default;
    CLoadModel& operator=(const CLoadModel&) = default;
    virtual ~CLoadModel();

    // Refused (false, nothing changes) when the overall factor would not be
    // a finite number.
    bool AddFactor(double f);
    void AddPointLoad(double magnitude, double location);
    void AddPartialUDL(double magnitude, double location, double cover);
    void AddUDL(double magnitude);
    // Remove load i of a kind (an editor removing a row): the later loads
    // move up, the counts follow and the ready flag is cleared.
    void RemovePointLoad(unsigned i);
    void RemovePartialUDL(unsigned i);
    void RemoveUDL(unsigned i);
    // Removes factor i; the overall factor is not recomputed (see SetFactor).
    void RemoveFactor(unsigned i);

    unsigned GetNoPointLoads() const { return m_nPL; }
    unsigned GetNoPartialUDLs() const { return m_nPUDL; }
    unsigned GetNoUDLs() const { return m_nUDL; }
    void GetPointLoad(unsigned i, double& magnitude, double& location) const;
    void GetPartialUDL(unsigned i, double& magnitude, double& location, double& cover) const;
    void GetUDL(unsigned i, double& magnitude) const;
    std::vector<double> GetFactors() const { return m_vFactors; }

    // The signed magnitude of largest absolute value, the first on ties; 0.0
    // for an empty list.
    double GetMaxPointLoad() const;
    double GetMaxPartialUDL() const;
    double GetMaxUDL() const;

    // The least and greatest location (for partial loads: of their ends) of
    // a kind; an empty list gives min 1000000.0 and max -1000000.0.
    void GetPointLoadExtent(double& min, double& max) const;
    void GetPartialUDLExtent(double& min, double& max) const;

    double GetLength() const { return m_Length; }
    bool IsReady() const { return m_bReady; }

    // Refused (false, nothing changes) when the product of the factors would
    // not be a finite number.
    bool SetFactor(unsigned i, double value);
    // The product of the factors when there are any, else the factor held.
    double CalcGamma();
    void SetGamma(double value);
    void SetPointLoad(unsigned i, double magnitude, double location);
    void SetPartialUDL(unsigned i, double magnitude, double location, double cover);
    void SetUDL(unsigned i, double magnitude);
    void ShiftLoads(double dx);
    // Shifts the train so that its front-most load stands at 0 and measures
    // it. A train whose length is not a finite number is left as it stands
    // and not ready.
    void Finalize();
    // Every number of the model is finite, and so are the ends of its partial
    // loads and the length Finalize would measure: it can be analysed,
    // drawn and stored.
    bool IsFinite() const;

    // The loads are written as they stand, and saving changes nothing: the
    // models a document holds are final when made, so a saved document reads
    // back as it was. After reading, the counts are rebuilt and the model is
    // finalised. Factors are not stored: a model read back has none and keeps
    // the overall factor of the file.
    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& boost::serialization::make_nvp("CElement", boost::serialization::base_object<CElement>(*this));
        ar& BOOST_SERIALIZATION_NVP(m_Gamma);
        ar& BOOST_SERIALIZATION_NVP(m_vUDL);
        ar& BOOST_SERIALIZATION_NVP(m_vPL);
        ar& BOOST_SERIALIZATION_NVP(m_vPUDL);
        if (!Archive::is_loading::value)
            return;
        m_vFactors.clear();
        Recount();
        Finalize();
    }

private:
    void Recount();
    // After the shift of Finalize: makes the front measure exactly 0.
    void SettleFrontAtZero();
    // The front-most and rear-most load positions Finalize works from.
    void Measure(double& front, double& back) const;
    // The product of the factors, in list order.
    static double Product(const std::vector<double>& vFactors);

    std::vector<double> m_vFactors;
    double m_Gamma;
    bool m_bReady;
    double m_Length;
    double m_Front;
    double m_Back;
    std::uint32_t m_nLoads;
    std::uint32_t m_nUDL;
    std::uint32_t m_nPL;
    std::uint32_t m_nPUDL;
    std::vector<UniformLoad> m_vUDL;
    std::vector<PointLoad> m_vPL;
    std::vector<PartialUDLoad> m_vPUDL;
};

BOOST_CLASS_TRACKING(CLoadModel, boost::serialization::track_always)

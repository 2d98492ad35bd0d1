/*
 * Turns tables of load definitions into the read-only standard library. Each ModelDef holds a
 * name, Load records and a gravity flag; MakeModel builds one finalised, read-only CLoadModel from
 * it, and MakeEnsemble gathers a list of them under one ensemble ID. The constructor gives slot s
 * the ID 100 * (s + 1), then fills slots 0, 1, 2 and 6; slots 3 to 5 keep an ID but no ensemble.
 */
#include "model/LMEFactory.h"

#include "model/GenRanges.h"

#include <string>
#include <vector>

namespace
{
// Masses in tonnes and tonnes per metre become kilonewtons.
constexpr double kGravity = 9.81;

// One load row; for a uniform load, location and cover are 0 and never read.
struct Load
{
    enum Kind
    {
        kUniform,
        kPartial,
        kPoint
    } kind;
    double magnitude;
    double location;
    double cover;
};

Load Uniform(double magnitude)
{
    return {Load::kUniform, magnitude, 0.0, 0.0};
}

Load Partial(double magnitude, double location, double cover)
{
    return {Load::kPartial, magnitude, location, cover};
}

Load Point(double magnitude, double location)
{
    return {Load::kPoint, magnitude, location, 0.0};
}

struct ModelDef
{
    CString name;
    std::vector<Load> loads;
    bool bFactor;
};

// Example: AA26's axles at 3.658 and 0.0 sit at 0 and -3.658 after Finalize, giving length 3.658.
std::shared_ptr<CLoadModel> MakeModel(unsigned id, const ModelDef& def)
{
    auto model = std::make_shared<CLoadModel>(id, def.name);
    for (const Load& load : def.loads)
    {
        switch (load.kind)
        {
        case Load::kUniform:
            model->AddUDL(load.magnitude);
            break;
        case Load::kPartial:
            model->AddPartialUDL(load.magnitude, load.location, load.cover);
            break;
        case Load::kPoint:
            model->AddPointLoad(load.magnitude, load.location);
            break;
        }
    }
    // AddFactor also multiplies the overall factor, so flagged models carry 9.81 and Eurocode
    // models keep 1.0.
    if (def.bFactor)
        model->AddFactor(kGravity);
    model->SetIsEditable(false);
    // Final when made: nothing later moves a library model, so a document
    // that lists it saves the same text every time.
    model->Finalize();
    return model;
}

// Model IDs count up from the ensemble's: A26 at 100 numbers its three models 101 to 103, and
// NAASRA 1970 at 300 numbers its 28 models 301 to 328.
std::shared_ptr<CLoadModelEnsemble> MakeEnsemble(int id, const CString& name, const std::vector<ModelDef>& defs)
{
    auto ensemble = std::make_shared<CLoadModelEnsemble>(id, name);
    ensemble->SetIsEditable(false);
    unsigned modelID = id;
    for (const ModelDef& def : defs)
        ensemble->AddLoadModel(MakeModel(++modelID, def));
    return ensemble;
}

std::vector<ModelDef> A26Models()
{
    return {
        {"AA26", {Uniform(1.79), Point(5.67, 3.658), Point(13.61, 0.0)}, true},
        {"A26", {Uniform(1.49), Point(5.08, 3.048), Point(10.16, 0.0)}, true},
        {"B26", {Uniform(1.19), Point(3.4, 3.04), Point(6.8, 0.0)}, true},
    };
}

// The partial load, equal and opposite to the lane load, clears the lane over
// the stretch that holds the two axles.
std::vector<ModelDef> A36Models()
{
    // Each partial load ends exactly at 0, so Finalize leaves these trains in place; AA36 measures
    // 0 - (-9.145) = 9.145.
    return {
        {"AA36", {Uniform(1.79), Partial(-1.79, -9.145, 9.145), Point(5.67, -1.829), Point(13.61, -5.487)}, true},
        {"A36", {Uniform(1.49), Partial(-1.49, -9.145, 9.145), Point(5.67, -1.829), Point(11.34, -5.487)}, true},
        {"B36", {Uniform(1.19), Partial(-1.19, -7.62, 7.62), Point(3.4, -1.524), Point(6.8, -4.572)}, true},
    };
}

// The single point is both front and back, so Finalize measures length 0.
ModelDef LaneLoad(const char* name, double udl, double point)
{
    return {name, {Uniform(udl), Point(point, 0.0)}, true};
}

// The rear load stands at 4.25, so Finalize puts it at 0 and the front one at -4.25.
ModelDef Truck(const char* name, double front, double rear)
{
    return {name, {Point(front, 0.0), Point(rear, 4.25)}, true};
}

// One semi-trailer for every rear-axle spacing S, named "<truck>: S = %f".
void AddSemiTrailers(std::vector<ModelDef>& defs, const char* truck, double front, double rear,
                     const std::vector<double>& spacings)
{
    const std::string format = std::string(truck) + ": S = %f";
    // The third axle, at 4.25 + S (8.5 to 13.4 here), becomes the front that Finalize moves to 0.
    for (double s : spacings)
    {
        defs.push_back({CString::Format(format.c_str(), s),
                        {Point(front, 0.0), Point(rear, 4.25), Point(rear, 4.25 + s)},
                        true});
    }
}

std::vector<ModelDef> NAASRA1970Models()
{
    // The step is (9.15 - 4.25) / 9, about 0.544, because the ten values include both ends.
    const std::vector<double> spacings = CGenRanges::GenRange(4.25, 9.15, 10);
    std::vector<ModelDef> defs;
    defs.push_back(LaneLoad("MS18 Lane load", 0.96, 8.16));
    AddSemiTrailers(defs, "MS18 HS20 truck", 3.67, 14.69, spacings);
    defs.push_back(LaneLoad("MS13.5 Lane load", 0.72, 6.12));
    AddSemiTrailers(defs, "MS13.5 HS15 truck", 2.76, 11.02, spacings);
    defs.push_back(LaneLoad("M18 Lane load", 0.96, 8.16));
    defs.push_back(Truck("M18 H20 truck", 3.67, 14.69));
    defs.push_back(LaneLoad("M13.5 Lane load", 0.72, 6.12));
    defs.push_back(Truck("M13.5 H15 truck", 2.76, 11.02));
    defs.push_back(LaneLoad("M9 Lane load", 0.48, 4.08));
    defs.push_back(Truck("M9 H10 truck", 1.84, 7.35));
    return defs;
}

// Eurocode magnitudes are already in kilonewtons: no factor.
std::vector<ModelDef> EurocodeModels()
{
    // Axles at 2.0 and 0.0 become 0 and -2.0, length 2.0.
    return {{"LM1", {Point(300.0, 2.0), Point(300.0, 0.0), Uniform(27.0)}, false}};
}
} // namespace

CLMEFactory::CLMEFactory()
{
    for (unsigned slot = 0; slot < kSlots; ++slot)
        m_nLMEID[slot] = static_cast<std::int32_t>(100 * (slot + 1));
    BuildLibrary();
}

CLMEFactory::~CLMEFactory() = default;

void CLMEFactory::BuildLibrary()
{
    m_pLME[0] = MakeEnsemble(m_nLMEID[0], "A26", A26Models());
    m_pLME[1] = MakeEnsemble(m_nLMEID[1], "A36", A36Models());
    m_pLME[2] = MakeEnsemble(m_nLMEID[2], "NAASRA 1970", NAASRA1970Models());
    m_pLME[6] = MakeEnsemble(m_nLMEID[6], "Eurocode", EurocodeModels());
}

// What a new document holds: bridges, a bridge set, load models, the ensemble
// "ABAG LME" of heavy vehicles and the library ensembles, so every analysis
// can run at once. Every model is final when made (front at 0, ready): no
// save or analysis moves it later.
#include "app/QELDoc.h"


#include <stdexcept>

namespace
{
// Tonnes to kilonewtons.
constexpr double kGravity = 9.81;

struct AxleLoad
{
    double weight;
    double location;
};

const AxleLoad kTorvalemund[] = {
    {5.5, 0.0},     {5.5, -1.793},   {8.5, -4.3},    {8.5, -5.67},  {7.5, -11.073},
    {7.5, -12.305}, {7.5, -13.537}, {7.5, -19.84}, {7.5, -21.072}, {7.5, -22.304},
};

struct VehicleVariant
{
    const char* description;
    std::vector<double> spacings;
};

const std::vector<double> kBDoubleWeights = {6.0, 8.5, 8.5, 7.5, 7.5, 7.5, 7.5, 7.5, 7.5};
const std::vector<double> kSemiTrailerWeights = {6.0, 8.5, 8.5, 7.5, 7.5, 7.5};

const VehicleVariant kBDoubles[] = {
    {"B-double AS1", {3.0, 1.2, 5.5, 1.2, 1.2, 6.5, 1.2, 1.2}},
    {"B-double AS2", {3.0, 1.2, 6.0, 1.2, 1.2, 6.0, 1.2, 1.2}},
    {"B-double AS3", {3.0, 1.2, 6.5, 1.2, 1.2, 5.5, 1.2, 1.2}},
};

const VehicleVariant kSemiTrailers[] = {
    {"Semi-trailer AS1", {3.0, 1.2, 4.4, 1.2, 1.2}},
    {"Semi-trailer AS2", {3.0, 1.2, 6.4, 1.2, 1.2}},
    {"Semi-trailer AS3", {3.0, 1.2, 8.4, 1.2, 1.2}},
    {"Semi-trailer AS4", {3.0, 1.2, 10.4, 1.2, 1.2}},
};
} // namespace

bool CQELDoc::OnNewDocument()
{
    // The framework's step names the document; a document made outside the
    // framework (no template) has nothing to name.
    if (GetDocumentManager() && !wxDocument::OnNewDocument())
        return false;
    ResetContents();
    m_nBridges = m_nBridgeSets = m_nLoadModels = m_nLoadModelEnsembles = m_nRefSets = m_nRefCollections = 0;

    m_vBridge.push_back(std::make_shared<CBridge>(++m_nBridges, "29 m 2-span", kTwoSpan, 29.0));
    m_vBridge.push_back(std::make_shared<CBridge>(++m_nBridges, "17 m 2-span", kTwoSpan, 17.0));
    m_vBridgeSet.push_back(
        std::make_shared<CBridgeSet>(++m_nBridgeSets, "1-50m 1-span", 1.0, 50.0, 10u, kOneSpan));
    m_vLoadModel.push_back(MakeEurocodeLM1(++m_nLoadModels));
    m_vLoadModel.push_back(MakeDefaultVehicleLM(++m_nLoadModels));
    m_vLoadModelEnsemble.push_back(MakeABAGEnsemble());
    // The library's own objects, not copies.
    m_vLoadModelEnsemble.push_back(m_LMEFactory.GetA26Ensemble());
    m_vLoadModelEnsemble.push_back(m_LMEFactory.GetA36Ensemble());
    m_vLoadModelEnsemble.push_back(m_LMEFactory.GetNAASRA1970Ensemble());
    m_vLoadModelEnsemble.push_back(m_LMEFactory.GetEurocodeEnsemble());
    Modify(false);
    return true;
}

std::shared_ptr<CLoadModel> CQELDoc::MakeEurocodeLM1(unsigned id)
{
    auto model = std::make_shared<CLoadModel>(id, "Eurocode LM1");
    model->AddPointLoad(300.0, 2.0);
    model->AddPointLoad(300.0, 0.0);
    model->AddUDL(27.0);
    // Entered with its front axle at 2.0.
    model->Finalize();
    return model;
}

std::shared_ptr<CLoadModel> CQELDoc::MakeDefaultVehicleLM(unsigned id)
{
    auto model = std::make_shared<CLoadModel>(id, "Torvalemund");
    for (const AxleLoad& axle : kTorvalemund)
        model->AddPointLoad(axle.weight, axle.location);
    model->SetGamma(kGravity);
    model->Finalize();
    return model;
}

std::shared_ptr<CLoadModelEnsemble> CQELDoc::MakeABAGEnsemble()
{
    auto ensemble = std::make_shared<CLoadModelEnsemble>(++m_nLoadModelEnsembles, "ABAG LME");
    static const unsigned kVehicles[][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {1, 3}};
    for (const auto& [type, variant] : kVehicles)
        ensemble->AddLoadModel(GetABAGLoadModel(type, variant));
    return ensemble;
}

std::shared_ptr<CLoadModel> CQELDoc::GetABAGLoadModel(unsigned type, unsigned variant)
{
    if (type > 1 || (type == 0 && variant > 2) || (type == 1 && variant > 3))
        throw std::runtime_error("Error in ABAG call");
    const VehicleVariant& vehicle = type == 0 ? kBDoubles[variant] : kSemiTrailers[variant];
    const std::vector<double>& weights = type == 0 ? kBDoubleWeights : kSemiTrailerWeights;
    auto model = MakeVehicleLoadModel(++m_nLoadModels, vehicle.description, weights, vehicle.spacings);
    model->SetGamma(kGravity);
    model->Finalize();
    return model;
}

std::shared_ptr<CLoadModel> CQELDoc::MakeVehicleLoadModel(unsigned id, const CString& description,
                                                          std::vector<double> weights,
                                                          std::vector<double> spacings)
{
    auto model = std::make_shared<CLoadModel>(id, description);
    if (weights.size() != spacings.size() + 1)
        throw std::runtime_error("Wrong number of axles or spacings");
    spacings.insert(spacings.begin(), 0.0);
    // Accumulated front to rear in this order: the stored locations depend on it.
    double x = 0.0;
    for (std::size_t i = 0; i < weights.size(); ++i)
    {
        x -= spacings[i];
        model->AddPointLoad(weights[i], x);
    }
    model->Finalize();
    return model;
}

// The size of a document's file counted without writing it: to the byte what
// Boost's own archive writes for the same document.
#include "file/DocumentSizeArchive.h"
#include "model/LMEFactory.h"
#include "tests/core/ArchiveBridgeSetsText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace
{
// Serializes the lists into the counting archive as one value named kDocumentRoot and returns the
// byte count it kept; no text is produced.
std::uint64_t CountedBytes(const CDocumentLists& lists)
{
    CDocumentSizeArchive size;
    size << boost::serialization::make_nvp(kDocumentRoot, lists);
    return size.Bytes();
}

// Lengths of every form a real takes: signs, exponents of one, two and
// three digits, zeros, the least and greatest.
const double kReals[] = {0.0,
                         -0.0,
                         29.0,
                         -1.5,
                         9.999999999999999e99,
                         1e100,
                         -1e-100,
                         1e-5,
                         4.9e-324,
                         std::numeric_limits<double>::max(),
                         -std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::min(),
                         0.1 + 0.2};
} // namespace

TEST(DocumentSizeArchive, CountsWhatTheArchiveWrites)
{
    // Two cases capture this factory by reference for its library ensembles, so it must outlive
    // the loop that runs them.
    const CLMEFactory library;
    const struct
    {
        const char* name;
        std::function<void(CDocumentLists&)> make;
    } kCases[] = {
        {"nothing", [](CDocumentLists&) {}},
        {"bridges of every form of number",
         [](CDocumentLists& d) {
             // Ids count up from 0, so across the thirteen reals they run from one digit to two.
             unsigned id = 0;
             for (const double span : kReals)
                 d.m_vBridge.push_back(std::make_shared<CBridge>(id++, CString("span"), kTwoSpan, span));
             // 4294967295 is the largest value of a 32-bit unsigned, so this id takes the most
             // digits an id can.
             d.m_vBridge.push_back(std::make_shared<CBridge>(4294967295u, CString("largest id"), kOneSpan, 1.0));
         }},
        {"descriptions to escape and beyond ASCII",
         [](CDocumentLists& d) {
             // The XML special characters must be counted at their escaped length, and the
             // characters beyond ASCII at whatever length the archive writes them.
             const CString text(L"<&>\"' \u00e9\u4e2d\U0001F309");
             d.m_vBridge.push_back(std::make_shared<CBridge>(1, text, kOneSpan, 1.0));
             // An empty description must be counted as the archive writes it.
             d.m_vBridge.push_back(std::make_shared<CBridge>(2, CString(L""), kOneSpan, 1.0));
             // A thousand ampersands, each escaped, test the count over long text.
             d.m_vBridge.push_back(std::make_shared<CBridge>(3, CString(std::wstring(1000, L'&')), kOneSpan, 1.0));
         }},
        {"bridge sets",
         [](CDocumentLists& d) {
             d.m_vBridgeSet.push_back(std::make_shared<CBridgeSet>(1, CString("Set"), 1.0, 50.0, 10u, kThreeSpan));
             d.m_vBridgeSet.push_back(std::make_shared<CBridgeSet>(2, CString("Step"), 10.0, 12.1, 0.7, kOneSpan));
         }},
        {"load models, shared by ensembles, and the library's ensembles",
         [&library](CDocumentLists& d) {
             auto model = std::make_shared<CLoadModel>(1, CString("Axles"));
             for (const double x : kReals)
             {
                 // Each real appears as a load and, negated, as its position, then as a full and a
                 // partial lane load, so every number form reaches every field of a model.
                 model->AddPointLoad(x, -x);
                 model->AddUDL(x);
                 model->AddPartialUDL(x, 2.0, 3.5);
             }
             model->AddFactor(1.35);
             model->AddFactor(-0.5);
             d.m_vLoadModel.push_back(model);
             auto ensemble = std::make_shared<CLoadModelEnsemble>(1, CString("Mine"));
             ensemble->AddLoadModel(model);
             // The same model is added twice, and it also sits in the model list, so the count
             // must match however the archive writes a model shared by several owners.
             ensemble->AddLoadModel(model);
             d.m_vLoadModelEnsemble.push_back(ensemble);
             d.m_vLoadModelEnsemble.push_back(library.GetA26Ensemble());
             d.m_vLoadModelEnsemble.push_back(library.GetEurocodeEnsemble());
         }},
        {"a reference set analysed and a collection",
         [&library](CDocumentLists& d) {
             d.m_vBridgeSet.push_back(std::make_shared<CBridgeSet>(1, CString("Set"), 10.0, 30.0, 3u, kTwoSpan));
             d.m_vLoadModelEnsemble.push_back(library.GetA26Ensemble());
             auto refSet = std::make_shared<CCritValReferenceSet>(1, CString("Ref"), d.m_vBridgeSet[0],
                                                                  d.m_vLoadModelEnsemble[0]);
             unsigned nSteps = 20;
             double dStep = 0.5;
             // Analyze takes its step count and step by pointer; analysing fills the reference set
             // with values, so their text is counted too.
             refSet->Analyze(false, &nSteps, &dStep);
             d.m_vRefSet.push_back(refSet);
             // A second reference set, never analysed, is counted with no values.
             d.m_vRefSet.push_back(std::make_shared<CCritValReferenceSet>(2, CString("Empty"), d.m_vBridgeSet[0],
                                                                          d.m_vLoadModelEnsemble[0]));
             auto collection = std::make_shared<CReferenceCollection>(1, CString("Coll"), true, 0.25, 7);
             collection->AddBridgeSet(d.m_vBridgeSet[0]);
             collection->AddLoadModelEnsemble(d.m_vLoadModelEnsemble[0]);
             d.m_vRefCollection.push_back(collection);
         }},
        {"empty pointers", [](CDocumentLists& d) {
             // Null entries in the lists must be counted as the archive writes them.
             d.m_vBridge.push_back(nullptr);
             d.m_vRefSet.push_back(nullptr);
         }},
    };
    for (const auto& c : kCases)
    {
        CDocumentLists lists;
        c.make(lists);
        // The count must equal the size in bytes of the XML text WriteXml produces for the same
        // lists, case by case.
        EXPECT_EQ(CountedBytes(lists), WriteXml(lists).size()) << c.name;
    }
}

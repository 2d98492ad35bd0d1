#pragma once
// The text of a document of many bridge sets, as the program writes it, for
// the tests of what a file may ask to be built. Written once by the archive
// with two small sets; the second set's text is then repeated, its object
// numbers moved on, so that no set is built to make it.
#include "analysis/CritValReferenceSet.h"
#include "analysis/ReferenceCollection.h"
#include "model/Bridge.h"
#include "model/BridgeSet.h"
#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"
#include "tests/core/ArchiveTestSupport.h"

#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The six lists of a document, written as the document writes them.
struct CDocumentLists
{
    std::vector<std::shared_ptr<CBridge>> m_vBridge;
    std::vector<std::shared_ptr<CBridgeSet>> m_vBridgeSet;
    std::vector<std::shared_ptr<CLoadModel>> m_vLoadModel;
    std::vector<std::shared_ptr<CLoadModelEnsemble>> m_vLoadModelEnsemble;
    std::vector<std::shared_ptr<CCritValReferenceSet>> m_vRefSet;
    std::vector<std::shared_ptr<CReferenceCollection>> m_vRefCollection;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(m_vBridge);
        ar& BOOST_SERIALIZATION_NVP(m_vBridgeSet);
        ar& BOOST_SERIALIZATION_NVP(m_vLoadModel);
        ar& BOOST_SERIALIZATION_NVP(m_vLoadModelEnsemble);
        ar& BOOST_SERIALIZATION_NVP(m_vRefSet);
        ar& BOOST_SERIALIZATION_NVP(m_vRefCollection);
    }
};

inline std::string ReplacedOnce(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// A document holding only `n` bridge sets (n >= 2), each set's count written
// as `count`.
inline std::string DocumentOfBridgeSets(std::size_t n, const std::string& count)
{
    CDocumentLists lists;
    for (unsigned id = 1; id <= 2; ++id)
        lists.m_vBridgeSet.push_back(std::make_shared<CBridgeSet>(id, CString("Set"), 10.0, 30.0, 1u, kOneSpan));
    const std::string text = WriteXml(lists);
    // The first set defines the classes; each later one is a pointer and its
    // element's base part, objects _2 and _3 for the second.
    const std::size_t second = text.find("<item>", text.find("<m_vBridgeSet"));
    const std::size_t end = text.find("</m_vBridgeSet>");
    const std::size_t lineStart = text.rfind('\n', second) + 1;
    const std::size_t listEnd = text.rfind('\n', end) + 1;
    const std::string item = text.substr(lineStart, listEnd - lineStart);
    std::string sets = text.substr(0, lineStart);
    for (std::size_t i = 1; i < n; ++i)
        sets += ReplacedOnce(ReplacedOnce(item, "object_id=\"_3\"", "object_id=\"_" + std::to_string(2 * i + 1) + "\""),
                             "object_id=\"_2\"", "object_id=\"_" + std::to_string(2 * i) + "\"");
    sets += text.substr(listEnd);
    sets = ReplacedOnce(sets, "<count>2</count>", "<count>" + std::to_string(n) + "</count>");
    std::string document;
    const std::string tag = "<m_nBridge>1</m_nBridge>";
    std::size_t at = 0;
    for (std::size_t next = sets.find(tag); next != std::string::npos; next = sets.find(tag, at))
    {
        document += sets.substr(at, next - at) + "<m_nBridge>" + count + "</m_nBridge>";
        at = next + tag.size();
    }
    return document + sets.substr(at);
}

// The line of the `k`th count of bridges (from 1) in a text.
inline std::size_t LineOfBridgeCount(const std::string& text, std::size_t k)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < k; ++i)
        at = text.find("<m_nBridge>", at) + 1;
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

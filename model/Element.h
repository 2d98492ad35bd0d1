#pragma once
#include "model/String.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>

#include <cstdint>

// Type code of an element, stored in files as its integer value.
enum ElementType : std::int32_t
{
    kBridge = 11,
    kBridgeSet = 12,
    kLoadModel = 13,
    kLoadModelEnsemble = 14,
    kReferenceSet = 15,
    kReferenceCollection = 16,
};

// Common base of everything a document lists and stores. Library elements are
// not editable: editors show them read-only and never write them back.
class CElement
{
public:
    CElement(ElementType type, const CString& description, unsigned id);
    CElement(const CElement&) = default;
    CElement& operator=(const CElement&) = default;
    virtual ~CElement();

    unsigned GetID() const { return m_ID; }
    CString GetDescription() const { return m_Description; }
    void SetDescription(const CString& description) { m_Description = description; }
    ElementType GetElementType() const { return m_ElementType; }
    bool IsEditable() const { return m_bIsEditable; }
    void SetIsEditable(bool editable) { m_bIsEditable = editable; }

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& BOOST_SERIALIZATION_NVP(m_ElementType);
        ar& BOOST_SERIALIZATION_NVP(m_Description);
        ar& BOOST_SERIALIZATION_NVP(m_ID);
        ar& BOOST_SERIALIZATION_NVP(m_bIsEditable);
    }

protected:
    std::uint32_t m_ID;
    CString m_Description;
    ElementType m_ElementType;
    bool m_bIsEditable;
};

BOOST_CLASS_TRACKING(CElement, boost::serialization::track_always)

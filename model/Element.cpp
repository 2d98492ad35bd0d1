/*
 * Stores type code, description and ID; new elements start editable.
 */
#include "model/Element.h"

CElement::CElement(ElementType type, const CString& description, unsigned id)
    : m_ID(id), m_Description(description), m_ElementType(type), m_bIsEditable(true)
{
}

CElement::~CElement() = default;

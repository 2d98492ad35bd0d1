#pragma once
#include "file/XmlReference.h"

#include <cstdint>
#include <string_view>

namespace archive_check
{
// The text of the descriptions, in parts as they come: refuses a "&" that
// begins no reference and a reference that names no character. Their
// length is bounded by the file's alone.
class CDescriptionScan
{
public:
    // Text of a description beginning on `line`.
    void Add(std::string_view text, std::uint64_t line);
    // A reference has begun and not yet ended.
    bool InReference() const { return m_bReference; }
    [[noreturn]] void RefuseReference() const;

private:
    bool m_bReference = false;
    CXmlReference m_reference;
    std::uint64_t m_nReferenceLine = 1;
};
} // namespace archive_check

#include "file/ArchiveIds.h"

#include "file/ArchiveScanText.h"

#include <string>

namespace archive_check
{
void CArchiveIds::Check(std::string_view name, const CTagAttributes& a)
{
    const bool bPointer = name == "px";
    if (a.bClass && a.bEmptyPointer)
    {
        if (!bPointer || a.bObject)
            RefuseIds("the class number -1 of an empty pointer stands on a tag that is no pointer or has an "
                      "object number");
        ++m_nUnnumberedEmpty;
        return; // nothing more is read for an empty pointer
    }
    // Without a class id the archive would take the class, tracking
    // level and version of a pointer from another tag.
    if (!a.bClass && (bPointer || a.bTracking || a.bVersion))
        RefuseIds(bPointer ? "a pointer has no class number" : "a tracking level or version stands without a class");
    // Of the objects read by value, only an element's base part is
    // tracked: the archive reads an object id there and nowhere else, so
    // one elsewhere would be passed over and the later ones misnumbered.
    if (!bPointer && a.bObject != (name == "CElement"))
        RefuseIds(a.bObject ? "an object number stands where the archive reads none"
                            : "an element's base part has no object number");
    if (!bPointer && a.bTracking && (a.tracking == 1) != a.bObject)
        RefuseIds("the tracking level does not fit the object number");
    const std::int64_t classId = a.bClass ? ClassOf(a, bPointer) : -1;
    if (!a.bObject)
        return;
    if (a.objectId == m_vObjectClass.size())
        m_vObjectClass.push_back(static_cast<std::int16_t>(classId));
    else if (a.objectId > m_vObjectClass.size())
        RefuseIds("the object number _" + std::to_string(a.objectId) + " skips numbers: the next is _" +
                  std::to_string(m_vObjectClass.size()));
    else if (bPointer && m_vObjectClass[a.objectId] != classId)
        RefuseIds("a pointer of class " + std::to_string(classId) + " refers to object _" +
                  std::to_string(a.objectId) + ", which is of another class");
}

std::int64_t CArchiveIds::ClassOf(const CTagAttributes& a, bool bPointer)
{
    if (a.bTracking || a.bVersion)
        Define(a, bPointer);
    const std::string number = std::to_string(a.classId);
    if (a.classId >= m_vClasses.size() || !m_vClasses[a.classId].bDefined)
        RefuseIds("class " + number + " is used before a tag defines it");
    const CClassInfo& c = m_vClasses[a.classId];
    // A pointer of a class never read through a pointer has no loader;
    // an object of a tracked class is numbered, of another one not.
    if (bPointer && !c.bPointer)
        RefuseIds("a pointer names class " + number + ", which is not read through pointers");
    if (c.bTracked != a.bObject)
        RefuseIds(c.bTracked ? "an object of the tracked class " + number + " has no object number"
                             : "an object of the untracked class " + number + " has an object number");
    return static_cast<std::int64_t>(a.classId);
}

void CArchiveIds::Define(const CTagAttributes& a, bool bPointer)
{
    const std::string number = std::to_string(a.classId);
    if (!a.bTracking || !a.bVersion)
        RefuseIds("the first tag of class " + number + " lacks its tracking level or version");
    if (a.classId >= m_vClasses.size())
    {
        // Numbers skipped since the last class can only be empty pointers'.
        const std::uint64_t skipped = a.classId - m_vClasses.size();
        if (skipped > m_nUnnumberedEmpty)
            RefuseIds("class " + number + " skips numbers: the next is " + std::to_string(m_vClasses.size()));
        m_nUnnumberedEmpty -= skipped;
        m_vClasses.resize(a.classId + 1, {false, false, false});
    }
    CClassInfo& c = m_vClasses[a.classId];
    if (c.bDefined)
        RefuseIds("class " + number + " is defined twice");
    c = {true, a.tracking == 1, bPointer};
}
} // namespace archive_check

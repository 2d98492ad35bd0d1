#include "file/ArchiveIds.h"

#include "file/ArchiveScanText.h"
#include "file/DocumentText.h"

#include <string>

namespace archive_check
{
void CArchiveIds::Check(std::string_view name, const CTagAttributes& a, std::string_view holder)
{
    const bool bPointer = name == "px";
    const EPointerKind kind = bPointer ? PointerKindIn(holder) : EPointerKind::kNone;
    if (bPointer && kind == EPointerKind::kNone)
        RefuseIds("a pointer stands in <" + ShownText(holder) + ">, which holds none");
    if (bPointer)
        NumberPointerClass(kind);
    if (a.bClass && a.bEmptyPointer)
    {
        if (!bPointer || a.bObject)
            RefuseIds("the class number -1 of an empty pointer stands on a tag that is no pointer or has an "
                      "object number");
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
    const std::int64_t classId = a.bClass ? ClassOf(a, kind, holder) : -1;
    if (a.bObject)
        Object(a, bPointer, classId);
}

// At a pointer the archive takes an object number below the next as a
// reference to the object read with it, and any other as a new object; at an
// element's base part it reads no number and takes a new object. A tag must
// say what the archive will take, or what follows it would be misread.
void CArchiveIds::Object(const CTagAttributes& a, bool bPointer, std::int64_t classId)
{
    const std::string number = "_" + std::to_string(a.objectId);
    const std::string next = "_" + std::to_string(m_vObjectClass.size());
    const bool bReadBefore = a.objectId < m_vObjectClass.size();
    if (a.bObjectReference && !bPointer)
        RefuseIds("an element's base part refers to object " + number +
                  ", where the archive reads a new object");
    if (a.bObjectReference && !bReadBefore)
        RefuseIds("a pointer refers to object " + number + ", which no tag before it defines");
    if (a.bObjectReference)
    {
        if (m_vObjectClass[a.objectId] != classId)
            RefuseIds("a pointer of class " + std::to_string(classId) + " refers to object " + number +
                      ", which is of another class");
        return;
    }
    if (bReadBefore)
        RefuseIds("the object number " + number + " is given to a second object: the next is " + next);
    if (a.objectId > m_vObjectClass.size())
        RefuseIds("the object number " + number + " skips numbers: the next is " + next);
    m_vObjectClass.push_back(static_cast<std::int16_t>(classId));
}

// The archive gives the class a pointer is declared with the next number
// where it first meets such a pointer, empty or not.
void CArchiveIds::NumberPointerClass(EPointerKind kind)
{
    std::int64_t& number = m_kindClass[static_cast<std::size_t>(kind)];
    if (number >= 0)
        return;
    number = static_cast<std::int64_t>(m_vClasses.size());
    m_vClasses.push_back({false, false, kind});
}

std::int64_t CArchiveIds::ClassOf(const CTagAttributes& a, EPointerKind kind, std::string_view holder)
{
    if (a.bTracking || a.bVersion)
        Define(a, kind, holder);
    const std::string number = std::to_string(a.classId);
    if (a.classId >= m_vClasses.size() || !m_vClasses[a.classId].bDefined)
        RefuseIds("class " + number + " is used before a tag defines it");
    const CClassInfo& c = m_vClasses[a.classId];
    // A pointer of a class never read through a pointer has no loader; one
    // of another element's class would be read as that element and then
    // not be the element it stands for.
    if (kind != EPointerKind::kNone && c.kind == EPointerKind::kNone)
        RefuseIds("a pointer names class " + number + ", which is not read through pointers");
    if (kind != EPointerKind::kNone && kind != c.kind)
        RefuseIds("a pointer in <" + ShownText(holder) + "> names class " + number + ", the class of " +
                  AllOf(c.kind) + ", where " + OneOf(kind) + " belongs");
    if (c.bTracked != a.bObject)
        RefuseIds(c.bTracked ? "an object of the tracked class " + number + " has no object number"
                             : "an object of the untracked class " + number + " has an object number");
    return static_cast<std::int64_t>(a.classId);
}

void CArchiveIds::Define(const CTagAttributes& a, EPointerKind kind, std::string_view holder)
{
    const std::string number = std::to_string(a.classId);
    if (!a.bTracking || !a.bVersion)
        RefuseIds("the first tag of class " + number + " lacks its tracking level or version");
    // A class read by value takes the next number where it first comes; a
    // pointer's class has its number already.
    const std::uint64_t expected =
        kind == EPointerKind::kNone ? m_vClasses.size()
                                    : static_cast<std::uint64_t>(m_kindClass[static_cast<std::size_t>(kind)]);
    if (a.classId < m_vClasses.size() && m_vClasses[a.classId].bDefined)
        RefuseIds("class " + number + " is defined twice");
    if (kind != EPointerKind::kNone && a.classId < m_vClasses.size() && m_vClasses[a.classId].kind != kind)
        RefuseIds("a pointer in <" + ShownText(holder) + "> names class " + number + ", the class of " +
                  AllOf(m_vClasses[a.classId].kind) + ", where " + OneOf(kind) + " belongs");
    if (a.classId > expected)
        RefuseIds("class " + number + " skips numbers: the next is " + std::to_string(expected));
    if (a.classId < expected)
        RefuseIds("class " + number + " comes out of order: the next is " + std::to_string(expected));
    if (kind == EPointerKind::kNone)
        m_vClasses.push_back({false, false, kind});
    m_vClasses[a.classId] = {true, a.tracking == 1, kind};
}
} // namespace archive_check

#include "app/ArchiveTextCheck.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/xml_archive_exception.hpp>

#include "model/BridgeSet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

using boost::archive::archive_exception;
using boost::archive::xml_archive_exception;

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

// Digits as a number; above every id and count of a file when there are more
// digits than any of them could need. False when `digits` is not all digits.
bool ReadDigits(std::string_view digits, std::uint64_t& value)
{
    constexpr std::size_t kMaxDigits = 18;
    value = 0;
    if (digits.empty())
        return false;
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        if (!IsDigit(digits[i]))
            return false;
        if (i == kMaxDigits)
            value = std::numeric_limits<std::uint32_t>::max() + std::uint64_t{1};
        else if (i < kMaxDigits)
            value = value * 10 + static_cast<std::uint64_t>(digits[i] - '0');
    }
    return true;
}

[[noreturn]] void RefuseStructure()
{
    throw xml_archive_exception(xml_archive_exception::xml_archive_parsing_error);
}

void Require(bool bHolds)
{
    if (!bHolds)
        throw std::runtime_error("the class and object numbers of the file's tags do not fit together");
}

// The attributes of a start tag that the archive acts on. It takes any name
// that begins with "class_id" as the class id (also "class_id_reference") and
// any that begins with "object_id" as the object id; a value it cannot read
// it passes over silently, keeping the value of an earlier tag instead, so
// such a value is refused here.
struct CTagAttributes
{
    bool bClass = false;
    bool bEmptyPointer = false; // class id -1
    std::uint64_t classId = 0;
    bool bObject = false;
    std::uint64_t objectId = 0;
    bool bTracking = false;
    std::uint64_t tracking = 0;
    bool bVersion = false;

    void Set(std::string_view name, std::string_view value)
    {
        std::uint64_t number = 0;
        if (name.substr(0, 8) == "class_id")
        {
            bClass = true;
            bEmptyPointer = value == "-1";
            // The archive keeps class ids in 16 bits: a larger one wraps round.
            Require(bEmptyPointer ||
                    (ReadDigits(value, classId) && classId <= std::uint64_t(std::numeric_limits<std::int16_t>::max())));
        }
        else if (name.substr(0, 9) == "object_id")
        {
            bObject = true;
            Require(!value.empty() && value[0] == '_' && ReadDigits(value.substr(1), objectId));
        }
        else if (name == "tracking_level")
        {
            bTracking = true;
            Require(ReadDigits(value, tracking) && tracking <= 1);
        }
        else if (name == "version")
        {
            bVersion = true;
            Require(ReadDigits(value, number));
        }
    }
};

// The attributes between a tag's name and its ">": name="value" pairs.
// False when they are not in that form (the archive then fails on the tag).
bool ReadAttributes(std::string_view text, CTagAttributes& attributes)
{
    std::size_t at = SkipBlanks(text, 0);
    while (at < text.size())
    {
        const std::size_t nameEnd = text.find_first_of("= \t\n\r\f\v", at);
        const std::size_t equals = SkipBlanks(text, nameEnd);
        if (nameEnd == at || equals >= text.size() || text[equals] != '=')
            return false;
        const std::size_t open = SkipBlanks(text, equals + 1);
        if (open >= text.size() || text[open] != '"')
            return false;
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos)
            return false;
        attributes.Set(text.substr(at, nameEnd - at), text.substr(open + 1, close - open - 1));
        at = SkipBlanks(text, close + 1);
    }
    return true;
}

// The classes and tracked objects of the file in the order they come, as the
// archive numbers them while it reads. A class's first tag gives its number,
// tracking level and version. The archive also numbers the class of an empty
// pointer, which the file leaves out: the class's first tag may come later
// with that number, lower than others seen before.
class CArchiveIds
{
public:
    void Check(std::string_view name, const CTagAttributes& a)
    {
        const bool bPointer = name == "px";
        if (a.bClass && a.bEmptyPointer)
        {
            Require(bPointer && !a.bObject);
            ++m_nUnnumberedEmpty;
            return; // nothing more is read for an empty pointer
        }
        // Without a class id the archive would take the class, tracking
        // level and version of a pointer from another tag.
        Require(a.bClass || (!bPointer && !a.bTracking && !a.bVersion));
        // Of the objects read by value, only an element's base part is
        // tracked: the archive reads an object id there and nowhere else, so
        // one elsewhere would be passed over and the later ones misnumbered.
        if (!bPointer)
            Require(a.bObject == (name == "CElement") && (!a.bTracking || (a.tracking == 1) == a.bObject));
        const std::int64_t classId = a.bClass ? ClassOf(a, bPointer) : -1;
        if (!a.bObject)
            return;
        if (a.objectId == m_vObjectClass.size())
            m_vObjectClass.push_back(classId);
        else
            Require(a.objectId < m_vObjectClass.size() && (!bPointer || m_vObjectClass[a.objectId] == classId));
    }

private:
    struct CClassInfo
    {
        bool bDefined;
        bool bTracked;
        bool bPointer;
    };

    std::int64_t ClassOf(const CTagAttributes& a, bool bPointer)
    {
        if (a.bTracking || a.bVersion)
            Define(a, bPointer);
        Require(a.classId < m_vClasses.size());
        const CClassInfo& c = m_vClasses[a.classId];
        // A pointer of a class never read through a pointer has no loader;
        // an object of a tracked class is numbered, of another one not.
        Require(c.bDefined && (!bPointer || c.bPointer) && c.bTracked == a.bObject);
        return static_cast<std::int64_t>(a.classId);
    }

    void Define(const CTagAttributes& a, bool bPointer)
    {
        Require(a.bTracking && a.bVersion);
        if (a.classId >= m_vClasses.size())
        {
            // Numbers skipped since the last class can only be empty pointers'.
            const std::uint64_t skipped = a.classId - m_vClasses.size();
            Require(skipped <= m_nUnnumberedEmpty);
            m_nUnnumberedEmpty -= skipped;
            m_vClasses.resize(a.classId + 1, {false, false, false});
        }
        CClassInfo& c = m_vClasses[a.classId];
        Require(!c.bDefined);
        c = {true, a.tracking == 1, bPointer};
    }

    std::vector<CClassInfo> m_vClasses;
    std::uint64_t m_nUnnumberedEmpty = 0;
    // The class of the tag that made each object; -1 where it named none.
    std::vector<std::int64_t> m_vObjectClass;
};

// An open element: its name, and the "count" and "item" elements in it.
struct COpenElement
{
    std::string_view name;
    std::uint64_t count = 0;
    std::uint64_t items = 0;
};

void CheckCount(const COpenElement& element)
{
    if (element.count > element.items)
        throw archive_exception(archive_exception::array_size_too_short);
}

// The value of a "count" whose text starts at `at`: plain digits, as the
// archive takes no blanks there and a sign would wrap round.
std::uint64_t ReadCount(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    std::uint64_t value = 0;
    if (end == text.size() || text[end] != '<' || !ReadDigits(text.substr(at, end - at), value))
        throw std::runtime_error("a count of items is not a plain number");
    return value;
}

std::string_view Trimmed(std::string_view text)
{
    std::size_t begin = SkipBlanks(text, 0);
    std::size_t end = text.size();
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The value of a plain element as the archive reads it: a number in the
// classic form, read by the stream as the archive reads it. A number the
// stream cannot read (a real beyond the range of double, such as 1e999) is
// refused here, naming the element: the archive would stop in the middle of
// an element and leave it half read. Every integer of the file has 32 bits,
// and the names of flags begin with "m_b".
void CheckNumber(std::string_view name, std::string_view value)
{
    const std::string_view number = Trimmed(value);
    const auto refuse = [&](const char* noun, const char* what) {
        const std::string quoted(number.substr(0, 40));
        throw std::runtime_error("the " + std::string(noun) + " \"" + quoted +
                                 (number.size() > 40 ? "...\"" : "\"") + " in <" + std::string(name) + "> " + what);
    };
    std::size_t at = 0;
    const bool bNegative = at < number.size() && number[at] == '-';
    if (at < number.size() && (number[at] == '+' || number[at] == '-'))
        ++at;
    while (at + 1 < number.size() && number[at] == '0' && IsDigit(number[at + 1]))
        ++at; // leading zeros tell nothing of the size
    const std::size_t intDigits = at;
    while (at < number.size() && IsDigit(number[at]))
        ++at;
    const std::size_t nIntDigits = at - intDigits;
    bool bDigits = nIntDigits > 0;
    bool bInteger = true;
    if (at < number.size() && number[at] == '.')
    {
        bInteger = false;
        const std::size_t fraction = ++at;
        while (at < number.size() && IsDigit(number[at]))
            ++at;
        bDigits = bDigits || at > fraction;
    }
    std::int64_t exponent = 0;
    if (bDigits && at < number.size() && (number[at] == 'e' || number[at] == 'E'))
    {
        bInteger = false;
        bool bNegativeExponent = false;
        if (++at < number.size() && (number[at] == '+' || number[at] == '-'))
            bNegativeExponent = number[at++] == '-';
        const std::size_t digits = at;
        for (; at < number.size() && IsDigit(number[at]); ++at)
            exponent = std::min<std::int64_t>(exponent * 10 + (number[at] - '0'), 100000);
        bDigits = at > digits;
        if (bNegativeExponent)
            exponent = -exponent;
    }
    if (!bDigits || at != number.size())
        refuse("value", "is not a number");

    if (bInteger)
    {
        std::uint64_t magnitude = 0;
        const bool bFits = nIntDigits <= 10 && ReadDigits(number.substr(intDigits, nIntDigits), magnitude);
        const bool bFlag = name.substr(0, 3) == "m_b";
        if (!bFits || magnitude > (bNegative ? std::uint64_t{1} << 31 : std::numeric_limits<std::uint32_t>::max()) ||
            (bFlag && magnitude > 1))
            refuse("number", "is out of range");
        return;
    }
    // Below 10^308 whatever its digits: finite. Only numbers near or beyond
    // the range of double are read, as the archive's stream reads them.
    if (static_cast<std::int64_t>(nIntDigits) + exponent <= 307)
        return;
    std::istringstream stream{std::string(number)};
    stream.imbue(std::locale::classic());
    double real = 0.0;
    stream >> real;
    if (!stream || !std::isfinite(real))
        refuse("number", "is not a finite number");
}

// A character reference ("&#...;") is read as one byte of the value of its
// number, so only those of the ASCII characters read back as written; the
// archive's own escapes are named ones. NUL would end a description early.
void CheckCharacterReferences(std::string_view text)
{
    for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2))
    {
        std::size_t digit = at + 2;
        const bool bHex = digit < text.size() && text[digit] == 'x';
        if (bHex)
            ++digit;
        std::uint64_t value = 0;
        std::size_t end = digit;
        for (; end < text.size(); ++end)
        {
            const char c = text[end];
            int v = -1;
            if (IsDigit(c))
                v = c - '0';
            else if (bHex && c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (bHex && c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            if (v < 0)
                break;
            value = std::min<std::uint64_t>(value * (bHex ? 16 : 10) + static_cast<std::uint64_t>(v), 1u << 24);
        }
        if (end == digit || end >= text.size() || text[end] != ';')
            continue; // not a reference: the archive fails on its own there
        if (value == 0 || value > 0x7F)
            throw std::runtime_error("the character reference \"" + std::string(text.substr(at, end + 1 - at)) +
                                     "\" cannot be read: only characters 1 to 127 may be written so");
    }
}

class CElementScan
{
public:
    explicit CElementScan(std::string_view text) : m_text(text) {}

    void Run()
    {
        for (std::size_t at = m_text.find('<'); at != std::string_view::npos; at = m_text.find('<', at))
        {
            const std::size_t end = m_text.find('>', at);
            if (end == std::string_view::npos)
                break; // the archive fails on its own there
            const std::string_view tag = m_text.substr(at + 1, end - at - 1);
            if (!tag.empty() && tag[0] == '/')
                Close(tag.substr(1));
            else if (!tag.empty() && tag[0] != '?' && tag[0] != '!')
                Open(tag, end + 1);
            at = end + 1;
        }
        // A cut-off file: its open collections end with the file.
        for (const COpenElement& element : m_vOpen)
            CheckCount(element);
    }

private:
    void Open(std::string_view tag, std::size_t contentAt)
    {
        const std::size_t nameEnd = std::min(tag.find_first_of(" \t\n\r\f\v/"), tag.size());
        const std::string_view name = tag.substr(0, nameEnd);
        if (name.empty() || tag.back() == '/')
            RefuseStructure(); // the archive writes no empty-element tags
        CTagAttributes attributes;
        if (!ReadAttributes(tag.substr(nameEnd), attributes))
            RefuseStructure();
        const std::size_t contentEnd = m_text.find('<', contentAt);
        const bool bLeaf = contentEnd != std::string_view::npos && m_text.substr(contentEnd, 2) == "</";
        if (bLeaf && name != "px")
        {
            // A plain value: the archive reads no class or object from its tag.
            Require(!attributes.bClass && !attributes.bObject && !attributes.bTracking && !attributes.bVersion);
            CheckValue(name, m_text.substr(contentAt, contentEnd - contentAt));
        }
        if (name != "boost_serialization") // its attributes are the archive's header
            m_ids.Check(name, attributes);
        if (!m_vOpen.empty())
        {
            COpenElement& parent = m_vOpen.back();
            if (name == "item")
                ++parent.items;
            else if (name == "count")
                parent.count = std::max(parent.count, ReadCount(m_text, contentAt));
        }
        m_vOpen.push_back({name});
    }

    void Close(std::string_view tag)
    {
        // The archive compares an end tag with the name it expects by reading
        // as many characters of that name as the tag has, so a tag far longer
        // than any name of the file could read beyond it into unmapped memory.
        constexpr std::size_t kLongestName = 64;
        const std::string_view name = tag.substr(0, std::min(tag.find_first_of(" \t\n\r\f\v"), tag.size()));
        if (m_vOpen.empty() || m_vOpen.back().name != name || name.size() > kLongestName)
            throw xml_archive_exception(xml_archive_exception::xml_archive_tag_mismatch);
        CheckCount(m_vOpen.back());
        m_vOpen.pop_back();
    }

    void CheckValue(std::string_view name, std::string_view value)
    {
        if (name == "value" || name == "count")
            return; // a text, and a count checked with its items
        CheckNumber(name, value);
        if (name == "m_nBridge")
        {
            // Sets of more bridges than one may hold are refused after the
            // read, unbuilt; the others are all built while it reads.
            std::uint64_t n = 0;
            if (ReadDigits(Trimmed(value), n) && n <= CBridgeSet::kMaxBridges)
                m_nBridges += n;
            if (m_nBridges > CBridgeSet::kMaxDocumentBridges)
                throw std::runtime_error("the bridge sets hold more than " +
                                         std::to_string(CBridgeSet::kMaxDocumentBridges) +
                                         " bridges in all, the most a document may hold");
        }
    }

    std::string_view m_text;
    std::vector<COpenElement> m_vOpen;
    CArchiveIds m_ids;
    std::uint64_t m_nBridges = 0;
};

// The archive checks the end tag of "boost_serialization" in a destructor,
// where an error could not be reported; check it here instead.
void CheckArchiveEnd(std::string_view text)
{
    static constexpr std::string_view kRootEnd = "</QELConfig>";
    static constexpr std::string_view kArchiveEnd = "</boost_serialization>";
    const std::size_t rootEnd = text.rfind(kRootEnd);
    if (rootEnd == std::string_view::npos)
        return; // the archive fails on its own before it gets there
    const std::size_t tail = SkipBlanks(text, rootEnd + kRootEnd.size());
    if (text.substr(tail, kArchiveEnd.size()) != kArchiveEnd ||
        SkipBlanks(text, tail + kArchiveEnd.size()) != text.size())
        RefuseStructure();
}
} // namespace

void CheckArchiveText(std::string_view text)
{
    CheckArchiveEnd(text);
    CheckCharacterReferences(text);
    CElementScan(text).Run();
}

#include "file/ArchiveTextCheck.h"

#include "file/DocumentText.h"
#include "file/XmlReference.h"
#include "model/BridgeSet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
// Far beyond any tag or plain value the program writes (a few dozen
// characters), and beyond the runs of zeros and blanks that other programs
// may add; the check keeps one tag and one value at a time.
constexpr std::size_t kLongestTag = std::size_t{1} << 20;
constexpr std::size_t kLongestValue = std::size_t{1} << 20;

constexpr const char* kIdsDoNotFit = "the class and object numbers of the file's tags do not fit together: ";

// A check that fails: the scan adds the place to its text.
class CRefusal : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Refuse(const std::string& text)
{
    throw CRefusal(text);
}

// The blanks of XML, which the archive passes over between tags.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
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

bool IsAllBlank(std::string_view text)
{
    return SkipBlanks(text, 0) == text.size();
}

std::uint64_t CountLines(std::string_view text)
{
    return static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
}

// A text of the file as a message shows it, quoted.
std::string Shown(std::string_view text)
{
    return "\"" + ShownText(text) + "\"";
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

    bool Any() const { return bClass || bObject || bTracking || bVersion; }

    void Set(std::string_view name, std::string_view value)
    {
        std::uint64_t number = 0;
        if (name.substr(0, 8) == "class_id")
        {
            bClass = true;
            bEmptyPointer = value == "-1";
            // The archive keeps class ids in 16 bits: a larger one wraps round.
            if (!bEmptyPointer &&
                !(ReadDigits(value, classId) && classId <= std::uint64_t(std::numeric_limits<std::int16_t>::max())))
                Refuse(kIdsDoNotFit + std::string("the class number ") + Shown(value) + " is not one the archive reads");
        }
        else if (name.substr(0, 9) == "object_id")
        {
            bObject = true;
            if (value.empty() || value[0] != '_' || !ReadDigits(value.substr(1), objectId))
                Refuse(kIdsDoNotFit + std::string("the object number ") + Shown(value) + " is not \"_\" and digits");
        }
        else if (name == "tracking_level")
        {
            bTracking = true;
            if (!ReadDigits(value, tracking) || tracking > 1)
                Refuse(kIdsDoNotFit + std::string("the tracking level ") + Shown(value) + " is not 0 or 1");
        }
        else if (name == "version")
        {
            bVersion = true;
            if (!ReadDigits(value, number))
                Refuse(kIdsDoNotFit + std::string("the version ") + Shown(value) + " is not a number");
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
        const std::size_t nameEnd = text.find_first_of("= \t\n\r", at);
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

[[noreturn]] void RefuseIds(const std::string& what)
{
    Refuse(kIdsDoNotFit + what);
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

    void Define(const CTagAttributes& a, bool bPointer)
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

    std::vector<CClassInfo> m_vClasses;
    std::uint64_t m_nUnnumberedEmpty = 0;
    // The class of the tag that made each object; -1 where it named none.
    std::vector<std::int16_t> m_vObjectClass;
};

// The value of a "count": plain digits, as the archive takes no blanks there
// and a sign would wrap round.
std::uint64_t ReadCount(std::string_view text)
{
    std::uint64_t value = 0;
    if (!ReadDigits(text, value))
        Refuse("a count of items is not a plain number: " + Shown(text));
    return value;
}

// The value of a plain element as the archive reads it: a number in the
// classic form, read by the stream as the archive reads it, which takes no
// blanks before it. A number the stream cannot read (a real beyond the range
// of double, such as 1e999) is refused here, naming the element: the archive
// would stop in the middle of an element and leave it half read. Every
// integer of the file has 32 bits, and the names of flags begin with "m_b".
void CheckNumber(std::string_view name, std::string_view value)
{
    std::string_view number = value;
    while (!number.empty() && IsBlank(number.back()))
        number.remove_suffix(1);
    const auto refuse = [&](const char* noun, const char* what) {
        Refuse("the " + std::string(noun) + " " + Shown(number) + " in <" + ShownText(name) + "> " + what);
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

// An element open at the point the scan has reached.
struct COpenElement
{
    std::string name;
    std::uint64_t line = 0; // of its start tag
    bool bAttributes = false;
    bool bChild = false; // it holds an element
    std::uint64_t count = 0;
    std::string countText; // of the largest count
    std::uint64_t items = 0;
};

std::string Sentence(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + ".";
}
} // namespace

class CArchiveTextCheck::CScan
{
public:
    void Add(std::string_view text)
    {
        try
        {
            Scan(text);
        }
        catch (const CRefusal& e)
        {
            Report(e.what());
        }
    }

    void Finish()
    {
        try
        {
            Place(m_nLine);
            if (m_bInTag)
            {
                Place(m_nTagLine);
                Refuse("the file ends inside a tag: it has been cut off");
            }
            if (m_stage < EStage::kRoot)
                RefuseNotADocument();
            if (m_bReference)
                RefuseReference();
            if (!m_vOpen.empty())
                Refuse("the file ends before the document does: it has been cut off");
        }
        catch (const CRefusal& e)
        {
            Report(e.what());
        }
    }

private:
    // What the scan expects next, in the order of the file.
    enum class EStage
    {
        kDeclaration,  // <?xml ...?>
        kDocumentType, // <!DOCTYPE ...>
        kArchive,      // <boost_serialization ...>
        kRoot,         // the document's element
        kDocument,     // inside it
        kAfterDocument,
        kEnd, // after the archive's end tag: nothing but blanks
    };

    void Scan(std::string_view text)
    {
        while (!text.empty())
        {
            if (m_bInTag)
            {
                const std::size_t end = text.find('>');
                const std::string_view part = text.substr(0, end);
                m_nLine += CountLines(part);
                if (m_tag.size() + part.size() > kLongestTag)
                {
                    Place(m_nTagLine);
                    Refuse("a tag is longer than " + std::to_string(kLongestTag) + " characters");
                }
                m_tag.append(part);
                if (end == std::string_view::npos)
                    return;
                text.remove_prefix(end + 1);
                m_bInTag = false;
                Tag();
                continue;
            }
            const std::size_t start = text.find('<');
            Text(text.substr(0, start));
            if (start == std::string_view::npos)
                return;
            if (m_bReference)
                RefuseReference();
            text.remove_prefix(start + 1);
            m_bInTag = true;
            m_tag.clear();
            m_nTagLine = m_nLine;
        }
    }

    // Text between tags. Only an element that holds no other yet may hold
    // text: a description, or a plain value kept until its end tag.
    void Text(std::string_view text)
    {
        if (text.empty())
            return;
        COpenElement* pElement = m_vOpen.empty() ? nullptr : &m_vOpen.back();
        if (pElement && !pElement->bChild && pElement->name == "value" && m_stage == EStage::kDocument)
            Description(text);
        else if (pElement && !pElement->bChild)
        {
            if (m_bContentBlank)
            {
                const std::size_t first = SkipBlanks(text, 0);
                if (first < text.size())
                {
                    m_bContentBlank = false;
                    m_nContentLine = m_nLine + CountLines(text.substr(0, first));
                }
            }
            if (m_content.size() + text.size() <= kLongestValue)
                m_content.append(text);
            else
                m_bContentTooLong = true;
        }
        else
        {
            const std::size_t first = SkipBlanks(text, 0);
            if (first < text.size())
            {
                Place(m_nLine + CountLines(text.substr(0, first)));
                if (m_stage == EStage::kDeclaration)
                    RefuseNotADocument();
                if (m_stage >= EStage::kAfterDocument)
                    Refuse("the text " + Shown(text.substr(first)) + " follows the end of the document");
                RefuseText(text.substr(first));
            }
        }
        m_nLine += CountLines(text);
    }

    void Description(std::string_view text)
    {
        m_nDescriptionBytes += text.size();
        if (m_nDescriptionBytes > kMaxDescriptionBytes)
        {
            Place(m_nLine);
            Refuse("the descriptions hold more than " + std::to_string(kMaxDescriptionBytes >> 20) +
                   " MB of text in all, more than a document may hold");
        }
        std::size_t at = 0;
        std::uint64_t line = m_nLine; // of text[counted]
        std::size_t counted = 0;
        while (at < text.size())
        {
            if (!m_bReference)
            {
                at = text.find('&', at);
                if (at == std::string_view::npos)
                    break;
                m_bReference = true;
                m_reference = CXmlReference();
                line += CountLines(text.substr(counted, at - counted));
                counted = at;
                m_nReferenceLine = line;
                ++at;
                continue;
            }
            const CXmlReference::EStep step = m_reference.Add(text[at++]);
            if (step == CXmlReference::EStep::kBad)
                RefuseReference();
            m_bReference = step == CXmlReference::EStep::kMore;
        }
    }

    void Tag()
    {
        const std::string_view tag = m_tag;
        Place(m_nTagLine);
        if (tag.empty())
            Refuse("an empty tag \"<>\" stands in the file");
        if (tag[0] == '?' || tag[0] == '!')
            Declaration(tag);
        else if (m_stage < EStage::kArchive)
            RefuseNotADocument();
        else if (tag[0] == '/')
            Close(tag.substr(1));
        else
            Open(tag);
    }

    // The XML declaration and the document type, each once before the
    // archive's tag; the archive reads no other declarations.
    void Declaration(std::string_view tag)
    {
        if (m_stage == EStage::kDeclaration && tag.substr(0, 4) == "?xml")
            m_stage = EStage::kDocumentType;
        else if (m_stage == EStage::kDocumentType && tag.substr(0, 8) == "!DOCTYPE")
            m_stage = EStage::kArchive;
        else if (m_stage < EStage::kArchive)
            RefuseNotADocument();
        else
            Refuse("the tag " + Shown("<" + std::string(tag) + ">") + " is of a kind the archive does not read");
    }

    void Open(std::string_view tag)
    {
        const std::size_t nameEnd = std::min(tag.find_first_of(" \t\n\r/"), tag.size());
        const std::string_view name = tag.substr(0, nameEnd);
        if (name.empty() || tag.back() == '/')
            Refuse("the tag " + Shown("<" + std::string(tag) + ">") + " is of a form the archive does not read");
        m_placeName = name;
        CTagAttributes attributes;
        if (!ReadAttributes(tag.substr(nameEnd), attributes))
            Refuse("the attributes of <" + ShownText(name) + "> are not written as name=\"value\"");
        if (m_stage == EStage::kArchive)
        {
            if (name != "boost_serialization")
                RefuseNotADocument();
            m_stage = EStage::kRoot; // its attributes are the archive's header
        }
        else if (m_stage == EStage::kAfterDocument || m_stage == EStage::kEnd)
            Refuse("an element follows the end of the document");
        else
        {
            if (m_stage == EStage::kRoot)
                m_stage = EStage::kDocument;
            m_ids.Check(name, attributes);
        }
        if (!m_vOpen.empty())
        {
            COpenElement& parent = m_vOpen.back();
            if (!parent.bChild)
                FirstChildOf(parent);
            if (name == "item")
                ++parent.items;
        }
        COpenElement element;
        element.name = std::string(name);
        element.line = m_nTagLine;
        element.bAttributes = attributes.Any();
        m_vOpen.push_back(std::move(element));
        m_placeName = {};
        m_content.clear();
        m_bContentBlank = true;
        m_bContentTooLong = false;
    }

    // The element holds another: what it held before must be blanks.
    void FirstChildOf(COpenElement& parent)
    {
        m_placeName = {};
        if (parent.name == "count")
            Refuse("a count of items is not a plain number: <count> holds a tag");
        if (parent.name == "value" && m_stage == EStage::kDocument)
            Refuse("a description holds a tag");
        if (!m_bContentBlank)
        {
            Place(m_nContentLine);
            RefuseText(std::string_view(m_content).substr(SkipBlanks(m_content, 0)));
        }
        parent.bChild = true;
    }

    void Close(std::string_view tag)
    {
        const std::size_t nameEnd = std::min(tag.find_first_of(" \t\n\r"), tag.size());
        const std::string_view name = tag.substr(0, nameEnd);
        if (name.empty() || !IsAllBlank(tag.substr(nameEnd)))
            Refuse("the end tag " + Shown("</" + std::string(tag) + ">") + " is of a form the archive does not read");
        if (m_vOpen.empty())
            Refuse("the end tag </" + ShownText(name) + "> follows the end of the document");
        COpenElement& element = m_vOpen.back();
        if (element.name != name)
            Refuse("the end tag </" + ShownText(name) + "> does not close <" + ShownText(element.name) +
                   ">, which begins on line " + std::to_string(element.line));
        if (!element.bChild)
            Leaf(element);
        if (element.count > element.items)
            Refuse("<" + ShownText(element.name) + "> holds " + std::to_string(element.items) +
                   " items, but its count says " + element.countText);
        m_vOpen.pop_back();
        if (m_vOpen.empty())
            m_stage = EStage::kEnd;
        else if (m_vOpen.size() == 1)
            m_stage = EStage::kAfterDocument;
    }

    // An element that holds no other: a value, a pointer to an object read
    // before or to none, or a description.
    void Leaf(const COpenElement& element)
    {
        if (m_vOpen.size() <= 2)
            Refuse("<" + ShownText(element.name) + "> holds no document");
        if (element.name == "px")
        {
            if (!m_bContentBlank)
            {
                Place(m_nContentLine);
                RefuseText(std::string_view(m_content).substr(SkipBlanks(m_content, 0)));
            }
            return;
        }
        // A plain value: the archive reads no class or object from its tag.
        if (element.bAttributes)
            RefuseIds("the plain value <" + ShownText(element.name) + "> has class or object numbers");
        if (element.name == "value")
            return; // a description, checked as it came
        if (m_bContentTooLong)
            Refuse("the value in <" + ShownText(element.name) + "> is longer than " + std::to_string(kLongestValue) +
                   " characters");
        if (element.name == "count")
        {
            COpenElement& parent = m_vOpen[m_vOpen.size() - 2];
            const std::uint64_t count = ReadCount(m_content);
            if (count >= parent.count)
            {
                parent.count = count;
                parent.countText = Shown(m_content);
            }
            return;
        }
        CheckNumber(element.name, m_content);
        if (element.name == "m_nBridge")
        {
            // Sets of more bridges than one may hold are refused after the
            // read, unbuilt; the others are all built while it reads.
            std::uint64_t n = 0;
            if (ReadDigits(m_content, n) && n <= CBridgeSet::kMaxBridges)
                m_nBridges += n;
            if (m_nBridges > CBridgeSet::kMaxDocumentBridges)
                Refuse("the bridge sets hold more than " + std::to_string(CBridgeSet::kMaxDocumentBridges) +
                       " bridges in all, the most a document may hold");
        }
    }

    [[noreturn]] void RefuseNotADocument() const
    {
        throw CDocumentFileError("This is not a QEL document: it does not begin with the XML declaration, document "
                                 "type and archive tag of one.");
    }

    [[noreturn]] void RefuseText(std::string_view text) const
    {
        Refuse("the text " + Shown(text) + " stands where only tags may");
    }

    [[noreturn]] void RefuseReference()
    {
        Place(m_nReferenceLine);
        if (m_reference.NamesNoCharacter())
            Refuse("the character reference " + Shown(m_reference.Text()) + " names no character");
        Refuse(Shown(m_reference.Text()) + " in a description is not a reference: \"&\" is written \"&amp;\"");
    }

    void Place(std::uint64_t line)
    {
        m_nPlaceLine = line;
    }

    // The text and where: the line, and the elements open there.
    [[noreturn]] void Report(const std::string& what) const
    {
        std::vector<std::string_view> elements;
        for (const COpenElement& element : m_vOpen)
            if (&element != &m_vOpen.front()) // the archive's tag
                elements.push_back(element.name);
        if (!m_placeName.empty())
            elements.push_back(m_placeName);
        throw CDocumentFileError(Sentence(what) + "\nWhere: " + DescribePlace(m_nPlaceLine, elements) + ".");
    }

    EStage m_stage = EStage::kDeclaration;
    std::uint64_t m_nLine = 1;
    std::uint64_t m_nPlaceLine = 1;
    std::string_view m_placeName; // of a start tag not yet taken in

    bool m_bInTag = false;
    std::string m_tag;
    std::uint64_t m_nTagLine = 1;
    std::vector<COpenElement> m_vOpen;

    // The text of the innermost element while it holds no other.
    std::string m_content;
    bool m_bContentBlank = true;
    bool m_bContentTooLong = false;
    std::uint64_t m_nContentLine = 1; // of its first character other than a blank

    bool m_bReference = false;
    CXmlReference m_reference;
    std::uint64_t m_nReferenceLine = 1;
    std::uint64_t m_nDescriptionBytes = 0;

    CArchiveIds m_ids;
    std::uint64_t m_nBridges = 0;
};

CArchiveTextCheck::CArchiveTextCheck() : m_pScan(std::make_unique<CScan>()) {}

CArchiveTextCheck::~CArchiveTextCheck() = default;

void CArchiveTextCheck::Add(std::string_view text)
{
    m_pScan->Add(text);
}

void CArchiveTextCheck::Finish()
{
    m_pScan->Finish();
}

void CheckArchiveText(std::string_view text)
{
    CArchiveTextCheck check;
    check.Add(text);
    check.Finish();
}

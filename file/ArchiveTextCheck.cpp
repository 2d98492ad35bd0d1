#include "file/ArchiveTextCheck.h"

#include "file/ArchiveHeader.h"
#include "file/ArchiveIds.h"
#include "file/ArchiveScanText.h"
#include "file/ArchiveTagAttributes.h"
#include "file/ArchiveTokens.h"
#include "file/ArchiveValues.h"
#include "file/DescriptionScan.h"
#include "file/DocumentText.h"
#include "model/BridgeSet.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace archive_check;

namespace
{
// Far beyond any plain value the program writes (a few dozen characters),
// and beyond the runs of zeros and blanks that other programs may add; the
// check keeps one value at a time.
constexpr std::size_t kLongestValue = std::size_t{1} << 20;

// Documents nest about a dozen elements deep: a file that nests deeper is
// damaged, and refusing it keeps the check's memory small whatever its depth.
constexpr std::size_t kDeepestNesting = 100;

// Text after the document is quoted from this much of it, so that a
// character cut by the end of a block is shown whole.
constexpr std::size_t kStrayQuoted = 4 * 48;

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
} // namespace

// The structure of the archive's text: its header, the elements open, what
// each holds. The tags and the text between them come from CArchiveTokens.
class CArchiveTextCheck::CScan : private CTokenHandler
{
public:
    void Add(std::string_view text)
    {
        try
        {
            m_tokens.Add(text);
        }
        catch (const CRefusal& e)
        {
            Report(e);
        }
    }

    void Finish()
    {
        try
        {
            Place(m_tokens.Line());
            if (!m_stray.empty())
                RefuseStray();
            if (m_tokens.InTag())
                RefuseAt(m_tokens.TagLine(), "the file ends inside a tag: it has been cut off");
            if (m_stage < EStage::kRoot)
                RefuseNotADocument();
            if (m_description.InReference())
                m_description.RefuseReference();
            if (!m_vOpen.empty())
                Refuse("the file ends before the document does: it has been cut off");
        }
        catch (const CRefusal& e)
        {
            Report(e);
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

    // Text between tags. Only an element that holds no other yet may hold
    // text: a description, or a plain value kept until its end tag.
    void Text(std::string_view text, std::uint64_t line) override
    {
        COpenElement* pElement = m_vOpen.empty() ? nullptr : &m_vOpen.back();
        if (pElement && !pElement->bChild && pElement->name == "value" && m_stage == EStage::kDocument)
            m_description.Add(text, line);
        else if (pElement && !pElement->bChild)
            Content(text, line);
        else if (!m_stray.empty())
            Stray(text);
        else
        {
            const std::size_t first = SkipBlanks(text, 0);
            if (first < text.size())
            {
                Place(line + CountLines(text.substr(0, first)));
                if (m_stage == EStage::kDeclaration)
                    RefuseNotADocument();
                if (m_stage < EStage::kAfterDocument)
                    RefuseText(text.substr(first));
                m_nStrayLine = m_nPlaceLine;
                Stray(text.substr(first));
            }
        }
    }

    // Text after the end of the document, kept until enough of it to quote
    // has come, the next tag or the end of the file.
    void Stray(std::string_view text)
    {
        m_stray.append(text.substr(0, kStrayQuoted - m_stray.size()));
        if (m_stray.size() == kStrayQuoted)
            RefuseStray();
    }

    [[noreturn]] void RefuseStray()
    {
        Place(m_nStrayLine);
        Refuse("the text " + Shown(m_stray) + " follows the end of the document");
    }

    // The text of an element that holds no other yet.
    void Content(std::string_view text, std::uint64_t line)
    {
        if (m_bContentBlank)
        {
            const std::size_t first = SkipBlanks(text, 0);
            if (first < text.size())
            {
                m_bContentBlank = false;
                m_nContentLine = line + CountLines(text.substr(0, first));
            }
        }
        if (m_content.size() + text.size() <= kLongestValue)
            m_content.append(text);
        else
            m_bContentTooLong = true;
    }

    void TagBegins() override
    {
        if (!m_stray.empty())
            RefuseStray();
        if (m_description.InReference())
            m_description.RefuseReference();
    }

    void Tag(std::string_view tag, std::uint64_t line) override
    {
        Place(line);
        m_nTagLine = line;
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
        {
            CheckXmlDeclaration(tag);
            m_stage = EStage::kDocumentType;
        }
        else if (m_stage == EStage::kDocumentType && tag.substr(0, 8) == "!DOCTYPE")
            m_stage = EStage::kArchive;
        else if (m_stage == EStage::kDocumentType && tag.substr(0, 3) == "!--")
            Refuse("a comment stands between the XML declaration and the document type, where the archive reads "
                   "none");
        else if (m_stage < EStage::kArchive)
            RefuseNotADocument();
        else
            Refuse("the tag " + Shown("<" + std::string(tag) + ">") + " is of a kind the archive does not read");
    }

    void Open(std::string_view tag)
    {
        const std::size_t nameEnd = NameEnd(tag, true);
        const std::string_view name = tag.substr(0, nameEnd);
        if (name.empty() || tag.back() == '/')
            Refuse("the tag " + Shown("<" + std::string(tag) + ">") + " is of a form the archive does not read");
        if (m_stage == EStage::kArchive)
        {
            if (name != "boost_serialization")
                RefuseNotADocument();
            CheckArchiveTag(tag); // its attributes are the archive's header
            m_stage = EStage::kRoot;
            Push(name, false);
            return;
        }
        m_placeName = name;
        CTagAttributes attributes;
        if (!ReadAttributes(tag.substr(nameEnd), attributes))
            Refuse("the attributes of <" + ShownText(name) + "> are not written as name=\"value\"");
        if (m_stage == EStage::kAfterDocument || m_stage == EStage::kEnd)
            Refuse("an element follows the end of the document");
        else
        {
            if (m_stage == EStage::kRoot)
                Root(name);
            m_ids.Check(name, attributes, PointerHolder());
        }
        if (m_vOpen.size() == kDeepestNesting)
            Refuse("the elements nest more than " + std::to_string(kDeepestNesting) +
                   " deep, deeper than any document's");
        if (!m_vOpen.empty())
        {
            COpenElement& parent = m_vOpen.back();
            if (!parent.bChild)
                FirstChildOf(parent);
            if (name == "item")
                ++parent.items;
        }
        Push(name, attributes.Any());
    }

    // The document's element, which the archive reads by its name alone.
    void Root(std::string_view name)
    {
        if (name != kDocumentElement)
        {
            m_placeName = kDocumentElement;
            Refuse("<" + ShownText(name) + "> stands where <" + std::string(kDocumentElement) + "> belongs");
        }
        m_stage = EStage::kDocument;
    }

    // The element that holds a pointer about to open: the member, or the
    // list of which it is an item.
    std::string_view PointerHolder() const
    {
        const std::size_t n = m_vOpen.size();
        if (n >= 2 && m_vOpen[n - 1].name == "item")
            return m_vOpen[n - 2].name;
        return n >= 1 ? std::string_view(m_vOpen[n - 1].name) : std::string_view();
    }

    void Push(std::string_view name, bool bAttributes)
    {
        COpenElement element;
        element.name = std::string(name);
        element.line = m_nTagLine;
        element.bAttributes = bAttributes;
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
            RefuseContent();
        parent.bChild = true;
    }

    void Close(std::string_view tag)
    {
        const std::size_t nameEnd = NameEnd(tag, false);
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
        Place(element.line); // where its value begins, though it may end lines later
        if (m_vOpen.size() <= 2)
            Refuse("<" + ShownText(element.name) + "> holds no document");
        if (element.name == "px")
        {
            if (!m_bContentBlank)
                RefuseContent();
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
            Count(m_vOpen[m_vOpen.size() - 2]);
        else
            Value(element.name);
    }

    void Count(COpenElement& parent)
    {
        const std::uint64_t count = ReadCount(m_content);
        if (count >= parent.count)
        {
            parent.count = count;
            parent.countText = Shown(m_content);
        }
    }

    void Value(std::string_view name)
    {
        CheckNumber(name, m_content);
        if (name == "m_nBridge")
        {
            // Sets of more bridges than one may hold are refused after the
            // read, unbuilt; the others are all built while it reads.
            // Counted as the archive's stream reads it, whatever its form.
            std::uint64_t n = 0;
            if (ReadUnsigned(m_content, n) && n <= CBridgeSet::kMaxBridges)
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

    // Text other than blanks in an element that then proves to hold no text.
    [[noreturn]] void RefuseContent()
    {
        Place(m_nContentLine);
        RefuseText(std::string_view(m_content).substr(SkipBlanks(m_content, 0)));
    }

    void Place(std::uint64_t line)
    {
        m_nPlaceLine = line;
    }

    // The text and where: the line, and the elements open there.
    [[noreturn]] void Report(const CRefusal& refusal) const
    {
        std::vector<std::string_view> elements;
        if (m_stage < EStage::kRoot) // the header: no element is open
        {
            const std::uint64_t line = refusal.Line() != 0 ? refusal.Line() : m_nPlaceLine;
            throw CDocumentFileError(Sentence(refusal.what()) + "\nWhere: " + DescribePlace(line, elements) + ".");
        }
        for (const COpenElement& element : m_vOpen)
            if (&element != &m_vOpen.front()) // the archive's tag
                elements.push_back(element.name);
        if (!m_placeName.empty())
            elements.push_back(m_placeName);
        const std::uint64_t line = refusal.Line() != 0 ? refusal.Line() : m_nPlaceLine;
        throw CDocumentFileError(Sentence(refusal.what()) + "\nWhere: " + DescribePlace(line, elements) + ".");
    }

    CArchiveTokens m_tokens{*this};
    EStage m_stage = EStage::kDeclaration;
    std::uint64_t m_nPlaceLine = 1;
    std::string_view m_placeName; // of a start tag not yet taken in
    std::uint64_t m_nTagLine = 1;
    std::vector<COpenElement> m_vOpen;

    // The text of the innermost element while it holds no other.
    std::string m_content;
    bool m_bContentBlank = true;
    bool m_bContentTooLong = false;
    std::uint64_t m_nContentLine = 1; // of its first character other than a blank

    CDescriptionScan m_description;
    std::string m_stray; // text after the document, up to kStrayQuoted
    std::uint64_t m_nStrayLine = 1;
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

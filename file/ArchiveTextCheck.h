#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

// Checks on the text of a ".qel" file made before the archive reads it, block
// by block as the file is read. The archive trusts what it reads: it sizes a
// collection by its count before reading the items, indexes its class table
// with the class id of a tag, and takes a tag's object id as a reference to
// any object read before, whatever its class. A damaged file would make it
// exhaust memory or crash, so this refuses (CDocumentFileError, saying what
// and where: line and elements):
// - a text that does not begin with the XML declaration, document type and
//   archive tag (of an archive version that writes the lists' item versions,
//   and no later than the library reads), whose document's element is not
//   kDocumentElement, that ends before the archive's end tag (cut off), or
//   that goes on after it;
// - elements nested deeper than any document nests them;
// - start and end tags that do not pair up, tags of a form the archive never
//   writes, and text where only tags may stand;
// - a "count" that is not plain digits or is larger than the items next to it;
// - class ids that are not numbered in the order the classes come (or -1 for
//   an empty pointer), a class's first tag without its tracking level and
//   version, and a pointer ("px") without a class id or of a class first read
//   other than through a pointer;
// - object ids that are not numbered in the order the objects come (none
//   given twice), an object of a tracked class without one or of an
//   untracked class with one, and a pointer that refers to an object not
//   read before it or of another class;
// - an object id anywhere but on an element's base part ("CElement") or on a
//   pointer of a tracked class: the archive reads none elsewhere;
// - class or object numbers on a plain value, a value that is not a number
//   the archive's stream reads (a real out of the range of double, an
//   integer beyond 32 bits, a flag other than 0 or 1), naming its element:
//   the archive would stop half-way through an element;
// - in a description, a "&" that begins no reference, and a character
//   reference to 0 or to a number that is no character;
// - bridge sets that would build more than CBridgeSet::kMaxDocumentBridges
//   bridges in all, each count read as the archive's stream reads it: the
//   archive builds every set as it reads it, so the file is refused at the
//   set that passes the limit, before anything is built.
// Tags and plain values longer than any the program writes by far are
// refused too, so that the check keeps no more than a few of them at a time.
// The name of a document's element, below the archive's tag.
constexpr std::string_view kDocumentElement = "QELConfig";

class CArchiveTextCheck
{
public:
    CArchiveTextCheck();
    ~CArchiveTextCheck();
    CArchiveTextCheck(const CArchiveTextCheck&) = delete;
    CArchiveTextCheck& operator=(const CArchiveTextCheck&) = delete;

    // The next part of the text, cut anywhere.
    void Add(std::string_view text);
    // After the last part.
    void Finish();

private:
    class CScan;
    std::unique_ptr<CScan> m_pScan;
};

// The whole text at once.
void CheckArchiveText(std::string_view text);

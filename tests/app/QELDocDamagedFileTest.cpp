// Files that are no document, damaged documents and documents the program
// cannot hold: each is refused in plain words and leaves nothing half read.
#include "tests/app/QELDocFileFixture.h"

using namespace DocFileTest;

namespace
{
// Files a user can name that are no document, or that cannot be read.
struct SpecialFile
{
    const char* name;
    // Makes the file in the folder and returns its path.
    fs::path (*make)(const fs::path& dir);
    // The read of the file that fails with an input/output error; 0 for none.
    int failingRead;
    // Opens, with this many bridges; or is refused with this text in the box.
    bool opens;
    unsigned bridges;
    const char* reported;
};

int g_nReads = 0;
int g_nFailingRead = 0;

// Reads in small pieces, so that a file is read in many calls, and fails the
// chosen one as a bad disk would.
ssize_t ReadWithFailure(int fd, void* buffer, std::size_t size)
{
    if (++g_nReads == g_nFailingRead)
    {
        errno = EIO;
        return -1;
    }
    return ::read(fd, buffer, std::min<std::size_t>(size, 4096));
}

// Each byte followed by a zero byte: ASCII text as UTF-16 little-endian.
std::string Utf16(const std::string& text)
{
    std::string wide;
    for (char c : text)
    {
        wide += c;
        wide += '\0';
    }
    return wide;
}

const SpecialFile kSpecialFiles[] = {
    {"Folder",
     [](const fs::path& dir) {
         fs::create_directory(dir / "folder.qel");
         return dir / "folder.qel";
     },
     0, false, 0, "This is not a QEL document: it is a folder, not a regular file."},
    {"PipeWithoutWriter",
     [](const fs::path& dir) {
         EXPECT_EQ(::mkfifo((dir / "pipe.qel").c_str(), 0600), 0);
         return dir / "pipe.qel";
     },
     0, false, 0, "This is not a QEL document: it is a pipe, not a regular file."},
    {"EndlessDevice", [](const fs::path&) { return fs::path("/dev/zero"); }, 0, false, 0,
     "This is not a QEL document: it is a device, not a regular file."},
    {"SparseFilePastTheLimit",
     [](const fs::path& dir) {
         const fs::path path = dir / "sparse.qel";
         WriteText(path, SavedDocumentText(dir));
         fs::resize_file(path, kMaxDocumentFileBytes + 1);
         return path;
     },
     0, false, 0, "This file is too large to be a QEL document: it holds more than 1024 MiB."},
    {"ReadErrorAtTheFirstRead", [](const fs::path& dir) { return WriteFile(dir / "doc.qel", SavedDocumentText(dir)); },
     1, false, 0, "The file could not be read: Input/output error."},
    {"ReadErrorPartWay", [](const fs::path& dir) { return WriteFile(dir / "doc.qel", SavedDocumentText(dir)); }, 3,
     false, 0, "The file could not be read: Input/output error."},
    {"ReadErrorOnAnEmptyFile", [](const fs::path& dir) { return WriteFile(dir / "empty.qel", ""); }, 1, false, 0,
     "The file could not be read: Input/output error."},
    {"EmptyFile", [](const fs::path& dir) { return WriteFile(dir / "empty.qel", ""); }, 0, true, 0, ""},
    {"DevNull", [](const fs::path&) { return fs::path("/dev/null"); }, 0, true, 0, ""},
    {"Utf16WithByteOrderMark",
     [](const fs::path& dir) { return WriteFile(dir / "wide.qel", "\xFF\xFE" + Utf16(SavedDocumentText(dir))); }, 0,
     false, 0, "This is not a QEL document: it is UTF-16 text."},
    {"Utf16WithoutByteOrderMark",
     [](const fs::path& dir) { return WriteFile(dir / "wide.qel", Utf16(SavedDocumentText(dir))); }, 0, false, 0,
     "This is not a QEL document: it is UTF-16 text."},
    {"Zeros", [](const fs::path& dir) { return WriteFile(dir / "zeros.qel", std::string(3 << 20, '\0')); }, 0,
     false, 0, "This is not a QEL document: it is binary data, not text."},
    {"Utf8ByteOrderMark",
     [](const fs::path& dir) { return WriteFile(dir / "bom.qel", "\xEF\xBB\xBF" + SavedDocumentText(dir)); }, 0,
     true, 2, ""},
};

class QELDocSpecialFile : public QELDocFile, public testing::WithParamInterface<SpecialFile>
{
protected:
    void TearDown() override
    {
        SetDocumentReadFunction(nullptr);
        QELDocFile::TearDown();
    }
};
} // namespace

TEST_P(QELDocSpecialFile, OpensAsTheFileIsOrIsRefusedKeepingTheDocument)
{
    const SpecialFile& c = GetParam();
    const fs::path path = c.make(m_dir);
    g_nReads = 0;
    g_nFailingRead = c.failingRead;
    SetDocumentReadFunction(ReadWithFailure);

    auto doc = NewDocument();
    EXPECT_EQ(doc->OnOpenDocument(path.string()), c.opens);
    if (c.opens)
    {
        EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
        EXPECT_EQ(doc->m_vBridge.size(), c.bridges);
        EXPECT_EQ(doc->m_nBridges, c.bridges);
        EXPECT_FALSE(doc->IsModified());
        return;
    }
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], wxString::FromUTF8(std::string("Problem loading file.\n") + c.reported));
    // The document being opened keeps what it held.
    EXPECT_EQ(doc->m_vBridge.size(), 2u);
    EXPECT_EQ(doc->m_vBridgeSet.size(), 1u);
    EXPECT_EQ(doc->m_vLoadModelEnsemble.size(), 5u);
    EXPECT_EQ(doc->m_vLoadModelEnsemble[1], doc->m_LMEFactory.GetA26Ensemble());
    EXPECT_EQ(doc->m_nLoadModels, 9u);
}

INSTANTIATE_TEST_SUITE_P(Special, QELDocSpecialFile, testing::ValuesIn(kSpecialFiles),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct BadFile
{
    const char* name;
    // Edits a good file into a bad one.
    std::string (*damage)(std::string);
    // What the box says below its heading, or the start of it.
    const char* reported;
    // The archive reported it (else the program's own checks).
    bool bBoost = false;
    // Adds to the good document before it is saved; none for a new one.
    void (*prepare)(CQELDoc&) = nullptr;
};

// A reference set and a collection over the document's own elements.
void AddReferences(CQELDoc& doc)
{
    doc.m_vRefSet.push_back(std::make_shared<CCritValReferenceSet>(1, "Ref", doc.m_vBridgeSet[0],
                                                                   doc.m_vLoadModelEnsemble[0]));
    auto collection = std::make_shared<CReferenceCollection>(1, "Coll", false, 0.5, 20);
    collection->AddBridgeSet(doc.m_vBridgeSet[0]);
    collection->AddLoadModelEnsemble(doc.m_vLoadModelEnsemble[1]);
    doc.m_vRefCollection.push_back(collection);
}

// The value of the attribute `name` in the tag that begins at `at`.
std::string AttributeOf(const std::string& text, std::size_t at, const std::string& name)
{
    const auto attribute = text.find(" " + name + "=\"", at);
    EXPECT_LT(attribute, text.find('>', at)) << name;
    const auto value = attribute + name.size() + 3;
    return text.substr(value, text.find('"', value) - value);
}

// The first pointer to an object read before, after `after`, made to point
// at the first element of the list `list` instead: its class and object
// numbers changed together.
std::string PointAtFirstOf(std::string text, const std::string& after, const std::string& list)
{
    const auto target = text.find("<px ", text.find("<" + list + " "));
    const std::string pointer = "<px class_id_reference=\"" + AttributeOf(text, target, "class_id") +
                                "\" object_id_reference=\"" + AttributeOf(text, target, "object_id") + "\">";
    const auto reference = text.find(" object_id_reference=", text.find(after));
    const auto tag = text.rfind('<', reference);
    return text.replace(tag, text.find('>', reference) + 1 - tag, pointer);
}

// Class numbers from that of the first tag `tag` on moved up by one.
std::string SkipClassNumberAt(std::string text, const std::string& tag)
{
    const unsigned from = static_cast<unsigned>(std::stoul(AttributeOf(text, text.find("<" + tag + " "), "class_id")));
    for (const std::string attribute : {" class_id=\"", " class_id_reference=\""})
        for (auto at = text.find(attribute); at != std::string::npos; at = text.find(attribute, at + 1))
        {
            const auto digits = at + attribute.size();
            const auto end = text.find('"', digits);
            const long id = std::stol(text.substr(digits, end - digits));
            if (id >= static_cast<long>(from))
                text.replace(digits, end - digits, std::to_string(id + 1));
        }
    return text;
}

// Object ids from `from` on, after the first tag given one, moved by `by`.
std::string RenumberObjectsFrom(std::string text, unsigned from, unsigned by)
{
    for (const std::string attribute : {"object_id=\"_", "object_id_reference=\"_"})
    {
        bool bFirst = true;
        for (auto at = text.find(attribute); at != std::string::npos; at = text.find(attribute, at + 1))
        {
            const auto digits = at + attribute.size();
            const auto end = text.find('"', digits);
            const unsigned id = static_cast<unsigned>(std::stoul(text.substr(digits, end - digits)));
            if (id < from)
                continue;
            if (bFirst && attribute == "object_id=\"_")
            {
                bFirst = false; // the inserted one
                continue;
            }
            text.replace(digits, end - digits, std::to_string(id + by));
        }
    }
    return text;
}

const BadFile kBadFiles[] = {
    {"NewerHeaderVersion", [](std::string t) { return Replace(t, "version=\"18\"", "version=\"19\""); },
     "This file was written by a later version of the archive library than the program reads: its archive version "
     "is 19, the program reads versions up to 18.\nWhere: line 3."},
    // The header's faults, in plain words at their line, the archive's
    // version compared as written.
    {"WrongSignature",
     [](std::string t) { return Replace(t, "serialization::archive", "serialization::other"); },
     "The archive tag's signature is \"serialization::other\", not \"serialization::archive\": this is no archive "
     "of the program's.\nWhere: line 3."},
    {"MissingSignature", [](std::string t) { return Replace(t, "signature=\"serialization::archive\" ", ""); },
     "The archive tag <boost_serialization> has no signature=\"serialization::archive\".\nWhere: line 3."},
    {"ExtraArchiveAttribute",
     [](std::string t) { return Replace(t, "<boost_serialization ", "<boost_serialization extra=\"1\" "); },
     "The archive tag <boost_serialization> has an attribute \"extra\" that the archive does not read: it reads "
     "only signature and version.\nWhere: line 3."},
    {"TenDigitArchiveVersion", [](std::string t) { return Replace(t, "version=\"18\"", "version=\"1234567890\""); },
     "its archive version is 1234567890, the program reads versions up to 18.\nWhere: line 3."},
    {"ArchiveVersionThatWrapsTo18", [](std::string t) { return Replace(t, "version=\"18\"", "version=\"65554\""); },
     "its archive version is 65554, the program reads versions up to 18.\nWhere: line 3."},
    {"ArchiveVersionThatWrapsTo0", [](std::string t) { return Replace(t, "version=\"18\"", "version=\"65536\""); },
     "its archive version is 65536, the program reads versions up to 18.\nWhere: line 3."},
    {"DeclarationInSingleQuotes", [](std::string t) { return Replace(t, "version=\"1.0\"", "version='1.0'"); },
     "The XML declaration \"<?xml version='1.0' encoding=\"UTF-8\" sta...\" does not begin <?xml "
     "version=\"1.0\", the only form the archive reads.\nWhere: line 1."},
    {"XmlVersion11", [](std::string t) { return Replace(t, "version=\"1.0\"", "version=\"1.1\""); },
     "The XML declaration \"<?xml version=\"1.1\" encoding=\"UTF-8\" sta...\" does not begin <?xml "
     "version=\"1.0\", the only form the archive reads.\nWhere: line 1."},
    {"CommentBeforeDocumentType",
     [](std::string t) { return Replace(t, "<!DOCTYPE", "<!-- written by hand -->\n<!DOCTYPE"); },
     "A comment stands between the XML declaration and the document type, where the archive reads none.\n"
     "Where: line 2."},
    // Quoted whole, though the end of a block cuts its first character.
    {"StrayTextAcrossABlock",
     [](std::string t) {
         t += std::string(kDocumentBlockBytes - 1 - t.size(), ' ');
         return t + "\xC3\xA9\xC3\xA9";
     },
     "The text \"\xC3\xA9\xC3\xA9\" follows the end of the document.\nWhere: line "},
    // Deeper than any document nests: refused at once, whatever the depth.
    {"MillionNestedTags",
     [](std::string t) {
         std::string tags;
         for (int i = 0; i < 1000000; ++i)
             tags += "<a>";
         return Replace(t, "<m_vBridge ", tags + "<m_vBridge ");
     },
     "The elements nest more than 100 deep, deeper than any document's.\n"
     "Where: line 5, element QELConfig/a/.../a/a/a/a."},
    {"EndTagMismatch", [](std::string t) { return Replace(t, "</m_Config>", "</m_Konfig>"); },
     "The end tag </m_Konfig> does not close <m_Config>, which begins on line 18.\n"
     "Where: line 18, element QELConfig/m_vBridge/item/px/m_Config."},
    // Text of the file that a refusal quotes is shown as valid UTF-8.
    {"EndTagThatIsNotUtf8", [](std::string t) { return Replace(t, "</m_Config>", "</m_Conf\xE9g>"); },
     "The end tag </m_Conf\xEF\xBF\xBDg> does not close <m_Config>, which begins on line 18.\n"},
    {"CutOffInTheMiddle", [](std::string t) { return t.substr(0, t.find("<m_", t.size() / 2) + 4); },
     "The file ends inside a tag: it has been cut off.\nWhere: line "},
    {"CutOffBeforeTheLastLine",
     [](std::string t) { return t.substr(0, t.rfind("</boost_serialization>")); },
     "The file ends before the document does: it has been cut off.\nWhere: line "},
    {"CutOffInAValue", [](std::string t) { return t.substr(0, t.find("<m_SpanLength>2.9") + 17); },
     "The file ends before the document does: it has been cut off.\n"
     "Where: line 19, element QELConfig/m_vBridge/item/px/m_SpanLength."},
    {"GarbageAfterTheDocument",
     [](std::string t) { return Replace(t, "</boost_serialization>", "<x></boost_serialization>"); },
     "An element follows the end of the document.\nWhere: line "},
    {"TextAfterTheDocument",
     [](std::string t) { return t + "more\n"; }, "The text \"more \" follows the end of the document.\nWhere: line "},
    {"TextBetweenTags",
     [](std::string t) { return Replace(t, "\t\t</item>", "\t\tstray</item>"); },
     "The text \"stray\" stands where only tags may.\nWhere: line 21, element QELConfig/m_vBridge/item."},
    {"CountFarLargerThanTheFile",
     [](std::string t) { return Replace(t, "<count>2</count>", "<count>4000000000</count>"); },
     "<m_vBridge> holds 2 items, but its count says \"4000000000\".\nWhere: line 36, element QELConfig/m_vBridge."},
    {"BadBridgeConfig",
     [](std::string t) {
         const auto set = t.find("<m_vBridgeSet");
         const auto at = t.find("<m_Config>1</m_Config>", set);
         return t.replace(at, 22, "<m_Config>7</m_Config>");
     },
     "The document in the file cannot be used: bridge set \"1 - 1-50m 1-span\": Error in bridge config (its "
     "configuration 7 is none of 1, 2 and 3)."},
    // A text file given the name of a document.
    {"NotAnArchive", [](std::string) { return std::string("hello\n"); },
     "This is not a QEL document: it does not begin with the XML declaration, document type and archive tag of one."},
    {"BridgeSetOfNoBridges", [](std::string t) { return SetValue(t, "m_nBridge", "0"); },
     "The document in the file cannot be used: bridge set \"1 - 1-50m 1-span\": 0 bridges (1 to 10000 are "
     "possible)."},
    {"BridgeSetAboveTheEditorsCap", [](std::string t) { return SetValue(t, "m_nBridge", "10001"); },
     ": 10001 bridges (1 to 10000"},
    {"BridgeSetOfAHundredMillionBridges", [](std::string t) { return SetValue(t, "m_nBridge", "100000000"); },
     ": 100000000 bridges"},
    // Numbers the stream cannot read would stop the archive in the middle of
    // an element: refused before, naming the element.
    {"BridgeSetOfInfiniteLength", [](std::string t) { return SetValue(t, "m_EndL", "1e999"); },
     "The number \"1e999\" in <m_EndL> is not a finite number.\n"
     "Where: line 51, element QELConfig/m_vBridgeSet/item/px/m_EndL."},
    {"BridgeOfInfiniteSpan", [](std::string t) { return SetValue(t, "m_SpanLength", "-1.0e+999"); },
     "The number \"-1.0e+999\" in <m_SpanLength> is not a finite number.\n"
     "Where: line 19, element QELConfig/m_vBridge/item/px/m_SpanLength."},
    {"FactorOfInfiniteSize", [](std::string t) { return SetValue(t, "m_Gamma", "9.81e400"); },
     "The number \"9.81e400\" in <m_Gamma> is not a finite number.\nWhere: line "},
    {"LoadThatIsNoNumber", [](std::string t) { return SetValue(t, "location", "nan"); },
     "The value \"nan\" in <location> is not a number.\nWhere: line "},
    {"NumberAfterBlanks", [](std::string t) { return SetValue(t, "m_SpanLength", " 29.0"); },
     "The value \" 29.0\" in <m_SpanLength> is not a number.\n"
     "Where: line 19, element QELConfig/m_vBridge/item/px/m_SpanLength."},
    {"IdBeyondThirtyTwoBits", [](std::string t) { return SetValue(t, "m_ID", "99999999999"); },
     "The number \"99999999999\" in <m_ID> is out of range.\n"
     "Where: line 15, element QELConfig/m_vBridge/item/px/CElement/m_ID."},
    {"FlagOfTwo", [](std::string t) { return SetValue(t, "m_bIsEditable", "2"); },
     "The number \"2\" in <m_bIsEditable> is out of range.\n"
     "Where: line 16, element QELConfig/m_vBridge/item/px/CElement/m_bIsEditable."},
    // A reference of what is no character has nothing to read as.
    {"CharacterReferenceToNul", [](std::string t) { return Replace(t, ">29 m 2-span<", ">29 m&#0; 2-span<"); },
     "The character reference \"&#0;\" names no character.\n"
     "Where: line 13, element QELConfig/m_vBridge/.../px/CElement/m_Description/value."},
    {"CharacterReferenceToASurrogate", [](std::string t) { return Replace(t, ">29 m 2-span<", ">&#xD800;<"); },
     "The character reference \"&#xD800;\" names no character.\nWhere: line 13, "},
    {"CharacterReferencePastTheLastCharacter",
     [](std::string t) { return Replace(t, ">29 m 2-span<", ">&#1114112;<"); },
     "The character reference \"&#1114112;\" names no character.\nWhere: line 13, "},
    {"AmpersandOfNoReference", [](std::string t) { return Replace(t, ">29 m 2-span<", ">29 m & 2-span<"); },
     "\"& \" in a description is not a reference: \"&\" is written \"&amp;\".\nWhere: line 13, "},
    // The archive reads no object id on a tag of an untracked class, so the
    // file's later ids would name other objects than the text says.
    {"ObjectIdOnAnUntrackedTag",
     [](std::string t) { return RenumberObjectsFrom(Replace(t, "<m_Config>", "<m_Config object_id=\"_2\">"), 2, 1); },
     "The class and object numbers of the file's tags do not fit together: an object number stands where the "
     "archive reads none.\nWhere: line 18, element QELConfig/m_vBridge/item/px/m_Config."},
    {"ObjectIdOnAnUntrackedClass",
     [](std::string t) {
         return RenumberObjectsFrom(Replace(t, "<m_Description>", "<m_Description object_id=\"_4\">"), 4, 1);
     },
     "do not fit together: an object number stands where the archive reads none.\n"
     "Where: line 26, element QELConfig/m_vBridge/item/px/CElement/m_Description."},
    // Numbers the archive would act on unchecked.
    {"NegativeClassId", [](std::string t) { return Replace(t, "class_id=\"3\"", "class_id=\"-2\""); },
     "The class and object numbers of the file's tags do not fit together: the class number \"-2\" is not one the "
     "archive reads.\nWhere: line 9, element QELConfig/m_vBridge/item/px."},
    {"ClassIdWrappingRoundToANegativeOne",
     [](std::string t) { return Replace(t, "class_id_reference=\"3\"", "class_id_reference=\"+200000000\""); },
     "do not fit together: the class number \"+200000000\" is not one the archive reads.\nWhere: line 23, "},
    {"SignedCount", [](std::string t) { return Replace(t, "<count>2</count>", "<count>+200000000</count>"); },
     "A count of items is not a plain number: \"+200000000\".\nWhere: line 6, element QELConfig/m_vBridge/count."},
    // Read whole, as the archive reads them: leading zeros hide no digit.
    {"CountWithLeadingZeros",
     [](std::string t) {
         return Replace(t, "<count>2</count>", "<count>" + std::string(100000, '0') + "4000000000</count>");
     },
     "<m_vBridge> holds 2 items, but its count says \"0000000000000000000000000000000000000000...\".\n"
     "Where: line 36, element QELConfig/m_vBridge."},
    // A pointer to an element of another kind: the archive would read the
    // element and then find it is not of the pointer's class.
    {"ModelOfAnEnsemblePointingAtABridge",
     [](std::string t) { return PointAtFirstOf(t, "<m_vLoadModelEnsemble", "m_vBridge"); },
     "The class and object numbers of the file's tags do not fit together: a pointer in <m_vLoadModel> names class "
     "3, the class of bridges, where a load model belongs.\nWhere: line 558, element "
     "QELConfig/m_vLoadModelEnsemble/.../px/m_vLoadModel/item/px.",
     false, [](CQELDoc& d) { d.m_vLoadModelEnsemble[0]->AddLoadModel(d.m_vLoadModel[0]); }},
    {"BridgeSetOfARefSetPointingAtALoadModel",
     [](std::string t) { return PointAtFirstOf(t, "<m_BridgeSet", "m_vLoadModel"); },
     "a pointer in <m_BridgeSet> names class 11, the class of load models, where a bridge set belongs.\n"
     "Where: line 1919, element QELConfig/m_vRefSet/item/px/m_BridgeSet/px.",
     false, AddReferences},
    // The critical values' empty pointer to their bridge set takes no
    // number: that class has one already.
    {"ClassNumberSkippedAfterAnEmptyPointer",
     [](std::string t) { return SkipClassNumberAt(t, "m_vRefCollection"); },
     "do not fit together: class 29 skips numbers: the next is 28.\n"
     "Where: line 1927, element QELConfig/m_vRefCollection.",
     false, AddReferences},
    // Elements whose type code is another kind's.
    {"BridgeSetCodeInTheListOfBridges", [](std::string t) { return SetValue(t, "m_ElementType", "12"); },
     "The document in the file cannot be used: bridge \"1 - 29 m 2-span\" in the list of bridges: its type code 12 "
     "is not a bridge's."},
    {"EnsembleCodeOnAModelOfAnEnsemble",
     [](std::string t) {
         const auto at = t.find("<m_ElementType>13</m_ElementType>", t.find("<m_vLoadModelEnsemble"));
         return t.replace(at, 33, "<m_ElementType>14</m_ElementType>");
     },
     "in load model ensemble \"1 - ABAG LME\": its type code 14 is not a load model's."},
};

class QELDocBadFile : public QELDocFile, public testing::WithParamInterface<BadFile>
{
};
} // namespace

TEST_P(QELDocBadFile, IsReportedAndLeavesNothingHalfRead)
{
    auto good = NewDocument();
    if (GetParam().prepare)
        GetParam().prepare(*good);
    const fs::path path = m_dir / "bad.qel";
    ASSERT_TRUE(good->OnSaveDocument(path.string()));
    WriteText(path, GetParam().damage(ReadText(path)));

    CQELDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path.string()));
    ASSERT_EQ(m_boxes.size(), 1u);
    ExpectPlainRefusal(m_boxes[0], GetParam().bBoost);
    EXPECT_NE(m_boxes[0].Find(wxString::FromUTF8(GetParam().reported)), wxNOT_FOUND) << m_boxes[0];
    EXPECT_TRUE(doc.m_vBridge.empty());
    EXPECT_TRUE(doc.m_vBridgeSet.empty());
    EXPECT_TRUE(doc.m_vLoadModel.empty());
    EXPECT_TRUE(doc.m_vLoadModelEnsemble.empty());
    EXPECT_EQ(doc.m_nBridges, 0u);

    // A document that already held elements keeps them.
    m_boxes.clear();
    auto full = NewDocument();
    EXPECT_FALSE(full->OnOpenDocument(path.string()));
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(full->m_vBridge.size(), 2u);
    EXPECT_EQ(full->m_vLoadModelEnsemble.size(), 5u);
    EXPECT_EQ(full->m_vLoadModelEnsemble[1], full->m_LMEFactory.GetA26Ensemble());
    EXPECT_EQ(full->m_nLoadModels, 9u);
}

INSTANTIATE_TEST_SUITE_P(Damaged, QELDocBadFile, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Long runs of whitespace: the file opens, or is refused with the box, as
// Boost reads it; the checks made before Boost never need stack per character.
TEST_F(QELDocFile, LongWhitespaceOpensOrIsReported)
{
    const struct
    {
        const char* name;
        std::string (*damage)(std::string);
        bool opens;
    } kCases[] = {
        {"newlines before the last line",
         [](std::string t) {
             return Replace(t, "</boost_serialization>", std::string(40000, '\n') + "</boost_serialization>");
         },
         true},
        {"blanks in a count",
         [](std::string t) {
             return Replace(t, "<count>2</count>", "<count>" + std::string(100000, ' ') + "2</count>");
         },
         false},
    };
    auto good = NewDocument();
    const fs::path path = m_dir / "blank.qel";
    for (const auto& c : kCases)
    {
        ASSERT_TRUE(good->OnSaveDocument(path.string()));
        WriteText(path, c.damage(ReadText(path)));
        CQELDoc doc;
        EXPECT_EQ(doc.OnOpenDocument(path.string()), c.opens) << c.name;
        EXPECT_EQ(doc.m_vBridge.size(), c.opens ? 2u : 0u) << c.name;
        EXPECT_EQ(m_boxes.size(), c.opens ? 0u : 1u) << c.name;
        m_boxes.clear();
    }
}

namespace
{
// A document whose damage only a file can hold, written as the archive
// writes it (Save itself refuses such a document).
struct BadDocument
{
    const char* name;
    void (*damage)(CQELDoc&);
    const char* reported;
};

void WriteArchive(CQELDoc& doc, const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    doc.Serialize(fd, true);
    ::close(fd);
}

const BadDocument kBadDocuments[] = {
    {"EmptyBridge", [](CQELDoc& d) { d.m_vBridge.insert(d.m_vBridge.begin() + 1, nullptr); },
     "an empty bridge in the list of bridges"},
    {"EmptyBridgeSet", [](CQELDoc& d) { d.m_vBridgeSet.push_back(nullptr); },
     "an empty bridge set in the list of bridge sets"},
    {"EmptyLoadModel", [](CQELDoc& d) { d.m_vLoadModel.insert(d.m_vLoadModel.begin(), nullptr); },
     "an empty load model in the list of load models"},
    {"EmptyEnsemble", [](CQELDoc& d) { d.m_vLoadModelEnsemble.push_back(nullptr); },
     "an empty load model ensemble in the list of load model ensembles"},
    {"EmptyRefSet", [](CQELDoc& d) { d.m_vRefSet.push_back(nullptr); },
     "an empty reference set in the list of reference sets"},
    {"EmptyRefCollection", [](CQELDoc& d) { d.m_vRefCollection.push_back(nullptr); },
     "an empty reference collection in the list of reference collections"},
    {"EmptyModelOfAnEnsemble", [](CQELDoc& d) { d.m_vLoadModelEnsemble[2]->AddLoadModel(nullptr); },
     "an empty load model in load model ensemble \"200 - A36\""},
    {"EmptyBridgeSetOfARefSet",
     [](CQELDoc& d) {
         d.m_vRefSet.push_back(std::make_shared<CCritValReferenceSet>(1, "Ref", nullptr, d.m_vLoadModelEnsemble[0]));
     },
     "an empty bridge set in reference set \"1 - Ref\""},
    {"EmptyEnsembleOfARefSet",
     [](CQELDoc& d) {
         d.m_vRefSet.push_back(std::make_shared<CCritValReferenceSet>(1, "Ref", d.m_vBridgeSet[0], nullptr));
     },
     "an empty load model ensemble in reference set \"1 - Ref\""},
    {"EmptyBridgeSetOfACollection",
     [](CQELDoc& d) {
         AddReferences(d);
         d.m_vRefCollection[0]->AddBridgeSet(nullptr);
     },
     "an empty bridge set in reference collection \"1 - Coll\""},
    {"EmptyEnsembleOfACollection",
     [](CQELDoc& d) {
         AddReferences(d);
         d.m_vRefCollection[0]->AddLoadModelEnsemble(nullptr);
     },
     "an empty load model ensemble in reference collection \"1 - Coll\""},
    // Every set is built as it is read: a small file could name millions.
    {"MoreBridgesThanADocumentMayHold",
     [](CQELDoc& d) {
         for (unsigned i = 0; i < CBridgeSet::kMaxDocumentBridges / CBridgeSet::kMaxBridges + 1; ++i)
             d.m_vBridgeSet.push_back(
                 std::make_shared<CBridgeSet>(i + 2, "Full", 1.0, 50.0, CBridgeSet::kMaxBridges, kOneSpan));
     },
     "bridge sets hold more than 2090000 bridges in all, the most a document may hold"},
};

class QELDocBadDocument : public QELDocFile, public testing::WithParamInterface<BadDocument>
{
};
} // namespace

TEST_P(QELDocBadDocument, IsRefusedAtOpenAndNeverSaved)
{
    auto bad = NewDocument();
    GetParam().damage(*bad);
    const fs::path path = m_dir / "bad.qel";
    WriteArchive(*bad, path);

    auto full = NewDocument();
    EXPECT_FALSE(full->OnOpenDocument(path.string()));
    ASSERT_EQ(m_boxes.size(), 1u);
    ExpectPlainRefusal(m_boxes[0], false);
    EXPECT_NE(m_boxes[0].Find(wxString::FromUTF8(GetParam().reported)), wxNOT_FOUND) << m_boxes[0];
    EXPECT_EQ(full->m_vBridge.size(), 2u);
    EXPECT_EQ(full->m_vLoadModelEnsemble.size(), 5u);

    // Save refuses it and leaves the file as it was.
    m_boxes.clear();
    const std::string before = ReadText(path);
    bad->Modify(true);
    EXPECT_FALSE(bad->OnSaveDocument(path.string()));
    EXPECT_TRUE(bad->IsModified());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].Find(wxString::FromUTF8(GetParam().reported)), wxNOT_FOUND) << m_boxes[0];
    EXPECT_EQ(ReadText(path), before);
    EXPECT_EQ(LeftoverFiles(), std::vector<std::string>{"bad.qel"});
}

INSTANTIATE_TEST_SUITE_P(Damaged, QELDocBadDocument, testing::ValuesIn(kBadDocuments),
                         [](const auto& info) { return std::string(info.param.name); });

// The archive compares every tag with the name it expects, whole: a tag that
// stands where another belongs is refused naming both, and nothing past the
// end of the expected name is read, however long the tag's name (the build
// with the address sanitizer checks that).
TEST_F(QELDocFile, TagsWhereOthersBelongAreRefusedNamingBoth)
{
    const struct
    {
        const char* name;
        std::string (*damage)(std::string);
        // The refusal names the line of the first `marker` of the damaged text as {line}.
        const char* marker;
        const char* reported;
    } kCases[] = {
        {"first count missing", [](std::string t) { return Replace(t, "\t\t<count>2</count>\n", ""); },
         "<item_version>",
         "<item_version> stands where <count> belongs.\nWhere: line {line}, element QELConfig/m_vBridge/count."},
        {"an element that belongs elsewhere",
         [](std::string t) {
             return Replace(t, "<m_nRefSet>", "<m_dStepDistance>0</m_dStepDistance>\n<m_nRefSet>");
         },
         "<m_dStepDistance>",
         "<m_dStepDistance> stands where <m_nRefSet> belongs.\n"
         "Where: line {line}, element QELConfig/m_vRefCollection/item/px/m_nRefSet."},
        {"a longer name in both tags",
         [](std::string t) {
             return Replace(Replace(t, "<m_ID>", "<m_IDENTITY_OF_THE_ELEMENT>"), "</m_ID>",
                            "</m_IDENTITY_OF_THE_ELEMENT>");
         },
         "<m_IDENTITY",
         "<m_IDENTITY_OF_THE_ELEMENT> stands where <m_ID> belongs.\n"
         "Where: line {line}, element QELConfig/m_vBridge/item/px/CElement/m_ID."},
        {"the document under another name",
         [](std::string t) { return Replace(Replace(t, "<QELConfig ", "<Document "), "</QELConfig>", "</Document>"); },
         "<Document", "<Document> stands where <QELConfig> belongs.\nWhere: line {line}, element QELConfig."},
    };
    auto good = NewDocument();
    AddReferences(*good);
    const fs::path path = m_dir / "tags.qel";
    ASSERT_TRUE(good->OnSaveDocument(path.string()));
    const std::string saved = ReadText(path);
    for (const auto& c : kCases)
    {
        const std::string damaged = c.damage(saved);
        WriteText(path, damaged);
        const auto before = damaged.begin() + static_cast<long>(damaged.find(c.marker));
        const std::string line = std::to_string(1 + std::count(damaged.begin(), before, '\n'));
        std::string reported = c.reported;
        reported.replace(reported.find("{line}"), 6, line);

        auto doc = NewDocument();
        EXPECT_FALSE(doc->OnOpenDocument(path.string())) << c.name;
        ASSERT_EQ(m_boxes.size(), 1u) << c.name;
        ExpectPlainRefusal(m_boxes[0], false);
        EXPECT_EQ(m_boxes[0].utf8_string(), "Problem loading file.\n" + reported) << c.name;
        EXPECT_EQ(doc->m_vBridge.size(), 2u) << c.name;
        m_boxes.clear();
    }
}

// A fault is refused where it stands, in words of what it is: not later,
// where what it makes the archive misread shows.
TEST_F(QELDocFile, FaultsAreRefusedAtTheirLine)
{
    const std::string ids = "The class and object numbers of the file's tags do not fit together: ";
    const struct
    {
        const char* name;
        std::string (*damage)(std::string);
        // The refusal names the line of the first `marker` of the damaged text as {line}.
        const char* marker;
        std::string reported; // the start of the box below its heading
    } kCases[] = {
        // Its lists would be read without their item versions.
        {"archive version from before item versions",
         [](std::string t) { return Replace(t, "version=\"18\"", "version=\"3\""); }, "<boost_serialization",
         "This file was written by an earlier version of the archive library than the program reads: its archive "
         "version is 3, the program reads versions from 4 up to 18.\nWhere: line {line}."},
        {"an element's object number given twice",
         [](std::string t) { return Replace(t, "<CElement object_id=\"_3\">", "<CElement object_id=\"_2\">"); },
         "<CElement object_id=\"_2\">",
         ids + "the object number _2 is given to a second object: the next is _3.\nWhere: line {line}, element "
               "QELConfig/m_vBridge/item/px/CElement."},
        {"a pointer's object number given twice",
         [](std::string t) { return Replace(t, "object_id=\"_2\"", "object_id=\"_0\""); },
         "object_id=\"_0\">\n\t\t\t\t<CElement object_id",
         ids + "the object number _0 is given to a second object: the next is _2.\nWhere: line {line}, element "
               "QELConfig/m_vBridge/item/px."},
        {"a pointer to an object no tag defines",
         [](std::string t) {
             const auto at = t.find("object_id_reference=\"_") + 22;
             return t.replace(at, t.find('"', at) - at, "9999");
         },
         "object_id_reference=\"_9999", ids + "a pointer refers to object _9999"},
        {"an element's base part written as a reference",
         [](std::string t) {
             return Replace(t, "<CElement object_id=\"_3\">", "<CElement object_id_reference=\"_1\">");
         },
         "<CElement object_id_reference",
         ids + "an element's base part refers to object _1, where the archive reads a new object.\nWhere: line "
               "{line}, element QELConfig/m_vBridge/item/px/CElement."},
        {"the document's element renamed", [](std::string t) { return Replace(t, "<QELConfig ", "<Document "); },
         "<Document", "<Document> stands where <QELConfig> belongs.\nWhere: line {line}, element QELConfig."},
    };
    auto good = NewDocument();
    AddReferences(*good);
    const fs::path path = m_dir / "faults.qel";
    ASSERT_TRUE(good->OnSaveDocument(path.string()));
    const std::string saved = ReadText(path);
    for (const auto& c : kCases)
    {
        const std::string damaged = c.damage(saved);
        WriteText(path, damaged);
        const std::size_t at = damaged.find(c.marker);
        ASSERT_NE(at, std::string::npos) << c.name;
        const std::string line =
            std::to_string(1 + std::count(damaged.begin(), damaged.begin() + static_cast<long>(at), '\n'));
        std::string reported = c.reported;
        if (reported.find("{line}") != std::string::npos)
            reported.replace(reported.find("{line}"), 6, line);
        else
            reported += ", which no tag before it defines.\nWhere: line " + line + ", element ";

        auto doc = NewDocument();
        EXPECT_FALSE(doc->OnOpenDocument(path.string())) << c.name;
        ASSERT_EQ(m_boxes.size(), 1u) << c.name;
        ExpectPlainRefusal(m_boxes[0], false);
        const std::string box = m_boxes[0].utf8_string();
        EXPECT_EQ(box.substr(0, box.find('\n') + 1 + reported.size()), "Problem loading file.\n" + reported) << c.name;
        EXPECT_EQ(doc->m_vBridge.size(), 2u) << c.name;
        m_boxes.clear();
    }
}

// Other programs write characters beyond ASCII as character references: each
// reads as the character it names, among the text around it.
TEST_F(QELDocFile, CharacterReferencesReadAsTheCharactersTheyName)
{
    const struct
    {
        const char* text;
        const wchar_t* description;
    } kCases[] = {
        {"&#233;t&#xE9;", L"\u00e9t\u00e9"},
        {"Br\xC3\xBC" "cke &#x4E2D;&#127753;", L"Br\u00fccke \u4e2d\U0001F309"},
        {"&#65;&amp;&lt;&gt;&quot;&apos;&#x3c;", L"A&<>\"'<"},
        {"&#x10FFFF;&#0000233;&#x7f;", L"\U0010FFFF\u00e9\u007f"},
    };
    auto good = NewDocument();
    const fs::path path = m_dir / "references.qel";
    ASSERT_TRUE(good->OnSaveDocument(path.string()));
    const std::string saved = ReadText(path);
    for (const auto& c : kCases)
    {
        WriteText(path, Replace(saved, ">29 m 2-span<", ">" + std::string(c.text) + "<"));
        CQELDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.string())) << c.text << ": " << (m_boxes.empty() ? "" : m_boxes[0]);
        EXPECT_EQ(doc.m_vBridge[0]->GetDescription(), CString(c.description)) << c.text;
        EXPECT_EQ(doc.m_vBridge[1]->GetDescription(), CString("17 m 2-span"));
    }
    EXPECT_TRUE(m_boxes.empty());
}

namespace
{
std::uint64_t g_nBytesRead = 0;

ssize_t CountingRead(int fd, void* buffer, std::size_t size)
{
    const ssize_t n = ::read(fd, buffer, size);
    g_nBytesRead += n > 0 ? static_cast<std::uint64_t>(n) : 0;
    return n;
}

int g_nReadings = 0;

// The second reading of the file finds one character changed.
ssize_t ChangingRead(int fd, void* buffer, std::size_t size)
{
    if (::lseek(fd, 0, SEEK_CUR) == 0)
        ++g_nReadings;
    const ssize_t n = ::read(fd, buffer, size);
    if (g_nReadings == 2 && n > 100)
        static_cast<char*>(buffer)[100] ^= 1;
    return n;
}

struct CReadFunctionScope
{
    explicit CReadFunctionScope(DocumentReadFunction read) { SetDocumentReadFunction(read); }
    ~CReadFunctionScope() { SetDocumentReadFunction(nullptr); }
};
} // namespace

// What is no text is refused from the block that shows it: the first block
// of a binary or UTF-16 file, the block of a NUL byte further on. What comes
// after is never read.
TEST_F(QELDocFile, BinaryDataIsRefusedFromTheBlockThatShowsIt)
{
    const std::string saved = SavedDocumentText(m_dir);
    std::string padded = Replace(saved, "</boost_serialization>", std::string(8 << 20, '\n') + "</boost_serialization>");
    padded[1 << 20] = '\0';
    const struct
    {
        const char* name;
        std::string text;
        std::uint64_t readAtMost;
        const char* reported;
    } kCases[] = {
        {"zeros", std::string(8 << 20, '\0'), kDocumentBlockBytes, "This is not a QEL document: it is binary data, not text."},
        {"UTF-16", "\xFF\xFE" + Utf16(saved) + Utf16(std::string(4 << 20, ' ')), kDocumentBlockBytes,
         "This is not a QEL document: it is UTF-16 text."},
        {"NUL byte after a megabyte", padded, (1 << 20) + kDocumentBlockBytes,
         "This is not a QEL document: it is binary data, not text."},
    };
    CReadFunctionScope scope(CountingRead);
    for (const auto& c : kCases)
    {
        const fs::path path = WriteFile(m_dir / "binary.qel", c.text);
        g_nBytesRead = 0;
        auto doc = NewDocument();
        EXPECT_FALSE(doc->OnOpenDocument(path.string())) << c.name;
        EXPECT_LE(g_nBytesRead, c.readAtMost) << c.name;
        ASSERT_EQ(m_boxes.size(), 1u) << c.name;
        EXPECT_EQ(m_boxes[0].utf8_string(), std::string("Problem loading file.\n") + c.reported) << c.name;
        EXPECT_EQ(doc->m_vBridge.size(), 2u) << c.name;
        m_boxes.clear();
    }
}

// The archive reads the file again after the checks: it gets only the text
// they passed, or refuses the file.
TEST_F(QELDocFile, FileChangedWhileItIsReadIsRefused)
{
    const fs::path path = WriteFile(m_dir / "doc.qel", SavedDocumentText(m_dir));
    CReadFunctionScope scope(ChangingRead);
    g_nReadings = 0;
    auto doc = NewDocument();
    doc->m_vBridge.pop_back();
    EXPECT_FALSE(doc->OnOpenDocument(path.string()));
    EXPECT_EQ(g_nReadings, 2);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].utf8_string(), "Problem loading file.\nThe file was changed by another program while it was read.");
    EXPECT_EQ(doc->m_vBridge.size(), 1u);
}

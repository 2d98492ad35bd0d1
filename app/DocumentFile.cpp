#include "app/DocumentFile.h"

#include "analysis/CritValReferenceSet.h"
#include "analysis/ReferenceCollection.h"
#include "file/ArchiveErrorHint.h"
#include "file/ArchiveTextCheck.h"
#include "app/DocumentEvents.h"
#include "app/KeptCopiesReport.h"
#include "file/DocumentIArchive.h"
#include "file/DocumentSizeArchive.h"
#include "file/DocumentText.h"
#include "app/QELDoc.h"
#include "app/SaveErrorText.h"
#include "file/SaveFile.h"
#include "file/SaveFileError.h"
#include "model/DocumentElementsCheck.h"
#include "platform/MessageBox.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>
#include <boost/archive/xml_archive_exception.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/vector.hpp>

#include <cerrno>
#include <cstdint>
#include <istream>
#include <limits>
#include <locale>
#include <memory>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <wx/intl.h>

using boost::archive::archive_exception;

template <class Archive>
void CQELDoc::serialize(Archive& ar, const unsigned int /*version*/)
{
    ar& BOOST_SERIALIZATION_NVP(m_vBridge);
    ar& BOOST_SERIALIZATION_NVP(m_vBridgeSet);
    ar& BOOST_SERIALIZATION_NVP(m_vLoadModel);
    ar& BOOST_SERIALIZATION_NVP(m_vLoadModelEnsemble);
    ar& BOOST_SERIALIZATION_NVP(m_vRefSet);
    ar& BOOST_SERIALIZATION_NVP(m_vRefCollection);
}

namespace
{
[[noreturn]] void ThrowSystemError(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// The whole archive in memory: written to disk only once complete, and the
// system's own error of a failed write is kept (a stream keeps only "bad").
std::string ArchiveText(const CQELDoc& doc)
{
    std::ostringstream os;
    os.imbue(std::locale::classic());
    {
        boost::archive::xml_oarchive oa(os);
        oa << boost::serialization::make_nvp("QELConfig", doc);
    } // the archive writes its end tag here
    if (!os)
        throw archive_exception(archive_exception::output_stream_error);
    return os.str();
}

// The bytes of the document's file, counted without its text: a document
// too large to be saved is refused before its text is made.
std::uint64_t FileBytes(const CQELDoc& doc)
{
    CDocumentSizeArchive size;
    size << boost::serialization::make_nvp("QELConfig", doc);
    return size.Bytes();
}

void ClearLists(CQELDoc& doc)
{
    doc.m_vBridge.clear();
    doc.m_vBridgeSet.clear();
    doc.m_vLoadModel.clear();
    doc.m_vLoadModelEnsemble.clear();
    doc.m_vRefSet.clear();
    doc.m_vRefCollection.clear();
}

// The checks see each block of the text as it is read, and the archive reads
// the text again only when they have passed it all. Every refusal is a
// CDocumentFileError that says what and where.
void ReadDocument(CDocumentText& text, CQELDoc& doc)
{
    CArchiveTextCheck check;
    text.Check([&](std::string_view block) { check.Add(block); });
    if (text.IsEmpty())
    {
        // An empty file, read without error, is a document without elements.
        ClearLists(doc);
        return;
    }
    check.Finish();
    CDocumentTextBuffer& buffer = text.Reread();
    std::istream is(&buffer);
    is.imbue(std::locale::classic());
    CDocumentIArchive ia(is, buffer);
    try
    {
        ia.Header();
        ia >> boost::serialization::make_nvp("QELConfig", doc);
        ia.End();
    }
    catch (const CDocumentFileError&)
    {
        buffer.RethrowError();
        throw;
    }
    catch (const archive_exception& e)
    {
        buffer.RethrowError();
        throw CDocumentFileError(ArchiveErrorReport(e) + "\nWhere: " + ia.Place() + ".");
    }
    catch (const std::exception& e)
    {
        // An element class refusing what it read.
        buffer.RethrowError();
        throw CDocumentFileError(std::string(e.what()) + ".\nWhere: " + ia.Place() + ".");
    }
}
} // namespace

void CQELDoc::Serialize(int fd, bool bStoring)
{
    if (bStoring)
    {
        const std::string text = ArchiveText(*this);
        for (std::size_t done = 0; done < text.size();)
        {
            const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
            if (written < 0 && errno != EINTR)
                ThrowSystemError("write");
            done += written > 0 ? static_cast<std::size_t>(written) : 0;
        }
        return;
    }
    CDocumentText text(fd);
    ReadDocument(text, *this);
}

void CQELDoc::ReadArchiveText(std::string_view text)
{
    CDocumentText source(text);
    ReadDocument(source, *this);
}

namespace
{
// Closes a descriptor on every path out of a scope.
class CFileDescriptor
{
public:
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd;
};

// The lists as they were before a read, put back when the read fails.
struct CSavedLists
{
    explicit CSavedLists(const CQELDoc& doc)
        : bridges(doc.m_vBridge), bridgeSets(doc.m_vBridgeSet), loadModels(doc.m_vLoadModel),
          ensembles(doc.m_vLoadModelEnsemble), refSets(doc.m_vRefSet), refCollections(doc.m_vRefCollection)
    {
    }
    void RestoreTo(CQELDoc& doc) const
    {
        doc.m_vBridge = bridges;
        doc.m_vBridgeSet = bridgeSets;
        doc.m_vLoadModel = loadModels;
        doc.m_vLoadModelEnsemble = ensembles;
        doc.m_vRefSet = refSets;
        doc.m_vRefCollection = refCollections;
    }

    std::vector<std::shared_ptr<CBridge>> bridges;
    std::vector<std::shared_ptr<CBridgeSet>> bridgeSets;
    std::vector<std::shared_ptr<CLoadModel>> loadModels;
    std::vector<std::shared_ptr<CLoadModelEnsemble>> ensembles;
    std::vector<std::shared_ptr<CCritValReferenceSet>> refSets;
    std::vector<std::shared_ptr<CReferenceCollection>> refCollections;
};

void ReportFileError(const std::string& errorText)
{
    QELMessageBox(MakeFileErrorText(errorText));
}

DocumentElements ElementsOf(const CQELDoc& doc)
{
    return {doc.m_vBridge, doc.m_vBridgeSet, doc.m_vLoadModel, doc.m_vLoadModelEnsemble, doc.m_vRefSet,
            doc.m_vRefCollection};
}

wxString FromSystemText(const char* text)
{
    wxString result = wxString::FromUTF8(text);
    return result.empty() ? wxString(text) : result;
}
} // namespace

wxString MakeFileErrorText(const std::string& errorText)
{
    return "Problem loading file.\nBoost reports: " + FromSystemText(errorText.c_str()) + "\nPossibly: " +
           wxString::FromUTF8(GetArchiveErrorHint(errorText));
}

bool CQELDoc::ReadFile(const wxString& path)
{
    // Not blocking: a pipe without a writer would hold the open for ever. It
    // is refused as soon as it is seen not to be a regular file.
    CFileDescriptor file(::open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0)
    {
        QELMessageBox(wxString::Format(_("File %s could not be opened for reading."), QuotedPath(path)));
        return false;
    }
    const CSavedLists saved(*this);
    try
    {
        Serialize(file.Get(), false);
        try
        {
            CheckDocumentElements(ElementsOf(*this));
        }
        catch (const std::runtime_error& e)
        {
            throw CDocumentFileError("The document in the file cannot be used: " + std::string(e.what()) + ".");
        }
    }
    catch (const std::exception& e)
    {
        saved.RestoreTo(*this);
        QELMessageBox("Problem loading file.\n" + FromSystemText(e.what()));
        return false;
    }
    return true;
}

namespace
{
// The file read before the open document was closed, kept for the open that
// follows, so that the file is read once.
struct CReadAhead
{
    wxString path;
    std::unique_ptr<CQELDoc> doc;
};
CReadAhead g_readAhead;
bool g_bReadingAhead = false;
} // namespace

bool CQELDoc::ReadAhead(const wxString& path)
{
    ForgetReadAhead();
    auto doc = std::make_unique<CQELDoc>();
    g_bReadingAhead = true;
    const bool read = doc->OnOpenDocument(path);
    g_bReadingAhead = false;
    if (read)
        g_readAhead = {path, std::move(doc)};
    return read;
}

void CQELDoc::ForgetReadAhead()
{
    g_readAhead = {};
}

bool CQELDoc::DoOpenDocument(const wxString& path)
{
    if (g_readAhead.doc && g_readAhead.path == path)
    {
        CSavedLists(*g_readAhead.doc).RestoreTo(*this);
        ForgetReadAhead();
    }
    else if (!ReadFile(path))
        return false;
    SetCountersToListSizes();
    // Said once, by the document that is shown.
    if (!g_bReadingAhead)
    {
        for (const std::string& line : FindUnanalysableElements(ElementsOf(*this)))
            WriteDocumentOutput(wxString::FromUTF8(line));
        ReportKeptCopies(path, true);
    }
    return true;
}

bool CQELDoc::DoSaveDocument(const wxString& path)
{
    // What the program would refuse to read is never written: the old file
    // stays. The elements are checked in memory, which is all that a file
    // the archive writes can be refused for besides its size; its text is not
    // read again.
    const auto refuseUnreadable = [](const std::exception& e) {
        QELMessageBox("The document was not saved, because it could not be read back:\n" +
                      wxString::FromUTF8(e.what()));
        return false;
    };
    try
    {
        CheckDocumentElements(ElementsOf(*this));
    }
    catch (const std::exception& e)
    {
        return refuseUnreadable(e);
    }
    std::string text;
    try
    {
        CheckSavedDocumentSize(FileBytes(*this));
        text = ArchiveText(*this);
        CheckSavedDocumentSize(text.size()); // the count is exact; the text is what is written
    }
    catch (const CDocumentFileError& e)
    {
        QELMessageBox(wxString::FromUTF8(e.what()));
        return false;
    }
    catch (const std::exception& e)
    {
        ReportFileError(e.what());
        return false;
    }
    CSaveFile file{std::string(path.fn_str())};
    try
    {
        file.Save(text);
    }
    catch (const CSaveError& e)
    {
        QELMessageBox(MakeSaveErrorText(path, e, file.Existed()));
        return false;
    }
    catch (const std::exception& e)
    {
        QELMessageBox(_("The document was not saved: ") + wxString::FromUTF8(e.what()));
        return false;
    }
    SetCountersToListSizes();
    return true;
}

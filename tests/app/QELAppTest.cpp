// The program's start-up, its one-document rule and its diagnostics lines.
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/testing.h>

#include "file/DocumentText.h"
#include "app/ElementView.h"
#include "app/MainFrame.h"
#include "app/OutputWnd.h"
#include "app/QELApp.h"
#include "app/QELDoc.h"
#include "res/resource.h"
#include "tests/app/AppShellFixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
size_t DocumentCount()
{
    return theApp.GetDocManager()->GetDocuments().GetCount();
}

wxTreeItemId FindChild(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& text)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
         item = tree->GetNextChild(parent, cookie))
        if (tree->GetItemText(item) == text)
            return item;
    return wxTreeItemId();
}
} // namespace

TEST_F(AppShellTest, StartUpShowsFramePanesAndOneNewDocument)
{
    CMainFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());

    auto* elements = dynamic_cast<CElementView*>(frame->FindWindow(ID_VIEW_ELEMENTS));
    auto* output = dynamic_cast<COutputWnd*>(frame->FindWindow(ID_VIEW_OUTPUTWND));
    ASSERT_NE(elements, nullptr);
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(frame->GetAuiManager().GetPane(elements).IsShown());
    EXPECT_TRUE(frame->GetAuiManager().GetPane(elements).IsLeftDockable());
    EXPECT_EQ(frame->GetAuiManager().GetPane(elements).dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(frame->GetAuiManager().GetPane(output).dock_direction, wxAUI_DOCK_BOTTOM);
    EXPECT_EQ(frame->GetAuiManager().GetPane(elements).caption, "Elements");
    EXPECT_EQ(frame->GetAuiManager().GetPane(output).caption, "Diagnostics");

    ASSERT_EQ(DocumentCount(), 1u);
    CQELDoc* doc = CQELDoc::GetDoc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "QEL_config1");
    EXPECT_FALSE(doc->GetBridges().empty());
    EXPECT_EQ(frame->GetTitle(), "QEL_config1 - Tarnwick QEL");
    ASSERT_NE(frame->GetActiveChild(), nullptr);
    EXPECT_EQ(frame->GetActiveChild()->GetTitle(), "QEL_config1");

    const wxTreeItemId bridges = elements->GetBridgesRoot();
    EXPECT_EQ(elements->GetTree()->GetChildrenCount(bridges, false), doc->GetBridges().size());
    EXPECT_TRUE(FindChild(elements->GetTree(), bridges, "29 m 2-span").IsOk());
}

TEST_F(AppShellTest, FileOnCommandLineOpensInsteadOfNewDocument)
{
    const wxString path = TempPath("start.qel");
    ASSERT_TRUE(CQELDoc::GetDoc()->OnSaveDocument(path));
    theApp.ShutDown();

    theApp.SetCommandLineFile(path);
    const bool started = theApp.InitInstance();
    theApp.SetCommandLineFile(wxString());
    ASSERT_TRUE(started);
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(CQELDoc::GetDoc()->GetFilename(), path);
    EXPECT_NE(CQELDoc::GetDoc()->GetTitle(), "QEL_config1");
}

// Names of things that are no document, opened as the user opens a file:
// each is refused in the box, and the open document stays.
TEST_F(AppShellTest, FilesThatAreNoDocumentKeepTheOpenDocument)
{
    const wxString folder = TempPath("folder.qel");
    ASSERT_TRUE(wxMkdir(folder));
    const wxString pipe = TempPath("pipe.qel");
    ASSERT_EQ(::mkfifo(pipe.fn_str(), 0600), 0);
    const struct
    {
        wxString path;
        const char* reported;
    } kCases[] = {
        {folder, "Problem loading file.\nThis is not a QEL document: it is a folder, not a regular file."},
        {pipe, "Problem loading file.\nThis is not a QEL document: it is a pipe, not a regular file."},
        {"/dev/zero", "Problem loading file.\nThis is not a QEL document: it is a device, not a regular file."},
    };
    CQELDoc* doc = CQELDoc::GetDoc();
    for (const auto& c : kCases)
    {
        m_vBoxes.clear();
        EXPECT_EQ(theApp.OpenDocumentFile(c.path), nullptr) << c.path;
        ASSERT_EQ(DocumentCount(), 1u);
        EXPECT_EQ(CQELDoc::GetDoc(), doc);
        EXPECT_EQ(doc->m_vBridge.size(), 2u);
        ASSERT_EQ(m_vBoxes.size(), 1u) << c.path;
        EXPECT_EQ(m_vBoxes[0], c.reported);
    }
    ::unlink(pipe.fn_str());
    wxRmdir(folder);
}

// What the Diagnostics pane says of a bridge of no span.
const char* const kFlatBridgeDiagnostic = "| The bridge \"3 - flat\" cannot be analysed: its span length of 0 m "
                                          "is outside the lengths the analyses take, from 1e-75 m to 1e+75 m";

// A bridge an earlier editor built with no span opens with the rest of its
// file, and the Diagnostics pane says that it cannot be analysed.
TEST_F(AppShellTest, OpeningABridgeOfNoSpanSaysSoInDiagnostics)
{
    const wxString path = TempPath("nospan.qel");
    {
        CQELDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.m_vBridge.push_back(std::make_shared<CBridge>(3, "flat", kOneSpan, 0.0));
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    ASSERT_NE(theApp.OpenDocumentFile(path), nullptr);
    EXPECT_TRUE(m_vBoxes.empty());
    ASSERT_EQ(CQELDoc::GetDoc()->m_vBridge.size(), 3u);
    const wxArrayString lines = Frame()->GetOutputWnd()->GetList()->GetStrings();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.Last().EndsWith(kFlatBridgeDiagnostic)) << lines.Last();
}

namespace
{
int g_nEndsOfFile = 0;

ssize_t CountingRead(int fd, void* buffer, std::size_t size)
{
    const ssize_t n = ::read(fd, buffer, size);
    if (n == 0)
        ++g_nEndsOfFile;
    return n;
}
} // namespace

// The open reads the file to its end once, and says once in Diagnostics what
// cannot be analysed, though it reads the file before the open document is closed.
TEST_F(AppShellTest, OpeningReadsTheFileOnceAndReportsItOnce)
{
    const wxString path = TempPath("once.qel");
    {
        CQELDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.m_vBridge.push_back(std::make_shared<CBridge>(3, "flat", kOneSpan, 0.0));
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    g_nEndsOfFile = 0;
    SetDocumentReadFunction(CountingRead);
    wxDocument* opened = theApp.OpenDocumentFile(path);
    SetDocumentReadFunction(nullptr);
    ASSERT_NE(opened, nullptr) << (m_vBoxes.empty() ? wxString() : m_vBoxes[0]);
    EXPECT_EQ(g_nEndsOfFile, 1);
    ASSERT_EQ(CQELDoc::GetDoc()->m_vBridge.size(), 3u);
    EXPECT_EQ(CQELDoc::GetDoc()->GetFilename(), path);
    EXPECT_FALSE(CQELDoc::GetDoc()->IsModified());
    int nReported = 0;
    for (const wxString& line : Frame()->GetOutputWnd()->GetList()->GetStrings())
        nReported += line.EndsWith(kFlatBridgeDiagnostic);
    EXPECT_EQ(nReported, 1);
}

// Run by the test below in a program of its own under LANG=C, where the
// toolkit decodes arguments as Latin-1.
TEST(CommandLineName, DISABLED_KeepsTheBytesOfTheArgument)
{
    const std::string bytes = "/tmp/Br\xC3\xBC" "cke \xE4\xB8\xAD.qel";
    const wxString argument(bytes.c_str(), wxConvLocal); // as the toolkit makes it of argv
    ASSERT_FALSE(argument.empty());
    const wxString name = CQELApp::CommandLineFileName(argument);
    EXPECT_EQ(std::string(name.fn_str()), bytes);
    EXPECT_EQ(name.ToStdString(wxConvUTF8), bytes) << "shown as the name it is";
}

TEST(CommandLineName, KeepsTheBytesOfTheArgumentUnderTheCLocale)
{
    const std::string self = wxStandardPaths::Get().GetExecutablePath().ToStdString();
    // The child's leak report (under the address sanitizer) would list only
    // the toolkit's own start-up leaks and turn its exit status; the run of
    // this program itself checks ours.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 LANG=C LC_ALL=C '" + self +
                                "' --gtest_also_run_disabled_tests "
                                "--gtest_filter=CommandLineName.DISABLED_KeepsTheBytesOfTheArgument >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_F(AppShellTest, FileNewOnUnchangedDocumentGivesNextTitle)
{
    SendCommand(ID_FILE_NEW);
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(CQELDoc::GetDoc()->GetTitle(), "QEL_config2");
    EXPECT_TRUE(m_vBoxes.empty());
}

TEST_F(AppShellTest, SavePromptDecidesWhetherModifiedDocumentIsReplaced)
{
    CQELDoc* doc = CQELDoc::GetDoc();
    doc->Modify(true);

    wxTEST_DIALOG(SendCommand(ID_FILE_NEW), wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(CQELDoc::GetDoc(), doc);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), "QEL_config1");

    wxTEST_DIALOG(SendCommand(ID_FILE_NEW), wxExpectModal<wxMessageDialog>(wxID_NO));
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(CQELDoc::GetDoc()->GetTitle(), "QEL_config2");
    EXPECT_FALSE(CQELDoc::GetDoc()->IsModified());
}

TEST_F(AppShellTest, OpeningSavedFileReplacesDocument)
{
    const wxString path = TempPath("saved.qel");
    ASSERT_TRUE(CQELDoc::GetDoc()->OnSaveDocument(path));

    wxDocument* opened = theApp.OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(CQELDoc::GetDoc(), opened);
    EXPECT_EQ(opened->GetFilename(), path);
    EXPECT_FALSE(opened->IsModified());
    Pump();
    EXPECT_EQ(Frame()->GetTitle(), wxFileName(path).GetFullName() + " - Tarnwick QEL");
}

TEST_F(AppShellTest, DroppedFilesOpenOneAfterAnotherLeavingTheLast)
{
    const wxString first = TempPath("first.qel");
    const wxString second = TempPath("second.qel");
    ASSERT_TRUE(CQELDoc::GetDoc()->OnSaveDocument(first));
    ASSERT_TRUE(CQELDoc::GetDoc()->OnSaveDocument(second));
    // The event owns and deletes its array of names.
    wxDropFilesEvent drop(wxEVT_DROP_FILES, 2, new wxString[2]{first, second});
    Frame()->GetEventHandler()->ProcessEvent(drop);
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(CQELDoc::GetDoc()->GetFilename(), second);
}

// The file is read before the open document is closed: one that cannot be
// read is reported in the box, and the document stays as it was, without a
// save prompt.
TEST_F(AppShellTest, UnreadableFileIsReportedAndKeepsTheOpenDocument)
{
    const wxString path = TempPath("broken.qel");
    wxFile(path, wxFile::write).Write("not an archive");
    CQELDoc* doc = CQELDoc::GetDoc();
    doc->Modify(true);
    // Were the prompt shown, "No" would discard the changes.
    wxTEST_DIALOG(EXPECT_EQ(theApp.OpenDocumentFile(path), nullptr),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Optional());
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(CQELDoc::GetDoc(), doc);
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_TRUE(m_vBoxes[0].StartsWith("Problem loading file.\n")) << m_vBoxes[0];

    // A readable file still asks first; cancelling keeps the document.
    const wxString good = TempPath("good.qel");
    ASSERT_TRUE(CQELDoc().OnSaveDocument(good));
    wxTEST_DIALOG(EXPECT_EQ(theApp.OpenDocumentFile(good), nullptr),
                  wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    EXPECT_EQ(CQELDoc::GetDoc(), doc);
    EXPECT_TRUE(doc->IsModified());
    doc->Modify(false);
}

// Whatever its name, a file is read as a QEL document: from the Open dialog
// and the recent-file list, dropped on the frame, or named on the command line.
TEST_F(AppShellTest, FilesOfAnyNameOpen)
{
    const wxString named = TempPath("saved.txt");
    const wxString bare = TempPath("saved");
    ASSERT_TRUE(CQELDoc::GetDoc()->OnSaveDocument(named));
    ASSERT_TRUE(CQELDoc::GetDoc()->OnSaveDocument(bare));

    ASSERT_NE(theApp.OpenDocumentFile(named), nullptr);
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(CQELDoc::GetDoc()->GetFilename(), named);
    EXPECT_EQ(theApp.GetFileHistory()->GetHistoryFile(0), named);

    wxDropFilesEvent drop(wxEVT_DROP_FILES, 1, new wxString[1]{bare});
    Frame()->GetEventHandler()->ProcessEvent(drop);
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(CQELDoc::GetDoc()->GetFilename(), bare);
    EXPECT_FALSE(CQELDoc::GetDoc()->GetBridges().empty());

    theApp.ShutDown();
    theApp.SetCommandLineFile(named);
    const bool started = theApp.InitInstance();
    theApp.SetCommandLineFile(wxString());
    ASSERT_TRUE(started);
    ASSERT_EQ(DocumentCount(), 1u);
    EXPECT_EQ(CQELDoc::GetDoc()->GetFilename(), named);
    EXPECT_TRUE(m_vBoxes.empty()) << m_vBoxes.front();
}

TEST_F(AppShellTest, DiagnosticsLineCarriesTimePrefix)
{
    theApp.SetClock([] { return wxDateTime(31, wxDateTime::Dec, 2015, 23, 59, 59); });
    theApp.WriteOutput("Moving Load Analysis called");
    wxListBox* list = Frame()->GetOutputWnd()->GetList();
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetString(1), "31/12/15 23:59:59| Moving Load Analysis called");
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);

    EXPECT_EQ(CQELApp::FormatOutputLine(wxDateTime(5, wxDateTime::Mar, 2015, 14, 7, 9), "x"),
              "05/03/15 14:07:09| x");
}

TEST_F(AppShellTest, ExceptionInCommandIsReportedAndProgramGoesOn)
{
    const int id = ID_MDI_CANCEL; // a command that nothing else handles
    Frame()->Bind(wxEVT_MENU, [](wxCommandEvent&) { throw std::runtime_error("Singular matrix"); },
                  id);
    EXPECT_NO_THROW(SendCommand(id));
    ASSERT_EQ(m_vBoxes.size(), 1u);
    EXPECT_EQ(m_vBoxes[0], "Singular matrix");
    EXPECT_NE(CQELDoc::GetDoc(), nullptr);
}

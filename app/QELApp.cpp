#include "app/QELApp.h"

#include <exception>

#include <wx/cmdline.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>

#include "app/AboutDlg.h"
#include "app/AssertReport.h"
#include "app/BusyStatus.h"
#include "app/BusyTexts.h"
#include "app/MainFrame.h"
#include "app/QELDoc.h"
#include "app/QELDocManager.h"
#include "app/QELDocTemplate.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "ui/GridView.h"
#include "ui/PlotView.h"
#include "ui/QELView.h"

wxIMPLEMENT_APP_NO_MAIN(CQELApp);

wxBEGIN_EVENT_TABLE(CQELApp, wxApp)
    EVT_MENU(ID_APP_ABOUT, CQELApp::OnAppAbout)
    EVT_MENU(ID_FILE_NEW, CQELApp::OnFileNew)
    EVT_MENU(ID_FILE_OPEN, CQELApp::OnFileOpen)
    EVT_MENU(ID_FILE_PRINT_SETUP, CQELApp::OnFilePrintSetup)
    EVT_MENU_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, CQELApp::OnMRUFile)
wxEND_EVENT_TABLE()

CQELApp::CQELApp()
{
    m_bHiColorIcons = true;
    SetAppName("QEL");
    SetVendorName("Local AppWizard-Generated Applications");
}

CQELApp::~CQELApp() = default;

bool CQELApp::OnInit()
{
    // Assertions are reported in the "Diagnostics" pane, never as a dialog.
    wxSetAssertHandler(ReportAssertion);
    if (!wxApp::OnInit())
        return false;
    return InitInstance();
}

int CQELApp::OnExit()
{
    return ExitInstance();
}

bool CQELApp::InitInstance()
{
    if (!m_pDocManager)
    {
        m_pDocManager = new CQELDocManager;
        m_pDocManager->SetMaxDocsOpen(1);
        Profile::LoadFileHistory(*m_pDocManager->GetFileHistory());
        if (!CreateTemplates())
            return false;
    }

    auto* frame = new CMainFrame(m_pDocManager, LoadQELString(IDR_MAINFRAME));
    SetTopWindow(frame);

    const bool started = m_strCommandLineFile.empty()
                             ? NewDocument() != nullptr
                             : OpenDocumentFile(m_strCommandLineFile) != nullptr;
    if (!started)
    {
        frame->Destroy();
        return false;
    }
    // Without a window manager Maximize does nothing, so the frame first
    // takes the whole work area itself.
    frame->SetSize(wxGetClientDisplayRect());
    frame->Maximize();
    frame->Show();
    frame->UpdateTitle();
    return true;
}

int CQELApp::ExitInstance()
{
    ShutDown();
    Profile::Close();
    return wxApp::OnExit();
}

void CQELApp::ShutDown()
{
    if (m_pDocManager)
    {
        Profile::SaveFileHistory(*m_pDocManager->GetFileHistory());
        m_pDocManager->CloseDocuments(true);
    }
    if (wxWindow* frame = GetTopWindow())
    {
        if (wxFileHistory* history = GetFileHistory())
            if (auto* mainFrame = dynamic_cast<CMainFrame*>(frame))
                if (wxMenu* recent = FindRecentFileMenu(mainFrame->GetMenuBar()))
                    history->RemoveMenu(recent);
        frame->Destroy();
    }
    // Frames are deleted at idle time; they still use the file history.
    DeletePendingObjects();
    SetTopWindow(nullptr);
    delete m_pDocManager;
    m_pDocManager = nullptr;
    m_pDocTemplate = m_pPlotTemplate = m_pGridTemplate = nullptr;
}

bool CQELApp::CreateTemplates()
{
    // 192 and 193 open the chart and table windows on the one document; File
    // New never offers them.
    m_pDocTemplate = new CQELDocTemplate(m_pDocManager, "*.qel", "", "qel", "QEL.Document",
                                         "QEL Config", CLASSINFO(CQELDoc), CLASSINFO(CQELView),
                                         wxTEMPLATE_VISIBLE);
    m_pPlotTemplate = new CQELDocTemplate(m_pDocManager, "*.qel", "", "qel", "QEL.Document",
                                          "QEL Plot", CLASSINFO(CQELDoc), CLASSINFO(CPlotView),
                                          wxTEMPLATE_INVISIBLE);
    m_pGridTemplate = new CQELDocTemplate(m_pDocManager, "*.qel", "", "qel", "QEL.Document",
                                          "QEL Grid", CLASSINFO(CQELDoc), CLASSINFO(CGridView),
                                          wxTEMPLATE_INVISIBLE);
    return m_pDocTemplate && m_pPlotTemplate && m_pGridTemplate;
}

wxFileHistory* CQELApp::GetFileHistory() const
{
    return m_pDocManager ? m_pDocManager->GetFileHistory() : nullptr;
}

CMainFrame* CQELApp::GetMainFrame() const
{
    return dynamic_cast<CMainFrame*>(GetTopWindow());
}

// True when there is no document any more; false when the user kept it.
bool CQELApp::CloseOpenDocument()
{
    CQELDoc* doc = CQELDoc::GetDoc();
    return !doc || !doc->CloseIfSaved();
}

wxDocument* CQELApp::OpenDocumentFile(const wxString& path)
{
    // A command that runs holds the document: nothing opens meanwhile.
    if (!m_pDocManager || CBusyStatus::IsRunning())
        return nullptr;
    // The read, the save prompt for the open document, and the new document
    // with its window are one busy state, so that "Ready" shows only once
    // the document can be worked on.
    wxDocument* pDoc = nullptr;
    RunBusyCommand(OpeningDocumentText(path), [&] { pDoc = OpenReadFile(path); });
    CQELDoc::ForgetReadAhead();
    return pDoc;
}

wxDocument* CQELApp::OpenReadFile(const wxString& path)
{
    // The file is read on its own first: one that cannot be read is reported
    // in the box and leaves the current document as it is, without asking to
    // save it. The new document then takes what was read.
    if (!CQELDoc::ReadAhead(path) || !CloseOpenDocument())
        return nullptr;
    wxDocument* pDoc = Shown(m_pDocManager->CreateDocument(path, wxDOC_SILENT));
    // Files of any name are QEL documents, and go into the recent-file list too.
    if (pDoc)
        m_pDocManager->AddFileToHistory(path);
    return pDoc;
}

wxDocument* CQELApp::NewDocument()
{
    return Shown(m_pDocManager->CreateNewDocument());
}

// The window of a new document became active before the document had its
// contents, so the Elements pane is rebuilt once they are there.
wxDocument* CQELApp::Shown(wxDocument* doc)
{
    if (auto* qelDoc = dynamic_cast<CQELDoc*>(doc))
        qelDoc->UpdateElementTree();
    return doc;
}

void CQELApp::OnFileNew(wxCommandEvent&)
{
    if (m_pDocManager && !CBusyStatus::IsRunning() && CloseOpenDocument())
        NewDocument();
}

void CQELApp::OnFileOpen(wxCommandEvent&)
{
    if (CBusyStatus::IsRunning())
        return;
    wxFileDialog dialog(GetTopWindow(), "Open", wxString(), wxString(),
                        "QEL Files (*.qel)|*.qel|All Files (*.*)|*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_OK)
        OpenDocumentFile(dialog.GetPath());
}

void CQELApp::OnFilePrintSetup(wxCommandEvent& event)
{
    if (m_pDocManager)
        m_pDocManager->OnPageSetup(event);
}

void CQELApp::OnMRUFile(wxCommandEvent& event)
{
    wxFileHistory* history = GetFileHistory();
    const size_t n = static_cast<size_t>(event.GetId() - ID_FILE_MRU_FILE1);
    if (!history || n >= history->GetCount() || CBusyStatus::IsRunning())
        return;
    const wxString path = history->GetHistoryFile(n);
    if (!wxFileName::FileExists(path))
    {
        history->RemoveFileFromHistory(n);
        QELMessageBox("The file " + QuotedPath(path) + " no longer exists.");
        return;
    }
    OpenDocumentFile(path);
}

void CQELApp::OnAppAbout(wxCommandEvent&)
{
    CAboutDlg dialog(GetTopWindow());
    dialog.ShowModal();
}

wxString CQELApp::FormatOutputLine(const wxDateTime& when, const wxString& text)
{
    return when.Format("%d/%m/%y %H:%M:%S| ") + text;
}

void CQELApp::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

void CQELApp::WriteOutput(const wxString& text)
{
    const wxDateTime now = m_clock ? m_clock() : wxDateTime::Now();
    if (CMainFrame* frame = GetMainFrame())
        frame->AddDiagnostic(FormatOutputLine(now, text));
}

void CQELApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("file", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool CQELApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (parser.GetParamCount() > 0)
        m_strCommandLineFile = CommandLineFileName(parser.GetParam(0));
    return wxApp::OnCmdLineParsed(parser);
}

wxString CQELApp::CommandLineFileName(const wxString& argument)
{
    // The toolkit decodes arguments in the character set of the environment's
    // locale, which under LANG=C is not the one file names are read in: a
    // UTF-8 name would come out as Latin-1 and name no file. Take back the
    // bytes the argument was, and read them as a file name.
    const wxCharBuffer bytes = argument.mb_str(wxConvLocal);
    wxString name = bytes.data() ? wxString(bytes.data(), *wxConvFileName) : wxString();
    if (name.empty())
        name = argument;
    return wxFileName(name).GetAbsolutePath();
}

void CQELApp::ReportCurrentException()
{
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        QELMessageBox(wxString::FromUTF8(e.what()));
    }
    catch (...)
    {
        QELMessageBox("An unexpected error occurred.");
    }
}

void CQELApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor,
                               wxEvent& event) const
{
    try
    {
        wxApp::CallEventHandler(handler, functor, event);
    }
    catch (...)
    {
        ReportCurrentException();
    }
}

bool CQELApp::OnExceptionInMainLoop()
{
    ReportCurrentException();
    return true;
}

#pragma once
#include <functional>

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/docview.h>
#include <wx/string.h>

class CMainFrame;
class wxFileHistory;

// The application: starts the program, keeps the document templates that the
// result windows need, holds exactly one document at a time, and writes the
// time-stamped lines of the "Diagnostics" pane.
class CQELApp : public wxApp
{
public:
    using Clock = std::function<wxDateTime()>;

    CQELApp();
    ~CQELApp() override;

    // wxWidgets entry points: OnInit runs InitInstance, OnExit ExitInstance.
    bool OnInit() override;
    int OnExit() override;

    // Profile, templates, main frame, then the command line: a file given
    // there opens instead of a new document. False ends the program.
    bool InitInstance();
    int ExitInstance();
    // Closes every document without a prompt, destroys the main window and
    // releases the document manager; a later InitInstance starts afresh.
    void ShutDown();

    // Every road that opens a file comes here, whatever the file's name. A
    // file that cannot be read is reported and changes nothing; otherwise the
    // open document is closed after the save prompt (cancelling it opens
    // nothing). While a command runs nothing opens.
    wxDocument* OpenDocumentFile(const wxString& path);
    // File New under the same one-document rule.
    void OnFileNew(wxCommandEvent& event);
    void OnFileOpen(wxCommandEvent& event);
    void OnFilePrintSetup(wxCommandEvent& event);
    void OnAppAbout(wxCommandEvent& event);
    void OnMRUFile(wxCommandEvent& event);

    // One line to the "Diagnostics" pane, behind the local time formatted
    // "%d/%m/%y %H:%M:%S| ".
    void WriteOutput(const wxString& text);
    static wxString FormatOutputLine(const wxDateTime& when, const wxString& text);
    // The file named by a command-line argument as the toolkit decoded it,
    // as an absolute path whose bytes are those of the argument.
    static wxString CommandLineFileName(const wxString& argument);
    // Tests fix the time; an empty clock goes back to the real one.
    void SetClock(Clock clock);

    wxDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    wxDocTemplate* GetPlotTemplate() const { return m_pPlotTemplate; }
    wxDocTemplate* GetGridTemplate() const { return m_pGridTemplate; }
    wxDocManager* GetDocManager() const { return m_pDocManager; }
    wxFileHistory* GetFileHistory() const;
    CMainFrame* GetMainFrame() const;

    // A path given on the command line (set by OnInitCmdLine/OnCmdLineParsed).
    void SetCommandLineFile(const wxString& path) { m_strCommandLineFile = path; }

    // The look of the main frame as its command id (205 to 219).
    int m_nAppLook = 0;
    bool m_bHiColorIcons = true;

    // Commands that throw never end the program: the error is shown in a
    // "QEL" box and the program carries on.
    bool OnExceptionInMainLoop() override;
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor,
                          wxEvent& event) const override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // Shows the box for the exception being handled.
    static void ReportCurrentException();

private:
    bool CreateTemplates();
    bool CloseOpenDocument();
    // The opening of a file after the checks of OpenDocumentFile.
    wxDocument* OpenReadFile(const wxString& path);
    wxDocument* NewDocument();
    wxDocument* Shown(wxDocument* doc);

    wxDocManager* m_pDocManager = nullptr;
    wxDocTemplate* m_pDocTemplate = nullptr;
    wxDocTemplate* m_pPlotTemplate = nullptr;
    wxDocTemplate* m_pGridTemplate = nullptr;
    wxString m_strCommandLineFile;
    Clock m_clock;

    wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(CQELApp);

// The one application object, as the rest of the program names it.
#define theApp (wxGetApp())

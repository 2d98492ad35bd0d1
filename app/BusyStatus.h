#pragma once
// What the user sees while a command runs long (an analysis, the opening of
// its windows, the reading or writing of a document): the busy pointer, and
// the status bar naming what runs. There is no progress bar and no cancel.
// Keys, clicks, the wheel and menu commands that arrive meanwhile are
// dropped: none of them acts during the command or after it.
// A command is one busy state from its start until its windows and boxes are
// up and answered: its steps (the analysis, the opening of the windows) nest
// their own statuses inside the command's, and "Ready" comes back only when
// input acts again. A step that ends leaves the status saying what it said
// until the next step or the end of the command: going back would say that
// an analysis still runs when it is done.
#include <functional>
#include <memory>

#include <wx/string.h>
#include <wx/utils.h>

class CBusyStatus
{
public:
    explicit CBusyStatus(const wxString& strWhat);
    // Drops the input that arrived while the command ran; the outermost then
    // shows "Ready".
    ~CBusyStatus();
    CBusyStatus(const CBusyStatus&) = delete;
    CBusyStatus& operator=(const CBusyStatus&) = delete;

    // True while a command shows that it runs: windows are not to be closed
    // under it, nor documents opened, closed or saved (drawing goes on
    // meanwhile, and so may a close from the window manager).
    static bool IsRunning();

    // Called whenever a busy status starts that says something new (not a
    // step that says what the status bar already says), with its text: for tests.
    using Observer = std::function<void(const wxString& strWhat)>;
    static void SetObserver(Observer observer);

private:
    wxBusyCursor m_cursor;
};

// Runs command as one busy state that says strWhat. What it throws is told in
// a box inside that state, so that "Ready" shows only once the box has been
// answered, and a key typed before the box appeared never answers it. Run
// as a step of a command that already runs, it leaves what it throws to that
// command.
void RunBusyCommand(const wxString& strWhat, const std::function<void()>& command);

// Runs work on a thread of its own while this thread goes on drawing the
// windows (a window uncovered meanwhile repaints) and drops the user's clicks
// and keys. Rethrows what work threw. work must touch no window.
void RunRepainting(const std::function<void()>& work);

// Lets the windows draw what is pending and drops the input that arrived:
// only while a command runs.
void RepaintPending();

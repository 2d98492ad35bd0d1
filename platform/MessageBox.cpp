#include "platform/MessageBox.h"

#include <utility>

#include <wx/msgdlg.h>

namespace
{
QELMessageBoxHandler& Handler()
{
    static QELMessageBoxHandler handler;
    return handler;
}
} // namespace

int QELMessageBox(const wxString& text, long style)
{
    if (Handler())
        return Handler()(text, style);
    return wxMessageBox(text, "QEL", style, nullptr);
}

void SetQELMessageBoxHandler(QELMessageBoxHandler handler)
{
    Handler() = std::move(handler);
}

#pragma once
class wxWindow;

// Gives a scrolled window scroll bars that stay on screen. GTK's overlay
// scroll bars show only while the pointer is near them: a table wider than
// its window then gives no sign that it scrolls, and no bar to take with the
// mouse. Does nothing where the toolkit has no such bars.
void ShowStandingScrollBars(wxWindow* pWnd);

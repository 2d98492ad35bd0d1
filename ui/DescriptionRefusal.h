#pragma once
// A description typed by the user is taken only when a document file can hold
// every character of it: what could not be saved and read back is refused
// where it is typed, never changed behind the user's back.
#include <wx/string.h>

// The message for a text typed into the field named `field` that holds a
// character a file cannot hold; empty when the text is taken.
wxString DescriptionRefusal(const wxString& text, const wxString& field = "Description");

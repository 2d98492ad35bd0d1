#include "platform/MessageBox.h"

#include <gtest/gtest.h>

TEST(MessageBox, HandlerReceivesTextAndErrorStyle)
{
    wxString seen;
    long seenStyle = 0;
    SetQELMessageBoxHandler([&](const wxString& text, long style) {
        seen = text;
        seenStyle = style;
        return wxOK;
    });
    EXPECT_EQ(QELMessageBox("Problem loading file.\n"), wxOK);
    SetQELMessageBoxHandler(nullptr);
    EXPECT_EQ(seen, "Problem loading file.\n");
    EXPECT_TRUE(seenStyle & wxICON_ERROR);
    EXPECT_TRUE(seenStyle & wxOK);
}

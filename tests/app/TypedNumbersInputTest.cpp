// Numbers typed into the load-model sheet with real keys under a German and
// an English environment: cells and the front-axle field read the same text
// as the same number, a refused text is told (with the column and the
// reason) and changes nothing, and cells show and edit numbers whole. A few
// texts prove the wiring of each way in; the reader's rules are a table in
// LocaleNumberFormatTest.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/grid.h>

#include "platform/NumericEdit.h"
#include "tests/app/DialogTestSupport.h"
#include "tests/app/LoadModelInputSupport.h"
#include "tests/app/UserLocaleSupport.h"
#include "ui/PropPageLMFactors.h"
#include "ui/PropPageLMVehicle.h"

namespace
{
const char* const kGerman = "de_DE.UTF-8";
const char* const kEnglish = "en_US.UTF-8";

class TypedNumbersInputTest : public LoadModelInputFixture
{
protected:
    // Axles of 100 at 0 and -3.048 m: the second spacing is 3.048.
    CPropSheetLM& OpenOnAxles()
    {
        auto pModel = NewModel();
        pModel->AddPointLoad(100.0, 0.0);
        pModel->AddPointLoad(100.0, -3.048);
        return OpenForInput(pModel);
    }

    // F2 on a cell: the text its editor opens on.
    static wxString OpenEditor(CGridCtrl& grid, int nRow, int nCol)
    {
        FocusCell(grid, nRow, nCol);
        PressKey(WXK_F2);
        EXPECT_TRUE(YieldUntil([&] { return grid.GetWnd()->IsCellEditControlShown(); }));
        Settle();
        return EditorText(grid);
    }

    // Keys into the front-axle field over its text, then Tab out of it.
    void TypeIntoFrontAxle(const wxString& strText)
    {
        CNumericEdit* pEdit = m_pSheet->GetPageVehicle().GetFrontAxleEdit();
        TypeIntoField(pEdit, strText);
        PressKey(WXK_TAB);
    }

    // Runs the event loop until n messages came, and a little longer.
    void ExpectMessages(size_t n)
    {
        YieldUntil([&] { return m_boxes.Messages().size() >= n; });
        Settle();
        EXPECT_EQ(m_boxes.Messages().size(), n);
    }

    MessageBoxCatcher m_boxes;
};

// A text that is a number here is taken by the cell and the model; one that
// is not (a comma under en_US, a number grouped as the locale groups digits)
// is refused with a message that names the column and the reason, and the
// cell and the model keep their value.
TEST_F(TypedNumbersInputTest, CellsReadTypedTextAsOneNumberOrTellWhyNot)
{
    const struct
    {
        const char* locale;
        const char* text;
        std::optional<double> read;
        const char* reason; // in the message of a refusal
    } cases[] = {
        {kGerman, "1,5", 1.5, ""},
        {kGerman, "1.500", std::nullopt, "type \"1500\", or \"1,5\""},
        {kEnglish, "0.125", 0.125, ""},
        {kEnglish, "1,5", std::nullopt, "one decimal mark"},
    };
    for (const char* locale : {kGerman, kEnglish})
    {
        ASSERT_TRUE(RequireLocale(locale));
        ScopedUserLocale user(locale);
        CPropSheetLM& sheet = OpenOnAxles();
        ClickPage(kVehicle);
        CGridCtrl& grid = sheet.GetPageVehicle().GetGrid();
        double dHeld = 100.0;
        for (const auto& c : cases)
        {
            if (c.locale != locale)
                continue;
            SCOPED_TRACE(std::string(locale) + " \"" + c.text + "\"");
            m_boxes.Clear();
            TypeIntoCell(grid, 1, 1, c.text);
            if (c.read)
            {
                ExpectMessages(0);
                dHeld = *c.read;
            }
            else
            {
                ExpectMessages(1);
                if (!m_boxes.Messages().empty())
                {
                    const wxString& strMessage = m_boxes.Messages()[0];
                    EXPECT_NE(strMessage.Find("\"Weight\""), wxNOT_FOUND) << strMessage;
                    EXPECT_NE(strMessage.Find(wxString("\"") + c.text + "\""), wxNOT_FOUND) << strMessage;
                    EXPECT_NE(strMessage.Find(c.reason), wxNOT_FOUND) << strMessage;
                    EXPECT_NE(strMessage.Find("keeps its previous value"), wxNOT_FOUND) << strMessage;
                }
            }
            EXPECT_EQ(CellNumber(grid, 1, 1), dHeld);
            EXPECT_EQ(Weight(*m_pModel, 0), dHeld);
        }
        m_pSheet->Destroy();
        m_pSheet = nullptr;
    }
}

// A cell shows enough digits to tell its number, the editor opens on the
// whole number, and confirming an edit of it keeps every digit.
TEST_F(TypedNumbersInputTest, CellsShowAndEditNumbersWhole)
{
    const struct
    {
        const char* locale;
        const char* spacing;  // 3.048 as shown and as the editor opens on it
        const char* weight;   // a typed 1.125 as shown
    } cases[] = {{kEnglish, "3.048", "1.125"}, {kGerman, "3,048", "1,125"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.locale);
        ASSERT_TRUE(RequireLocale(c.locale));
        ScopedUserLocale user(c.locale);
        CPropSheetLM& sheet = OpenOnAxles();
        ClickPage(kVehicle);
        CPropPageLMVehicle& page = sheet.GetPageVehicle();
        CGridCtrl& grid = page.GetGrid();
        EXPECT_EQ(grid.GetWnd()->GetCellValue(1, 1), c.spacing);
        EXPECT_EQ(OpenEditor(grid, 2, 2), c.spacing);
        // A digit added at the end: the number stays what it was.
        PressKey(WXK_END);
        TypeText("0");
        PressKey(WXK_RETURN);
        ASSERT_TRUE(YieldUntil([&] { return !grid.GetWnd()->IsCellEditControlEnabled(); }));
        EXPECT_EQ(page.GetSpacings()[1], 3.048);
        EXPECT_EQ(grid.GetWnd()->GetCellValue(1, 1), c.spacing);

        TypeIntoCell(grid, 1, 1, c.weight);
        EXPECT_EQ(grid.GetWnd()->GetCellValue(0, 0), c.weight);
        EXPECT_EQ(OpenEditor(grid, 1, 1), c.weight);
        PressKey(WXK_RETURN);
        ASSERT_TRUE(YieldUntil([&] { return !grid.GetWnd()->IsCellEditControlEnabled(); }));
        EXPECT_EQ(Weight(*m_pModel, 0), 1.125);

        ClickPage(kFactors);
        CGridCtrl& factors = sheet.GetPageFactors().GetGrid();
        TypeIntoCell(factors, 1, 1, "1e200");
        EXPECT_EQ(factors.GetWnd()->GetCellValue(0, 0), "1e+200");
        EXPECT_EQ(m_pModel->GetFactors(), std::vector<double>{1e200});
        EXPECT_TRUE(m_boxes.Messages().empty());
        m_pSheet->Destroy();
        m_pSheet = nullptr;
    }
}

// The front-axle field reads its text as a cell would, whole: nothing typed
// is dropped, and what cannot be read is refused with a message, the focus
// back in the field, while the axles stay where they were.
TEST_F(TypedNumbersInputTest, FrontAxleFieldReadsTheWholeTextOrRefusesIt)
{
    const struct
    {
        const char* locale;
        const char* text;
        std::optional<double> read;
    } cases[] = {
        {kGerman, "2,5", 2.5},
        {kGerman, "1.500", std::nullopt},
        {kEnglish, "1e3", 1000.0},
        {kEnglish, "2,5", std::nullopt},
    };
    for (const char* locale : {kGerman, kEnglish})
    {
        ASSERT_TRUE(RequireLocale(locale));
        ScopedUserLocale user(locale);
        OpenOnAxles();
        ClickPage(kVehicle);
        CNumericEdit* pEdit = m_pSheet->GetPageVehicle().GetFrontAxleEdit();
        double dFront = 0.0;
        for (const auto& c : cases)
        {
            if (c.locale != locale)
                continue;
            SCOPED_TRACE(std::string(locale) + " \"" + c.text + "\"");
            m_boxes.Clear();
            TypeIntoFrontAxle(c.text);
            if (c.read)
            {
                dFront = *c.read;
                ASSERT_TRUE(YieldUntil([&] { return AxleLocation(*m_pModel, 0) == dFront; }));
                ExpectMessages(0);
            }
            else
            {
                ExpectMessages(1);
                if (!m_boxes.Messages().empty())
                {
                    EXPECT_NE(m_boxes.Messages()[0].Find(wxString("\"") + c.text + "\" was not taken"),
                              wxNOT_FOUND)
                        << m_boxes.Messages()[0];
                }
                EXPECT_TRUE(YieldUntil([pEdit] { return wxWindow::FindFocus() == pEdit; }));
                EXPECT_NE(pEdit->GetValue(), c.text);
            }
            EXPECT_EQ(AxleLocation(*m_pModel, 0), dFront);
            EXPECT_NEAR(AxleLocation(*m_pModel, 1), dFront - 3.048, 1e-9);
            // The field shows the number with the user's decimal mark.
            wxString shown = wxString::FromCDouble(dFront, 3);
            if (locale == kGerman)
                shown.Replace(".", ",");
            EXPECT_EQ(pEdit->GetValue(), shown);
        }
        m_pSheet->Destroy();
        m_pSheet = nullptr;
    }
}

// Ctrl+V on a cell pastes the clipboard's cells from it, each read as a typed
// number is; a text a cell refuses is told, and the paste is refused whole:
// every cell keeps its value.
TEST_F(TypedNumbersInputTest, PastedTextIsReadAsTypedOrTold)
{
    ASSERT_TRUE(RequireLocale(kGerman));
    ScopedUserLocale user(kGerman);
    CPropSheetLM& sheet = OpenOnAxles();
    ClickPage(kVehicle);
    CGridCtrl& grid = sheet.GetPageVehicle().GetGrid();
    {
        wxClipboardLocker lock;
        ASSERT_FALSE(!lock);
        wxTheClipboard->SetData(new wxTextDataObject("2,5\tabc\r\n"));
    }
    FocusCell(grid, 2, 1);
    PressKey('V', wxMOD_CONTROL);
    ExpectMessages(1);
    if (!m_boxes.Messages().empty())
    {
        EXPECT_NE(m_boxes.Messages()[0].Find("\"abc\" pasted in the column \"Spacing\""), wxNOT_FOUND)
            << m_boxes.Messages()[0];
    }
    EXPECT_EQ(Weight(*m_pModel, 1), 100.0);
    EXPECT_EQ(CellNumber(grid, 2, 1), 100.0);
    EXPECT_EQ(CellNumber(grid, 2, 2), 3.048);
    EXPECT_FALSE(grid.GetWnd()->IsCellEditControlEnabled());
}
} // namespace

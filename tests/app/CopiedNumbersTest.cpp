// Numbers as the user takes them out of the program: Copy from a result table
// or a load-model grid writes every digit with the user's decimal mark and no
// grouping, so that a spreadsheet of the same locale reads the numbers the
// cells show, and Paste takes back what Copy wrote. Dialog fields show their
// numbers with the same mark. Each test runs under a German and an American
// environment.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "model/Bridge.h"
#include "platform/GridCtrl.h"
#include "platform/NumericEdit.h"
#include "platform/Utf8TextDataObject.h"
#include "res/DialogIds.h"
#include "res/EditIds.h"
#include "tests/app/DialogTestSupport.h"
#include "tests/app/PropSheetLMFixture.h"
#include "tests/app/UserLocaleSupport.h"
#include "ui/GridView.h"
#include "ui/MovingLoadDlg.h"
#include "ui/PropPageLMFactors.h"
#include "ui/PropPageLMVehicle.h"

namespace
{
struct UserLocale
{
    const char* name;
    char mark;
};

const UserLocale kLocales[] = {{"de_DE.UTF-8", ','}, {"en_US.UTF-8", '.'}};

std::string LocaleName(const testing::TestParamInfo<UserLocale>& info)
{
    return std::string(info.param.name).substr(0, 5);
}

// A text written with "." as the mark, in the user's mark.
wxString WithMark(wxString text, char mark)
{
    text.Replace(".", wxString(mark));
    return text;
}

wxString ClipboardText()
{
    wxClipboardLocker lock;
    wxTextDataObject data;
    if (!lock || !wxTheClipboard->GetData(data))
        return wxString();
    return data.GetText();
}

void SetClipboardText(const wxString& text)
{
    wxClipboardLocker lock;
    if (!!lock)
        wxTheClipboard->SetData(new wxTextDataObject(text));
}

class CopiedNumbersTest : public PropSheetLMFixture, public testing::WithParamInterface<UserLocale>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RequireLocale(GetParam().name));
        m_pUser = std::make_unique<ScopedUserLocale>(GetParam().name);
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "copy", wxDefaultPosition, wxSize(700, 400));
        m_pFrame->Show();
    }
    void TearDown() override
    {
        PropSheetLMFixture::TearDown();
        m_pSheet = nullptr;
        m_pFrame->Destroy();
        m_pUser.reset();
    }

    wxString Marked(const char* text) const { return WithMark(text, GetParam().mark); }

    std::unique_ptr<ScopedUserLocale> m_pUser;
    wxFrame* m_pFrame = nullptr;
};
} // namespace

// A result shown as "19,75" under de_DE is 19.750005: the copy says so in the
// user's own writing, whatever the size of the number.
TEST_P(CopiedNumbersTest, ResultTableCopiesEveryDigitWithTheUsersMark)
{
    const double nan = std::nan("");
    const std::vector<double> values = {19.750005, 1234.5678, -0.5, 3.0, 0.1 + 0.2, 1e-12,
                                        1.5e200,   -2.5e-7,   1e15, nan, -HUGE_VAL};
    std::vector<wxString> headings;
    for (std::size_t i = 0; i < values.size(); ++i)
        headings.push_back(wxString::Format("H%zu", i + 1));
    auto* pView = new CGridView;
    ASSERT_TRUE(pView->CreateViewWindow(m_pFrame));
    pView->OnInitialUpdate();
    pView->Fill(ResultTable::FromRows(headings, {values}));
    wxGrid* pWnd = pView->GetGrid()->GetWnd();
    EXPECT_EQ(pWnd->GetCellValue(0, 0), Marked("19.75"));

    SetClipboardText("before");
    pWnd->SelectRow(0);
    wxCommandEvent copy(wxEVT_MENU, ID_EDIT_COPY);
    pView->ProcessEvent(copy);
    const wxString copied = ClipboardText();
    delete pView;
    EXPECT_EQ(copied, Marked("19.750005\t1234.5678\t-0.50\t3.00\t0.30000000000000004\t1e-12\t1.5e+200\t-2.5e-07\t"
                             "1e+15\tnan\t-inf\r\n"));

    // Every finite number reads back as typed text, the very same number.
    const wxArrayString fields = wxSplit(copied.BeforeLast('\r'), '\t', '\0');
    ASSERT_EQ(fields.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        if (!std::isfinite(values[i]))
            continue;
        double back = 0.0;
        ASSERT_EQ(UserNumberFormat().ReadTyped(fields[i], back), ETypedNumberFault::None) << fields[i];
        EXPECT_EQ(back, values[i]) << fields[i];
    }
}

// Rows copied from a load-model grid and pasted further down hold the same
// numbers, to the last bit: the spacing noise of a difference, exponents,
// decimals typed with either mark.
TEST_P(CopiedNumbersTest, LoadModelGridPastesBackWhatItCopied)
{
    MessageBoxCatcher boxes;
    CGridCtrl grid;
    ASSERT_TRUE(grid.Create(wxRect(0, 0, 600, 300), m_pFrame, 1039));
    grid.SetRowCount(5);
    grid.SetColumnCount(4);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c)
        {
            grid.SetCellType<CGridCellNumeric>(r, c);
            static_cast<CGridCellNumeric*>(grid.GetCell(r, c))->SetFlags(5);
        }
    const double values[2][3] = {{100.0, 4.3 - 1.793, 1.5e200}, {-4.2, 1e-12, 0.1 + 0.2}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            static_cast<CGridCellNumeric*>(grid.GetCell(r + 1, c + 1))->SetNumber(values[r][c]);
    grid.GetWnd()->SelectBlock(0, 0, 1, 2);
    ASSERT_TRUE(grid.OnCmdMsg(ID_EDIT_COPY));
    EXPECT_EQ(ClipboardText(), Marked("100.00\t2.5069999999999997\t1.5e+200\r\n-4.20\t1e-12\t0.30000000000000004\r\n"));

    grid.GetWnd()->ClearSelection();
    grid.SetFocusCell(3, 1);
    ASSERT_TRUE(grid.OnCmdMsg(ID_EDIT_PASTE));
    EXPECT_TRUE(boxes.Messages().empty());
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(CellNumber(grid, r + 3, c + 1), values[r][c]) << r << ", " << c;
}

// The step distance, the front axle and the overall factor show their
// numbers with the mark the cells show, and a field left as shown reads back
// as the number it showed.
TEST_P(CopiedNumbersTest, DialogFieldsShowTheUsersMark)
{
    {
        MessageBoxCatcher boxes;
        ShownDialog<CMovingLoadDlg> dlg;
        dlg->m_vBridge = {std::make_shared<CBridge>(1, CString("10 m span"), kOneSpan, 10.0)};
        dlg->m_vLoadModel = {NewModel()};
        dlg->m_vLoadModel[0]->AddPointLoad(100.0, 0.0);
        dlg->m_bUseStepDistance = true;
        dlg->m_dStepDistance = 0.25;
        dlg.Show();
        EXPECT_EQ(FieldText(&*dlg, IDC_STEP), Marked("0.25"));
        PressButton(&*dlg, wxID_OK);
        EXPECT_EQ(dlg->m_dStepDistance, 0.25);
        EXPECT_TRUE(boxes.Messages().empty());
    }

    // A partial load reaching 1.5 m ahead of the front axle puts that axle at -1.5.
    auto pModel = NewModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPointLoad(50.0, -2.25);
    pModel->AddPartialUDL(10.0, -1.0, 2.5);
    pModel->AddFactor(1.35);
    Open(pModel);
    ASSERT_TRUE(m_pSheet->SetActivePage(kVehicle));
    CNumericEdit* pFrontAxle = m_pSheet->GetPageVehicle().GetFrontAxleEdit();
    EXPECT_EQ(pFrontAxle->GetValue(), Marked("-1.500"));
    double dShown = 0.0;
    ASSERT_EQ(pFrontAxle->ReadNumber(dShown), ETypedNumberFault::None);
    EXPECT_EQ(dShown, -1.5);

    ASSERT_TRUE(m_pSheet->SetActivePage(kFactors));
    EXPECT_EQ(m_pSheet->GetPageFactors().GetGammaEdit()->GetValue(), Marked("1.35"));
}

// Copy hands the clipboard its text in UTF-8: other programs read every
// character, as a text of the toolkit's own would give them.
TEST(CopiedText, ClipboardTextKeepsEveryCharacter)
{
    const wxString text = wxString::FromUTF8("Überhöhung\t1٫5\t€\r\n");
    {
        wxClipboardLocker lock;
        ASSERT_TRUE(!!lock);
        wxTheClipboard->SetData(new CUtf8TextDataObject(text.utf8_string()));
    }
    EXPECT_EQ(ClipboardText(), text);

    const CUtf8TextDataObject data(text.utf8_string());
    EXPECT_EQ(data.GetText(), text);
    EXPECT_EQ(data.GetTextLength(), text.length() + 1);
    const wxTextDataObject reference(text);
    for (const wxDataFormat& format : {wxDataFormat(wxDF_UNICODETEXT), wxDataFormat(wxDF_TEXT)})
    {
        ASSERT_EQ(data.GetDataSize(format), reference.GetDataSize(format));
        std::string ours(data.GetDataSize(format), '\0'), theirs(ours.size(), '\0');
        ASSERT_TRUE(data.GetDataHere(format, ours.data()));
        ASSERT_TRUE(reference.GetDataHere(format, theirs.data()));
        EXPECT_EQ(ours, theirs);
    }
}

INSTANTIATE_TEST_SUITE_P(UserLocales, CopiedNumbersTest, testing::ValuesIn(kLocales), LocaleName);

/*
 * Builds the "Applicability" page: checkboxes for load effects and fields for the smallest and
 * longest span, all positioned in dialog units. Nothing here reads or writes the load model given
 * to SetLoadModel.
 */
#include "ui/PropPageLMApplicable.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "res/LoadModelIds.h"

CPropPageLMApplicable::CPropPageLMApplicable()
    : CPropertyPage(IDD_LOADMODEL_APPLICABLE, wxT("Applicability"))
{
}

void CPropPageLMApplicable::CreateControls()
{
    AddStatic(wxT("Specify limits to the applicability of this load model"), 5, 8, 174, 12);
    // Check boxes and fields widen to show their texts (a span such as
    // "1000.000") whole.
    auto place = [this](wxWindow* pWnd, int x, int y, int cx, int cy) {
        // Converts dialog units to a pixel rectangle.
        wxRect rc = DlgRect(x, y, cx, cy);
        if (auto* pEdit = dynamic_cast<wxTextCtrl*>(pWnd))
            rc.width = FieldWidthFor(pEdit, wxT("1000.000"), rc.width);
        else if (dynamic_cast<wxCheckBox*>(pWnd))
            rc.width = std::max(rc.width, pWnd->GetBestSize().x);
        pWnd->SetSize(rc);
    };
    // Each control is created with the page as its parent and then placed.
    place(new wxStaticBox(this, wxID_ANY, wxT("Applies to following load effects:")), 26, 32, 150, 72);
    place(new wxCheckBox(this, IDC_LM_BENDING, wxT("Bending moment")), 52, 47, 68, 13);
    place(new wxCheckBox(this, IDC_LM_SHEAR, wxT("Shear Force")), 52, 65, 68, 13);
    place(new wxCheckBox(this, IDC_LM_REACTIONS, wxT("Reactions")), 52, 82, 68, 13);
    place(new wxStaticBox(this, wxID_ANY, wxT("Applies to following bridge spans:")), 192, 32, 152, 72);
    AddStatic(wxT("Smallest span (m):"), 222, 53, 67, 11);
    place(new wxTextCtrl(this, IDC_LM_SMALLEST_SPAN, wxString()), 294, 53, 28, 12);
    AddStatic(wxT("Longest span (m):"), 222, 77, 67, 11);
    place(new wxTextCtrl(this, IDC_LM_LONGEST_SPAN, wxString()), 293, 77, 28, 12);
}

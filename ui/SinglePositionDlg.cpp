/*
 * A dialog where the user picks a bridge and a load model from two lists and types where the load
 * model stands, in metres. The caller puts the elements in m_vBridge and m_vLoadModel before the
 * dialog opens. OnInitDialog lists them and selects the first line of each list. Selection events
 * keep the chosen indices, and OK closes the dialog only when the location is read and both
 * indices fall within their vectors.
 */
#include "ui/SinglePositionDlg.h"

#include "platform/DataExchange.h"
#include "res/DialogIds.h"
#include "res/resource.h"
#include "ui/ElementListText.h"

wxIMPLEMENT_CLASS(CSinglePositionDlg, CDdxDialog);

CSinglePositionDlg::CSinglePositionDlg(wxWindow* pParent)
    : CDdxDialog(pParent, IDD_SINGLEPOSITION, "Single Position Analysis", wxSize(245, 207))
{
    // Each control takes x, y, width and height after its label, in the same units as the dialog
    // size given to the base class.
    AddGroup("System Configuration", 7, 7, 231, 142);
    AddStatic(wxID_ANY, "Select bridge:", 14, 19, 100, 8);
    m_listBridge = AddList(IDC_LIST_BRIDGES, 14, 30, 106, 112);
    AddStatic(wxID_ANY, "Select loadmodel:", 125, 19, 100, 8);
    m_listLoadModel = AddList(IDC_LIST_LOADMODELS, 125, 30, 106, 112);
    AddGroup("Analysis Configuration", 7, 154, 231, 30);
    AddStatic(wxID_ANY, "Location of the loadmodel:", 14, 168, 90, 8);
    m_editLocation = AddEdit(IDC_LOCATION, 110, 165, 60, 14);
    AddStatic(wxID_ANY, "m", 175, 168, 20, 8);
    AddOkCancel(134, 188);

    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnEnChangeLocation(); }, IDC_LOCATION);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnLbnSelchangeBridges(); }, IDC_LIST_BRIDGES);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnLbnSelchangeLoadModel(); }, IDC_LIST_LOADMODELS);
}

void CSinglePositionDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Real(IDC_LOCATION, m_dLocation);
}

bool CSinglePositionDlg::OnInitDialog()
{
    FillBridgeList();
    FillLoadModelList();
    SelectFirstLine(m_listBridge);
    SelectFirstLine(m_listLoadModel);
    return true;
}

void CSinglePositionDlg::FillBridgeList()
{
    FillElementList(m_listBridge, m_vBridge);
}

void CSinglePositionDlg::FillLoadModelList()
{
    FillElementList(m_listLoadModel, m_vLoadModel);
}

void CSinglePositionDlg::OnEnChangeLocation()
{
    UpdateDataWhileTyping();
}

void CSinglePositionDlg::OnLbnSelchangeBridges()
{
    // The index stays at its initial 0 until the user changes the selection, which agrees with the
    // first line that OnInitDialog selects.
    m_nSelBridge = m_listBridge->GetSelection();
}

void CSinglePositionDlg::OnLbnSelchangeLoadModel()
{
    m_nSelLoadModel = m_listLoadModel->GetSelection();
}

void CSinglePositionDlg::OnOK()
{
    // The chain stops at the first step that fails. If the location cannot be read, the lists are
    // not checked. With an empty vector no index falls within it, so the dialog cannot end with
    // wxID_OK.
    if (UpdateData(true) &&
        Require(IsElementIndex(m_nSelBridge, m_vBridge.size()), "There are no bridges to choose from.",
                m_listBridge) &&
        Require(IsElementIndex(m_nSelLoadModel, m_vLoadModel.size()),
                "There are no load models to choose from.", m_listLoadModel))
        EndDialog(wxID_OK);
}

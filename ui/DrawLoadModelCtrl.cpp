/*
 * Binds a CLoadModelDrawing to a drawing control: the default constructor hands one to the base,
 * and the accessors reach it through the base's GetDrawing.
 */
#include "ui/DrawLoadModelCtrl.h"

CDrawLoadModelCtrl::CDrawLoadModelCtrl() : CDrawCtrl(std::make_unique<CLoadModelDrawing>()) {}

CDrawLoadModelCtrl::CDrawLoadModelCtrl(wxWindow* pParent, wxWindowID nId, const wxPoint& pos,
                                       const wxSize& size, long nStyle)
    : CDrawLoadModelCtrl()
{
    Create(pParent, nId, pos, size, nStyle);
}

CLoadModelDrawing& CDrawLoadModelCtrl::GetLoadModelDrawing()
{
    // The downcast holds because both constructors give the base a CLoadModelDrawing.
    return static_cast<CLoadModelDrawing&>(GetDrawing());
}

void CDrawLoadModelCtrl::SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel)
{
    GetLoadModelDrawing().SetLoadModel(std::move(pLoadModel));
}

const std::shared_ptr<CLoadModel>& CDrawLoadModelCtrl::GetLoadModel() const
{
    return static_cast<const CLoadModelDrawing&>(GetDrawing()).GetLoadModel();
}

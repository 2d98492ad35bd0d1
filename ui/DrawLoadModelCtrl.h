#pragma once
// The preview of a load model: a drawing control whose drawing is the model
// to scale, redrawn from the model's current state at every paint.
#include <memory>

#include "ui/DrawCtrl.h"
#include "ui/LoadModelDrawing.h"

class CLoadModel;

class CDrawLoadModelCtrl : public CDrawCtrl
{
public:
    CDrawLoadModelCtrl();
    CDrawLoadModelCtrl(wxWindow* pParent, wxWindowID nId, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long nStyle = wxTAB_TRAVERSAL);

    // Shared with the host; the control draws whatever state it is in.
    void SetLoadModel(std::shared_ptr<CLoadModel> pLoadModel);
    const std::shared_ptr<CLoadModel>& GetLoadModel() const;

    CLoadModelDrawing& GetLoadModelDrawing();
};

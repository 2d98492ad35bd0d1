#pragma once
// Editor of a load-model ensemble: the document's load models on the left,
// the ensemble's on the right, lines moved between them by dragging. A double
// click opens a load model in its own editor. OK rebuilds the ensemble from
// the right-hand list, in the list's (alphabetical) order.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "misc/DragDropMgr.h"
#include "model/LoadModel.h"
#include "model/LoadModelEnsemble.h"
#include "model/String.h"
#include "platform/DdxDialog.h"

// Opens the load-model sheet on a copy of the model and, on OK for an
// editable model, assigns the copy to it.
void EditLoadModelInSheet(const std::shared_ptr<CLoadModel>& pLoadModel);

class CLoadModelEnsembleDlg : public CDdxDialog
{
public:
    using LoadModelEditor = std::function<void(const std::shared_ptr<CLoadModel>&)>;

    explicit CLoadModelEnsembleDlg(wxWindow* pParent = nullptr);

    // The model of a line: the first model with the line's id and description,
    // else the first with its description; empty when none matches.
    std::shared_ptr<CLoadModel> FindLoadModel(const wxString& strLine) const;
    void FillAvailableList();
    void FillIncludedList();

    long OnDragEnter(unsigned wParam, DragDropInfo* pInfo);
    long OnDragDrop(unsigned wParam, DragDropInfo* pInfo);
    long OnDragAbort(unsigned wParam, DragDropInfo* pInfo);
    void OnLbnDblclkAvailable();
    void OnLbnDblclkIncluded();
    void OnEnChangeDescription();
    void OnOK() override;

    CString m_strDescription;
    std::uint32_t m_nID = 0;
    std::shared_ptr<CLoadModelEnsemble> m_pEnsemble;
    std::vector<std::shared_ptr<CLoadModel>> m_vLoadModel;
    CDragDropMgr m_ddMgr;
    wxListBox* m_listAvailable = nullptr;
    wxListBox* m_listIncluded = nullptr;
    wxTextCtrl* m_editDescription = nullptr;
    bool m_bEditable = false;
    std::vector<std::shared_ptr<CLoadModel>> m_vAllLoadModels;
    // What a double click runs on the line's model.
    LoadModelEditor m_fnEditLoadModel = EditLoadModelInSheet;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

private:
    void EditLine(wxListBox* pList);
    // After an edit the model's line may read differently: both lists follow.
    void RenameLine(const wxString& strOld, const wxString& strNew);

    wxDECLARE_CLASS(CLoadModelEnsembleDlg);
};

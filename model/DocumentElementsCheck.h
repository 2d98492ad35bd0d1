#pragma once
#include <memory>
#include <string>
#include <vector>

class CBridge;
class CBridgeSet;
class CLoadModel;
class CLoadModelEnsemble;
class CCritValReferenceSet;
class CReferenceCollection;

// The six element lists of a document, in the order of its file.
struct DocumentElements
{
    const std::vector<std::shared_ptr<CBridge>>& vBridge;
    const std::vector<std::shared_ptr<CBridgeSet>>& vBridgeSet;
    const std::vector<std::shared_ptr<CLoadModel>>& vLoadModel;
    const std::vector<std::shared_ptr<CLoadModelEnsemble>>& vLoadModelEnsemble;
    const std::vector<std::shared_ptr<CCritValReferenceSet>>& vRefSet;
    const std::vector<std::shared_ptr<CReferenceCollection>>& vRefCollection;
};

// Refuses, by throwing std::runtime_error with a text that names the element,
// what the analyses and views cannot work on and what a file could not give
// back: an empty pointer anywhere (in a list or inside an element), an
// element whose type code is not its kind's, a bridge or bridge set of an
// unknown configuration, a bridge whose span is not finite, a bridge set of
// no bridges, of more than CBridgeSet::kMaxBridges or with lengths that are
// not finite, bridge sets of more than
// CBridgeSet::kMaxDocumentBridges bridges in all, any number that is not
// finite, a load model whose loads lie too far apart for a finite length, and
// a description holding a character that a file cannot hold. Every element
// reachable from the lists is checked, each once. Run on every document read
// from a file and before every save, so that no file is written that would
// not read back.
void CheckDocumentElements(const DocumentElements& elements);

// Elements of the lists that open but that no analysis can run on, as
// earlier editors could make them: bridges and bridge sets with spans the
// analyses do not take (CBridge::IsAnalysableSpanLength). One line each,
// naming the element and why.
std::vector<std::string> FindUnanalysableElements(const DocumentElements& elements);

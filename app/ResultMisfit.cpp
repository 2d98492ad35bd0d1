/*
 * Each check gets a description of how a result departs from its bridge set and passes it to Fits.
 * An empty description means the result fits; any other text becomes the message.
 */
#include "app/ResultMisfit.h"

#include <memory>
#include <string>

#include "analysis/BridgeSetFit.h"
#include "analysis/CritValReferenceSet.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/CriticalValueEnsemble.h"
#include "platform/MessageBox.h"
#include "ui/ElementListText.h"

namespace
{
wxString Quoted(const CElement& element)
{
    return "\"" + ElementListText(element) + "\"";
}

// "<what> no longer match<es> <whose> bridge set "1 - name": <how>.\n<then>"
bool Fits(const std::string& misfit, const wxString& strWhat, const std::shared_ptr<CBridgeSet>& pSet,
          const wxString& strThen)
{
    if (misfit.empty())
        return true;
    // A result with no bridge set still gets its message, only without the quoted set name.
    const wxString set = pSet ? " " + Quoted(*pSet) : wxString();
    // The UTF-8 description follows the colon, and the advice on what to run again comes after the
    // full stop.
    QELMessageBox(strWhat + set + ": " + wxString::FromUTF8(misfit) + ".\n" + strThen);
    return false;
}
} // namespace

bool ReferenceSetFits(const CCritValReferenceSet& refSet)
{
    return Fits(refSet.DescribeMisfit(),
                "The values of reference set " + Quoted(refSet) + " no longer match its bridge set",
                refSet.GetBridgeSet(), "Run Analysis > Make Reference again on this bridge set.");
}

bool BridgeRangeResultFits(const CCriticalValueEnsemble& result)
{
    const std::shared_ptr<CBridgeSet> pSet = result.GetBridgeSet();
    // With no bridge set there is nothing to compare against, so the description stays empty and
    // the result passes.
    const std::string misfit = pSet ? DescribeMisfit(result, *pSet) : std::string();
    return Fits(misfit, "The bridge range result no longer matches its bridge set", pSet,
                "Run Analysis > Bridge Range again.");
}

bool CriticalRatiosFit(const CCriticalRatioEnsemble& ratios)
{
    return Fits(ratios.DescribeMisfit(), "The critical ratios no longer match their bridge set",
                ratios.GetBridgeSet(),
                "They are discarded. Run Analysis > Bridge Range and Analysis > Make Reference again on "
                "this bridge set, then View > Critical Ratios.");
}

/*
 * Works out the form of a bridge set and checks whether results made earlier still fit it. FormOf
 * counts the bridges and reads the support count from the first beam. Text puts a form into words,
 * and DescribeMisfit compares a results form with the set's form and lengths. HasLength is the
 * rounding-tolerant length test that the ensemble template uses.
 */
#include "analysis/BridgeSetFit.h"

#include "analysis/Beam.h"

#include <cmath>

namespace
{
std::string Count(std::size_t n, const char* word)
{
    // Adds "s" unless n is 1: Count(1, "span") is "1 span", Count(0, "support") is "0 supports".
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}
} // namespace

std::string BridgeSetForm::Text() const
{
    const std::string bridges = Count(nBridges, "bridge");
    if (nBridges == 0)
        return bridges;
    if (!bUniform)
        return bridges + " of different numbers of spans";
    // A beam of n spans rests on n + 1 supports.
    if (nSupports < 2)
        return bridges + " on " + Count(nSupports, "support");
    // Reached only with nSupports at least 2, so nSupports - 1 cannot wrap round. Three supports
    // give "10 bridges of 2 spans".
    return bridges + " of " + Count(nSupports - 1, "span");
}

BridgeSetForm FormOf(const CBridgeSet& set)
{
    BridgeSetForm form;
    form.nBridges = set.GetNoBridges();
    // All bridges of a set share one configuration: the first stands for all.
    if (form.nBridges > 0 && !set.GetBridgeLengths().empty())
        form.nSupports = set.GetBeam(0)->GetNoRestraints();
    return form;
}

bool HasLength(const CBeam& beam, double dLength)
{
    // Relative tolerance with a floor: for a length of 20 the allowed difference is 2e-8, and
    // below 1 it is 1e-9.
    return std::abs(beam.GetLength() - dLength) <= 1e-9 * std::max(1.0, std::abs(dLength));
}

std::string DescribeMisfit(const BridgeSetForm& results, const CBridgeSet& set, bool bOtherLengths)
{
    const BridgeSetForm now = FormOf(set);
    // Results of mixed support counts never fit. The support count is compared only when there are
    // bridges. The set's own lengths must also number one per bridge.
    const bool bSameForm = results.nBridges == now.nBridges && results.bUniform &&
                           (results.nBridges == 0 || results.nSupports == now.nSupports) &&
                           set.GetBridgeLengths().size() == now.nBridges;
    if (!bSameForm)
        return "made for " + results.Text() + "; the set now holds " + now.Text();
    // A length misfit is reported only once the forms agree; a form misfit wins.
    if (bOtherLengths)
        return "made for other bridge lengths than the set now has";
    return {};
}

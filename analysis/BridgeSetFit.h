#pragma once
// Results made over a bridge set are read against the set as it stands when
// they are shown or compared: its lengths, its number of bridges, the
// supports of its bridges. A bridge set is edited in place, and a file may
// hold results beside a set of another form, so results may no longer fit
// their set. These tell whether they do, and how they differ if not.
#include "analysis/CriticalEnsemble.h"
#include "model/BridgeSet.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

class CBeam;

// The form of a set of bridges: how many, and on how many supports each.
struct BridgeSetForm
{
    std::size_t nBridges = 0;
    std::size_t nSupports = 0;
    // False when the bridges rest on different numbers of supports.
    bool bUniform = true;

    // "10 bridges of 2 spans"
    std::string Text() const;
};

BridgeSetForm FormOf(const CBridgeSet& set);

// Empty when results of the given form fit the set; else how they differ, as
// "made for 10 bridges of 1 span; the set now holds 10 bridges of 2 spans".
// bOtherLengths: the results know bridges of other lengths than the set's.
std::string DescribeMisfit(const BridgeSetForm& results, const CBridgeSet& set, bool bOtherLengths);

// Whether a beam has the given length, allowing for rounding.
bool HasLength(const CBeam& beam, double dLength);

// The same for an ensemble of results, one per bridge. Results made in this
// session still hold their beams, so their lengths are compared too; results
// read from a file hold none, and only their form can be compared.
template <class R>
std::string DescribeMisfit(const CCriticalEnsemble<R>& results, const CBridgeSet& set)
{
    BridgeSetForm form;
    form.nBridges = static_cast<std::size_t>(std::max(results.GetNoResults(), 0));
    const std::vector<double> lengths = set.GetBridgeLengths();
    bool bOtherLengths = false;
    for (std::size_t i = 0; i < form.nBridges; ++i)
    {
        const R result = results.GetResults(static_cast<int>(i));
        const std::size_t nSupports = result.GetvR().size();
        if (i == 0)
            form.nSupports = nSupports;
        form.bUniform = form.bUniform && nSupports == form.nSupports;
        const auto pBeam = result.GetBeam();
        bOtherLengths = bOtherLengths || (pBeam && i < lengths.size() && !HasLength(*pBeam, lengths[i]));
    }
    return DescribeMisfit(form, set, bOtherLengths);
}

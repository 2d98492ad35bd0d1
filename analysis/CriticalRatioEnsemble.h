#pragma once
#include "analysis/CriticalEnsemble.h"
#include "analysis/CriticalRatioResults.h"
#include "analysis/CriticalValueEnsemble.h"

#include <memory>
#include <string>
#include <vector>

class CCritValReferenceSet;

// Critical ratios of a proposed load model's bridge-range result against a
// reference set, one result per bridge. Made, checked with HasSameBridgeSet,
// built once, then only read; never saved.
class CCriticalRatioEnsemble : public CCriticalEnsemble<CCriticalRatioResults>
{
public:
    CCriticalRatioEnsemble(std::shared_ptr<CCriticalValueEnsemble> proposed,
                           std::shared_ptr<CCritValReferenceSet> reference);
    virtual ~CCriticalRatioEnsemble();

    // False when either side has no values or no bridge set.
    bool HasSameBridgeSet() const;
    void Build();
    // Empty when the ratios, and the two ensembles they were made from, fit
    // the bridge set as it now stands; else how they differ.
    std::string DescribeMisfit() const;

    void GetBMSeries(std::vector<double>& max, std::vector<double>& min) const override;
    void GetSFSeries(std::vector<double>& max, std::vector<double>& min) const override;
    void GetReactionSeries(int i, std::vector<double>& max, std::vector<double>& min) const override;

private:
    std::shared_ptr<CCriticalValueEnsemble> m_pReferenceCVE;
    std::shared_ptr<CCriticalValueEnsemble> m_pProposedCVE;
};

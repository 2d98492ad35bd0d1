/*
 * Adapts the long runs of a moving-load result to CValueColumn, so grids and charts read them
 * where they are kept. An envelope column reads one field of one side of a CEnvelope and holds the
 * envelope, so the vector it refers to lives as long as the column. A position column asks a
 * CEnvelopeResults for each load position or reaction value, one at a time or a run at a time.
 * Both classes can be reached only through the three functions at the end, which pick the kind of
 * column and its settings.
 */
#include "ui/ResultColumns.h"

#include "analysis/Envelope.h"
#include "analysis/EnvelopeResults.h"

#include <algorithm>

namespace
{
class CEnvelopeColumn : public CValueColumn
{
public:
    // m_pEnvelope is declared before m_side, so it is set first and m_side binds through the
    // moved-into pointer; reordering the fields would make m_side bind through the moved-from one.
    CEnvelopeColumn(std::shared_ptr<const CEnvelope> pEnvelope, bool bMax, EnvelopeField field)
        : m_pEnvelope(std::move(pEnvelope)), m_side(bMax ? m_pEnvelope->vMax : m_pEnvelope->vMin), m_field(field)
    {
    }

    std::size_t GetCount() const override { return m_side.size(); }
    double GetValue(std::size_t i) const override { return Field(m_side[i]); }
    void GetValues(std::size_t first, std::size_t count, double* out) const override
    {
        // There is no bounds test here, so the caller keeps first + count within GetCount().
        const PointLoadEffect* p = m_side.data() + first;
        switch (m_field)
        {
        case EnvelopeField::kValue:
            for (std::size_t i = 0; i < count; ++i)
                out[i] = p[i].val;
            break;
        case EnvelopeField::kBeamPosition:
            for (std::size_t i = 0; i < count; ++i)
                out[i] = p[i].xBeam;
            break;
        case EnvelopeField::kLoadModelPosition:
            for (std::size_t i = 0; i < count; ++i)
                out[i] = p[i].xLoadModel;
            break;
        }
    }

private:
    double Field(const PointLoadEffect& e) const
    {
        // Picks the same member as the switch in GetValues, so single reads and run reads agree.
        return m_field == EnvelopeField::kValue ? e.val
               : m_field == EnvelopeField::kBeamPosition ? e.xBeam
                                                         : e.xLoadModel;
    }

    std::shared_ptr<const CEnvelope> m_pEnvelope;  // keeps m_side alive
    const std::vector<PointLoadEffect>& m_side;
    EnvelopeField m_field;
};
// One value per load position of a moving-load result: its position, or a
// side of one reaction series (nReaction >= 0).
class CPositionColumn : public CValueColumn
{
public:
    // A negative position count from the result is clamped to 0, which gives an empty column.
    CPositionColumn(std::shared_ptr<const CEnvelopeResults> pResults, int nReaction, bool bMax)
        : m_pResults(std::move(pResults)),
          m_nCount(static_cast<std::size_t>(std::max(0, m_pResults->GetNoLoadPositions()))),
          m_nReaction(nReaction), m_bMax(bMax)
    {
    }

    std::size_t GetCount() const override { return m_nCount; }
    double GetValue(std::size_t k) const override
    {
        // A negative m_nReaction selects the load positions, and m_bMax then goes unused.
        return m_nReaction < 0 ? m_pResults->GetLoadPosition(k)
                               : m_pResults->GetReactionValue(static_cast<unsigned>(m_nReaction), k, m_bMax);
    }
    void GetValues(std::size_t first, std::size_t count, double* out) const override
    {
        if (m_nReaction < 0)
            m_pResults->GetLoadPositions(first, count, out);
        else
            m_pResults->GetReactionValues(static_cast<unsigned>(m_nReaction), first, count, m_bMax, out);
    }

private:
    std::shared_ptr<const CEnvelopeResults> m_pResults;
    std::size_t m_nCount;
    int m_nReaction;
    bool m_bMax;
};
} // namespace

std::shared_ptr<const CValueColumn> LoadPositionColumn(std::shared_ptr<const CEnvelopeResults> pResults)
{
    // The -1 makes this the load-position column.
    return std::make_shared<CPositionColumn>(std::move(pResults), -1, true);
}

std::shared_ptr<const CValueColumn> ReactionColumn(std::shared_ptr<const CEnvelopeResults> pResults, unsigned j,
                                                   bool bMax)
{
    return std::make_shared<CPositionColumn>(std::move(pResults), static_cast<int>(j), bMax);
}

std::shared_ptr<const CValueColumn> EnvelopeColumn(std::shared_ptr<const CEnvelope> pEnvelope, bool bMax,
                                                   EnvelopeField field)
{
    // The envelope column dereferences its envelope when it is built, so a null envelope gets a
    // default CVectorColumn instead.
    if (!pEnvelope)
        return std::make_shared<CVectorColumn>();
    return std::make_shared<CEnvelopeColumn>(std::move(pEnvelope), bMax, field);
}

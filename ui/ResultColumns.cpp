#include "ui/ResultColumns.h"

#include "analysis/Envelope.h"

namespace
{
class CEnvelopeColumn : public CValueColumn
{
public:
    CEnvelopeColumn(std::shared_ptr<const CEnvelope> pEnvelope, bool bMax, EnvelopeField field)
        : m_pEnvelope(std::move(pEnvelope)), m_side(bMax ? m_pEnvelope->vMax : m_pEnvelope->vMin), m_field(field)
    {
    }

    std::size_t GetCount() const override { return m_side.size(); }
    double GetValue(std::size_t i) const override { return Field(m_side[i]); }
    void GetValues(std::size_t first, std::size_t count, double* out) const override
    {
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
        return m_field == EnvelopeField::kValue ? e.val
               : m_field == EnvelopeField::kBeamPosition ? e.xBeam
                                                         : e.xLoadModel;
    }

    std::shared_ptr<const CEnvelope> m_pEnvelope;  // keeps m_side alive
    const std::vector<PointLoadEffect>& m_side;
    EnvelopeField m_field;
};
} // namespace

std::shared_ptr<const CValueColumn> EnvelopeColumn(std::shared_ptr<const CEnvelope> pEnvelope, bool bMax,
                                                   EnvelopeField field)
{
    if (!pEnvelope)
        return std::make_shared<CVectorColumn>();
    return std::make_shared<CEnvelopeColumn>(std::move(pEnvelope), bMax, field);
}

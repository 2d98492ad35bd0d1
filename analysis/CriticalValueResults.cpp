#include "analysis/CriticalValueResults.h"

#include "analysis/Beam.h"
#include "analysis/Envelope.h"
#include "analysis/EnvelopeResults.h"

#include <algorithm>
#include <stdexcept>

CCriticalValueResults::CCriticalValueResults(std::shared_ptr<CEnvelopeResults> env)
    : m_pEnvResults(std::move(env))
{
    m_pBeam = m_pEnvResults->GetBeam();
    // Read from what the result keeps: no envelope is made whole for this.
    m_BM = m_pEnvResults->GetCriticalPair(0);
    m_SF = m_pEnvResults->GetCriticalPair(1);
    m_nReactions = static_cast<std::int32_t>(m_pBeam->GetNoRestraints());
    m_vR.reserve(static_cast<std::size_t>(m_nReactions));
    for (std::int32_t i = 0; i < m_nReactions; ++i)
        m_vR.push_back(m_pEnvResults->GetCriticalPair(4, static_cast<unsigned>(i)));
}

CCriticalValueResults::CCriticalValueResults(std::shared_ptr<CBeam> beam)
{
    m_pBeam = std::move(beam);
    m_nReactions = static_cast<std::int32_t>(m_pBeam->GetNoRestraints());
    m_vR.resize(static_cast<std::size_t>(m_nReactions));
}

std::uint64_t CCriticalValueResults::GetHeapBytes(std::size_t /*nReactions*/)
{
    return 0;
}

CriticalValuePair CCriticalValueResults::MakeCriticalPair(const std::shared_ptr<CEnvelope>& envelope)
{
    // An analysis with a valid step always takes in a position; an empty
    // envelope means no analysis ran, and there is nothing to pick from.
    if (!envelope || envelope->vMax.empty() || envelope->vMin.empty())
        throw std::invalid_argument("No load effects to take critical values from");
    CriticalValuePair pair;
    pair.Max = *std::max_element(envelope->vMax.begin(), envelope->vMax.end());
    pair.Min = *std::min_element(envelope->vMin.begin(), envelope->vMin.end());
    return pair;
}

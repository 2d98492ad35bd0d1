#include "model/BridgeSet.h"

#include "analysis/Beam.h"
#include "model/GenRanges.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace
{
// "%f m span" of the span, as CString::Format writes it, without its cost: a
// set may build 10,000 of them, and a document millions.
CString SpanDescription(double span)
{
    if (!std::isfinite(span))
        return CString::Format("%f m span", span);
    // The widest finite double has 309 digits before the point.
    char text[336];
    const auto result = std::to_chars(text, text + sizeof text, span, std::chars_format::fixed, 6);
    std::wstring description(text, result.ptr);
    description += L" m span";
    return CString(std::move(description));
}

// floor((endL - startL) / step) + 1 with no tolerance. Values that give no
// count (a step of 0 or less, an end below the start, a count beyond 32 bits)
// are refused instead of wrapping round to a huge unsigned number.
std::uint32_t CountBySteps(double startL, double endL, double step)
{
    const double quotient = (endL - startL) / step;
    constexpr double kMaxQuotient = std::numeric_limits<std::uint32_t>::max() - 1.0;
    if (!(step > 0.0) || !std::isfinite(quotient) || quotient < 0.0 || quotient > kMaxQuotient)
        throw std::invalid_argument("Bridge set: the step must be positive and the end not below the start");
    return static_cast<std::uint32_t>(std::floor(quotient)) + 1;
}
} // namespace

CBridgeSet::CBridgeSet()
    : CElement(kBridgeSet, CString(L"Bridge Set"), 0), m_Config(kOneSpan), m_bByStep(false), m_nBridge(0),
      m_StartL(0.0), m_EndL(0.0), m_Step(0.0)
{
}

CBridgeSet::CBridgeSet(unsigned id, const CString& description, double startL, double endL, unsigned nBridge,
                       BridgeConfig config)
    : CElement(kBridgeSet, description, id), m_Config(config), m_bByStep(false), m_nBridge(nBridge),
      m_StartL(startL), m_EndL(endL), m_Step(0.0)
{
    MakeBridges();
}

CBridgeSet::CBridgeSet(unsigned id, const CString& description, double startL, double endL, double step,
                       BridgeConfig config)
    : CElement(kBridgeSet, description, id), m_Config(config), m_bByStep(true),
      m_nBridge(CountBySteps(startL, endL, step)), m_StartL(startL), m_EndL((m_nBridge - 1) * step + startL),
      m_Step(step)
{
    MakeBridges();
}

CBridgeSet::~CBridgeSet() = default;

void CBridgeSet::MakeBridges()
{
    m_vBridges.clear();
    m_vLengths.clear();

    // A single bridge spans no interval: its span is the start, which is then
    // also the end, and the step is left as it was.
    if (m_nBridge == 1)
        m_EndL = m_StartL;
    m_vSpans = CGenRanges::GenRange(m_StartL, m_EndL, m_nBridge);
    if (m_nBridge > 1)
        m_Step = (m_EndL - m_StartL) / (m_nBridge - 1);
    assert(m_vSpans.size() == m_nBridge);

    try
    {
        // Reserved, so that a set never holds room for more bridges than it has.
        m_vBridges.reserve(m_nBridge);
        m_vLengths.reserve(m_nBridge);
        for (std::uint32_t i = 0; i < m_nBridge; ++i)
        {
            const double span = m_vSpans[i];
            CBridge bridge(i, SpanDescription(span), m_Config, span);
            m_vLengths.push_back(bridge.GetLength());
            m_vBridges.push_back(bridge);
        }
    }
    catch (...)
    {
        m_vBridges.clear();
        m_vLengths.clear();
        throw;
    }
}

bool CBridgeSet::HasBuildableRange() const
{
    // Lengths of 0 or less give bridges that the analyses refuse, as the
    // bridge editor could make them; only those that are not numbers at all
    // are left unbuilt.
    const auto sound = [](double length) { return std::isfinite(length); };
    // A single bridge takes the start as its end, whatever the end was.
    return CBridge::IsKnownConfig(m_Config) && m_nBridge >= 1 && m_nBridge <= kMaxBridges && sound(m_StartL) &&
           (m_nBridge == 1 || sound(m_EndL));
}

bool CBridgeSet::HasAnalysableSpans() const
{
    return m_vBridges.size() == m_nBridge &&
           std::all_of(m_vBridges.begin(), m_vBridges.end(), [](const CBridge& bridge) {
               return CBridge::IsAnalysableSpanLength(bridge.GetSpanLength());
           });
}

std::string CBridgeSet::SpanLengthProblem() const
{
    if (HasAnalysableSpans())
        return std::string();
    return "its span lengths, from " + LengthText(m_StartL) + " to " + LengthText(m_EndL) +
           ", are not all within the lengths the analyses take, " + CBridge::AnalysableSpanLengthsText();
}

std::shared_ptr<CBeam> CBridgeSet::GetBeam(unsigned i) const
{
    if (i >= m_nBridge || i >= m_vBridges.size())
        throw std::out_of_range("wrong number bridges");
    return m_vBridges[i].GetBeam();
}

bool CBridgeSet::operator==(const CBridgeSet& other) const
{
    return m_StartL == other.m_StartL && m_EndL == other.m_EndL && m_nBridge == other.m_nBridge &&
           m_vBridges == other.m_vBridges && m_Config == other.m_Config;
}

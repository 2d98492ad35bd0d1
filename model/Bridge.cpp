/*
 * Builds the analysis beam of a bridge and the messages about its span length. RelativeSpans turns
 * the configuration into span ratios, and MakeBeam scales them by the main span, sets one
 * stiffness and restrains every node. GetBeam and GetLength both go through that path, so an
 * unknown configuration throws kBadConfigText from either one. The span-length checks and texts
 * only read the two static limits and do not touch the beam.
 */
#include "model/Bridge.h"

#include "analysis/Beam.h"

#include <cstdio>
#include <stdexcept>

namespace
{
// The one stiffness every bridge beam gets, whatever its span or configuration.
constexpr double kBridgeEI = 1.0e11;

// Spans relative to the main span, left to right.
std::vector<double> RelativeSpans(BridgeConfig config)
{
    switch (config)
    {
    case kOneSpan:
        return {1.0};
    case kTwoSpan:
        return {1.0, 1.0};
    case kThreeSpan:
        return {0.75, 1.0, 0.75};
    }
    // A configuration none of the cases name, such as 0 read from a damaged file, falls out of the
    // switch to here.
    throw std::runtime_error(CBridge::kBadConfigText);
}
} // namespace

std::string LengthText(double metres)
{
    // "%g" keeps six significant digits, so 20 gives "20 m" and 1e75 gives "1e+75 m"; 32
    // characters hold the longest such form.
    char text[32];
    std::snprintf(text, sizeof text, "%g m", metres);
    return text;
}

const char* const CBridge::kBadConfigText = "Error in bridge config";

bool CBridge::IsKnownConfig(BridgeConfig config)
{
    return config == kOneSpan || config == kTwoSpan || config == kThreeSpan;
}

bool CBridge::IsAnalysableSpanLength(double spanLength)
{
    return spanLength >= kMinSpanLength && spanLength <= kMaxSpanLength;
}

std::string CBridge::AnalysableSpanLengthsText()
{
    return "from " + LengthText(kMinSpanLength) + " to " + LengthText(kMaxSpanLength);
}

std::string CBridge::SpanLengthProblem() const
{
    if (IsAnalysableSpanLength(m_SpanLength))
        return std::string();
    // A span of 0 gives "its span length of 0 m is outside the lengths the analyses take, from
    // 1e-75 m to 1e+75 m".
    return "its span length of " + LengthText(m_SpanLength) + " is outside the lengths the analyses take, " +
           AnalysableSpanLengthsText();
}

CBridge::CBridge() : CBridge(0, CString(L"Bridge"), kOneSpan, 0.0) {}

CBridge::CBridge(unsigned id, const CString& description, BridgeConfig config, double spanLength)
    : CElement(kBridge, description, id), m_Config(config), m_SpanLength(spanLength)
{
}

CBridge::~CBridge() = default;

bool CBridge::operator==(const CBridge& other) const
{
    // The description and the element type take no part.
    return m_ID == other.m_ID && m_Config == other.m_Config && m_SpanLength == other.m_SpanLength;
}

std::shared_ptr<CBeam> CBridge::GetBeam() const
{
    return MakeBeam(RelativeSpans(m_Config), m_SpanLength);
}

double CBridge::GetLength() const
{
    // Builds a whole beam only to measure it: three spans with a main span of 20 give 15 + 20 + 15
    // = 50.
    return GetBeam()->GetLength();
}

std::shared_ptr<CBeam> CBridge::MakeBeam(std::vector<double> relativeSpans, double spanLength)
{
    for (double& span : relativeSpans)
        span *= spanLength;

    auto beam = std::make_shared<CBeam>();
    beam->SetvL(relativeSpans);
    beam->SetEI(kBridgeEI);

    // Vertical translation fixed, rotation free at every node: continuous over
    // simple supports.
    std::vector<double> restraints;
    // n spans have n + 1 nodes, each with a translation and a rotation entry, so three spans give
    // 8 entries.
    for (std::size_t node = 0; node <= relativeSpans.size(); ++node)
    {
        restraints.push_back(-1.0);
        restraints.push_back(0.0);
    }
    beam->SetvR(restraints);
    return beam;
}

#pragma once
#include "model/Element.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBeam;

// Span configuration of a bridge or bridge set, stored as its integer value.
// A damaged file may hold any other value; building a beam then fails.
enum BridgeConfig : std::int32_t
{
    kOneSpan = 1,
    kTwoSpan = 2,
    kThreeSpan = 3,
};

// A continuous bridge of one, two or three spans on simple supports, defined by
// its configuration and main span. It holds no beam: every analysis gets a
// freshly built one.
class CBridge : public CElement
{
public:
    CBridge();
    CBridge(unsigned id, const CString& description, BridgeConfig config, double spanLength);
    CBridge(const CBridge&) = default;
    CBridge& operator=(const CBridge&) = default;
    virtual ~CBridge();

    // Id, configuration and span length, compared exactly.
    bool operator==(const CBridge& other) const;

    BridgeConfig GetConfig() const { return m_Config; }
    double GetSpanLength() const { return m_SpanLength; }
    // One, two or three spans: a file may hold any other value.
    static bool IsKnownConfig(BridgeConfig config);
    // The text of the error a beam of an unknown configuration fails with.
    static const char* const kBadConfigText;

    // The main span lengths the analyses take. Between them every span of
    // every configuration keeps the solver's stiffness terms (from EI/L to
    // 12 EI/L^3) and the powers of a length that the load formulas form (up
    // to the fourth) finite, normal numbers, and so every result a number,
    // with a decade to spare; the bridge's length stays finite with them.
    // Beyond them results run to infinities or the solver finds the beam
    // unstable. The editors refuse other lengths; the analysis commands
    // refuse bridges read from a file with them.
    static constexpr double kMinSpanLength = 1e-75;
    static constexpr double kMaxSpanLength = 1e75;
    static bool IsAnalysableSpanLength(double spanLength);
    // "from 1e-75 m to 1e+75 m"
    static std::string AnalysableSpanLengthsText();
    // Why the analyses do not take this bridge, in the user's words; empty
    // when they take it.
    std::string SpanLengthProblem() const;

    // A new beam on every call; throws "Error in bridge config" for a
    // configuration other than 1, 2 or 3.
    std::shared_ptr<CBeam> GetBeam() const;
    double GetLength() const;

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& boost::serialization::make_nvp("CElement", boost::serialization::base_object<CElement>(*this));
        ar& BOOST_SERIALIZATION_NVP(m_Config);
        ar& BOOST_SERIALIZATION_NVP(m_SpanLength);
    }

private:
    static std::shared_ptr<CBeam> MakeBeam(std::vector<double> relativeSpans, double spanLength);

    BridgeConfig m_Config;
    double m_SpanLength;
};

BOOST_CLASS_TRACKING(CBridge, boost::serialization::track_always)

// A length in metres for a message: "20 m", "1e+308 m".
std::string LengthText(double metres);

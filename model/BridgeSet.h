#pragma once
#include "model/Bridge.h"
#include "model/Element.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/tracking.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBeam;

// A family of bridges of one configuration whose main span runs evenly from a
// start length to an end length. Only the range, the count and the
// configuration are stored; the bridges, spans and lengths are regenerated.
class CBridgeSet : public CElement
{
public:
    CBridgeSet();
    // By number of bridges.
    CBridgeSet(unsigned id, const CString& description, double startL, double endL,
               unsigned nBridge, BridgeConfig config);
    // By step: as many bridges as the step reaches from startL without passing
    // endL; the end becomes the last span reached. Throws std::invalid_argument
    // when the step and range give no count (step not positive, end below start).
    CBridgeSet(unsigned id, const CString& description, double startL, double endL,
               double step, BridgeConfig config);
    CBridgeSet(const CBridgeSet&) = default;
    CBridgeSet& operator=(const CBridgeSet&) = default;
    virtual ~CBridgeSet();

    // The most bridges a set may hold, in the editor and in a file: more would
    // take memory and analysis time without end.
    static constexpr std::uint32_t kMaxBridges = 10000;
    // What a set's bridge takes in memory at most while it is built: about
    // 175 bytes once built (a test holds it under this), and more while the
    // set's lists grow.
    static constexpr std::uint32_t kBuiltBridgeBytes = 512;
    // The most bridges all sets of a document may hold together: a small
    // file could otherwise name millions, all built as it is read. As many
    // whole sets of kMaxBridges as 1 GiB holds at kBuiltBridgeBytes a bridge
    // (209 sets, 2,090,000 bridges), so that what a file's sets build stays
    // within the largest file's size, whatever else the file holds (the size
    // of its file bounds the rest). Earlier versions limited only each set,
    // and wrote files of a million bridges and more.
    static constexpr std::uint32_t kMaxDocumentBridges =
        (std::uint32_t{1} << 30) / kBuiltBridgeBytes / kMaxBridges * kMaxBridges;

    void MakeBridges();
    // 1 to kMaxBridges bridges of a known configuration whose lengths are
    // finite. A set read from a file may be anything; it is
    // built only when this holds and is refused after the read otherwise, so
    // that reading never throws from inside the archive (which would leak
    // the objects it had half read).
    bool HasBuildableRange() const;

    // Every bridge of the set is built and has a main span that the analyses
    // take (CBridge::IsAnalysableSpanLength).
    bool HasAnalysableSpans() const;
    // Why the analyses do not take this set, in the user's words; empty
    // when they take it.
    std::string SpanLengthProblem() const;

    // A new beam of bridge i; throws "wrong number bridges" for i outside the set.
    std::shared_ptr<CBeam> GetBeam(unsigned i) const;
    std::vector<double> GetBridgeLengths() const { return m_vLengths; }

    bool IsByStep() const { return m_bByStep; }
    BridgeConfig GetConfig() const { return m_Config; }
    unsigned GetNoBridges() const { return m_nBridge; }
    double GetStartL() const { return m_StartL; }
    double GetEndL() const { return m_EndL; }
    double GetStep() const { return m_Step; }

    // Range, number, bridges and configuration, compared exactly; the name, id
    // and mode take no part.
    bool operator==(const CBridgeSet& other) const;
    bool operator!=(const CBridgeSet& other) const { return !(*this == other); }

    template <class Archive>
    void serialize(Archive& ar, const unsigned int /*version*/)
    {
        ar& boost::serialization::make_nvp("CElement", boost::serialization::base_object<CElement>(*this));
        ar& BOOST_SERIALIZATION_NVP(m_StartL);
        ar& BOOST_SERIALIZATION_NVP(m_EndL);
        ar& BOOST_SERIALIZATION_NVP(m_nBridge);
        ar& BOOST_SERIALIZATION_NVP(m_Config);
        if (HasBuildableRange())
            MakeBridges();
    }

private:
    std::vector<CBridge> m_vBridges;
    BridgeConfig m_Config;
    bool m_bByStep;
    std::uint32_t m_nBridge;
    double m_StartL;
    double m_EndL;
    double m_Step;
    std::vector<double> m_vLengths;
    std::vector<double> m_vSpans;
};

BOOST_CLASS_TRACKING(CBridgeSet, boost::serialization::track_always)

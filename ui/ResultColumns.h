#pragma once
// The one place where the result windows read the long runs of a moving-load
// result (one entry per load position): as columns over the result's own
// envelopes, which the windows share with the result instead of copying.
#include <memory>

#include "platform/ValueColumn.h"

class CEnvelope;
class CEnvelopeResults;

enum class EnvelopeField
{
    kBeamPosition,       // xBeam
    kLoadModelPosition,  // xLoadModel
    kValue,              // val
};

// One field of the upper (bMax) or lower side of an envelope; an empty
// column for no envelope.
std::shared_ptr<const CValueColumn> EnvelopeColumn(std::shared_ptr<const CEnvelope> pEnvelope, bool bMax,
                                                   EnvelopeField field);

// The load positions of a moving-load result, and the upper (bMax) or lower
// side of its reaction series j, read entry by entry from the result: whole
// reaction series would add 64 bytes per load position each to the result.
std::shared_ptr<const CValueColumn> LoadPositionColumn(std::shared_ptr<const CEnvelopeResults> pResults);
std::shared_ptr<const CValueColumn> ReactionColumn(std::shared_ptr<const CEnvelopeResults> pResults, unsigned j,
                                                   bool bMax);

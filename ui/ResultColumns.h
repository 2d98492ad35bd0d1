#pragma once
// The one place where the result windows read the long runs of a moving-load
// result (one entry per load position): as columns over the result's own
// envelopes, which the windows share with the result instead of copying.
#include <memory>

#include "platform/ValueColumn.h"

class CEnvelope;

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

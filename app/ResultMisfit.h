#pragma once
// Results read against a bridge set that has changed since they were made (or
// that a file holds in another form) are refused in plain words before any
// window is made: which result, which set, and what to run again. Each check
// returns true when the result fits its set; otherwise it shows the message
// and returns false.
class CCritValReferenceSet;
class CCriticalRatioEnsemble;
class CCriticalValueEnsemble;

bool ReferenceSetFits(const CCritValReferenceSet& refSet);
bool BridgeRangeResultFits(const CCriticalValueEnsemble& result);
// On false the caller discards the ratios, as the message says.
bool CriticalRatiosFit(const CCriticalRatioEnsemble& ratios);

#pragma once
// What the table windows list for each kind of result: the headings of the
// data columns and one row of numbers per entry, as computed (no sign turned).
#include <vector>

#include <wx/string.h>

class CEnvelopeResults;
class CCriticalValueEnsemble;
class CCriticalRatioEnsemble;

struct ResultTable
{
    std::vector<wxString> vHeadings;         // data columns 1, 2, ...
    std::vector<std::vector<double>> vRows;  // data rows, one value per data column
};

// The heading of reaction j (from 0): the reaction word, then " %d - Max" or
// " %d - Min" with j + 1.
wxString ReactionHeading(const wxString& strWord, unsigned j, bool bMax);

// Each takes the heading list of its kind of table (see CGridView).
ResultTable EnvelopeEffectsTable(const CEnvelopeResults& e, const std::vector<wxString>& headings);
ResultTable EnvelopeReactionsTable(const CEnvelopeResults& e, const std::vector<wxString>& headings);
ResultTable CriticalValueEffectsTable(const CCriticalValueEnsemble& c, const std::vector<wxString>& headings);
ResultTable CriticalValueReactionsTable(const CCriticalValueEnsemble& c, const std::vector<wxString>& headings);
ResultTable CriticalRatioEffectsTable(const CCriticalRatioEnsemble& r, const std::vector<wxString>& headings);
ResultTable CriticalRatioReactionsTable(const CCriticalRatioEnsemble& r, const std::vector<wxString>& headings);
// Reference values: the critical values of the reference set, values only.
ResultTable ReferenceEffectsTable(const CCriticalValueEnsemble& c, const std::vector<wxString>& headings);
ResultTable ReferenceReactionsTable(const CCriticalValueEnsemble& c, const std::vector<wxString>& headings);

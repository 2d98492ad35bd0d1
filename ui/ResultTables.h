#pragma once
// What the table windows list for each kind of result: the headings of the
// data columns and one row of numbers per entry, as computed (no sign turned).
// The tables of a bridge set are taken when made (the set may change later);
// those of a moving load read the result where it keeps its values, so a
// table of a million load positions costs no copy of them.
#include <cstddef>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "platform/ValueColumn.h"

class CEnvelopeResults;
class CCriticalValueEnsemble;
class CCriticalRatioEnsemble;

struct ResultTable
{
    std::vector<wxString> vHeadings;                            // data columns 1, 2, ...
    std::vector<std::shared_ptr<const CValueColumn>> vColumns;  // one per heading
    std::size_t nRows = 0;                                      // data rows

    // The value of data row k (from 0) in data column c (from 0).
    double Value(std::size_t k, std::size_t c) const { return vColumns[c]->GetValue(k); }
    // A table of numbers given row by row, one value per heading.
    static ResultTable FromRows(std::vector<wxString> headings, const std::vector<std::vector<double>>& rows);
};

// The heading of reaction j (from 0): the reaction word, then " %d - Max" or
// " %d - Min" with j + 1.
wxString ReactionHeading(const wxString& strWord, unsigned j, bool bMax);

// Each takes the heading list of its kind of table (see CGridView).
ResultTable EnvelopeEffectsTable(const CEnvelopeResults& e, const std::vector<wxString>& headings);
ResultTable EnvelopeReactionsTable(std::shared_ptr<const CEnvelopeResults> e, const std::vector<wxString>& headings);
ResultTable CriticalValueEffectsTable(const CCriticalValueEnsemble& c, const std::vector<wxString>& headings);
ResultTable CriticalValueReactionsTable(const CCriticalValueEnsemble& c, const std::vector<wxString>& headings);
ResultTable CriticalRatioEffectsTable(const CCriticalRatioEnsemble& r, const std::vector<wxString>& headings);
ResultTable CriticalRatioReactionsTable(const CCriticalRatioEnsemble& r, const std::vector<wxString>& headings);
// Reference values: the critical values of the reference set, values only.
ResultTable ReferenceEffectsTable(const CCriticalValueEnsemble& c, const std::vector<wxString>& headings);
ResultTable ReferenceReactionsTable(const CCriticalValueEnsemble& c, const std::vector<wxString>& headings);

/*
 * Builds the ResultTable that each result window shows, in one of two ways. Moving-load tables
 * hold columns that read the result in place, and AddColumn keeps nRows at the length of the
 * shortest column. Bridge-set tables gather one row of numbers per bridge, and FromRows turns
 * those rows into vector columns. Headings come from the caller's list by index. Reaction tables
 * make two or four headings per restraint, and the fill step recounts from them the reactions it
 * reads.
 */
#include "ui/ResultTables.h"

#include <algorithm>
#include <limits>

#include "analysis/Beam.h"
#include "analysis/CriticalRatioEnsemble.h"
#include "analysis/CriticalValueEnsemble.h"
#include "analysis/Envelope.h"
#include "analysis/EnvelopeResults.h"
#include "model/BridgeSet.h"
#include "ui/ResultColumns.h"

namespace
{
// Entries are read with bounds checks: a damaged file must not read past an array.
template <class T>
const T& At(const std::vector<T>& v, std::size_t i)
{
    // vector::at throws std::out_of_range on a bad index rather than reading past the end.
    return v.at(i);
}

unsigned ReactionCount(const CBridgeSet& set)
{
    // A set without bridges has no reactions, and GetBeam(0) is then not called.
    return set.GetNoBridges() > 0 ? set.GetBeam(0)->GetNoRestraints() : 0;
}

// Rows of a bridge-set result: the bridge length, then what the result of
// bridge k gives; taken now, one value per heading.
template <class Ensemble, class Fill>
void FillBridgeRows(const Ensemble& c, ResultTable& table, Fill fill)
{
    // Without a bridge set no rows are made, and the headings still stand over empty columns.
    std::vector<std::vector<double>> rows;
    if (const auto set = c.GetBridgeSet())
    {
        const std::vector<double> lengths = set->GetBridgeLengths();
        for (unsigned k = 0; k < set->GetNoBridges(); ++k)
        {
            std::vector<double> row{At(lengths, k)};
            fill(c.GetResults(static_cast<int>(k)), row);
            rows.push_back(std::move(row));
        }
    }
    // The table is rebuilt whole from its headings and the rows, so any columns added to it before
    // are replaced.
    table = ResultTable::FromRows(std::move(table.vHeadings), rows);
}

// A column of a moving-load table, read from the result.
void AddColumn(ResultTable& table, std::shared_ptr<const CValueColumn> pColumn)
{
    // The first column sets the row count, and each later one can only shorten it: columns of 120
    // and 118 entries give 118 rows.
    table.nRows = table.vColumns.empty() ? pColumn->GetCount() : std::min(table.nRows, pColumn->GetCount());
    table.vColumns.push_back(std::move(pColumn));
}

// Bridge Length, then per reaction the headings that `perReaction` adds.
template <class Ensemble, class Headings>
void BridgeReactionHeadings(const Ensemble& c, const std::vector<wxString>& headings, ResultTable& table,
                            Headings perReaction)
{
    // headings[0] heads the bridge-length column, and at() throws on an empty list.
    table.vHeadings.push_back(headings.at(0));
    const auto set = c.GetBridgeSet();
    const unsigned n = set ? ReactionCount(*set) : 0;
    for (unsigned j = 0; j < n; ++j)
        perReaction(j);
}

void AddEffect(std::vector<double>& row, const PointLoadEffect& e, bool bWithBeam)
{
    row.push_back(e.val);
    // Each effect adds two or three values: the value, the beam position when asked for, and the
    // load-model position.
    if (bWithBeam)
        row.push_back(e.xBeam);
    row.push_back(e.xLoadModel);
}
} // namespace

wxString ReactionHeading(const wxString& strWord, unsigned j, bool bMax)
{
    // Numbers count from 1, so j = 0 with bMax true gives the word followed by " 1 - Max".
    return strWord + wxString::Format(bMax ? " %d - Max" : " %d - Min", static_cast<int>(j + 1));
}

ResultTable ResultTable::FromRows(std::vector<wxString> headings, const std::vector<std::vector<double>>& rows)
{
    ResultTable table;
    table.vHeadings = std::move(headings);
    table.nRows = rows.size();
    for (std::size_t c = 0; c < table.vHeadings.size(); ++c)
    {
        // A row shorter than the headings gets NaN in the rest, and values past the last heading
        // are dropped. Example: 3 headings and a row of 2 values give NaN in column 2.
        std::vector<double> column(rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k)
            column[k] = c < rows[k].size() ? rows[k][c] : std::numeric_limits<double>::quiet_NaN();
        table.vColumns.push_back(MakeColumn(std::move(column)));
    }
    return table;
}

ResultTable EnvelopeEffectsTable(const CEnvelopeResults& e, const std::vector<wxString>& headings)
{
    ResultTable table;
    table.vHeadings = headings;
    const std::shared_ptr<const CEnvelope> bm = e.GetBMDEnvelope(), sf = e.GetSFDEnvelope();
    // Nine columns in all: the beam position of the upper bending-moment side, then the value and
    // load-model position for each side of both envelopes.
    AddColumn(table, EnvelopeColumn(bm, true, EnvelopeField::kBeamPosition));
    for (const auto& env : {bm, sf})
        for (bool bMax : {true, false})
        {
            AddColumn(table, EnvelopeColumn(env, bMax, EnvelopeField::kValue));
            AddColumn(table, EnvelopeColumn(env, bMax, EnvelopeField::kLoadModelPosition));
        }
    // The rows are also capped at the result's point count, and a negative count gives none.
    table.nRows = std::min(table.nRows, static_cast<std::size_t>(std::max(0, e.GetNoPoints())));
    return table;
}

ResultTable EnvelopeReactionsTable(std::shared_ptr<const CEnvelopeResults> e, const std::vector<wxString>& headings)
{
    ResultTable table;
    const unsigned n = e->GetBeam()->GetNoRestraints();
    table.vHeadings.push_back(headings.at(1));
    for (unsigned j = 0; j < n; ++j)
    {
        table.vHeadings.push_back(ReactionHeading(headings.at(0), j, true));
        table.vHeadings.push_back(ReactionHeading(headings.at(0), j, false));
    }
    if (n == 0 || e->GetNoLoadPositions() <= 0)
        return ResultTable::FromRows(table.vHeadings, {});
    AddColumn(table, LoadPositionColumn(e));
    for (unsigned j = 0; j < n; ++j)
    {
        AddColumn(table, ReactionColumn(e, j, true));
        AddColumn(table, ReactionColumn(e, j, false));
    }
    return table;
}

ResultTable CriticalValueEffectsTable(const CCriticalValueEnsemble& c, const std::vector<wxString>& headings)
{
    ResultTable table;
    table.vHeadings = headings;
    FillBridgeRows(c, table, [](const CCriticalValueResults& r, std::vector<double>& row) {
        for (const auto& pair : {r.GetBM(), r.GetSF()})
        {
            // Each bridge row holds the length, then 3 values for each side of bending and of
            // shear, 13 in all.
            AddEffect(row, pair.Max, true);
            AddEffect(row, pair.Min, true);
        }
    });
    return table;
}

ResultTable CriticalValueReactionsTable(const CCriticalValueEnsemble& c, const std::vector<wxString>& headings)
{
    ResultTable table;
    BridgeReactionHeadings(c, headings, table, [&](unsigned j) {
        table.vHeadings.push_back(ReactionHeading(headings.at(1), j, true));
        table.vHeadings.push_back(headings.at(3));
        table.vHeadings.push_back(ReactionHeading(headings.at(1), j, false));
        table.vHeadings.push_back(headings.at(3));
    });
    // There are four headings per reaction, so n is the reaction count: 2 restraints give 9
    // headings and n = 2. Each reaction then adds 4 values, the value and load-model position for
    // each side, which matches its headings.
    const std::size_t n = (table.vHeadings.size() - 1) / 4;
    FillBridgeRows(c, table, [n](const CCriticalValueResults& r, std::vector<double>& row) {
        const auto reactions = r.GetvR();
        for (std::size_t j = 0; j < n; ++j)
        {
            AddEffect(row, At(reactions, j).Max, false);
            AddEffect(row, At(reactions, j).Min, false);
        }
    });
    return table;
}

ResultTable CriticalRatioEffectsTable(const CCriticalRatioEnsemble& r, const std::vector<wxString>& headings)
{
    ResultTable table;
    table.vHeadings = headings;
    FillBridgeRows(r, table, [](const CCriticalRatioResults& k, std::vector<double>& row) {
        // Ratios are plain numbers, so each row holds 5 values counting the length.
        row.insert(row.end(), {k.GetBM().Max, k.GetBM().Min, k.GetSF().Max, k.GetSF().Min});
    });
    return table;
}

namespace
{
template <class Ensemble, class Value>
ResultTable MaxMinReactions(const Ensemble& c, const std::vector<wxString>& headings, Value value)
{
    ResultTable table;
    BridgeReactionHeadings(c, headings, table, [&](unsigned j) {
        table.vHeadings.push_back(ReactionHeading(headings.at(1), j, true));
        table.vHeadings.push_back(ReactionHeading(headings.at(1), j, false));
    });
    // There are two headings per reaction: 3 restraints give 7 headings and n = 3.
    const std::size_t n = (table.vHeadings.size() - 1) / 2;
    FillBridgeRows(c, table, [&](const auto& r, std::vector<double>& row) {
        const auto reactions = r.GetvR();
        for (std::size_t j = 0; j < n; ++j)
        {
            // value maps each reaction entry to the number shown.
            row.push_back(value(At(reactions, j).Max));
            row.push_back(value(At(reactions, j).Min));
        }
    });
    return table;
}
} // namespace

ResultTable CriticalRatioReactionsTable(const CCriticalRatioEnsemble& r, const std::vector<wxString>& headings)
{
    // Ratio reaction entries are already numbers.
    return MaxMinReactions(r, headings, [](double v) { return v; });
}

ResultTable ReferenceEffectsTable(const CCriticalValueEnsemble& c, const std::vector<wxString>& headings)
{
    ResultTable table;
    table.vHeadings = headings;
    FillBridgeRows(c, table, [](const CCriticalValueResults& k, std::vector<double>& row) {
        // Only the values are taken, without their positions.
        row.insert(row.end(), {k.GetBM().Max.val, k.GetBM().Min.val, k.GetSF().Max.val, k.GetSF().Min.val});
    });
    return table;
}

ResultTable ReferenceReactionsTable(const CCriticalValueEnsemble& c, const std::vector<wxString>& headings)
{
    return MaxMinReactions(c, headings, [](const PointLoadEffect& e) { return e.val; });
}

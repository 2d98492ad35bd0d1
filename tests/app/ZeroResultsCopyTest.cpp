// What statics makes zero reads zero wherever the user takes it out: the
// moment at the supports of a simple span under AA26, which the table shows
// as 0.00, is what Copy writes too (it wrote -3.410605131648481e-13).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "analysis/EnvelopeResults.h"
#include "analysis/MovingLoadAnalysis.h"
#include "model/LMEFactory.h"
#include "model/LoadModel.h"
#include "tests/core/BeamTestSupport.h"
#include "ui/GridView.h"
#include "ui/ResultGridTable.h"

TEST(ZeroResultsCopy, TheMomentAtTheSupportsOfASimpleSpanCopiesAsZero)
{
    const CLMEFactory library;
    const auto aa26 = std::make_shared<CLoadModel>(*library.GetA26Ensemble()->GetLoadModel(0));
    unsigned nSteps = 20;
    double step = 0.0;
    const auto env = CMovingLoadAnalysis(BridgeBeam({20.0}), aa26).Run(false, &nSteps, &step);
    const CGridView view;
    CResultGridTable table(EnvelopeEffectsTable(*env, view.m_saEnvelopeHeadings));
    const int n = table.GetNumberRows();
    ASSERT_GE(n, 4);
    // Columns: x, then the value and load position of BM max, BM min, SF max,
    // SF min. Row 0 is the beam's left end, at x exactly 0.
    const wxString zero = table.GetCopyText(0, 0);
    ASSERT_EQ(table.GetNumber(0, 0), 0.0);
    for (int row : {0, 1, n - 2, n - 1})
        for (int col : {1, 3})
            EXPECT_EQ(table.GetCopyText(row, col).ToStdString(), zero.ToStdString())
                << "row " << row << ", column " << col;
}

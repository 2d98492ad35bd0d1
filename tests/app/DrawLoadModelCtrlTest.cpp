#include "ui/DrawLoadModelCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "model/LoadModel.h"
#include "tests/app/UserLocaleSupport.h"
#include "ui/LoadModelDrawing.h"

namespace
{
const wxColour kRed(255, 0, 0);
const wxColour kGreen(0, 255, 0);
const wxColour kBlue(0, 0, 255);
const wxColour kGrey(224, 224, 224);

std::shared_ptr<CLoadModel> MakeModel()
{
    return std::make_shared<CLoadModel>(1, CString("test"));
}

std::vector<CDrawShape> Select(const std::vector<CDrawShape>& shapes, CDrawShape::Kind kind,
                               const wxColour& pen)
{
    std::vector<CDrawShape> out;
    for (const CDrawShape& s : shapes)
        if (s.kind == kind && (kind == CDrawShape::kText ? s.crText == pen : s.pen.colour == pen))
            out.push_back(s);
    return out;
}

// The tips of the filled arrow heads drawn in a colour, in drawing order.
std::vector<wxPoint> Tips(const std::vector<CDrawShape>& shapes, const wxColour& colour)
{
    std::vector<wxPoint> tips;
    for (const CDrawShape& s : Select(shapes, CDrawShape::kPolygon, colour))
        tips.push_back(s.vPoints.at(0));
    return tips;
}

// The x of the dotted scale lines and their labels.
struct Scale
{
    std::vector<int> vX;
    std::vector<wxString> vLabels;
};

Scale ReadScale(const std::vector<CDrawShape>& shapes)
{
    Scale scale;
    for (const CDrawShape& s : Select(shapes, CDrawShape::kLine, kGrey))
    {
        EXPECT_EQ(s.pen.style, DrawPenStyle::Dot);
        scale.vX.push_back(s.vPoints[0].x);
    }
    for (const CDrawShape& s : Select(shapes, CDrawShape::kText, kGrey))
        scale.vLabels.push_back(s.strText);
    return scale;
}

const wxSize kClient(500, 250);
} // namespace

// Two axles of 100 at 0 and -4 m: margin 1.2 m, extent 6400 x 3200, axles
// reaching half the height, metre lines from 2 down to -5.
TEST(LoadModelDrawingTest, TwoAxlesToScale)
{
    auto pModel = MakeModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPointLoad(100.0, -4.0);

    CLoadModelDrawing drawing;
    drawing.SetLoadModel(pModel);
    CDrawRecorder recorder;
    drawing.Paint(recorder, wxRect(wxPoint(0, 0), kClient));
    const auto& shapes = recorder.GetShapes();

    EXPECT_EQ(drawing.GetExtent(), wxSize(6400, 3200));
    EXPECT_DOUBLE_EQ(drawing.GetMargin(), 1200.0);
    EXPECT_DOUBLE_EQ(drawing.GetHalfHeight(), 1.6);

    // The front is one margin in from the right edge; the datum 10 px up.
    EXPECT_NEAR(recorder.LPtoDP(wxPoint(1200, 0)).x, kClient.x, 1);
    EXPECT_EQ(recorder.LPtoDP(wxPoint(0, 0)).y, kClient.y - 10);
    EXPECT_LT(recorder.LPtoDP(wxPoint(0, 1000)).y, recorder.LPtoDP(wxPoint(0, 0)).y);

    // Each axle: a shaft from half the height down to its tip on the datum.
    EXPECT_EQ(Tips(shapes, kRed), (std::vector<wxPoint>{{0, 0}, {-4000, 0}}));
    const auto shafts = Select(shapes, CDrawShape::kLine, kRed);
    ASSERT_EQ(shafts.size(), 2u);
    EXPECT_EQ(shafts[0].vPoints[0], wxPoint(0, 1600));
    EXPECT_EQ(shafts[1].vPoints[0], wxPoint(-4000, 1600));
    for (const CDrawShape& head : Select(shapes, CDrawShape::kPolygon, kRed))
    {
        EXPECT_EQ(head.brush.colour, kRed);
        EXPECT_GT(head.vPoints[1].y, 0); // the head points down at the datum
    }

    const Scale scale = ReadScale(shapes);
    EXPECT_EQ(scale.vX, (std::vector<int>{2000, 1000, 0, -1000, -2000, -3000, -4000, -5000}));
    EXPECT_EQ(scale.vLabels,
              (std::vector<wxString>{"2", "1", "0", "-1", "-2", "-3", "-4", "-5"}));
}

TEST(LoadModelDrawingTest, DirectionOfTravelArrowAndDatum)
{
    auto pModel = MakeModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPointLoad(100.0, -4.0);
    const auto shapes = RecordLoadModelDrawing(pModel, kClient);

    // Centred on the client area, 1.5 x the half height either side, tip to
    // the right (the way the model travels), filled with the white brush.
    const auto heads = Select(shapes, CDrawShape::kPolygon, *wxBLACK);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0].brush.colour, *wxWHITE);
    const wxPoint tip = heads[0].vPoints[0];
    const auto black = Select(shapes, CDrawShape::kLine, *wxBLACK);
    ASSERT_EQ(black.size(), 2u); // shaft and datum
    const wxPoint tail = black[0].vPoints[0];
    EXPECT_EQ(tip.y, tail.y);
    EXPECT_EQ(tip.x - tail.x, 2 * 2400);
    CDrawRecorder mapping;
    CLoadModelDrawing drawing;
    drawing.SetLoadModel(pModel);
    drawing.Paint(mapping, wxRect(wxPoint(0, 0), kClient));
    const int c = mapping.DPtoLP(wxPoint(kClient.x / 2, 0)).x;
    EXPECT_EQ((tip.x + tail.x) / 2, c);

    const auto captions = Select(shapes, CDrawShape::kText, *wxBLACK);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].strText, "Direction of Travel");
    EXPECT_GT(captions[0].vPoints[0].y, tip.y); // top above the arrow, text hanging over it
    EXPECT_LT(captions[0].vPoints[0].x, c);

    // The datum runs from the right margin to the far left.
    EXPECT_EQ(black[1].vPoints[0], wxPoint(1200, 0));
    EXPECT_EQ(black[1].vPoints[1], wxPoint(-6400, 0));
}

TEST(LoadModelDrawingTest, UniformLoadsSpanTheDrawing)
{
    auto pModel = MakeModel();
    pModel->AddUDL(9.0);
    pModel->AddUDL(4.5);
    const auto shapes = RecordLoadModelDrawing(pModel, wxSize(400, 200));

    // Length 5, margin 1.5 m: extent 8000 wide.
    const auto lines = Select(shapes, CDrawShape::kLine, kGreen);
    const auto tips = Tips(shapes, kGreen);
    ASSERT_EQ(tips.size(), 42u);
    ASSERT_EQ(lines.size(), 2u + 42u);
    EXPECT_EQ(lines[0].vPoints[0].x, 1500);
    EXPECT_EQ(lines[0].vPoints[1].x, -8000);
    // The larger load's line at 0.6 of the half height (4 m / 2 = 2 m): 1200.
    EXPECT_EQ(lines[0].vPoints[0].y, 1200);
    EXPECT_EQ(tips[0], wxPoint(1500, 0));
    EXPECT_EQ(tips[20], wxPoint(1500 - 8000, 0));
    EXPECT_EQ(tips[1].x - tips[0].x, -400);
    // The smaller load reaches half as high.
    const auto second = lines[1 + 21];
    EXPECT_EQ(second.vPoints[0].y, 600);
}

TEST(LoadModelDrawingTest, PartialLoadBetweenItsEnds)
{
    auto pModel = MakeModel();
    pModel->AddPointLoad(50.0, 0.0);
    pModel->AddPartialUDL(10.0, -20.0, 10.0);
    const auto shapes = RecordLoadModelDrawing(pModel, kClient);

    const auto lines = Select(shapes, CDrawShape::kLine, kBlue);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].vPoints[0].x, -20000);
    EXPECT_EQ(lines[0].vPoints[1].x, -10000);
    const auto tips = Tips(shapes, kBlue);
    ASSERT_EQ(tips.size(), 16u);
    EXPECT_EQ(tips.front().x, -10000);
    EXPECT_EQ(tips.back().x, -20000);
}

// A negative axle under a positive largest one: from the datum down to its
// (negative) height, the head at the lower end pointing down.
TEST(LoadModelDrawingTest, NegativeAxlePointsDown)
{
    auto pModel = MakeModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPointLoad(-50.0, -4.0);
    const auto shapes = RecordLoadModelDrawing(pModel, kClient);

    const auto shafts = Select(shapes, CDrawShape::kLine, kRed);
    ASSERT_EQ(shafts.size(), 2u);
    EXPECT_EQ(shafts[1].vPoints[0], wxPoint(-4000, 0));
    EXPECT_EQ(shafts[1].vPoints[1], wxPoint(-4000, -800));
    const auto heads = Select(shapes, CDrawShape::kPolygon, kRed);
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[1].vPoints[0], wxPoint(-4000, -800));
    EXPECT_GT(heads[1].vPoints[1].y, -800);
    EXPECT_GT(heads[1].vPoints[2].y, -800);
}

TEST(LoadModelDrawingTest, WiderControlHasFinerScaleStep)
{
    auto pModel = MakeModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPointLoad(100.0, -40.0);
    auto step = [&](const wxSize& client) {
        const Scale scale = ReadScale(RecordLoadModelDrawing(pModel, client));
        EXPECT_GE(scale.vX.size(), 2u);
        return scale.vX.size() < 2 ? 0 : scale.vX[0] - scale.vX[1];
    };
    const int nNarrow = step(wxSize(120, 60));
    const int nWide = step(wxSize(1200, 600));
    EXPECT_GT(nNarrow, nWide);
    EXPECT_GE(nWide, 1000);
    EXPECT_EQ(nWide % 1000, 0);
    EXPECT_EQ(nNarrow % 1000, 0);
}

// The model is drawn with its front at 0, as Finalize would place it, but
// the pages' model is not moved: they write back what they read from it.
TEST(LoadModelDrawingTest, PaintDrawsTheModelFinalisedWithoutMovingIt)
{
    auto pModel = MakeModel();
    for (double x : {0.0, 1.2, 3.4})
        pModel->AddPointLoad(120.0, x);
    const auto shapes = RecordLoadModelDrawing(pModel, kClient);
    std::vector<int> vX;
    for (const wxPoint& tip : Tips(shapes, kRed))
        vX.push_back(tip.x);
    EXPECT_EQ(vX, (std::vector<int>{-3400, -2200, 0}));
    EXPECT_FALSE(pModel->IsReady());
    const double expected[] = {0.0, 1.2, 3.4};
    for (unsigned i = 0; i < 3; ++i)
    {
        double m = 0.0, x = 0.0;
        pModel->GetPointLoad(i, m, x);
        EXPECT_EQ(x, expected[i]);
    }
}

// Degenerate input draws what it can and never a coordinate from a division by zero.
TEST(LoadModelDrawingTest, DegenerateModelsAndClientAreas)
{
    auto pZero = MakeModel();
    pZero->AddPointLoad(0.0, 0.0);
    pZero->AddUDL(0.0);
    auto shapes = RecordLoadModelDrawing(pZero, kClient);
    EXPECT_TRUE(Tips(shapes, kRed).empty());
    EXPECT_TRUE(Tips(shapes, kGreen).empty());
    const auto udl = Select(shapes, CDrawShape::kLine, kGreen);
    ASSERT_EQ(udl.size(), 1u);
    EXPECT_EQ(udl[0].vPoints[0].y, 0);

    // An empty model: margins of 2 m either side of the front.
    CLoadModelDrawing drawing;
    drawing.SetLoadModel(MakeModel());
    CDrawRecorder recorder;
    drawing.Paint(recorder, wxRect(wxPoint(0, 0), kClient));
    EXPECT_EQ(drawing.GetExtent().x, 4000);

    for (const wxSize& client : {wxSize(0, 0), wxSize(300, 0), wxSize(0, 300)})
    {
        shapes = RecordLoadModelDrawing(pZero, client);
        for (const CDrawShape& s : shapes)
            EXPECT_TRUE(s.kind == CDrawShape::kFill || s.kind == CDrawShape::kEdge);
    }
    shapes = RecordLoadModelDrawing(nullptr, kClient);
    EXPECT_FALSE(ReadScale(shapes).vX.empty());
}

// Whether a step in metres is 1, 2 or 5 times a power of ten.
bool IsNiceStep(double dStep)
{
    const double dDecade = std::pow(10.0, std::floor(std::log10(dStep) + 1e-9));
    const double dMantissa = dStep / dDecade;
    for (double d : {1.0, 2.0, 5.0, 10.0})
        if (std::fabs(dMantissa - d) < 1e-6 * d)
            return true;
    return false;
}

// Two axles 100 apart by the spacing, as typed on the vehicle page: every
// finite model is drawn with a bounded count of scale lines at a step of 1, 2
// or 5 x 10^k metres, labels that do not overlap, and both axles in view.
void CheckTwoAxlesDrawing(double dSpacing, const wxSize& client)
{
    {
        {
            auto pModel = MakeModel();
            pModel->AddPointLoad(100.0, 0.0);
            pModel->AddPointLoad(100.0, dSpacing);
            CLoadModelDrawing drawing;
            drawing.SetLoadModel(pModel);
            CDrawRecorder recorder;
            recorder.SetShapeLimit(1000); // a runaway scale throws instead of hanging
            ASSERT_NO_THROW(drawing.Paint(recorder, wxRect(wxPoint(0, 0), client)));
            const auto& shapes = recorder.GetShapes();

            // Both axles stand apart on the picture, with shafts of some height.
            const auto tips = Tips(shapes, kRed);
            ASSERT_EQ(tips.size(), 2u);
            // The first axle typed is the rear one once the front stands at 0.
            const wxPoint ptRear = recorder.LPtoDP(tips[0]);
            const wxPoint ptFront = recorder.LPtoDP(tips[1]);
            for (const wxPoint& pt : {ptFront, ptRear})
            {
                EXPECT_GE(pt.x, 0);
                EXPECT_LT(pt.x, client.x);
                EXPECT_EQ(pt.y, client.y - 10) << "on the datum";
            }
            EXPECT_GT(ptFront.x - ptRear.x, client.x / 3) << "the rear axle behind the front one";
            for (const CDrawShape& shaft : Select(shapes, CDrawShape::kLine, kRed))
                EXPECT_GT(recorder.LPtoDP(shaft.vPoints[1]).y - recorder.LPtoDP(shaft.vPoints[0]).y,
                          client.y / 4);

            // The scale: a few dozen lines at most, evenly at a nice step.
            const Scale scale = ReadScale(shapes);
            EXPECT_LE(scale.vX.size(), 42u);
            int nInView = 0;
            for (int x : scale.vX)
                nInView += recorder.LPtoDP(wxPoint(x, 0)).x >= 0 && recorder.LPtoDP(wxPoint(x, 0)).x < client.x;
            EXPECT_GE(nInView, 2);
            for (size_t i = 1; i + 1 < scale.vX.size(); ++i)
                EXPECT_NEAR(scale.vX[i - 1] - scale.vX[i], scale.vX[i] - scale.vX[i + 1], 2);
            if (scale.vX.size() >= 2)
            {
                const double dStep = (scale.vX[0] - scale.vX[1]) / drawing.GetUnit();
                // Whole metres once the model is a few metres long.
                if (dSpacing >= 4.0)
                    EXPECT_GE(dStep, 1.0 - 1e-9);
                EXPECT_TRUE(IsNiceStep(dStep)) << dStep << " m";
            }

            // Labels, drawn right to left, never overlap, and enough stay.
            const auto labels = Select(shapes, CDrawShape::kText, kGrey);
            for (size_t i = 1; i < labels.size(); ++i)
            {
                const int nRight = labels[i].vPoints[0].x + recorder.GetTextExtent(labels[i].strText).x;
                EXPECT_LE(nRight, labels[i - 1].vPoints[0].x)
                    << labels[i].strText << " runs into " << labels[i - 1].strText;
            }
            EXPECT_GE(labels.size(), std::min<size_t>(2, scale.vX.size()));
            for (const CDrawShape& label : labels)
                EXPECT_LE(label.strText.length(), 9u) << label.strText; // "-1.5e+300"
        }
    }
}

TEST(LoadModelDrawingTest, ModelsOfAnyLengthDrawBoundedWithAReadableScale)
{
    const double spacings[] = {4e-4, 0.05, 30.0, 100.0, 1e3, 1e5, 1e7, 1e10, 5e11, 1e12, 1e300, 1.5e308,
                               std::numeric_limits<double>::max()};
    for (const wxSize& client : {kClient, wxSize(700, 350), wxSize(1200, 600), wxSize(250, 500)})
    {
        for (double dSpacing : spacings)
        {
            SCOPED_TRACE(testing::Message() << "spacing " << dSpacing << " on " << client.x << " px");
            CheckTwoAxlesDrawing(dSpacing, client);
        }
    }
}

// Loads near the largest numbers, or over less than a metre: every arrow is
// upright inside the picture, at its height, under a scale of at least two
// labelled lines in view whose labels are numbers and never overlap.
void CheckDrawnInsideWithAReadableScale(const CLoadModel& model, const wxSize& client)
{
    CLoadModelDrawing drawing;
    drawing.SetLoadModel(std::make_shared<CLoadModel>(model));
    CDrawRecorder recorder;
    recorder.SetShapeLimit(2000);
    ASSERT_NO_THROW(drawing.Paint(recorder, wxRect(wxPoint(0, 0), client)));
    const auto& shapes = recorder.GetShapes();
    const auto inside = [&](const wxPoint& pt) {
        const wxPoint dp = recorder.LPtoDP(pt);
        return dp.x >= 0 && dp.x <= client.x && dp.y >= 0 && dp.y <= client.y;
    };

    // Load arrows: upright shafts whose ends both lie in the picture.
    for (const wxColour& colour : {kRed, kBlue, kGreen})
    {
        for (const CDrawShape& shape : Select(shapes, CDrawShape::kLine, colour))
        {
            const bool bShaft = shape.vPoints[0].x == shape.vPoints[1].x;
            const bool bLevel = shape.vPoints[0].y == shape.vPoints[1].y;
            EXPECT_TRUE(bShaft || bLevel) << "a slanting line from " << shape.vPoints[0].x << ","
                                          << shape.vPoints[0].y << " to " << shape.vPoints[1].x << ","
                                          << shape.vPoints[1].y;
            if (bShaft)
            {
                EXPECT_TRUE(inside(shape.vPoints[0]) && inside(shape.vPoints[1]))
                    << "an arrow out of the picture at x " << recorder.LPtoDP(shape.vPoints[0]).x;
            }
        }
    }

    // The scale: two or more lines in view, labelled with short numbers that
    // do not run into each other.
    const Scale scale = ReadScale(shapes);
    int nInView = 0;
    for (int x : scale.vX)
    {
        const int dx = recorder.LPtoDP(wxPoint(x, 0)).x;
        nInView += dx >= 0 && dx < client.x;
    }
    EXPECT_GE(nInView, 2);
    const auto labels = Select(shapes, CDrawShape::kText, kGrey);
    int nLabelsInView = 0;
    for (size_t i = 0; i < labels.size(); ++i)
    {
        // A number, subnormal ones included (which ToCDouble refuses).
        const std::string strLabel = labels[i].strText.ToStdString();
        char* pEnd = nullptr;
        const double d = std::strtod(strLabel.c_str(), &pEnd);
        EXPECT_TRUE(!strLabel.empty() && *pEnd == '\0' && std::isfinite(d)) << strLabel;
        EXPECT_LE(labels[i].strText.length(), 9u) << labels[i].strText;
        const int dx = recorder.LPtoDP(labels[i].vPoints[0]).x;
        nLabelsInView += dx >= 0 && dx < client.x;
        if (i == 0)
            continue;
        const int nRight = labels[i].vPoints[0].x + recorder.GetTextExtent(labels[i].strText).x;
        EXPECT_LE(nRight, labels[i - 1].vPoints[0].x)
            << labels[i].strText << " runs into " << labels[i - 1].strText;
    }
    EXPECT_GE(nLabelsInView, 2);
}

TEST(LoadModelDrawingTest, LoadsNearTheLargestNumbersOrUnderAMetreDrawInsideWithAReadableScale)
{
    const double dMax = std::numeric_limits<double>::max();
    struct Case
    {
        const char* szWhat;
        std::vector<std::array<double, 2>> vAxles;        // magnitude, location
        std::vector<std::array<double, 3>> vPartials;     // magnitude, location, cover
        std::vector<double> vUniform;
    };
    const Case cases[] = {
        {"axles of 1e308 and 5e307", {{1e308, 0.0}, {5e307, -4.0}}, {}, {}},
        {"axles of the largest number", {{dMax, 0.0}, {-dMax, -4.0}}, {}, {}},
        {"a partial load from -1e308 over 1.7e308", {}, {{10.0, -1e308, 1.7e308}}, {}},
        {"a partial load of 1e308 from -1e308 over 1.7e308", {{5.0, 0.0}}, {{1e308, -1e308, 1.7e308}}, {}},
        {"lane loads of 1e308 and -1e308", {{100.0, 0.0}, {100.0, -4.0}}, {}, {1e308, -1e308}},
        {"axles half a metre apart", {{100.0, 0.0}, {100.0, -0.5}}, {}, {}},
        {"a partial load over 0.2 m", {}, {{10.0, -0.1, 0.2}}, {}},
        {"axles a millimetre apart", {{100.0, 0.0}, {100.0, -0.001}}, {}, {}},
        {"axles 1e-310 m apart", {{100.0, 0.0}, {100.0, -1e-310}}, {}, {}},
        {"an axle lifting as hard as the other presses", {{100.0, 0.0}, {-100.0, -4.0}}, {}, {}},
        {"an axle lifting 1e308 m behind one pressing", {{100.0, 0.0}, {-100.0, 1e308}}, {}, {}},
        {"an axle lifting the largest number of metres behind", {{100.0, 0.0}, {-100.0, dMax}}, {}, {}},
        {"a partial load lifting over 1e308 m", {{5.0, 0.0}}, {{-10.0, -1e308, 1e308}}, {}},
        {"loads lifting near the largest numbers", {{-dMax, 0.0}}, {{-1e308, -1e308, 1.7e308}}, {-dMax}},
        {"one axle", {{100.0, 0.0}}, {}, {}},
        {"uniform loads only", {}, {}, {9.0}},
    };
    for (const wxSize& client : {kClient, wxSize(1200, 600), wxSize(250, 500)})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.szWhat << " on " << client.x << " px");
            CLoadModel model(1, CString("test"));
            for (const auto& axle : c.vAxles)
                model.AddPointLoad(axle[0], axle[1]);
            for (const auto& partial : c.vPartials)
                model.AddPartialUDL(partial[0], partial[1], partial[2]);
            for (double udl : c.vUniform)
                model.AddUDL(udl);
            CheckDrawnInsideWithAReadableScale(model, client);
        }
    }
}

// The heights are in proportion to the loads however large they are.
TEST(LoadModelDrawingTest, AxlesNearTheLargestNumberKeepTheirProportions)
{
    auto pModel = MakeModel();
    pModel->AddPointLoad(1e308, 0.0);
    pModel->AddPointLoad(5e307, -4.0);
    const auto shafts = Select(RecordLoadModelDrawing(pModel, kClient), CDrawShape::kLine, kRed);
    ASSERT_EQ(shafts.size(), 2u);
    EXPECT_EQ(shafts[0].vPoints[0], wxPoint(0, 1600));
    EXPECT_EQ(shafts[1].vPoints[0], wxPoint(-4000, 800));
}

TEST(LoadModelDrawingTest, ScaleStepsAndLabels)
{
    const struct
    {
        double dAtLeast;
        double dStep;
    } steps[] = {
        {0.0, 1.0},     {0.3, 0.5},      {1.0, 1.0},     {1.01, 2.0},       {2.0, 2.0},
        {2.5, 5.0},     {5.0, 5.0},      {7.0, 10.0},    {11.2, 20.0},      {57.0, 100.0},
        {240000, 5e5},  {1.3e299, 2e299}, {1e300, 1e300}, {std::nan(""), 1.0}, {-3.0, 1.0},
        {0.04, 0.05},   {1.1e-4, 2e-4},  {3e-250, 5e-250},
    };
    for (const auto& c : steps)
        EXPECT_DOUBLE_EQ(CLoadModelDrawing::NiceStep(c.dAtLeast), c.dStep) << c.dAtLeast;

    // Whole metres on whole-metre steps; on finer steps the decimals of the
    // step, or an exponent once they are many.
    const struct
    {
        double dMetres;
        double dStep;
        const char* label;
    } labels[] = {
        {0.0, 1.0, "0"},          {-0.3, 1.0, "0"},           {2.0, 1.0, "2"},
        {-4.0, 2.0, "-4"},        {-5.5, 1.0, "-6"},          {999999.0, 1.0, "999999"},
        {-1e6, 1e5, "-1e+06"},    {-1.5e12, 5e11, "-1.5e+12"}, {2e300, 1e300, "2e+300"},
        {-0.4, 0.2, "-0.4"},      {-1.0, 0.5, "-1.0"},        {0.1 * 3, 0.1, "0.3"},
        {-1e-9, 0.2, "0"},        {-0.0012, 2e-4, "-0.0012"}, {-1.5e-5, 5e-6, "-1.5e-05"},
        {-3e-300, 1e-300, "-3e-300"},
    };
    for (const auto& c : labels)
        EXPECT_EQ(CLoadModelDrawing::ScaleLabel(c.dMetres, c.dStep), c.label) << c.dMetres;

    // With the user's decimal mark.
    ASSERT_TRUE(RequireLocale("de_DE.UTF-8"));
    ScopedUserLocale german("de_DE.UTF-8");
    EXPECT_EQ(CLoadModelDrawing::ScaleLabel(-0.4, 0.2), "-0,4");
    EXPECT_EQ(CLoadModelDrawing::ScaleLabel(-1.5e12, 5e11), "-1,5e+12");
    EXPECT_EQ(CLoadModelDrawing::ScaleLabel(-12.0, 2.0), "-12");
}

// The painter, not only the recorder, shows both axles of a long model.
TEST(DrawLoadModelCtrlTest, PaintsTheAxlesOfALongModel)
{
    for (double dSpacing : {1e7, 1e10})
    {
        SCOPED_TRACE(dSpacing);
        auto pModel = MakeModel();
        pModel->AddPointLoad(100.0, 0.0);
        pModel->AddPointLoad(100.0, dSpacing);
        CLoadModelDrawing drawing;
        drawing.SetLoadModel(pModel);
        wxBitmap bitmap(kClient.x, kClient.y, 24);
        wxMemoryDC dc(bitmap);
        CWxDrawContext context(dc);
        drawing.Paint(context, wxRect(wxPoint(0, 0), kClient));
        dc.SelectObject(wxNullBitmap);

        // Red runs up from the datum at two places far apart.
        const wxImage image = bitmap.ConvertToImage();
        const int y = kClient.y - 10 - kClient.y / 8;
        std::vector<int> vRed;
        for (int x = 0; x < kClient.x; ++x)
            if (image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0)
                vRed.push_back(x);
        ASSERT_FALSE(vRed.empty());
        EXPECT_GT(vRed.back() - vRed.front(), kClient.x / 3);
    }
}

TEST(DrawingTest, RoundAndSign)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double x;
        int round;
        int sign;
    } cases[] = {
        {2.5, 3, 1}, {-2.5, -3, -1}, {0.49, 0, 1}, {-0.49, 0, -1}, {0.0, 0, 0}, {nan, 0, 0},
        {1e12, std::numeric_limits<int>::max(), 1}, {-1e12, -std::numeric_limits<int>::max(), -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CDrawing::Round(c.x), c.round) << c.x;
        EXPECT_EQ(CDrawing::Sign(c.x), c.sign) << c.x;
    }
}

TEST(DrawingTest, ArrowHeadStyles)
{
    auto draw = [](bool bClosed, bool bFilled) {
        CDrawRecorder recorder;
        CDrawing::DrawArrow(recorder, 0, 0, 100, 0, 30.0, 10.0, bClosed, bFilled);
        return recorder.GetShapes();
    };
    // Tip at (100, 0); the head reaches back 30 with half-width 10.
    const auto filled = draw(false, true);
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_EQ(filled[1].kind, CDrawShape::kPolygon);
    const std::vector<wxPoint> expected{{100, 0}, {70, -10}, {70, 10}};
    ASSERT_EQ(filled[1].vPoints.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        // Fractions are dropped, so a coordinate may fall short by one.
        EXPECT_NEAR(filled[1].vPoints[i].x, expected[i].x, 1);
        EXPECT_NEAR(filled[1].vPoints[i].y, expected[i].y, 1);
    }

    const auto closed = draw(true, false);
    ASSERT_EQ(closed.size(), 4u); // shaft and three sides
    const auto open = draw(false, false);
    ASSERT_EQ(open.size(), 3u); // shaft and two barbs
    EXPECT_EQ(open[2].vPoints[0], filled[1].vPoints[2]);
    EXPECT_EQ(open[2].vPoints[1], wxPoint(100, 0));
}

// The painter puts the logical drawing where the mapping says.
TEST(DrawLoadModelCtrlTest, PaintsAxlesWhereTheMappingPutsThem)
{
    auto pModel = MakeModel();
    pModel->AddPointLoad(100.0, 0.0);
    pModel->AddPointLoad(100.0, -4.0);
    CLoadModelDrawing drawing;
    drawing.SetLoadModel(pModel);

    wxBitmap bitmap(kClient.x, kClient.y, 24);
    wxMemoryDC dc(bitmap);
    CWxDrawContext context(dc);
    drawing.Paint(context, wxRect(wxPoint(0, 0), kClient));
    const wxPoint mid = context.LPtoDP(wxPoint(-4000, 800));
    dc.SelectObject(wxNullBitmap);

    const wxImage image = bitmap.ConvertToImage();
    EXPECT_EQ(image.GetRed(mid.x, mid.y), 255);
    EXPECT_EQ(image.GetGreen(mid.x, mid.y), 0);
    // Away from every load the background is white.
    const wxPoint empty = context.LPtoDP(wxPoint(-2000, 800));
    EXPECT_EQ(image.GetGreen(empty.x, empty.y), 255);
}

TEST(DrawLoadModelCtrlTest, ControlSharesTheModelAndRepaints)
{
    auto* pFrame = new wxFrame(nullptr, wxID_ANY, "draw", wxDefaultPosition, wxSize(600, 300));
    auto* pCtrl = new CDrawLoadModelCtrl(pFrame, 1033, wxPoint(0, 0), wxSize(500, 250));
    auto pModel = MakeModel();
    pModel->AddPointLoad(100.0, 2.0);
    pCtrl->SetLoadModel(pModel);
    pCtrl->SetBkColor(wxColour(255, 255, 255));
    EXPECT_EQ(pCtrl->GetLoadModel(), pModel);
    EXPECT_EQ(pCtrl->GetBkColor(), wxColour(255, 255, 255));
    pFrame->Show();
    pCtrl->Refresh(false);
    pCtrl->Update();
    pFrame->Destroy();
}

// A model's curve as the 2-D graph draws it: at the resolution of the pixel columns it covers, its
// extremes in each column where it is denser than the screen, its line where it is not.
#include "graph/GraphTestSupport.h"

#include "data/GFunctionModel.h"
#include "data/GMathEngine.h"
#include "page/analysis/GUIHelperDataCurveFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

struct SModelCurveCase {
    const char* what;
    double hertz; // of the sine A sin(2 pi f t) over 0 to 1000 s
    bool band;    // denser than the pixel columns: drawn as a band through its extremes
};

// A sine A sin(2 pi f t) fitted over a column of 0 to 1000 s, drawn on its graph over the x range given.
class ModelCurveDrawing {
public:
    GraphWorld world;
    GUIGraph2D* graph = nullptr;

    // fitted: the box fits the rows from 0 to 1000 s, and the model beyond them is dotted; else the
    // model is drawn over the whole plot.
    void Draw(double hertz, double xMin, double xMax, bool fitted = false) {
        GDataSet* set = world.AddDataSet(L"Run 1");
        GColumn* x = world.AddColumn(set, L"Time", L"s", {0, 250, 500, 750, 1000});
        GColumn* y = world.AddColumn(set, L"Voltage", L"V", {0, 0, 0, 0, 0});
        graph = world.AddGraph();
        graph->SetXColumn(x->GetID(), true);
        graph->AddYColumn(y->GetID(), 0);
        graph->SetXAxisMin(xMin, true);
        graph->SetXAxisMax(xMax, true);
        graph->SetYAxisMin(-2, true, true);
        graph->SetYAxisMax(2, true, true);
        world.LayOut(graph);
        GPage* page = world.Page().Page();
        auto* box = new GUIHelperDataCurveFit(page);
        page->InsertObject(box);
        graph->AddHelperDataObjectWithOffset(box, y->GetID());
        box->SetUseEntireRange(!fitted);
        box->mFitMethod = fitted ? 1 : 0;
        if (fitted) {
            box->mRangeMin = 0;
            box->mRangeMax = 1000;
        }
        GFunctionModel* model = GetOrCreateCurveFitDataSet()->AddNewFunctionModel(L"Fit");
        model->SetModelType(16, 1, L"t");
        box->mFunctionModelID = model->GetID();
        graph->AddYColumn(model->GetID(), x->GetID());
        // As a fit left it (the graph's own fit of the flat column gives way to it).
        const double turn = GetUseRadians() ? 2 * M_PI : 360.0;
        model->SetCoefficients({1.0, turn * hertz, 0.0, 0.0});
        ASSERT_EQ(graph->GetFunctionModelTraceIDs(), std::vector<uint32_t>{model->GetID()});
        world.Target()->Clear();
        GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
        graph->XDrawFittedCurves(context);
    }
    // The model's height from -1 to 1 on the device.
    double Amplitude() const {
        return std::fabs(graph->DataPointToPagePoint(GRealPoint(0, 1), false).y -
                         graph->DataPointToPagePoint(GRealPoint(0, -1), false).y) *
               72.0;
    }
};

class GraphModelCurve : public ::testing::TestWithParam<SModelCurveCase> {};

TEST_P(GraphModelCurve, FollowsTheSineAtThePlotsPixels) {
    const SModelCurveCase& row = GetParam();
    ModelCurveDrawing drawing;
    drawing.Draw(row.hertz, 0, 1000);
    GUIGraph2D* graph = drawing.graph;
    auto& target = drawing.world.Target();

    // The height the curve covers in each device column of the plot, from its line's segments.
    const GRect area = graph->GetDataAreaRect();
    const double amplitude = drawing.Amplitude();
    std::map<long, std::pair<double, double>> covered;
    size_t vertices = 0;
    for (const SRecordedDrawing& op : target->Pens())
        for (const SXPenShape& shape : op.shapes) {
            if (shape.kind != SXPenShape::kPolyline)
                continue;
            vertices += shape.points.size();
            for (size_t k = 1; k < shape.points.size(); ++k) {
                const GRealPoint& a = shape.points[k - 1];
                const GRealPoint& b = shape.points[k];
                for (long c = std::lround(std::floor(std::min(a.x, b.x)));
                     c <= std::lround(std::floor(std::max(a.x, b.x))); ++c) {
                    auto [entry, fresh] =
                        covered.emplace(c, std::make_pair(std::min(a.y, b.y), std::max(a.y, b.y)));
                    if (!fresh) {
                        entry->second.first = std::min(entry->second.first, std::min(a.y, b.y));
                        entry->second.second = std::max(entry->second.second, std::max(a.y, b.y));
                    }
                }
            }
        }
    const long first = std::lround(std::ceil(area.left * 72.0));
    const long last = std::lround(std::floor(area.right * 72.0)) - 1;
    size_t full = 0;
    for (long c = first; c < last; ++c) {
        const auto found = covered.find(c);
        if (found != covered.end() && found->second.second - found->second.first > 0.9 * amplitude)
            ++full;
    }
    const double columns = static_cast<double>(last - first);
    if (row.band) {
        // A sine of 3,000 turns over some 400 columns fills its band in (nearly) every column, not the
        // 35 clean turns or the beat its samples at the pixels alias to.
        EXPECT_GT(static_cast<double>(full), 0.98 * columns) << row.what;
    } else {
        // A slow one is the line through its value at each pixel, a vertex a column.
        EXPECT_LT(static_cast<double>(full), 0.02 * columns) << row.what;
        EXPECT_NEAR(static_cast<double>(vertices), (area.right - area.left) * 72.0, 2.0) << row.what;
    }
}

// Beyond the fit's range the model is dotted; where it is denser than the screen, its dots mark the
// ends of its band in each column rather than the few slow waves its samples at the pixels alias to.
TEST(GraphModelCurveBeyond, DotsTheEndsOfADenseSinesBand) {
    ModelCurveDrawing drawing;
    drawing.Draw(3.0, -500, 1500, true);
    std::map<long, std::pair<double, double>> dotted;
    for (const SRecordedDrawing& op : drawing.world.Target()->Pens())
        for (const SXPenShape& shape : op.shapes) {
            if (shape.kind != SXPenShape::kPixel)
                continue;
            const GRealPoint& p = shape.points.at(0);
            auto [entry, fresh] = dotted.emplace(std::lround(std::floor(p.x)), std::make_pair(p.y, p.y));
            entry->second.first = std::min(entry->second.first, p.y);
            entry->second.second = std::max(entry->second.second, p.y);
        }
    const double from = std::ceil(drawing.graph->DataPointToPagePoint(GRealPoint(-500, 0), false).x * 72.0);
    const double to = std::floor(drawing.graph->DataPointToPagePoint(GRealPoint(-10, 0), false).x * 72.0);
    size_t columns = 0, full = 0;
    for (long c = std::lround(from); c < std::lround(to); ++c) {
        ++columns;
        const auto found = dotted.find(c);
        if (found != dotted.end() && found->second.second - found->second.first > 0.9 * drawing.Amplitude())
            ++full;
    }
    ASSERT_GT(columns, 50u);
    EXPECT_GT(static_cast<double>(full), 0.98 * static_cast<double>(columns));
}

INSTANTIATE_TEST_SUITE_P(Sines, GraphModelCurve,
                         ::testing::Values(SModelCurveCase{"3 Hz, 3,000 turns", 3.0, true},
                                           SModelCurveCase{"2.9 Hz, near an alias", 2.9, true},
                                           SModelCurveCase{"0.003 Hz, 3 turns", 0.003, false}));

} // namespace

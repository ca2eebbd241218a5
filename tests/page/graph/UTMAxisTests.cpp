// Latitude and longitude axes of a graph in UTM: the ticks the axis asks for, drawn on a recording
// target at the pixels of their positions with the zone labels, and the ordinary ticks an axis falls
// back to.
#include "GraphTestSupport.h"

#include "core/GTextUtils.h"
#include "data/GGeoDataUtils.h"
#include "page/graph/GAxisTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kScale = 100.0; // device pixels per page unit
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class UTMAxisDrawingTest : public ::testing::Test {
protected:
    UTMAxisDrawingTest() {
        SetGlobalGeoDisplayType(kGeoUTM, false, false);
        GDataSet* set = fWorld.AddDataSet(L"Walk");
        fLongitude = fWorld.AddColumn(set, L"lon", L"", {5.5, 6.5});
        fLongitude->SetGeoRole(kGeoLongitude, kGeoUTM);
        GColumn* latitude = fWorld.AddColumn(set, L"lat", L"", {45.0, 46.0});
        latitude->SetGeoRole(kGeoLatitude, kGeoUTM);
        fGraph = fWorld.AddGraph();
        fGraph->mXAxis.m_ColumnIDs = {fLongitude->GetID()};
        fGraph->mYAxis.m_ColumnIDs = {latitude->GetID()};
        SetLimits(5.5, 6.5, 45.0);
    }
    ~UTMAxisDrawingTest() override { SetGlobalGeoDisplayType(kGeoDecimalDegrees, false, false); }

    void SetLimits(double minimum, double maximum, double latitude) {
        fGraph->mXAxis.m_Min = minimum;
        fGraph->mXAxis.m_Max = maximum;
        fGraph->mYAxis.m_Min = latitude;
        fGraph->mYAxis.m_Max = latitude + 1.0;
        fGraph->mXAxis.ComputeTicks();
    }
    // What the axis asks of the geographic scale for its limits (with the ordinary tick routine).
    bool Expected(std::vector<double>& positions, std::vector<std::wstring>& labels, uint32_t& minor) {
        return ComputeUTMAxisTicks(fLongitude->GetID(), fGraph->mXAxis.m_Min, fGraph->mXAxis.m_Max,
                                   fGraph->mYAxis.m_Min, &positions, &labels, &minor,
                                   [](double a, double b, std::vector<double>* ticks, uint32_t* count) {
                                       ComputeAxisTicks(a, b, ticks, count, false, 0);
                                   });
    }
    void ExpectOrdinaryTicks(const char* what) {
        std::vector<double> ticks;
        uint32_t minor = 0;
        ComputeAxisTicks(fGraph->mXAxis.m_Min, fGraph->mXAxis.m_Max, &ticks, &minor, false, 0);
        EXPECT_EQ(fGraph->mXAxis.m_Ticks, ticks) << what;
        EXPECT_EQ(fGraph->mXAxis.m_MinorTickCount, minor) << what;
        EXPECT_TRUE(fGraph->mXAxis.m_TickLabels.empty()) << what;
    }

    GraphWorld fWorld;
    GColumn* fLongitude = nullptr;
    GUIGraphCartesian* fGraph = nullptr;
};

TEST_F(UTMAxisDrawingTest, ALongitudeAxisAcrossZonesDrawsItsZoneLabelsAtTheirPositions) {
    std::vector<double> positions;
    std::vector<std::wstring> labels;
    uint32_t minor = 0;
    ASSERT_TRUE(Expected(positions, labels, minor));
    GAxis& axis = fGraph->mXAxis;
    EXPECT_EQ(axis.m_Ticks, positions);
    EXPECT_EQ(axis.m_TickLabels, labels);
    EXPECT_EQ(axis.m_MinorTickCount, minor);
    // The metres run on past the edge at 6 degrees: zone 31 labels below it, zone 32 above.
    bool zone31 = false, zone32 = false;
    for (size_t i = 0; i < positions.size(); ++i) {
        const bool inZone32 = positions[i] >= 6.0;
        EXPECT_NE(labels[i].find(inZone32 ? L"[32]" : L"[31]"), std::wstring::npos)
            << WideToUTF8String(labels[i]);
        zone31 |= !inZone32 && positions[i] >= 5.5;
        zone32 |= inZone32 && positions[i] <= 6.5;
    }
    EXPECT_TRUE(zone31 && zone32);

    std::shared_ptr<RecordingDrawingTarget> target;
    GXDrawingContext context = MakeRecordingContext(target, 8.0, 6.0, kScale);
    axis.XDraw(context);
    // Labels: those of the ticks within the limits, in order, each centred on its tick.
    std::vector<std::wstring> drawn;
    std::vector<double> centres;
    for (const SRecordedDrawing& op : target->Operations())
        if (op.kind == SRecordedDrawing::kText) {
            drawn.push_back(op.text);
            centres.push_back((op.rect.left + op.rect.right) / 2.0);
        }
    std::vector<std::wstring> inside;
    std::vector<double> insideCentres;
    for (size_t i = 0; i < positions.size(); ++i)
        if (positions[i] >= 5.5 && positions[i] <= 6.5) {
            inside.push_back(labels[i]);
            insideCentres.push_back(axis.ValueToCoordinate(positions[i]) * kScale);
        }
    ASSERT_EQ(drawn, inside);
    ASSERT_GE(drawn.size(), 3u);
    for (size_t i = 1; i + 1 < drawn.size(); ++i) // the end labels may be moved inside the band
        EXPECT_NEAR(centres[i], insideCentres[i], 1e-6) << i;
    // Tick marks: one at the pixel of every major position within the limits.
    std::vector<double> marks;
    for (const SRecordedDrawing& pen : target->Pens())
        for (const SXPenShape& shape : pen.shapes)
            if (shape.kind == SXPenShape::kPolyline && shape.points.size() == 2)
                marks.push_back(shape.points[0].x);
    size_t checked = 0;
    for (double position : positions) {
        if (position < 5.5 || position > 6.5)
            continue;
        const double pixel = axis.ValueToCoordinate(position) * kScale;
        bool found = false;
        for (double x : marks)
            found |= std::fabs(x - pixel) < 1e-6;
        EXPECT_TRUE(found) << position << " at " << pixel;
        ++checked;
    }
    EXPECT_EQ(checked, drawn.size());
    EXPECT_GT(marks.size(), checked) << "minor ticks between them";
}

TEST_F(UTMAxisDrawingTest, AxesTheScaleRefusesGetOrdinaryTicks) {
    struct Case {
        const char* what;
        double minimum, maximum, latitude;
        int32_t displayType;
    } cases[] = {
        {"three zones", 5.5, 12.5, 45.0, kGeoUTM},
        {"NaN latitude", 5.5, 6.5, kNaN, kGeoUTM},
        {"lo on a zone edge", 5.995, 6.5, 45.0, kGeoUTM},
        {"degrees and minutes", 5.5, 6.5, 45.0, kGeoDegreesMinutes},
    };
    for (const Case& c : cases) {
        fLongitude->SetGPSColumnNames(c.displayType);
        SetLimits(c.minimum, c.maximum, c.latitude);
        ExpectOrdinaryTicks(c.what);
    }
    // Back in UTM within one zone, the scale answers again.
    fLongitude->SetGPSColumnNames(kGeoUTM);
    SetLimits(6.5, 7.5, 45.0);
    EXPECT_FALSE(fGraph->mXAxis.m_TickLabels.empty());
    EXPECT_NE(fGraph->mXAxis.m_TickLabels.front().find(L"[32]"), std::wstring::npos);
}

} // namespace

// The region a fill and a one-pixel outline of an open convex polygon cover: its outlined edges
// moved out by half a pixel, corners mitred or bevelled, square-cut ends with the sliver a sharp end
// pokes out, all on the device; and the polygons it refuses.
#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXStSolidFill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Page units of two device pixels across and four down.
GXDrawingContext Context() {
    GXDrawingContext context;
    context.SetTransformation(GRect(0.0, 0.0, 50.0, 25.0), GRect(0.0, 0.0, 100.0, 100.0));
    return context;
}

std::vector<GRealPoint> ToPage(const GXDrawingContext& context, const std::vector<GRealPoint>& device) {
    std::vector<GRealPoint> page;
    for (const GRealPoint& p : device)
        page.push_back(context.ToPage(p));
    return page;
}

void ExpectDevicePoints(const GXDrawingContext& context, const std::vector<GRealPoint>& region,
                        const std::vector<GRealPoint>& expected) {
    ASSERT_EQ(region.size(), expected.size());
    for (size_t i = 0; i < region.size(); ++i) {
        const GRealPoint device = context.ToDevice(region[i]);
        EXPECT_NEAR(device.x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(device.y, expected[i].y, 1e-9) << i;
    }
}

TEST(SolidFillRegionTest, OutlinedEdgesMoveOutByHalfAPixel) {
    const GXDrawingContext context = Context();
    // A square listed either way round: three outlined edges, right-angled corners mitred, the edge
    // back to the start left where it is.
    ExpectDevicePoints(context,
                       GXStSolidFill::OutlinedPolygonRegion(
                           context, ToPage(context, {{10, 10}, {20, 10}, {20, 20}, {10, 20}})),
                       {{10, 10}, {10, 9.5}, {20.5, 9.5}, {20.5, 20.5}, {10, 20.5}, {10, 20}});
    ExpectDevicePoints(context,
                       GXStSolidFill::OutlinedPolygonRegion(
                           context, ToPage(context, {{10, 20}, {20, 20}, {20, 10}, {10, 10}})),
                       {{10, 20}, {10, 20.5}, {20.5, 20.5}, {20.5, 9.5}, {10, 9.5}, {10, 10}});
    // A right triangle: its open ends have 45-degree corners, sharper than a right angle, so at each
    // the square cut's inner end (half a pixel inside the outlined edge) and the point where that
    // line meets the closing edge join the region; the right angle between them is mitred.
    ExpectDevicePoints(
        context, GXStSolidFill::OutlinedPolygonRegion(context, ToPage(context, {{0, 0}, {40, 0}, {40, 40}})),
        {{0.5, 0.5}, {0, 0.5}, {0, -0.5}, {40.5, -0.5}, {40.5, 40}, {39.5, 40}, {39.5, 39.5}});
}

TEST(SolidFillRegionTest, AMiterLongerThanFourHalfWidthsIsBevelled) {
    const GXDrawingContext context = Context();
    // A long thin spike: the tip turns by more than the miter allows.
    const std::vector<GRealPoint> region =
        GXStSolidFill::OutlinedPolygonRegion(context, ToPage(context, {{0, 0}, {100, 5}, {0, 10}}));
    ASSERT_EQ(region.size(), 8u); // two points at each sharp end, one at each end of the outline
    const double length = std::hypot(100.0, 5.0);
    const GRealPoint up(5.0 / length * 0.5, -100.0 / length * 0.5);
    const GRealPoint tip1 = context.ToDevice(region[3]);
    const GRealPoint tip2 = context.ToDevice(region[4]);
    EXPECT_NEAR(tip1.x, 100 + up.x, 1e-9);
    EXPECT_NEAR(tip1.y, 5 + up.y, 1e-9);
    EXPECT_NEAR(tip2.x, 100 + up.x, 1e-9);
    EXPECT_NEAR(tip2.y, 5 - up.y, 1e-9);
}

TEST(SolidFillRegionTest, PolygonsItCannotGrowGiveNoRegion) {
    const GXDrawingContext context = Context();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<GRealPoint>> refused = {
        {{0, 0}, {10, 0}, {5, 2}, {10, 10}, {0, 10}}, // not convex
        {{0, 0}, {10, 0}, {10, 10}, {0, 0}},          // closed by its first point
        {{0, 0}, {10, 0}, {10, 0}},                   // two distinct points
        {{0, 0}, {5, 5}, {10, 10}},                   // no area
        {{0, 0}, {10, nan}, {10, 10}},                // not finite
        {},
    };
    for (const auto& polygon : refused)
        EXPECT_TRUE(GXStSolidFill::OutlinedPolygonRegion(context, ToPage(context, polygon)).empty())
            << polygon.size();
    // A repeated point is one point.
    EXPECT_EQ(
        GXStSolidFill::OutlinedPolygonRegion(context, ToPage(context, {{0, 0}, {10, 0}, {10, 0}, {10, 10}}))
            .size(),
        GXStSolidFill::OutlinedPolygonRegion(context, ToPage(context, {{0, 0}, {10, 0}, {10, 10}})).size());
}

} // namespace

// Page units to device units and back on a drawing context's mapping: single precision, no pixel
// alignment, lengths along x.
#include "page/draw/GXDrawingContext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

// On each axis a device value is (world - logical origin) * scale + device origin, where scale is
// device extent over logical extent.
struct SMapping {
    GRect logical;
    GRect device;
};

// Building a fresh context for each mapping keeps one case's transformation from reaching the
// next.
GXDrawingContext ContextOf(const SMapping& mapping) {
    GXDrawingContext context;
    context.SetTransformation(mapping.logical, mapping.device);
    return context;
}

} // namespace

TEST(DeviceConversionTest, PointsMapWithoutPixelAlignmentAndComeBack) {
    const SMapping screen{GRect(0.0, 0.0, 10.0, 7.5), GRect(0.0, 0.0, 720.0, 540.0)}; // 72 per unit
    // The scale is 1 here, so the case isolates the device origin: x 10.5 + 10 and y 0.5 + 20 both
    // give 20.5.
    const SMapping shifted{GRect(0.0, 0.0, 100.0, 100.0), GRect(10.0, 20.0, 110.0, 120.0)};
    // Both the logical origin and the two scales matter here: (2.2 - 1) * 2.5 = 3 and (2.1 - 2) *
    // 5 = 0.5. Swapping the axes or skipping the origin would show.
    const SMapping stretched{GRect(1.0, 2.0, 5.0, 6.0), GRect(0.0, 0.0, 10.0, 20.0)}; // 2.5 and 5
    const SMapping hiDpi{GRect(0.0, 0.0, 3.0, 3.0), GRect(0.0, 0.0, 288.0, 288.0)};   // 96 per unit
    const struct {
        const char* what;
        SMapping mapping;
        GRealPoint world;
        float x, y;
    } cases[] = {
        {"whole units", screen, GRealPoint(0.5, 0.25), 36.0f, 18.0f},
        // 0.5 / 72 * 72 falls a hair short of 0.5 in doubles; single precision gives 0.5, which stays.
        {"half a pixel stays half", screen, GRealPoint(0.5 / 72, 1.5 / 72), 0.5f, 1.5f},
        {"beyond the page", screen, GRealPoint(-1.0, 12.0), -72.0f, 864.0f},
        {"device origin", shifted, GRealPoint(10.5, 0.5), 20.5f, 20.5f},
        {"x and y apart", stretched, GRealPoint(2.2, 2.1), 3.0f, 0.5f},
        {"a third of a pixel", hiDpi, GRealPoint(1.0 / 288, 0.1), 1.0f / 3.0f, 9.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GXDrawingContext context = ContextOf(c.mapping);
        const SDevicePoint device = OSWorldToDevicePoint(context, c.world);
        // The comparison is exact on purpose. The expected values are float literals, so rounding
        // to a whole pixel, or handing back a result that is a float step off, fails. Points off
        // the page are not clamped, as -72 and 864 show.
        EXPECT_EQ(device.x, c.x);
        EXPECT_EQ(device.y, c.y);
        // Device to page and back gives the same single-precision point; page to device and back
        // lands within the single-precision step of the device value.
        const GRealPoint world = OSDeviceToWorldPoint(context, device);
        const SDevicePoint again = OSWorldToDevicePoint(context, world);
        EXPECT_EQ(again.x, device.x);
        EXPECT_EQ(again.y, device.y);
        // The tolerance is one relative float step of the device value, turned into page units by
        // the factor. For x = 36 it is 37 * FLT_EPSILON / 72, about 6e-8. Adding 1 keeps it above
        // zero when the device value is near 0.
        const double stepX = (std::fabs(device.x) + 1.0) * FLT_EPSILON / context.GetXFactor();
        const double stepY = (std::fabs(device.y) + 1.0) * FLT_EPSILON / context.GetYFactor();
        EXPECT_NEAR(world.x, c.world.x, stepX);
        EXPECT_NEAR(world.y, c.world.y, stepY);
    }
}

TEST(DeviceConversionTest, RectanglesAndLengths) {
    const GXDrawingContext context =
        ContextOf(SMapping{GRect(1.0, 2.0, 5.0, 6.0), GRect(0.0, 0.0, 10.0, 20.0)}); // 2.5 and 5

    // Worked through: x = (1.2 - 1) * 2.5 and y = (2.1 - 2) * 5, both 0.5; width = 1.8 * 2.5 and
    // height = 0.9 * 5, both 4.5. The equal results come from different scales, so mixing up x and
    // y would break them.
    const SDeviceFloatRect r = OSWorldToDeviceRect(context, GRect(1.2, 2.1, 3.0, 3.0));
    EXPECT_EQ(r.x, 0.5f);
    EXPECT_EQ(r.y, 0.5f);
    EXPECT_EQ(r.w, 4.5f);
    EXPECT_EQ(r.h, 4.5f);
    // A reversed rectangle keeps its direction: negative width and height.
    const SDeviceFloatRect reversed = OSWorldToDeviceRect(context, GRect(3.0, 3.0, 1.2, 2.1));
    EXPECT_EQ(reversed.w, -4.5f);
    EXPECT_EQ(reversed.h, -4.5f);
    // This form returns edges instead of an origin with a size, so right and bottom are 0.5 + 4.5
    // = 5.
    const GRect edges = OSWorldToDeviceGRect(context, GRect(1.2, 2.1, 3.0, 3.0));
    EXPECT_TRUE(edges.IsEqual(GRect(0.5, 0.5, 5.0, 5.0)));
    // Both forms of the way back.
    for (const GRect& back :
         {OSDeviceToWorldRect(context, r), OSDeviceToWorldRect(context, 0.5, 0.5, 5.0, 5.0)}) {
        // 0.5, 4.5 and 5 are exact in single precision, so the trip through floats costs nothing
        // and the result can be held to double precision: 0.5 / 2.5 + 1 = 1.2.
        EXPECT_DOUBLE_EQ(back.left, 1.2);
        EXPECT_DOUBLE_EQ(back.top, 2.1);
        EXPECT_DOUBLE_EQ(back.right, 3.0);
        EXPECT_DOUBLE_EQ(back.bottom, 3.0);
    }

    // Lengths go along x only, and are never negative.
    const struct {
        // The x scale of 2.5 turns 0.2 into 0.5; the y scale of 5 would give 1. The sign is lost
        // on the way out, so -0.2 comes back as 0.2 and the return trip is compared with the
        // absolute value.
        double world;
        float device;
    } lengths[] = {{0.2, 0.5f}, {-0.2, 0.5f}, {1.0, 2.5f}, {0.0, 0.0f}};
    for (const auto& l : lengths) {
        SCOPED_TRACE(l.world);
        EXPECT_EQ(OSWorldToDeviceLength(context, l.world), l.device);
        EXPECT_DOUBLE_EQ(OSDeviceLengthToWorld(context, l.device), std::fabs(l.world));
    }
}

TEST(DeviceConversionTest, SameDeviceSizeComparesSinglePrecisionSizes) {
    const GXDrawingContext context =
        ContextOf(SMapping{GRect(0.0, 0.0, 10.0, 7.5), GRect(0.0, 0.0, 720.0, 540.0)});
    // The base measures 2 by 1 units, that is 144 by 72 device units. Half a pixel makes 144.5, a
    // clear difference, while 1e-12 units is far below the float step near 144 and disappears. The
    // reversed rectangle has sizes of -144 and -72, so the sign counts.
    const GRect base(1.0, 1.0, 3.0, 2.0);
    const struct {
        const char* what;
        GRect other;
        bool same;
    } cases[] = {
        {"moved", GRect(4.0, 3.0, 6.0, 4.0), true},
        {"smaller than a single-precision step", GRect(1.0, 1.0, 3.0 + 1e-12, 2.0), true},
        {"half a pixel wider", GRect(1.0, 1.0, 3.0 + 0.5 / 72, 2.0), false},
        {"half a pixel taller", GRect(1.0, 1.0, 3.0, 2.0 + 0.5 / 72), false},
        {"reversed", GRect(3.0, 2.0, 1.0, 1.0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OSSameDeviceSize(context, base, c.other), c.same);
    }
}

TEST(DeviceConversionTest, LineHeightAndTextRect) {
    // The height is the font size over 60: 12 / 60 = 0.2 and 10 / 60 = 1/6. A size of 0 gives a
    // height of 0 and not some minimum.
    EXPECT_DOUBLE_EQ(OSLineHeightForFontSize(12), 0.2);
    EXPECT_DOUBLE_EQ(OSLineHeightForFontSize(10), 1.0 / 6.0);
    EXPECT_DOUBLE_EQ(OSLineHeightForFontSize(0), 0.0);
    // The rectangle comes back unchanged, so callers get no extra inset from this step.
    EXPECT_TRUE(OSAdjustTextRect(GRect(1.0, 2.0, 3.0, 4.0)).IsEqual(GRect(1.0, 2.0, 3.0, 4.0)));
}

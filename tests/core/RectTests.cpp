#include "core/GIntRect.h"
#include "core/GRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

void ExpectRect(const GRect& r, double left, double top, double right, double bottom) {
    EXPECT_DOUBLE_EQ(r.left, left);
    EXPECT_DOUBLE_EQ(r.top, top);
    EXPECT_DOUBLE_EQ(r.right, right);
    EXPECT_DOUBLE_EQ(r.bottom, bottom);
}

void ExpectIntRect(const GIntRect& r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

} // namespace

TEST(RectTests, EdgesAreTakenLeftTopRightBottom) {
    const GRect r(1, 2, 3, 4);
    ExpectRect(r, 1, 2, 3, 4);
    EXPECT_EQ(r.GetWidth(), 2);
    EXPECT_EQ(r.GetHeight(), 2);
    EXPECT_EQ(r.GetCenter().x, 2);
    EXPECT_EQ(r.GetCenter().y, 3);
    ExpectRect(GRect(GRealPoint(1, 2), GRealPoint(3, 4)), 1, 2, 3, 4);

    const GIntRect i(1, 2, 3, 4);
    ExpectIntRect(i, 1, 2, 3, 4);
    EXPECT_TRUE(AreIntPointsEqual(i.GetTopLeft(), GIntPoint(1, 2)));
    EXPECT_TRUE(AreIntPointsEqual(i.GetBottomRight(), GIntPoint(3, 4)));

    const GRealPoint offset = GetRectOffset(GRect(5, 7, 9, 9), GRect(1, 2, 3, 4));
    EXPECT_TRUE(ArePointsEqual(offset, GRealPoint(4, 5)));
}

TEST(RectTests, UnnormalisedRectanglesMeasureAndContainLikeNormalisedOnes) {
    GRect r(5, 0, 1, 10);
    EXPECT_EQ(r.GetWidth(), 4);
    EXPECT_TRUE(r.ContainsPoint(GRealPoint(3, 5)));
    r.Normalize();
    ExpectRect(r, 1, 0, 5, 10);

    GIntRect i(5, 10, 1, 0);
    EXPECT_EQ(i.GetWidth(), 4);
    EXPECT_EQ(i.GetHeight(), 10);
    EXPECT_TRUE(i.ContainsPoint(3, 5));
    i.Normalize();
    ExpectIntRect(i, 1, 0, 5, 10);
}

TEST(RectTests, EqualityAndEmptiness) {
    const double nan = std::nan("");
    EXPECT_TRUE(GRect(1, 2, 3, 4).IsEqual(GRect(1, 2, 3, 4)));
    EXPECT_FALSE(GRect(nan, 2, 3, 4).IsEqual(GRect(nan, 2, 3, 4)));
    EXPECT_FALSE(ArePointsEqual(GRealPoint(nan, 0), GRealPoint(nan, 0)));
    EXPECT_TRUE(ArePointsDifferent(GRealPoint(1, 0), GRealPoint(0, 0)));
    EXPECT_TRUE(GRect().IsEmpty());
    EXPECT_TRUE(GRect(0, 3, 5, 3).IsEmpty());
    EXPECT_FALSE(GRect(0, 0, 5, 3).IsEmpty());
    EXPECT_TRUE(GIntRect(1, 2, 1, 9).IsEmpty());
    EXPECT_TRUE(GIntRect(1, 2, 3, 4).IsNotEqual(GIntRect(1, 2, 3, 5)));
    GIntRect cleared(1, 2, 3, 4);
    cleared.Clear();
    EXPECT_TRUE(cleared.IsEqual(GIntRect()));
}

TEST(RectTests, EdgesCountAsInside) {
    const GRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.ContainsPoint(GRealPoint(10, 0)));
    EXPECT_FALSE(r.ContainsPoint(GRealPoint(10.001, 5)));
    EXPECT_TRUE(IsRectInsideRect(GRect(0, 0, 10, 10), r));
    EXPECT_TRUE(IsRectInsideRect(GRect(10, 10, 0, 0), r));
    EXPECT_FALSE(IsRectInsideRect(GRect(-1, 0, 10, 10), r));

    const GIntRect i(0, 0, 10, 10);
    EXPECT_TRUE(i.ContainsPoint(0, 10));
    EXPECT_FALSE(i.ContainsPoint(11, 10));
    EXPECT_TRUE(IsRectInsideRect(GIntRect(2, 2, 10, 10), i));
    EXPECT_FALSE(IsRectInsideRect(GIntRect(2, 2, 10, 11), i));
}

TEST(RectTests, IntersectionAndUnion) {
    struct Case {
        GRect a, b;
        GRect expected;
        bool intersects;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, true},
        {{10, 10, 0, 0}, {15, 15, 5, 5}, {5, 5, 10, 10}, true}, // unnormalised inputs
        {{0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}, false},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, false}, // sharing an edge only
    };
    for (const Case& c : cases) {
        const GRect got = c.a.IntersectWith(c.b);
        ExpectRect(got, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
        EXPECT_EQ(RectsIntersect(c.a, c.b), c.intersects);
    }
    ExpectRect(GRect(10, 0, 0, 10).UnionWith(GRect(5, -5, 20, 3)), 0, -5, 20, 10);
    ExpectIntRect(GIntRect(10, 0, 0, 10).UnionWith(GIntRect(5, -5, 20, 3)), 0, -5, 20, 10);

    // Whole-pixel rectangles that touch do intersect; an empty one never does.
    EXPECT_TRUE(RectsIntersect(GIntRect(0, 0, 10, 10), GIntRect(10, 0, 20, 10)));
    EXPECT_FALSE(RectsIntersect(GIntRect(0, 0, 10, 10), GIntRect(11, 0, 20, 10)));
    EXPECT_FALSE(RectsIntersect(GIntRect(0, 0, 10, 10), GIntRect(5, 5, 5, 8)));
    EXPECT_TRUE(RectsIntersect(GIntRect(10, 10, 0, 0), GIntRect(5, 5, 15, 15)));
}

TEST(RectTests, OffsetScaleAndInset) {
    GRect r(1, 2, 3, 4);
    r.Offset(10, 20);
    ExpectRect(r, 11, 22, 13, 24);
    r.Scale(2, 0.5);
    ExpectRect(r, 22, 11, 26, 12);

    GRect s(0, 0, 4, 2);
    s.ScaleAboutCenter(2, 3);
    ExpectRect(s, -2, -2, 6, 4);
    GRect flipped(4, 0, 0, 2);
    flipped.ScaleAboutCenter(2, 1);
    ExpectRect(flipped, 6, 0, -2, 2); // stays unnormalised

    GRect inset(10, 10, 0, 0);
    inset.Inset(1);
    ExpectRect(inset, 1, 1, 9, 9);
    GRect margins(0, 0, 20, 20);
    margins.InsetByMargins(GRect(1, 2, 3, 4));
    ExpectRect(margins, 1, 2, 17, 16);

    GIntRect i(1, 1, 10, 6); // centre (5, 3), half extents 4 and 2
    i.ScaleAboutCenter(1.5, 0.5);
    ExpectIntRect(i, -1, 2, 11, 4);
    GIntRect n(-10, -10, -1, -1); // centre -5; truncation goes toward zero
    n.ScaleAboutCenter(0.5, 0.5);
    ExpectIntRect(n, -7, -7, -3, -3);
}

TEST(RectTests, WholePixelScaleAboutAHandle) {
    struct Case {
        GIntRect start;
        double factor;
        int handle;
        GIntRect expected;
    } cases[] = {
        {{10, 20, 30, 30}, 1.5, 0, {10, 20, 40, 35}},                // top-left stays
        {{10, 20, 13, 27}, 1.5, 0, {10, 20, 14, 30}},                // 4.5 and 10.5 truncate to 4 and 10
        {{10, 20, 30, 30}, 0.5, 0, {10, 20, 20, 25}},                // shrinks
        {{10, 20, 30, 30}, 2.0, 1, {0, 15, 40, 35}},                 // about the middle
        {{10, 20, 30, 30}, 1.25, 1, {8, 19, 32, 31}},                // halves of 5 and 2 are 2 and 1
        {{10, 20, 30, 30}, 2.0, 8, {30, 30, 30, 30}},                // the handle's edges move by the growth
        {{10, 20, 30, 30}, 1.0, 0, {10, 20, 30, 30}},                // unchanged
        {{10, 20, 30, 30}, 1e12, 0, {10, 20, INT32_MAX, INT32_MAX}}, // kept in range
    };
    for (const Case& c : cases) {
        GIntRect r = c.start;
        r.ScaleAbout(c.factor, c.handle);
        SCOPED_TRACE(c.factor);
        ExpectIntRect(r, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
}

TEST(RectTests, FitIntoKeepsTheShapeFromTheTargetsCorner) {
    struct Case {
        GIntRect start;
        GIntRect target;
        GIntRect expected;
    } cases[] = {
        {{0, 0, 40, 20}, {100, 50, 160, 110}, {100, 50, 160, 80}},  // target narrower: its width
        {{0, 0, 20, 40}, {100, 50, 160, 110}, {100, 50, 130, 110}}, // target wider: its height
        {{5, 5, 8, 12}, {0, 0, 6, 14}, {0, 0, 6, 14}},              // same shape: the target
        {{0, 0, 3, 7}, {10, 10, 17, 27}, {10, 10, 17, 26}},         // 7 x 16.33: the height truncates
        {{0, 0, 7, 3}, {0, 0, 100, 100}, {0, 0, 100, 42}},          // 42.86 truncates
        {{40, 20, 0, 0}, {160, 110, 100, 50}, {100, 50, 160, 80}},  // both normalised first
        {{0, 0, 40, 0}, {0, 0, 60, 60}, {0, 0, 60, 0}},             // no height stays none
        {{0, 0, 0, 20}, {0, 0, 60, 60}, {0, 0, 0, 20}},             // no width: unchanged
        {{0, 0, 40, 20}, {0, 0, 0, 60}, {0, 0, 40, 20}},            // target without width
        {{0, 0, 40, 20}, {0, 0, 60, 0}, {0, 0, 40, 20}},            // target without height
        {{0, 0, 1, 1}, {0, 0, 2000000000, 2000000000}, {0, 0, 2000000000, 2000000000}},
    };
    for (const Case& c : cases) {
        GIntRect r = c.start;
        r.FitInto(c.target);
        SCOPED_TRACE(testing::Message() << c.target.right << "," << c.target.bottom);
        ExpectIntRect(r, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
}

TEST(RectTests, ExtremeWholePixelEdgesDoNotOverflow) {
    GIntRect r(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(r.GetWidth(), INT32_MAX);
    EXPECT_EQ(r.GetHeight(), INT32_MAX);
    r.ScaleAboutCenter(4, 4);
    EXPECT_LE(r.left, 0);
    EXPECT_GE(r.right, 0);
}

TEST(RectTests, MoveInsideAndClamp) {
    const GRect bounds(0, 0, 100, 50);
    ExpectRect(MoveRectInside(GRect(-5, 45, 5, 55), bounds), 0, 40, 10, 50);
    ExpectRect(MoveRectInside(GRect(10, 10, 20, 20), bounds), 10, 10, 20, 20);
    // Larger than the bounds: flush right, sticking out at the left.
    ExpectRect(MoveRectInside(GRect(0, 0, 10, 10), GRect(0, 0, 5, 20)), -5, 0, 5, 10);

    const GRealPoint inside(30, 20);
    EXPECT_TRUE(ArePointsEqual(ClampPointToRect(bounds, inside), inside));
    EXPECT_TRUE(ArePointsEqual(ClampPointToRect(bounds, GRealPoint(-3, 70)), GRealPoint(0, 50)));
    EXPECT_EQ(ClampPointToRect(GRect(10, 0, 0, 10), GRealPoint(-5, 5)).x, 0); // left > right gives right
}

TEST(RectTests, FitRectKeepsAspectAndCentres) {
    ExpectRect(FitRectInRect(GRect(0, 0, 100, 100), GRect(0, 0, 20, 10), GRect()), 0, 25, 100, 75);
    ExpectRect(FitRectInRect(GRect(0, 0, 100, 100), GRect(0, 0, 10, 20), GRect(10, 10, 10, 10)), 30, 10, 70,
               90);
    ExpectRect(FitRectInRect(GRect(0, 0, 100, 100), GRect(0, 0, 0, 20), GRect()), 0, 0, 0, 0);
}

TEST(RectTests, ResizeByHandle) {
    struct Case {
        GRect start;
        double dx, dy;
        int handle;
        double minWidth, minHeight;
        bool keepAspect;
        GRect expected;
    } cases[] = {
        {{0, 0, 4, 4}, 1, 2, 0, 0, 0, false, {0, 0, 5, 6}},
        {{0, 0, 4, 4}, 1, 2, 42, 0, 0, false, {0, 0, 5, 6}},     // unknown handle acts as 0
        {{0, 0, 4, 4}, -1, -1, 8, 0, 0, false, {-1, -1, 4, 4}},  // top-left corner
        {{0, 0, 4, 4}, -1, -1, 8, 10, 0, false, {-6, -1, 4, 4}}, // minimum width from the right edge
        {{0, 0, 4, 2}, 2, 0, 3, 0, 0, true, {0, -0.5, 6, 2.5}},  // right edge, aspect kept about the middle
        {{0, 0, 4, 2}, 2, 5, 3, 0, 0, false, {0, 0, 6, 2}},      // right edge ignores dy
        {{0, 0, 4, 2}, 7, 1, 2, 0, 0, false, {0, 0, 4, 3}},      // bottom edge ignores dx
        {{0, 0, 4, 4}, 3, -1, 4, 0, 0, false, {0, -1, 4, 4}},    // top edge
        {{0, 0, 4, 4}, -2, 0, 5, 0, 0, false, {-2, 0, 4, 4}},    // left edge
        {{0, 0, 4, 4}, -1, 1, 6, 0, 0, false, {-1, 0, 4, 5}},    // bottom-left
        {{0, 0, 4, 4}, 1, -1, 7, 0, 0, false, {0, -1, 5, 4}},    // top-right
        {{0, 0, 4, 4}, -0.5, -0.5, 1, 0, 0, false, {0.25, 0.25, 3.25, 3.25}},
        {{0, 0, 4, 4}, -9, -9, 0, 1, 2, false, {0, 0, 1, 2}}, // collapsed to the minimum size
        {{0, 0, 0, 0}, 3, 3, 0, 0, 0, true, {0, 0, 3, 3}},    // no shape to keep
    };
    for (const Case& c : cases) {
        GRect r = c.start;
        r.ResizeByHandle(c.dx, c.dy, c.handle, c.minWidth, c.minHeight, c.keepAspect);
        SCOPED_TRACE(testing::Message() << "handle " << c.handle << " d " << c.dx << "," << c.dy);
        ExpectRect(r, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
}

TEST(RectTests, IntResizeByHandle) {
    struct Case {
        int handle;
        GIntRect expected;
    } cases[] = {
        {0, {0, 0, 15, 13}}, {1, {-2, -1, 12, 11}}, {2, {0, 0, 10, 13}},  {3, {0, 0, 15, 10}},
        {4, {0, 3, 10, 10}}, {5, {5, 0, 10, 10}},   {6, {5, 0, 10, 13}},  {7, {0, 3, 15, 10}},
        {8, {5, 3, 10, 10}}, {9, {0, 0, 10, 10}},   {-1, {0, 0, 10, 10}},
    };
    for (const Case& c : cases) {
        GIntRect r(0, 0, 10, 10);
        r.ResizeByHandle(5, 3, c.handle);
        SCOPED_TRACE(c.handle);
        ExpectIntRect(r, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
    GIntRect r(0, 0, 10, 10);
    r.ResizeByHandle(-5, -3, 1); // halves truncate toward zero
    ExpectIntRect(r, 2, 1, 8, 9);
}

TEST(RectTests, IntRectTextRoundTrip) {
    std::wostringstream out;
    WriteIntRect(out, GIntRect(10, 20, 300, 400));
    EXPECT_EQ(out.str(), L"10 20 300 400");

    GIntRect back;
    std::wistringstream in(out.str());
    EXPECT_FALSE(ReadIntRect(in, back).fail());
    ExpectIntRect(back, 10, 20, 300, 400);

    std::wostringstream negative;
    WriteIntRect(negative, GIntRect(-1, -2, 3, 4));
    std::wistringstream negativeIn(L"  " + negative.str() + L"\n");
    ReadIntRect(negativeIn, back);
    ExpectIntRect(back, -1, -2, 3, 4);
}

TEST(RectTests, BadIntRectTextFailsAndKeepsTheRectangle) {
    for (const wchar_t* text : {L"1 2 3", L"1 2 x 4", L"", L"1 2 3 99999999999"}) {
        GIntRect r(7, 7, 8, 8);
        std::wistringstream in(text);
        EXPECT_TRUE(ReadIntRect(in, r).fail()) << text;
        ExpectIntRect(r, 7, 7, 8, 8);
    }
}

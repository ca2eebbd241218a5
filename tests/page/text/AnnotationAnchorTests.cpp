// The side midpoint where a leader line meets a text annotation's box.
#include "page/text/GAnnotationAnchor.h"

#include <gtest/gtest.h>

#include <limits>

// A target straight beyond one side takes that side even when another midpoint is nearer: from
// (0.1, -0.1) the left midpoint (0, 0.5) is about 0.6 away, yet the top one (5, 0) is expected.
TEST(AnnotationAnchorTest, FacingSideOrNearestMidpoint) {
    const struct {
        const char* what;
        GRect bounds; // left, top, right, bottom
        GRealPoint target;
        // On a corner two sides face the target, and the expected one comes first in the order
        // left, top, right, bottom: (4, 0) gives the top although the right midpoint is nearer.
        // Ties follow the same order.
        GRealPoint anchor;
    } cases[] = {
        {"straight above, left midpoint nearer", {0, 0, 10, 1}, {0.1, -0.1}, {5, 0}},
        {"straight below, right midpoint nearer", {0, 0, 10, 1}, {9.9, 1.1}, {5, 1}},
        {"straight beside, top midpoint nearer", {0, 0, 1, 10}, {-0.1, 0.1}, {0, 5}},
        {"straight right, bottom midpoint nearer", {0, 0, 1, 10}, {1.1, 9.9}, {1, 5}},
        {"top-left corner", {0, 0, 4, 2}, {0, 0}, {0, 1}},
        {"top-right corner", {0, 0, 4, 2}, {4, 0}, {2, 0}},
        {"bottom-right corner", {0, 0, 4, 2}, {4, 2}, {4, 1}},
        {"bottom-left corner", {0, 0, 4, 2}, {0, 2}, {0, 1}},
        {"centre of a square", {0, 0, 2, 2}, {1, 1}, {0, 1}},
        {"centre of a wide box", {0, 0, 4, 2}, {2, 1}, {2, 0}},
        {"centre of a tall box", {0, 0, 2, 4}, {1, 2}, {0, 2}},
        {"off the top-left corner, tie", {0, 0, 2, 2}, {-1, -1}, {0, 1}},
        {"off the bottom-right corner", {0, 0, 2, 2}, {3, 2.5}, {2, 1}},
        {"inside, nearest side", {0, 0, 4, 2}, {3.5, 1}, {4, 1}},
    };
    for (const auto& c : cases) {
        const GRealPoint anchor = GetAnnotationAnchorPoint(c.bounds, c.target);
        EXPECT_DOUBLE_EQ(anchor.x, c.anchor.x) << c.what;
        EXPECT_DOUBLE_EQ(anchor.y, c.anchor.y) << c.what;
    }
}

// Comparisons with NaN are false, so no side is faced and no distance is smaller; the result
// expected is still a finite point, the bottom midpoint.
TEST(AnnotationAnchorTest, NonFiniteTargetGivesAMidpoint) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const GRealPoint anchor = GetAnnotationAnchorPoint(GRect(0, 0, 4, 2), GRealPoint(nan, 1.0));
    EXPECT_DOUBLE_EQ(anchor.x, 2.0);
    EXPECT_DOUBLE_EQ(anchor.y, 2.0);
}

// Page objects carried from one rectangle into another: the mapping of a rectangle, the union of the
// objects that count, documents recorded on another screen, and a resized page.
#include "PageTestSupport.h"

#include "page/shapes/GUIRect.h"
#include "page/text/GUIArrowhead.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Allows for the rounding of scaled edges. Where edges must come through bit for bit, the tests
// compare them with EXPECT_EQ instead.
void ExpectRect(const GRect& actual, const GRect& expected, const char* what) {
    EXPECT_NEAR(actual.left, expected.left, 1e-12) << what;
    EXPECT_NEAR(actual.top, expected.top, 1e-12) << what;
    EXPECT_NEAR(actual.right, expected.right, 1e-12) << what;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-12) << what;
}

// Each edge maps to the target's origin plus the factor times its distance from the source's
// origin. In the halved case the factor is 4 / 8 = 0.5, so the right edge 4 becomes 1 + 0.5 * 4 =
// 3 and the bottom 3 becomes 1 + 0.5 * 3 = 2.5.
TEST(PageRescaleTest, RectanglesMapInProportion) {
    // With keep set, factors of 4 across and 2 down both become 2, and the result stays at the
    // target's origin rather than being centred. Margins of 0.5 leave exactly 0.5 free on each
    // side of the 4 by 4 target, whatever the factor.
    const struct {
        const char* what;
        GRect rect, from, to;
        bool keep;
        GRect margins, expected;
    } cases[] = {
        {"doubled", GRect(0, 0, 4, 2), GRect(0, 0, 4, 2), GRect(0, 0, 8, 4), false, GRect(),
         GRect(0, 0, 8, 4)},
        {"moved and halved", GRect(2, 2, 4, 3), GRect(0, 0, 8, 4), GRect(1, 1, 5, 3), false, GRect(),
         GRect(2, 2, 3, 2.5)},
        {"a source without width maps by 1 across", GRect(1, 1, 1, 3), GRect(1, 0, 1, 4), GRect(0, 0, 5, 8),
         false, GRect(), GRect(0, 2, 0, 6)},
        {"proportions take the smaller factor", GRect(0, 0, 2, 2), GRect(0, 0, 2, 2), GRect(0, 0, 8, 4), true,
         GRect(), GRect(0, 0, 4, 4)},
        {"margins are not scaled", GRect(0, 0, 2, 2), GRect(0, 0, 2, 2), GRect(0, 0, 4, 4), true,
         GRect(0.5, 0.5, 0.5, 0.5), GRect(0.5, 0.5, 3.5, 3.5)},
        {"unnormalised rectangles are normalised", GRect(4, 2, 0, 0), GRect(4, 2, 0, 0), GRect(0, 0, 8, 4),
         false, GRect(), GRect(0, 0, 8, 4)},
    };
    for (const auto& c : cases)
        ExpectRect(GPage::MapRect(c.rect, c.from, c.to, c.keep, c.margins), c.expected, c.what);
}

// An axis mapped onto itself keeps the edges exactly as they were, margins or not; the other axis
// is mapped (edges that subtracting and adding back would round in their last digit).
TEST(PageRescaleTest, AnAxisMappedOntoItselfKeepsItsEdgesExactly) {
    const GRect rect(1.7, 2.9, 5.140229885057472, 4.32183908045977);
    const GRect from(0.6, 0.7, 6.6, 4.71709090909091);
    // sameX and sameY say on which axes the source and target extents coincide. In the second case
    // the margins must have no effect, although keep is set.
    const struct {
        const char* what;
        GRect to;
        bool keep;
        GRect margins;
        bool sameX, sameY;
    } cases[] = {
        {"onto itself", from, false, GRect(), true, true},
        {"onto itself with margins", from, true, GRect(0.1, 0.2, 0.3, 0.4), true, true},
        {"taller", GRect(from.left, from.top, from.right, from.bottom * 1.5), false, GRect(), true, false},
        {"moved across", GRect(from.left + 0.1, from.top, from.right + 0.1, from.bottom), false, GRect(),
         false, true},
    };
    for (const auto& c : cases) {
        const GRect mapped = GPage::MapRect(rect, from, c.to, c.keep, c.margins);
        if (c.sameX) {
            EXPECT_EQ(mapped.left, rect.left) << c.what;
            EXPECT_EQ(mapped.right, rect.right) << c.what;
        } else {
            // The target is only shifted by 0.1 and keeps its width, so the edge moves by that
            // amount, now within rounding.
            EXPECT_NEAR(mapped.left, rect.left + 0.1, 1e-12) << c.what;
        }
        if (c.sameY) {
            EXPECT_EQ(mapped.top, rect.top) << c.what;
            EXPECT_EQ(mapped.bottom, rect.bottom) << c.what;
        } else {
            // The factor is taken from the heights, not from the 1.5 in the table: only the bottom
            // edge was multiplied while the top stayed at 0.7, so it is about 6.376 / 4.017 =
            // 1.587.
            const double sy = c.to.GetHeight() / from.GetHeight();
            EXPECT_NEAR(mapped.bottom, c.to.top + sy * (rect.bottom - from.top), 1e-12) << c.what;
        }
    }
}

// Both objects that do not count lie outside the union of the others: the hidden one would pull
// left and top to 0, the arrowhead would push right and bottom to 6.
TEST(PageRescaleTest, OnlyVisibleObjectsOtherThanArrowheadsCountForBounds) {
    PageWorld world;
    auto* hidden = world.Add<GUIRect>(GRect(0, 0, 1, 1));
    hidden->SetVisible(false);
    auto* arrow = world.Add<GUIArrowhead>(GRect(5, 5, 6, 6));
    // When no object counts, the result is the zero rectangle.
    ExpectRect(GetVisibleObjectsBounds({hidden, arrow}), GRect(0, 0, 0, 0), "none counts");
    auto* a = world.Add<GUIRect>(GRect(1, 2, 3, 3));
    auto* b = world.Add<GUIRect>(GRect(2, 1, 4, 2.5));
    ExpectRect(GetVisibleObjectsBounds({hidden, arrow, a, b}), GRect(1, 1, 4, 3), "union of the two");
}

TEST(PageRescaleTest, ADocumentFromALargerScreenComesUpScaledAndTheFrameGoes) {
    PageWorld world(8.0, 6.0);
    auto* a = world.Add<GUIRect>(GRect(2, 2, 6, 4));
    auto* b = world.Add<GUIRect>(GRect(0, 8, 4, 12));
    // Counted before the message, so that a frame left behind on the page would show as one child
    // too many.
    const size_t before = world.Page()->GetChildCount();
    // The message carries a pointer to the rectangle of the recorded screen. It is 16 by 12
    // against a page of 8 by 6, so both factors are 0.5.
    GRect screen(0, 0, 16, 12);
    world.Page()->Message(kMsgPageSizeObjectsToScreen, &screen);
    ExpectRect(a->GetXBounds(), GRect(1, 1, 3, 2), "a at half size and place");
    // This object lay wholly below the 6 high page, from 8 to 12, and scaling brings it to 4 to 6,
    // just inside.
    ExpectRect(b->GetXBounds(), GRect(0, 4, 2, 6), "b at half size and place");
    EXPECT_EQ(world.Page()->GetChildCount(), before) << "the temporary frame is deleted";

    // No recorded screen, or a nonsense one, leaves the objects as they are.
    for (GRect bad : {GRect(), GRect(0, 0, std::numeric_limits<double>::infinity(), 3)}) {
        // The objects keep their already scaled bounds; a refused rectangle neither scales them
        // again nor restores them.
        world.Page()->Message(kMsgPageSizeObjectsToScreen, &bad);
        ExpectRect(a->GetXBounds(), GRect(1, 1, 3, 2), "unchanged");
        EXPECT_EQ(world.Page()->GetChildCount(), before);
    }
}

TEST(PageRescaleTest, ObjectsFollowAResizedPageAboutItsOrigin) {
    PageWorld world(8.0, 6.0);
    auto* a = world.Add<GUIRect>(GRect(2, 2, 4, 3));
    const std::vector<uint32_t> ids = {a->GetID()};
    // The rectangle passed is the old page; the new one is the page's present 8 by 6.
    world.Page()->FitObjectsIntoPossibleResizedWindow(GRect(0, 0, 8, 6), ids);
    ExpectRect(a->GetXBounds(), GRect(2, 2, 4, 3), "an unchanged page changes nothing");
    // The factors are 8 / 4 = 2 across and 6 / 12 = 0.5 down. They differ, so proportions are not
    // kept.
    world.Page()->FitObjectsIntoPossibleResizedWindow(GRect(0, 0, 4, 12), ids);
    ExpectRect(a->GetXBounds(), GRect(4, 1, 8, 1.5), "twice across, half down");
    // Zero width alone makes the old page empty: the height still matches, yet nothing is mapped
    // on either axis.
    world.Page()->FitObjectsIntoPossibleResizedWindow(GRect(0, 0, 0, 6), ids);
    ExpectRect(a->GetXBounds(), GRect(4, 1, 8, 1.5), "an empty old page changes nothing");

    // The target is 7.5 by 5.5, starting at 0.125, hence right 7.625 and bottom 5.625. The single
    // object is its own union and fills it on both axes, although it was 4 by 0.5 before.
    world.Page()->FitAllObjectsToPage();
    // The page less a quarter by its first handle, as a new page's default objects have it.
    ExpectRect(a->GetXBounds(), GRect(0.125, 0.125, 7.625, 5.625), "fitted to the page");
}

} // namespace

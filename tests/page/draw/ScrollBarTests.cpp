// The page object's scroll bar over a native one: range, value, stepping and re-creation.
#include "TestSupport.h"

#include "page/draw/GXDrawingContext.h"
#include "page/draw/GXScrollBar.h"

#include <gtest/gtest.h>

// Drives a page scroll bar through its own calls and compares the value it reports with the state
// left in the native bar behind it. The native bar exists only between OSCreateScrollBar and
// OSDestroyScrollBar, while the value is held apart from it and handed to the next one created.
// Without a native bar the value reads as 0 and setting bounds raises an assertion.
TEST(ScrollBarTest, RangeValueAndSteps) {
    enum Op { kRange, kSet, kScroll, kBack, kForward };
    // Scrolling from 3 by 5 under a maximum of 6 gives 8 and lifts the native maximum to 8,
    // whereas stepping forward from 6 stays at 6. A value of 0 is accepted although the minimum is
    // 2, so setting a value stops at 0 and not at the minimum.
    const struct {
        const char* what;
        uint32_t minimum, maximum, page;
        int32_t start;
        Op op;
        int32_t argument;
        int32_t value;
        uint32_t nativeMaximum;
        uint32_t nativePage;
    } cases[] = {
        {"page size limited to the range", 0, 10, 50, 0, kRange, 0, 0, 10, 10},
        {"page size inside the range kept", 2, 10, 5, 0, kRange, 0, 0, 10, 5},
        {"scroll below zero stops at 0", 0, 6, 1, 3, kScroll, -5, 0, 6, 1},
        {"scroll past the maximum raises it", 0, 6, 1, 3, kScroll, 5, 8, 8, 1},
        {"negative value counts as 0", 0, 6, 1, 3, kSet, -4, 0, 6, 1},
        {"step back at 0 does nothing", 0, 6, 1, 0, kBack, 0, 0, 6, 1},
        {"step back stops at the minimum", 2, 6, 1, 2, kBack, 0, 2, 6, 1},
        {"step back", 0, 6, 1, 4, kBack, 0, 3, 6, 1},
        {"step forward stops at the maximum", 0, 6, 1, 6, kForward, 0, 6, 6, 1},
        {"step forward", 0, 6, 1, 4, kForward, 0, 5, 6, 1},
    };
    for (const auto& c : cases) {
        GXScrollBar bar;
        bar.OSCreateScrollBar(nullptr, 100, true);
        bar.OSSetRange(c.minimum, c.maximum, c.page);
        bar.OSSetValue(c.start);
        switch (c.op) {
        case kRange:
            break;
        case kSet:
            bar.OSSetValue(c.argument);
            break;
        case kScroll:
            bar.OSScrollBy(c.argument);
            break;
        case kBack:
            bar.OSStepBack();
            break;
        case kForward:
            bar.OSStepForward();
            break;
        }
        EXPECT_EQ(bar.OSGetValue(), c.value) << c.what;
        EXPECT_EQ(bar.GetNative()->m_maximum, c.nativeMaximum) << c.what;
        EXPECT_EQ(bar.GetNative()->m_pageSize, c.nativePage) << c.what;
    }
}

TEST(ScrollBarTest, ValueSurvivesRecreationAndIsZeroWithoutANativeBar) {
    GXScrollBar bar;
    EXPECT_EQ(bar.OSGetValue(), 0);
    bar.OSSetValue(7); // kept for the creation
    EXPECT_EQ(bar.OSGetValue(), 0);
    bar.OSCreateScrollBar(nullptr, 101, false);
    EXPECT_EQ(bar.OSGetValue(), 7);
    EXPECT_TRUE(bar.GetNative()->m_horizontal);
    EXPECT_EQ(bar.GetNative()->m_id, 101);
    bar.OSSetValue(12);
    // The 12 outlives the native bar: it reads as 0 from here until the next creation brings it
    // back.
    bar.OSDestroyScrollBar();
    EXPECT_EQ(bar.OSGetValue(), 0);
    bar.OSCreateScrollBar(nullptr, 100, true);
    EXPECT_EQ(bar.OSGetValue(), 12);
    EXPECT_FALSE(bar.GetNative()->m_horizontal);
    bar.OSSetHidden(true);
    bar.OSSetEnabled(false);
    EXPECT_FALSE(bar.GetNative()->m_visible);
    EXPECT_FALSE(bar.GetNative()->m_enabled);
}

TEST(ScrollBarTest, BoundsWithoutANativeBarAreRefused) {
    GXScrollBar bar;
    GXDrawingContext context;
    // Has to exist before the call below, or the assertion would not be counted.
    StRecordAssertions assertions;
    bar.OSSetBounds(context, GRect(0, 0, 10, 10));
    EXPECT_EQ(assertions.Count(), 1u);
}

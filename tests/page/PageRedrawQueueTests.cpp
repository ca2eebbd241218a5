// The program-wide redraw queue: logical rectangles become view pixels, and the flush timer hands
// them to the view only after the view has rested for the draw time-out, forcing a full update at
// most once a second. The clock is the test's.
#include "PageTestSupport.h"

#include "page/GPageRedrawQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

namespace {

uint32_t gNow = 0;
uint32_t TestClock() {
    return gNow;
}

// Page views of 200 by 200 pixels that note every rectangle handed over and every forced update.
class QueueViews : public RecordingPageViews {
public:
    explicit QueueViews(std::vector<std::wstring>& calls)
        : RecordingPageViews(calls, GIntRect(0, 0, 200, 200)) {}
    bool InvalidatePageViewRects(GPage&, const std::vector<SDeviceRect>& rects) override {
        if (!hasWindow)
            return false;
        handed.push_back(rects);
        return true;
    }
    void ProcessAllUpdates() override { ++forcedUpdates; }

    bool hasWindow = true;
    std::vector<std::vector<SDeviceRect>> handed;
    int forcedUpdates = 0;
};

class RedrawQueueTest : public testing::Test {
protected:
    void SetUp() override {
        fPrevious = GPageRedrawQueue::SetClockForTesting(&TestClock);
        GPageRedrawQueue::ResetForTesting();
        gNow = 5000;
        world.Page()->SetPageBounds(GRect(0.0, 0.0, 100.0, 100.0));
        world.Page()->SetLastDrawTime(0);
    }
    void TearDown() override {
        GPageRedrawQueue::ResetForTesting();
        GPageRedrawQueue::SetClockForTesting(fPrevious);
    }
    // The flush timer's tick.
    void Tick() { world.Page()->Message(kMsgPageRedrawTimer, nullptr); }

    std::vector<std::wstring> calls;
    QueueViews views{calls};
    PageWorld world;
    GPageRedrawQueue::TickClock fPrevious = nullptr;
};

} // namespace

TEST_F(RedrawQueueTest, LogicalRectanglesBecomeViewPixelsWithAMargin) {
    const struct {
        GRect logical;
        int32_t x, y, width, height;
    } cases[] = {
        {GRect(10.0, 20.0, 30.0, 40.0), 19, 39, 43, 43},
        {GRect(0.0, 0.0, 100.0, 100.0), -1, -1, 203, 203},
        {GRect(0.3, 0.3, 0.6, 0.6), 0, 0, 3, 3}, // -0.4 truncates toward zero, not down
        {GRect(50.0, 50.0, 50.0, 50.0), 99, 99, 3, 3},
    };
    for (const auto& c : cases) {
        GPageRedrawQueue::ResetForTesting();
        world.Page()->OS_XInvalidateRect(c.logical);
        ASSERT_EQ(GPageRedrawQueue::GetPending().size(), 1u);
        const SDeviceRect r = GPageRedrawQueue::GetPending()[0];
        EXPECT_EQ(std::make_tuple(r.x, r.y, r.width, r.height), std::make_tuple(c.x, c.y, c.width, c.height))
            << c.logical.left << "," << c.logical.top;
    }
    GPageRedrawQueue::ResetForTesting();
    world.Page()->OS_XInvalidateFrame();
    ASSERT_EQ(GPageRedrawQueue::GetPending().size(), 1u);
    EXPECT_EQ(GPageRedrawQueue::GetPending()[0].width, 203);
}

TEST_F(RedrawQueueTest, RectanglesThatMapToNoFinitePixelsAndPagesWithoutAViewQueueNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const GRect& bad : {GRect(std::nan(""), 0.0, 1.0, 1.0), GRect(0.0, 0.0, inf, 1.0),
                             GRect(-1e300, 0.0, 1.0, 1.0), GRect(-1e9, 0.0, 1e9, 1.0)})
        world.Page()->OS_XInvalidateRect(bad);
    EXPECT_TRUE(GPageRedrawQueue::GetPending().empty());

    // A page of no width, and a page whose view is gone, queue nothing.
    world.Page()->SetPageBounds(GRect(0.0, 0.0, 0.0, 100.0));
    world.Page()->OS_XInvalidateFrame();
    EXPECT_TRUE(GPageRedrawQueue::GetPending().empty());
    world.Page()->SetPageBounds(GRect(0.0, 0.0, 100.0, 100.0));
    views.DestroyPageView(*world.Page());
    world.Page()->OS_XInvalidateFrame();
    EXPECT_TRUE(GPageRedrawQueue::GetPending().empty());
}

TEST_F(RedrawQueueTest, RequestsBetweenFlushesGoToTheViewTogetherOnceItHasRested) {
    for (int i = 0; i < 50; ++i)
        world.Page()->OS_XInvalidateRect(GRect(i, 0.0, i + 1.0, 1.0));
    world.Page()->SetLastDrawTime(gNow - 5); // drawn 5 ms ago: the time-out is 10 ms
    Tick();
    EXPECT_TRUE(views.handed.empty());
    EXPECT_EQ(GPageRedrawQueue::GetPending().size(), 50u) << "kept for the next flush";

    gNow += 5; // exactly the time-out
    Tick();
    ASSERT_EQ(views.handed.size(), 1u);
    EXPECT_EQ(views.handed[0].size(), 50u);
    EXPECT_EQ(views.handed[0][49].x, 97) << "in the order asked for";
    EXPECT_TRUE(GPageRedrawQueue::GetPending().empty());

    Tick(); // nothing queued: nothing handed over
    EXPECT_EQ(views.handed.size(), 1u);

    // A view without a window keeps the queue until it has one.
    world.Page()->OS_XInvalidateFrame();
    views.hasWindow = false;
    Tick();
    EXPECT_EQ(GPageRedrawQueue::GetPending().size(), 1u);
    views.hasWindow = true;
    Tick();
    EXPECT_EQ(views.handed.size(), 2u);

    // The clock wraps around: the difference is taken unsigned.
    gNow = 3;
    world.Page()->SetLastDrawTime(0xFFFFFFFFu - 10);
    world.Page()->OS_XInvalidateFrame();
    Tick();
    EXPECT_EQ(views.handed.size(), 3u);
}

TEST_F(RedrawQueueTest, AFullUpdateIsForcedAtMostOnceASecond) {
    const struct {
        uint32_t advance;
        int forced;
    } steps[] = {{0, 1}, {1000, 1}, {1, 2}, {500, 2}, {501, 3}};
    for (const auto& step : steps) {
        gNow += step.advance;
        world.Page()->OS_XInvalidateFrame();
        Tick();
        EXPECT_EQ(views.forcedUpdates, step.forced) << "after " << step.advance << " ms";
    }
    EXPECT_EQ(views.handed.size(), 5u);
}

TEST_F(RedrawQueueTest, TheDrawTimeOutAnswersForDisplayUpdates) {
    EXPECT_EQ(GPageRedrawQueue::GetDrawTimeout(), 10u);
    world.Page()->SetLastDrawTime(gNow);
    EXPECT_FALSE(world.Page()->OSDrawTimeoutElapsed());
    gNow += 9;
    EXPECT_FALSE(world.Page()->OSDrawTimeoutElapsed());
    gNow += 1;
    EXPECT_TRUE(world.Page()->OSDrawTimeoutElapsed());
}

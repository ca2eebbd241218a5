#include "core/GProgressMonitor.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

uint32_t gNow = 0;
uint32_t FixedClock() {
    return gNow;
}

class StFixedClock {
public:
    explicit StFixedClock(uint32_t now) : fPrevious(GProgressMonitor::SetClockForTesting(&FixedClock)) {
        gNow = now;
    }
    ~StFixedClock() { GProgressMonitor::SetClockForTesting(fPrevious); }
    StFixedClock(const StFixedClock&) = delete;
    StFixedClock& operator=(const StFixedClock&) = delete;

private:
    GProgressMonitor::TickClock fPrevious;
};

} // namespace

TEST(ProgressMonitor, RemainingTimeFromTheFirstValue) {
    StFixedClock clock(1000);
    GProgressMonitor monitor;
    EXPECT_EQ(monitor.GetMaxValue(), 100);
    EXPECT_EQ(monitor.GetValue(), 0);
    EXPECT_EQ(monitor.GetPlatformWindow()->maximum, 100);
    EXPECT_FALSE(monitor.IsShown());

    monitor.SetValue(10);
    gNow = 4000;
    monitor.SetValue(30); // the clock started with the first value
    EXPECT_EQ(monitor.GetStartTime(), 1000u);
    gNow = 7000;
    EXPECT_EQ(monitor.GetSecondsRemaining(), 14); // (6000 / 30 * 100 - 6000) / 1000

    monitor.SetValue(0); // counted as 1
    EXPECT_EQ(monitor.GetSecondsRemaining(), (6000 * 100 - 6000) / 1000);
}

TEST(ProgressMonitor, ShowUpdateAndTheShownCount) {
    EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
    {
        GProgressMonitor monitor;
        monitor.SetName(L"Opening Lab.ckdx");
        monitor.SetMessage(L"Reading columns");
        monitor.SetMaxValue(400);
        monitor.OSUpdateMaxValue();
        monitor.SetValue(40);
        monitor.ShowMonitor();
        monitor.ShowMonitor();
        monitor.OSUpdateMonitor();
        const SOSProgressWindow& window = *monitor.GetPlatformWindow();
        EXPECT_TRUE(window.shown);
        EXPECT_EQ(window.name, L"Opening Lab.ckdx");
        EXPECT_EQ(window.message, L"Reading columns");
        EXPECT_EQ(window.maximum, 400);
        EXPECT_EQ(window.position, 40);
        EXPECT_TRUE(GProgressMonitor::IsAnyMonitorShown());
        monitor.HideMonitor();
        EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown());
        monitor.ShowMonitor();
    }
    EXPECT_FALSE(GProgressMonitor::IsAnyMonitorShown()); // destroying a shown monitor hides it
}

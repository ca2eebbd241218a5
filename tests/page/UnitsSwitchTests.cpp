// A column's units switch as the application passes it on: one record reaches the graph plotting the
// column, a gauge showing it and the graph's statistics box.
#include "meters/MeterTestSupport.h"

#include "core/GMessenger.h"
#include "page/analysis/GUIHelperDataStatistics.h"
#include "page/meters/GUIGauge.h"

#include <gtest/gtest.h>

namespace {

// Celsius becomes Fahrenheit by v * 1.8 + 32, and the expected numbers follow from that: the
// middle reading 21 becomes 69.8, the graph's limits 0 and 50 become 32 and 122, and the gauge's 0
// and 100 become 32 and 212. The conversion is linear, so the mean moves from 21 to 69.8 as well.
TEST(UnitsSwitchTest, AColumnsUnitChangeReachesAGraphAMeterAndABox) {
    MeterWorld world;
    GColumn* temperature = world.fTemperature;
    GUIGraphCartesian* graph = world.AddGraph();
    graph->SetXColumn(world.fTime->GetID(), true);
    graph->AddYColumn(temperature->GetID(), world.fTime->GetID());
    graph->mYAutoscaleMode = 2; // limits as the user set them
    graph->SetYAxisMin(0.0, false, false);
    graph->SetYAxisMax(50.0, false, false);
    auto* gauge = world.AddMeter<GUIGauge>(GRect(6.6, 0.5, 7.9, 2.0));
    gauge->SetColumnID(temperature->GetID());
    gauge->SetAxisMin(0.0, false);
    gauge->SetAxisMax(100.0, false);
    GPage* page = world.Page().Page();
    auto* box = new GUIHelperDataStatistics(page);
    page->InsertObject(box);
    // With the entire range in use, the 0.0 to 0.0 passed to SetRangeAndTrace below does not
    // narrow the statistics to a single X.
    box->SetUseEntireRange(true);
    graph->AddHelperDataObjectWithOffset(box, temperature->GetID());
    box->SetRangeAndTrace(0.0, 0.0, temperature->GetID());
    ASSERT_EQ(box->mContentLines.size(), 4u);
    EXPECT_NE(box->mContentLines[2].find(L"mean: 21"), std::wstring::npos) << box->mContentLines[2];

    const SUnitConversionRequest request = MeterWorld::CelsiusToFahrenheit(temperature->GetID());
    // The prepare message goes out while the column still holds Celsius; the conversion comes
    // after it.
    world.Page().App().Message(kMsgGraphPrepareUnitsChange, nullptr);
    temperature->ConvertUnits(request);
    // The graph, gauge and box are checked only once the queued messages have been delivered.
    DeliverAllPendingMessages();

    const std::vector<double> converted = temperature->GetValidValues();
    ASSERT_EQ(converted.size(), 3u);
    EXPECT_DOUBLE_EQ(converted[1], 69.8);
    EXPECT_DOUBLE_EQ(graph->mYAxis.m_Min, 32.0);
    EXPECT_DOUBLE_EQ(graph->mYAxis.m_Max, 122.0);
    EXPECT_DOUBLE_EQ(gauge->GetAxis().m_Min, 32.0);
    EXPECT_DOUBLE_EQ(gauge->GetAxis().m_Max, 212.0);
    // No units change may stay pending on the gauge once its limits are converted.
    EXPECT_FALSE(gauge->IsUnitsChangePending());
    ASSERT_EQ(box->mContentLines.size(), 4u);
    EXPECT_NE(box->mContentLines[2].find(L"mean: 69.8"), std::wstring::npos) << box->mContentLines[2];
}

} // namespace

// Ranges of gauges and thermometers: autoscale, options, unit changes, temperature scales, and limits
// shared with a Y-linked graph in both directions without echo.
#include "meters/MeterTestSupport.h"

#include "data/GColumn.h"
#include "page/meters/GUIGauge.h"
#include "page/meters/GUIThermometer.h"
#include "page/options/GOptionEdit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Puts one gauge and one thermometer on a page and checks how their scale limits move. Limits are
// set through a whole options record or through the axis setters, then values, column edits or
// messages are sent and the axis is read back. A unit request needs the announcing message before
// it, and a range change is followed only when its sender is linked. Between a thermometer's two
// scales the control runs both ways: the second is derived from the first, and setting the second
// moves the first. The world is declared first because both meters are built from it.
struct MeterRangeTest : ::testing::Test {
    MeterWorld world;
    GUIGauge* gauge = world.AddMeter<GUIGauge>();
    GUIThermometer* thermometer = world.AddMeter<GUIThermometer>(GRect(4.0, 0.5, 5.2, 5.5));
};

TEST_F(MeterRangeTest, GaugeAutoscaleMovesOnlyTheLimitThatWasPassed) {
    SGUIGaugeDlgOptions options = gauge->GetSGUIGaugeDlgOptions();
    options.m_Autoscale = true;
    gauge->SetSGUIGaugeDlgOptions(options);
    // The value passes the upper limit, so only that end may move. How far it goes is left open;
    // the limit reached is kept to show that the later values do not disturb it.
    gauge->SetValue(150.0);
    EXPECT_EQ(gauge->GetAxis().m_Min, 0.0);
    EXPECT_GE(gauge->GetAxis().m_Max, 150.0);
    const double upper = gauge->GetAxis().m_Max;
    gauge->SetValue(-20.0);
    EXPECT_LE(gauge->GetAxis().m_Min, -20.0);
    EXPECT_EQ(gauge->GetAxis().m_Max, upper);
    gauge->SetValue(50.0); // inside: nothing moves
    EXPECT_EQ(gauge->GetAxis().m_Max, upper);

    // Autoscale ticked while the value shown is outside the scale fits it at once.
    options.m_Autoscale = false;
    // The scale has grown past 0..100 by now, so both limits are put back along with autoscale
    // being switched off.
    options.m_Min = 0.0;
    options.m_Max = 100.0;
    gauge->SetSGUIGaugeDlgOptions(options);
    // With autoscale off the value may lie below the scale. The assertion makes sure that it does,
    // since otherwise the check after autoscale is ticked would prove nothing.
    gauge->SetValue(-0.15);
    ASSERT_EQ(gauge->GetAxis().m_Min, 0.0);
    options.m_Autoscale = true;
    gauge->SetSGUIGaugeDlgOptions(options);
    EXPECT_LE(gauge->GetAxis().m_Min, -0.15);
    EXPECT_EQ(gauge->GetAxis().m_Max, 100.0);
}

// A gauge of a column of the largest values kept (an import of 1e300 is kept as 1e99) follows the
// column when ordinary values are typed over them: each new value shown is taken into the scale.
TEST_F(MeterRangeTest, GaugeAutoscaleTakesInOrdinaryValuesTypedOverHugeOnes) {
    GColumn* column = world.fPressure;
    for (uint32_t row = 0; row < 3; ++row)
        column->SetCellFromTypedText(row, L"1e300");
    column->Broadcast(kMsgColumnDataChanged, column);
    gauge->SetColumnID(column->GetID());
    SGUIGaugeDlgOptions options = gauge->GetSGUIGaugeDlgOptions();
    options.m_Autoscale = true;
    // The starting scale already holds the kept value 1e99, so nothing has to move before the
    // first ordinary value is typed.
    options.m_Min = 9e98;
    options.m_Max = 1e99;
    gauge->SetSGUIGaugeDlgOptions(options);
    ASSERT_EQ(gauge->GetCurrentValue(), 1e99);
    for (uint32_t row = 0; row < 3; ++row) {
        // The first pass writes 20 into row 0 while rows 1 and 2 still hold 1e99, so the gauge
        // must show the value written last and not that of the last row.
        const double typed = 20.0 + row;
        column->SetCellFromTypedText(row, std::to_wstring(typed));
        column->Broadcast(kMsgColumnDataChanged, column);
        EXPECT_EQ(gauge->GetCurrentValue(), typed);
        // In double precision 1e99 - 20 is still 1e99, so a limit cannot be brought down to such
        // values by small steps from the old one.
        EXPECT_LE(gauge->GetAxis().m_Min, typed);
        EXPECT_GE(gauge->GetAxis().m_Max, typed);
    }
}

TEST_F(MeterRangeTest, GaugeOptionsRepairEqualAndNonPositiveLogLimits) {
    struct {
        double min, max;
        bool log;
        double lower, upper;
    } const cases[] = {
        {5, 5, false, 0, 100}, {5, 5, true, 1, 1e6},    {0, 50, true, 1, 50},
        {-3, 7, false, -3, 7}, {40, 10, false, 40, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + (c.log ? " log" : ""));
        // Starting from the default record keeps one case's limits and log flag out of the next.
        SGUIGaugeDlgOptions options = GUIGauge::GetDefaultSGUIGaugeDlgOptions();
        options.m_Min = c.min;
        options.m_Max = c.max;
        options.m_Log = c.log;
        gauge->SetSGUIGaugeDlgOptions(options);
        EXPECT_EQ(gauge->GetAxis().m_Min, c.lower);
        EXPECT_EQ(gauge->GetAxis().m_Max, c.upper);
        EXPECT_EQ(gauge->GetAxis().m_IsLog, c.log);
    }
}

TEST_F(MeterRangeTest, UnitChangesUseTheReferencesExactlyAndTheEquationOtherwise) {
    gauge->SetColumnID(world.fTemperature->GetID());
    thermometer->SetColumnID(world.fTemperature->GetID());
    // The references are 0 to 32 and 100 to 212, and limits equal to them take the reference
    // values. Others go through x * 1.8 + 32, so 10 gives 50 and 50 gives 122. The reversed pair
    // must stay reversed, so each limit is converted on its own.
    struct {
        double min, max, lower, upper;
    } const cases[] = {{0, 100, 32, 212}, {10, 50, 50, 122}, {100, 0, 212, 32}};
    SUnitConversionRequest request = MeterWorld::CelsiusToFahrenheit(world.fTemperature->GetID());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        // The previous pass left both meters in Fahrenheit, so the Celsius limits are set again
        // before each conversion.
        gauge->SetAxisMin(c.min, false);
        gauge->SetAxisMax(c.max, false);
        thermometer->SetAxisMin(c.min, false);
        thermometer->SetAxisMax(c.max, false);
        gauge->Message(kMsgMeterUnitsChange, &request); // no 329 first: nothing
        EXPECT_EQ(gauge->GetAxis().m_Min, c.min);
        for (GUIMeter* meter : {static_cast<GUIMeter*>(gauge), static_cast<GUIMeter*>(thermometer)}) {
            // The announcement sets the pending flag and the matching request clears it, so one
            // announcement allows one conversion.
            meter->Message(kMsgMeterUnitsChangeComing, nullptr);
            meter->Message(kMsgMeterUnitsChange, &request);
            EXPECT_FALSE(meter->IsUnitsChangePending());
        }
        EXPECT_DOUBLE_EQ(gauge->GetAxis().m_Min, c.lower);
        EXPECT_DOUBLE_EQ(gauge->GetAxis().m_Max, c.upper);
        EXPECT_DOUBLE_EQ(thermometer->GetAxis().m_Min, c.lower);
        EXPECT_DOUBLE_EQ(thermometer->GetAxis().m_Max, c.upper);
    }
    // Another column that no linked object shows leaves the flag set and the range alone.
    SUnitConversionRequest other = MeterWorld::CelsiusToFahrenheit(world.fPressure->GetID());
    gauge->Message(kMsgMeterUnitsChangeComing, nullptr);
    gauge->Message(kMsgMeterUnitsChange, &other);
    EXPECT_TRUE(gauge->IsUnitsChangePending());
    // The last case was the reversed one, which is why the lower limit left here is 212.
    EXPECT_DOUBLE_EQ(gauge->GetAxis().m_Min, 212.0);
}

// Kelvin to Fahrenheit combines both steps: 373.15 - 273.15 = 100, then 100 * 1.8 + 32 = 212. At
// -40 the Celsius and Fahrenheit scales meet. When either side has no units the number comes back
// unchanged.
TEST(ThermometerUnits, ConversionsBetweenTemperatureUnits) {
    using T = GUIThermometer;
    struct {
        int32_t from, to;
        double x, expected;
    } const cases[] = {
        {T::kFahrenheit, T::kCelsius, 212, 100},   {T::kKelvin, T::kCelsius, 273.15, 0},
        {T::kKelvin, T::kFahrenheit, 373.15, 212}, {T::kCelsius, T::kFahrenheit, -40, -40},
        {T::kCelsius, T::kKelvin, 100, 373.15},    {T::kFahrenheit, T::kKelvin, 32, 273.15},
        {T::kCelsius, T::kCelsius, 7, 7},          {T::kUnitsNone, T::kFahrenheit, 7, 7},
        {T::kFahrenheit, T::kUnitsNone, 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_NEAR(T::ConvertTemperature(c.from, c.to, c.x), c.expected, 1e-9);
    }
}

TEST_F(MeterRangeTest, TheSecondScaleFollowsThePrimaryInItsUnits) {
    thermometer->SetColumnID(world.fTemperature->GetID());
    thermometer->SetSecondAxisUnits(GUIThermometer::kFahrenheit);
    EXPECT_DOUBLE_EQ(thermometer->GetSecondAxis().m_Min, 32.0);
    EXPECT_DOUBLE_EQ(thermometer->GetSecondAxis().m_Max, 212.0);
    // Setting the second scale works backwards: (122 - 32) / 1.8 = 50 becomes the upper limit of
    // the first.
    thermometer->SetSecondAxisMax(122.0);
    EXPECT_DOUBLE_EQ(thermometer->GetAxis().m_Max, 50.0);
    // A log scale cannot start at 0, so the lower limit becomes 1 and the second scale follows
    // with 1 * 1.8 + 32 = 33.8.
    thermometer->SetAxisLog(true);
    EXPECT_EQ(thermometer->GetAxis().m_Min, 1.0);
    EXPECT_DOUBLE_EQ(thermometer->GetSecondAxis().m_Min, 33.8);
    thermometer->SetSecondAxisUnits(GUIThermometer::kUnitsNone); // no second scale
    EXPECT_EQ(thermometer->GetSecondAxisUnits(), GUIThermometer::kUnitsNone);

    // A Kelvin column with a Celsius scale.
    world.fPressure->SetUnits(L"K");
    auto* kelvin = world.AddMeter<GUIThermometer>(GRect(6.0, 0.5, 7.2, 5.5));
    kelvin->SetColumnID(world.fPressure->GetID());
    kelvin->SetAxisMin(273.15, false);
    kelvin->SetAxisMax(373.15, false);
    kelvin->SetSecondAxisUnits(GUIThermometer::kCelsius);
    EXPECT_NEAR(kelvin->GetSecondAxis().m_Min, 0.0, 1e-9);
    EXPECT_NEAR(kelvin->GetSecondAxis().m_Max, 100.0, 1e-9);
    kelvin->SetSecondAxisMax(50.0);
    EXPECT_NEAR(kelvin->GetAxis().m_Max, 323.15, 1e-9);
}

// Each tick of the second scale stands at the height where the first scale puts its value converted
// to the column's units, on a log scale as on a linear one (on a log scale of degrees Celsius, 100 °F
// stands at the height of 37.8 °C, not at that of log 100 between log 33.8 and log 212).
TEST_F(MeterRangeTest, TheSecondScalesTicksStandWhereTheFirstPutsTheirConvertedValues) {
    using T = GUIThermometer;
    world.fPressure->SetUnits(L"K");
    const struct {
        GColumn* column;
        int32_t columnUnits, secondUnits;
        bool log;
        double min, max;
    } rows[] = {
        {world.fTemperature, T::kCelsius, T::kFahrenheit, true, 1.0, 1000.0},
        {world.fTemperature, T::kCelsius, T::kFahrenheit, false, -20.0, 120.0},
        {world.fPressure, T::kKelvin, T::kCelsius, true, 274.15, 1273.15},
        {world.fPressure, T::kKelvin, T::kFahrenheit, true, 300.0, 5000.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.columnUnits) + " to " + std::to_string(row.secondUnits) +
                     (row.log ? " log" : " linear"));
        // A new meter for each row keeps limits and the log setting of the row before from
        // carrying over.
        auto* meter = world.AddMeter<GUIThermometer>(GRect(4.0, 0.5, 5.2, 5.5));
        meter->SetColumnID(row.column->GetID());
        meter->SetAxisMin(row.min, false);
        meter->SetAxisMax(row.max, false);
        // The limits go in before the log switch, because switching with a lower limit of 0 would
        // raise it to 1.
        meter->SetAxisLog(row.log);
        meter->SetSecondAxisUnits(row.secondUnits);
        GXDrawingContext context = MakeRecordingContext(world.Target(), 8.0, 6.0);
        meter->XDraw(context);
        const GAxis& first = meter->GetAxis();
        const GAxis& second = meter->GetSecondAxis();
        // On a rectangle without height all values would share one coordinate and the comparison
        // below would always agree.
        ASSERT_GT(first.m_AxisRect.bottom, first.m_AxisRect.top);
        size_t inRange = 0;
        for (double tick : second.m_Ticks) {
            if (!(tick >= second.m_Min && tick <= second.m_Max))
                continue;
            ++inRange;
            // The first scale's height of the converted value, worked out here from its rectangle.
            double at = T::ConvertTemperature(row.secondUnits, row.columnUnits, tick);
            double lower = first.m_Min, upper = first.m_Max;
            if (row.log) {
                at = std::log10(at);
                lower = std::log10(lower);
                upper = std::log10(upper);
            }
            // Coordinates grow downwards, so the height is taken off the bottom edge.
            const double expected =
                first.m_AxisRect.bottom -
                (at - lower) / (upper - lower) * (first.m_AxisRect.bottom - first.m_AxisRect.top);
            EXPECT_NEAR(second.ValueToCoordinate(tick), expected, 1e-9) << "tick " << tick;
            EXPECT_NEAR(second.CoordinateToValue(second.ValueToCoordinate(tick)), tick,
                        1e-9 * std::fabs(tick) + 1e-9);
        }
        // Without this count a scale with no ticks in range would pass untested.
        EXPECT_GE(inRange, 2u);
    }
}

TEST_F(MeterRangeTest, LinkedLimitsTravelBothWaysWithoutEcho) {
    GUIGraphCartesian* graph = world.AddGraph(GRect(0.5, 3.0, 6.0, 5.8));
    graph->SetXColumn(world.fTime->GetID(), true);
    graph->AddYColumns({world.fTemperature->GetID()});
    // Every pair is linked in both directions, so a change could travel round in a circle and come
    // back to its sender.
    for (GUIObject* meter : {static_cast<GUIObject*>(gauge), static_cast<GUIObject*>(thermometer)}) {
        meter->AddYLinkID(graph->GetID());
        graph->AddYLinkID(meter->GetID());
    }
    gauge->AddYLinkID(thermometer->GetID());
    thermometer->AddYLinkID(gauge->GetID());
    AxisMessageListener listener;
    graph->AddListener(listener.GetID());

    graph->SetYAxisMax(40.0, true, false);
    EXPECT_EQ(gauge->GetAxis().m_Max, 40.0);
    EXPECT_EQ(thermometer->GetAxis().m_Max, 40.0);
    EXPECT_EQ(listener.Count(kMsgGraphRangeChange), 1) << "the graph is not told back";

    listener.Clear();
    // The thermometer can hear of this change from the gauge and through the graph, yet the graph
    // must announce it just once.
    gauge->SetAxisMin(-10.0, true);
    EXPECT_EQ(graph->mYAxis.m_Min, -10.0);
    EXPECT_EQ(thermometer->GetAxis().m_Min, -10.0);
    EXPECT_EQ(listener.Count(kMsgGraphRangeChange), 1);

    thermometer->SetAxisLog(true);
    EXPECT_TRUE(graph->mYAxis.m_IsLog);
    EXPECT_TRUE(gauge->GetAxis().m_IsLog);

    // Setting a limit to the value it has neither broadcasts nor redraws.
    listener.Clear();
    thermometer->SetAxisMax(40.0, true);
    EXPECT_EQ(listener.Count(kMsgGraphRangeChange), 0);

    // A change from an object that is not linked changes nothing.
    auto* stranger = world.AddMeter<GUIGauge>();
    // The last field names the sender. The meters compare it with their links, so the 99 must not
    // arrive.
    SGraphRangeChange change{3, 99.0, static_cast<int32_t>(stranger->GetID())};
    gauge->Message(kMsgGraphRangeChange, &change);
    thermometer->Message(kMsgGraphRangeChange, &change);
    EXPECT_EQ(gauge->GetAxis().m_Max, 40.0);
    EXPECT_EQ(thermometer->GetAxis().m_Max, 40.0);
}

TEST_F(MeterRangeTest, GaugeOptionEditsKeepWhatTheGaugesDoNotShare) {
    auto* other = world.AddMeter<GUIGauge>(GRect(3.0, 3.0, 6.0, 5.0));
    gauge->SetColumnID(world.fTemperature->GetID());
    other->SetColumnID(world.fPressure->GetID());
    SGUIGaugeDlgOptions options = other->GetSGUIGaugeDlgOptions();
    // Autoscale now differs between the two gauges, which makes it undetermined in the shared
    // record.
    options.m_Autoscale = true;
    other->SetSGUIGaugeDlgOptions(options);
    SGUIGaugeDlgOptions shown;
    StScriptDialogs dialogs([&](const std::string& name, std::any record) {
        EXPECT_EQ(name, "OSGaugeOptionsDialog");
        auto* edited = std::any_cast<SGUIGaugeDlgOptions*>(record);
        // The record is copied as it was offered, before the one edit; returning true answers OK.
        shown = *edited;
        edited->m_HideName = true;
        return true;
    });
    gauge->SetAxisMax(80.0, false);
    // The other gauge's limit is noted beforehand, since the edit must not spread the 80 to it.
    const double otherMax = other->GetAxis().m_Max;
    EXPECT_TRUE(world.Page().Page()->EditGaugeOptions({gauge, other}));
    EXPECT_FALSE(shown.m_bColumnSet);
    EXPECT_FALSE(shown.m_bAutoscaleSet);
    EXPECT_FALSE(shown.m_bMinSet) << "equal scales count as undetermined while autoscale is";
    EXPECT_FALSE(shown.m_bMaxSet);
    EXPECT_EQ(gauge->GetColumnID(), world.fTemperature->GetID());
    EXPECT_EQ(other->GetColumnID(), world.fPressure->GetID());
    EXPECT_EQ(gauge->GetAxis().m_Max, 80.0);
    EXPECT_EQ(other->GetAxis().m_Max, otherMax);
    EXPECT_TRUE(gauge->GetHideColumnName());
    EXPECT_TRUE(other->GetHideColumnName());
    // Changing both gauges makes a single undo step.
    ASSERT_EQ(world.Page().Host().fUndoSteps.size(), 1u);
    EXPECT_EQ(world.Page().Host().fUndoSteps[0].first, L"IDSX_ONGAUGEOPTIONS");
}

} // namespace

// A sensor's displayed units: switching converts every column with the main column's name in the old
// units, stored runs included and nothing else, renames them when the calibrations name the units'
// columns, and moves the zero offset along; units without a conversion from the old ones change only
// the selection. The conversion request for values that follow the sensor's column maps the old range
// onto the calibration's range.
#include "SensorTestSupport.h"

#include "TestApplication.h"
#include "TestSupport.h"

#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"
#include "data/SUnitConversionRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int32_t kMsgUnitConversion = 328;

// Keeps every unit-conversion request the application is told about.
class ConversionWatchingApplication : public TestApplication {
public:
    int32_t Message(int32_t messageID, void* data) override {
        if (messageID == kMsgUnitConversion && data != nullptr)
            requests.push_back(*static_cast<const SUnitConversionRequest*>(data));
        return TestApplication::Message(messageID, data);
    }
    std::vector<SUnitConversionRequest> requests;
};

class SensorUnits : public testing::Test {
protected:
    GColumn* Column(const wchar_t* dataSet, const wchar_t* name, const wchar_t* units,
                    std::vector<double> values) {
        GDataWorld* world = fApp.GetDataWorld();
        GDataSet* set = world->GetDataSet(dataSet);
        if (set == nullptr)
            set = world->CreateDataSet(dataSet);
        GColumn* column = world->AddNewColumn(set->GetName(), name);
        column->SetUnits(units);
        for (double value : values)
            column->AppendValue(value);
        return column;
    }

    ConversionWatchingApplication fApp;
    ScriptedSource fSource;
    StCountingCollectHost fHost;
};

} // namespace

TEST_F(SensorUnits, ASwitchConvertsTheSensorsColumnsOfEveryRunAndNoOther) {
    GColumn* stored = Column(L"Run 1", L"Temperature", L"°C", {0, 100});
    GColumn* pressure = Column(L"Run 1", L"Pressure", L"°C", {5});
    GColumn* latest = Column(L"Run 2", L"Temperature", L"°C", {20, 40});
    GColumn* kelvin = Column(L"Run 3", L"Temperature", L"K", {273.15});
    SSensorRecord record = TemperatureRecord();
    record.m_Calibrations[1].m_ColumnName = L"Temperature F";
    record.m_Calibrations[1].m_ShortColumnName = L"TempF";
    record.m_ZeroAtCollection = true;
    GKDXSensor sensor(record, fSource.GetID(), 1, record.m_Calibrations[0]);
    sensor.SetColumnMatches({{latest->GetID(), L""}});
    sensor.SetZeroOffset(-2);

    const struct Step {
        const wchar_t* to;
        int32_t selection;
        const wchar_t* units; // of the sensor's columns
        std::vector<double> stored, latest;
        const wchar_t* name;
        double zeroOffset;
    } steps[] = {
        {L"°F", 0, L"°F", {32, 212}, {68, 104}, L"Temperature F", 28.4},
        {L"°C", -1, L"°C", {0, 100}, {20, 40}, L"Temperature", -2},
        {L"K", 1, L"K", {273.15, 373.15}, {293.15, 313.15}, L"Temperature", 271.15},
        // No conversion from K to °F: only the selection changes.
        {L"°F", 0, L"K", {273.15, 373.15}, {293.15, 313.15}, L"Temperature", 271.15},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "to " << std::string(s.to, s.to + 1) << s.selection);
        sensor.SwitchDisplayedUnits(s.to);
        EXPECT_EQ(sensor.GetSelectedUnitConversion(), s.selection);
        EXPECT_EQ(sensor.GetUnits(), s.to);
        for (auto [column, values] : {std::pair(stored, s.stored), std::pair(latest, s.latest)}) {
            EXPECT_EQ(column->GetUnits(), s.units);
            ASSERT_EQ(column->GetNumRows(), values.size());
            for (uint32_t row = 0; row < values.size(); ++row) {
                double value = 0;
                column->GetValue(row, value, true);
                EXPECT_NEAR(value, values[row], 1e-9) << row;
            }
        }
        EXPECT_EQ(latest->GetName(), s.name);
        EXPECT_NEAR(sensor.GetZeroOffset(), s.zeroOffset, 1e-9);
        double untouched = 0;
        EXPECT_TRUE(pressure->GetValue(0, untouched, true) && untouched == 5);
        EXPECT_TRUE(kelvin->GetValue(0, untouched, true) && untouched == 273.15);
        EXPECT_EQ(kelvin->GetUnits(), L"K");
    }
    EXPECT_EQ(latest->m_shortName, L"Temp");

    // A source showing live readouts switches (they stop for it); a collecting source refuses.
    fSource.SetActivityState(true, false, true);
    ASSERT_TRUE(fSource.AreLiveReadoutsOn());
    sensor.SwitchDisplayedUnits(L"°C");
    EXPECT_EQ(sensor.GetSelectedUnitConversion(), -1);
    EXPECT_EQ(sensor.GetUnits(), L"°C");
    fSource.SetActivityState(true, true, false);
    sensor.SwitchDisplayedUnits(L"°F");
    EXPECT_EQ(sensor.GetSelectedUnitConversion(), -1);
}

TEST_F(SensorUnits, UnitsShownAndConversionNames) {
    GKDXSensor sensor(TemperatureRecord(), 0, -1, TemperatureRecord().m_Calibrations[0]);
    EXPECT_EQ(sensor.GetConversionNames(), (std::vector<std::wstring>{L"°F", L"K", L"°C"}));
    for (auto [selection, units] : {std::pair(-1, L"°C"), std::pair(1, L"K"), std::pair(4, L"°C")}) {
        sensor.SetSelectedUnitConversion(selection);
        EXPECT_EQ(sensor.GetUnits(), units) << selection;
    }
    EXPECT_EQ(GKDXSensor().GetUnits(), L"");
}

TEST_F(SensorUnits, ConversionEquationMapsTheOldRangeOntoTheUnitsShown) {
    GColumn* column = Column(L"Run 1", L"Level", L"%", {});
    SSensorRecord record = TemperatureRecord();
    SCalibrationRecord percent = LinearCalibration(L"PCT", L"%", 0, 20);
    percent.m_YMin = 0;
    percent.m_YMax = 100;
    percent.m_NumPlaces = 1;
    record.m_Calibrations.push_back(percent);
    GKDXSensor sensor(record, 0, -1, percent);
    sensor.SetColumnMatches({{column->GetID(), L""}});

    const struct Case {
        const wchar_t* oldUnits;
        double a, b;
        bool sent;
        double from, to; // a value in the old units and what the request makes of it
    } cases[] = {
        {L"V", 0, 5, true, 2.5, 50}, {L"V", 1, 3, true, 2, 50},     {L"V", 5, 5, false, 0, 0},
        {L"%", 0, 5, false, 0, 0},   {L"°F", 0, 0, true, 212, 100}, // the sensor's own conversion
    };
    sensor.SetSelectedUnitConversion(-1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a * 10 + c.b);
        if (std::wstring(c.oldUnits) == L"°F") {
            record.m_Calibrations = {LinearCalibration(L"TMPC", L"°C", 0, 100)};
            sensor.SetSensorRecord(record);
            sensor.ChangeCalibration(record.m_Calibrations[0], false, false);
        }
        fApp.requests.clear();
        sensor.MakeConversionEquation(c.oldUnits, c.a, c.b);
        ASSERT_EQ(fApp.requests.size(), c.sent ? 1u : 0u);
        if (!c.sent)
            continue;
        const SUnitConversionRequest& request = fApp.requests.front();
        EXPECT_EQ(request.m_columnID, column->GetID());
        EXPECT_EQ(request.m_conversion.m_fromUnits, c.oldUnits);
        EXPECT_EQ(request.m_conversion.m_toUnits, sensor.GetUnits());
        EXPECT_NEAR(ApplyUnitConversion(request.m_conversion, c.from), c.to, 1e-9);
        if (std::wstring(c.oldUnits) == L"V") {
            EXPECT_EQ(request.m_fromMin, c.a);
            EXPECT_EQ(request.m_fromMax, c.b);
            EXPECT_EQ(request.m_toMax, 100);
            EXPECT_EQ(request.m_toPlaces, 1);
        }
    }
}

TEST_F(SensorUnits, RangesAndTextsForDisplays) {
    SSensorRecord record = TemperatureRecord();
    record.m_Calibrations[0].m_RangeDesc = L"-20->120";
    record.m_Calibrations[0].m_UserName = L"Temp";
    GKDXSensor sensor(record, 0, -1, record.m_Calibrations[0]);
    // The calibration's range; with a selection the range of the catalogue entry in those units, else
    // the calibration's again.
    const struct Case {
        int32_t selection;
        double yMin, yMax;
    } cases[] = {{-1, -20, 120}, {0, -4, 248}, {1, -20, 120}};
    for (const Case& c : cases) {
        sensor.SetSelectedUnitConversion(c.selection);
        EXPECT_EQ(sensor.GetYMin(), c.yMin) << c.selection;
        EXPECT_EQ(sensor.GetYMax(), c.yMax) << c.selection;
        EXPECT_EQ(sensor.GetYMid(), (c.yMin + c.yMax) / 2) << c.selection;
    }
    EXPECT_EQ(GKDXSensor().GetYMax(), 5);
    EXPECT_EQ(sensor.GetNameWithRange(), L"Temperature (-20->120)");
    EXPECT_EQ(sensor.GetPrettyUnitsWithRange(), L"°C (-20->120)");
    sensor.SetWavelength(450);
    EXPECT_EQ(sensor.GetWavelengthText(), L"450.0");
    sensor.SetWavelengthEnd(500);
    EXPECT_EQ(sensor.GetWavelengthText(), L"450.0 - 500.0");
    EXPECT_EQ(LocalizeSpectrometerColumnName(L"Absorbance @ {WAVELENGTH}", L"450.0"), L"Absorbance @ 450.0");
}

TEST_F(SensorUnits, LiveReadoutsAndAnalogOrCounterByTheCatalogue) {
    const struct Case {
        const wchar_t* idName;
        int32_t channelClass, channelKind, sensorType;
        bool calibrationLiveReadouts;
        bool mdLiveReadouts; // the preference
        bool liveReadout;
        bool analogOrCounter;
    } cases[] = {
        {L"TMP", kChannelClassAnalog, kChannelKindAnalogIn, 2, true, false, true, true},
        {L"MD", kChannelClassDigital, kChannelKindDigitalIn, kSensorTypeMotion, false, false, false, true},
        {L"MD", kChannelClassDigital, kChannelKindDigitalIn, kSensorTypeMotion, false, true, true, true},
        {L"KPG", kChannelClassDigital, kChannelKindDigitalIn, kSensorTypePhotogate, false, true, false,
         false},
        {L"RMS", kChannelClassDigital, kChannelKindDigitalIn, kSensorTypeRotary, true, false, true, true},
        {L"DCU", kChannelClassDigital, kChannelKindDigitalOut, kSensorTypeDigitalOut, true, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.idName, c.idName + 3));
        SSensorRecord record = TemperatureRecord();
        record.m_IDName = c.idName;
        record.m_ChannelClass = c.channelClass;
        record.m_ChannelKind = c.channelKind;
        record.m_SensorType = c.sensorType;
        record.m_Calibrations[0].m_LiveReadouts = c.calibrationLiveReadouts;
        GKDXSensor sensor(record, 0, -1, record.m_Calibrations[0]);
        fHost.mdLiveReadouts = c.mdLiveReadouts;
        EXPECT_EQ(sensor.ShowsLiveReadout(), c.liveReadout);
        EXPECT_EQ(sensor.IsAnalogOrCounterSensor(), c.analogOrCounter);
    }
    EXPECT_FALSE(GKDXSensor().ShowsLiveReadout());
}

TEST_F(SensorUnits, ASensorWithoutCalibrationOrColumnSwitchesOnlyItsSelection) {
    SSensorRecord record = TemperatureRecord();
    record.m_Calibrations.clear();
    record.m_UnitConversions.push_back(UnitConversion(L"", L"°F", L"x"));
    GKDXSensor sensor(record, 0, -1, SCalibrationRecord());
    sensor.SetColumnMatches({{999999, L""}}); // a column that went
    sensor.SwitchDisplayedUnits(L"°F");
    EXPECT_EQ(sensor.GetSelectedUnitConversion(), 4);
    EXPECT_EQ(sensor.GetUnits(), L"°F");
}

// A sensor's value path: raw readings through the calibration, the selected unit conversion and the
// zero offset (NaN and infinities passing untouched), the zero taken from the first value of a
// collection, the inverse path, and zeroing: a linear sensor moves onto an unsaved calibration named
// like its column, a motion detector only moves its channel offset.
#include "SensorTestSupport.h"

#include "TestApplication.h"
#include "TestSupport.h"

#include "collect/calibration/GKDXDataCalibration.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// NaN compares unequal to everything, itself included, so expected NaNs in the tables are checked
// with std::isnan and never with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

class SensorValuePath : public testing::Test {
protected:
    // The temperature sensor on a scripted source, calibrated by the record.
    std::unique_ptr<GKDXSensor> Sensor(const SCalibrationRecord& calibration) {
        // The calibration goes in twice: appended to the end of the record's own list and handed
        // over as the one the sensor starts on. Entries TemperatureRecord already holds keep their
        // places in front of it.
        SSensorRecord record = TemperatureRecord();
        record.m_Calibrations.push_back(calibration);
        return std::make_unique<GKDXSensor>(record, fSource.GetID(), 1, calibration);
    }

    // Members are built in this order and destroyed in reverse, so the application outlives the
    // source and the host. Each test gets a fresh fixture, which is why undoClears can be compared
    // with an absolute count.
    TestApplication fApp;
    ScriptedSource fSource;
    StCountingCollectHost fHost;
};

} // namespace

TEST_F(SensorValuePath, ReadingsPassCalibrationConversionAndZeroOffsetInThatOrder) {
    // The linear calibration is 0 + 100 * raw in °C. Selection -1 converts nothing and 0 picks °C
    // to °F. Raw 1 with offset -2 tells the order apart: 100 °C is 212 °F, less 2 gives 210,
    // whereas applying the offset first would give 98 °C or 208.4 °F. With the zero taken at the
    // first value, 0.025 reads 2.5 and becomes the zero, so 0.03 shows 3 - 2.5 = 0.5.
    const struct Case {
        const char* name;
        bool calibrated;
        int32_t selection;
        double zeroOffset;
        bool zeroAtNext;
        std::vector<double> raw;
        std::vector<double> shown;
    } cases[] = {
        {"no calibration returns the reading", false, -1, 0, false, {3.5, kNaN, kInf}, {3.5, kNaN, kInf}},
        {"calibration alone", true, -1, 0, false, {0.25, -1}, {25, -100}},
        {"NaN and infinities pass untouched", true, 0, 7, false, {kNaN, kInf, -kInf}, {kNaN, kInf, -kInf}},
        {"zero offset after the calibration", true, -1, -2, false, {0.25}, {23}},
        {"conversion before the zero offset", true, 0, -2, false, {1}, {210}},
        {"a selection past the list converts nothing", true, 9, 0, false, {1}, {100}},
        {"the first value becomes the zero", true, -1, 0, true, {0.025, 0.03, 0.02}, {0, 0.5, -0.5}},
        {"a NaN does not take the zero", true, -1, 0, true, {kNaN, 0.025, 0.03}, {kNaN, 0, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GKDXSensor> sensor = Sensor(LinearCalibration(L"V", L"°C", 0, 100));
        // The uncalibrated case swaps in a default-constructed sensor, and its selection value is
        // not used.
        if (!c.calibrated)
            sensor = std::make_unique<GKDXSensor>();
        else
            sensor->SetSelectedUnitConversion(c.selection);
        sensor->SetZeroOffset(c.zeroOffset);
        sensor->SetZeroAtNextValue(c.zeroAtNext);
        for (size_t i = 0; i < c.raw.size(); ++i) {
            const double shown = sensor->CalibrateValue(c.raw[i]);
            // Infinities are compared exactly because the difference of two equal infinities is
            // NaN, which no tolerance can accept.
            if (std::isnan(c.shown[i]))
                EXPECT_TRUE(std::isnan(shown)) << i;
            else if (std::isinf(c.shown[i]))
                EXPECT_EQ(shown, c.shown[i]) << i;
            else
                EXPECT_NEAR(shown, c.shown[i], 1e-9) << i;
        }
    }
}

TEST_F(SensorValuePath, InverseIgnoresConversionAndZeroOffset) {
    std::unique_ptr<GKDXSensor> sensor = Sensor(LinearCalibration(L"V", L"°C", 10, 100));
    sensor->SetSelectedUnitConversion(0);
    sensor->SetZeroOffset(5);
    // Only the calibration is inverted: (60 - 10) / 100 = 0.5. Taking the zero offset of 5 off
    // first would give 0.45.
    EXPECT_DOUBLE_EQ(sensor->UnCalibrateValue(60), 0.5);
    EXPECT_TRUE(std::isnan(sensor->UnCalibrateValue(kNaN)));
    EXPECT_EQ(sensor->UnCalibrateValue(kInf), kInf);
    EXPECT_EQ(GKDXSensor().UnCalibrateValue(3.5), 3.5);
    // Conversions by their units, whichever is selected.
    EXPECT_DOUBLE_EQ(sensor->ApplyReverseConversion(212, L"°F", L"°C"), 100);
    // A pair of units that no conversion of the sensor covers hands the value back unchanged.
    EXPECT_DOUBLE_EQ(sensor->ApplyReverseConversion(212, L"°F", L"mK"), 212);

    // A slope of zero still counts as increasing; only a negative slope does not.
    EXPECT_TRUE(Sensor(LinearCalibration(L"V", L"°C", 3, 0))->IsCalibrationIncreasing());
    EXPECT_FALSE(Sensor(LinearCalibration(L"V", L"°C", 3, -1))->IsCalibrationIncreasing());
}

TEST_F(SensorValuePath, ZeroingALinearSensorLeavesASessionCalibrationNamedLikeItsColumn) {
    GDataSet* run = fApp.GetDataWorld()->CreateDataSet(L"Run 1");
    GColumn* column = fApp.GetDataWorld()->AddNewColumn(run->GetName(), L"Water Temperature");
    column->m_shortName = L"Water";
    std::unique_ptr<GKDXSensor> sensor = Sensor(LinearCalibration(L"V", L"°C", 0, 100));
    // The match ties the sensor to the column, and the zeroed calibration takes its long and short
    // names from there.
    sensor->SetColumnMatches({{column->GetID(), L""}});
    const size_t listSize = sensor->GetCalibrationList().size();

    // ZeroCalibration takes the displayed value, not the raw one. Here 0.012 shows 1.2, and
    // afterwards the same raw reading has to show 0.
    sensor->ZeroCalibration(sensor->CalibrateValue(0.012));
    SCalibrationRecord zeroed;
    ASSERT_TRUE(sensor->GetCurrentCalibrationRecord(&zeroed));
    EXPECT_EQ(zeroed.m_IDName, L"___Session___");
    EXPECT_EQ(zeroed.m_StorageLocation, kCalibrationStorageUnsaved);
    EXPECT_EQ(zeroed.m_ColumnName, L"Water Temperature");
    EXPECT_EQ(zeroed.m_ShortColumnName, L"Water");
    EXPECT_NEAR(sensor->CalibrateValue(0.012), 0, 1e-12);
    EXPECT_EQ(sensor->GetCalibrationList().size(), listSize + 1);
    EXPECT_EQ(fHost.undoClears, 2); // construction, then the zeroing
    // For a linear sensor the shift lives in the new calibration. A channel offset on top of it
    // would move the reading twice.
    EXPECT_EQ(sensor->GetChannelOffset(), 0);

    // Zeroing again updates the unsaved entry; a stored calibration then removes it.
    sensor->ZeroCalibration(sensor->CalibrateValue(0.02));
    // The list still holds one extra entry, so repeated zeroing does not pile up session
    // calibrations.
    EXPECT_EQ(sensor->GetCalibrationList().size(), listSize + 1);
    sensor->SelectCalibrationFromMenu(0, true);
    EXPECT_EQ(sensor->GetCalibrationIDName(), L"TMPC");
    EXPECT_EQ(sensor->GetCalibrationList().size(), listSize);
}

TEST_F(SensorValuePath, ZeroingInConvertedUnitsKeepsTheSelection) {
    std::unique_ptr<GKDXSensor> sensor = Sensor(LinearCalibration(L"V", L"°C", 0, 100));
    sensor->SetSelectedUnitConversion(0);
    // The value passed in is in the converted unit: raw 0.5 is 50 °C, shown as 122 °F. It has to
    // be turned back into °C before the calibration moves, and zero then means 0 °C, not 0 °F.
    sensor->ZeroCalibration(sensor->CalibrateValue(0.5));
    EXPECT_EQ(sensor->GetSelectedUnitConversion(), 0);
    EXPECT_NEAR(sensor->CalibrateValue(0.5), 32, 1e-9); // 0 °C shown in °F
}

TEST_F(SensorValuePath, ZeroingAMotionDetectorMovesOnlyItsChannelOffset) {
    SCalibrationRecord motion;
    motion.m_IDName = L"MD";
    motion.m_Units = L"m";
    motion.m_PrettyUnits = L"m";
    motion.m_EquationType = kCalibrationMotion;
    std::unique_ptr<GKDXSensor> sensor = Sensor(motion);
    // The reading must be above zero, otherwise the negated offset below would prove nothing.
    const double reading = sensor->CalibrateValue(5000);
    ASSERT_GT(reading, 0);
    sensor->ZeroCalibration(reading);
    EXPECT_EQ(sensor->GetCalibrationIDName(), L"MD");
    EXPECT_DOUBLE_EQ(sensor->GetChannelOffset(), -reading);
    EXPECT_NEAR(sensor->CalibrateValue(5000), 0, 1e-12);

    // Without a calibration there is nothing to zero: the offset stays 0, and calibrating to
    // points answers 0.
    std::unique_ptr<GKDXSensor> none = std::make_unique<GKDXSensor>();
    none->ZeroCalibration(3);
    EXPECT_EQ(none->GetChannelOffset(), 0);
    EXPECT_EQ(none->CalibrateToPoints({{1, 2}}, L""), 0);
    EXPECT_EQ(none->GetCalibrationPointsMessage({}), L"This sensor has no calibration.");
}

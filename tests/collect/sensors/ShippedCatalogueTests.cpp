// The catalogue and unit table the program ships, loaded as the brain loads them at start: no trace,
// every sensor of a unit family gets its conversions, the interfaces' auto-IDs find their sensors,
// and every catalogue calibration turns a raw reading into a number.
#include "SensorMapTestSupport.h"

#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GTextUtils_Resources.h"
#include "data/GDataWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class ShippedCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB", text))
            OSInitResourceStrings();
        TraceCapture traces;
        fLoaded = InitMap();
        fTraces = traces.Text();
    }
    void TearDown() override { ClearSensorMap(); }

    GDataWorld fWorld{nullptr}; // the unit equations parse against it, as in the program
    bool fLoaded = false;
    std::wstring fTraces;
};

} // namespace

TEST_F(ShippedCatalogue, LoadsWithoutATraceAndGivesFamiliesTheirConversions) {
    EXPECT_TRUE(fLoaded);
    EXPECT_EQ(fTraces, L"");
    ASSERT_GT(GetSensorMapRecords().size(), 40u);
    for (const SSensorRecord& record : GetSensorMapRecords())
        if (!record.m_UnitConversionFamily.empty())
            EXPECT_FALSE(record.m_UnitConversions.empty()) << WideToUTF8String(record.m_IDName);
}

TEST_F(ShippedCatalogue, AutoIDsFindTheirSensors) {
    const struct {
        int32_t autoID;
        bool digital;
        const wchar_t* idName;
    } cases[] = {
        {10, false, L"TMP"},
        {2, true, L"MD"},
        {8, true, L"KDC"},
        {5, true, L"RMS"},
        {77, false, L"UNKNOWN_ANALOG"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSensorIDNameFromAutoID(c.autoID, c.digital), c.idName) << c.autoID;
}

TEST_F(ShippedCatalogue, EveryCalibrationTurnsARawReadingIntoANumber) {
    for (const SSensorRecord& record : GetSensorMapRecords())
        for (const SCalibrationRecord& calibration : record.m_Calibrations) {
            if (calibration.m_EquationType < 1 || calibration.m_EquationType > 12)
                continue; // the device calibrations read counts and echo times, tested with their devices
            std::unique_ptr<GKDXDataCalibration> object(CreateCalibrationObject(calibration, nullptr));
            const double value = object->CalibrateData(2.5, false, 0.0);
            EXPECT_TRUE(std::isfinite(value)) << WideToUTF8String(calibration.m_IDName);
        }
}

TEST_F(ShippedCatalogue, ATemperatureProbeReadsRoomTemperatureAtMidScale) {
    SSensorRecord probe;
    ASSERT_TRUE(FindSensorRecordByIDName(L"TMP", &probe));
    const SCalibrationRecord* celsius = nullptr;
    for (const SCalibrationRecord& calibration : probe.m_Calibrations)
        if (calibration.m_Units == L"C")
            celsius = &calibration;
    ASSERT_NE(celsius, nullptr);
    std::unique_ptr<GKDXDataCalibration> object(CreateCalibrationObject(*celsius, nullptr));
    const double temperature = object->CalibrateData(2.5, false, 0.0);
    EXPECT_GT(temperature, 0.0);
    EXPECT_LT(temperature, 50.0);
}

// The calibration equations on worked cases: each raw reading gives its value and, where the equation
// inverts, the value gives the raw reading back (exactly for the equations with their own inverse, to
// the table's grid step for the rest). Then the equations' answers on too few coefficients.
#include "collect/brain/GCollectHost.h"
#include "collect/calibration/GKDXDataCalibMotionTessaro.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/sensors/GKDXSensor.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kE = std::exp(1.0);
const double kPi = 3.14159265358979323846;
constexpr double kFoot = 0.3048;
// The Steinhart-Hart case: 15000 ohms across 5 V read at 2.5 V is a thermistor of 15000 ohms.
const double kThermistorKelvins = 1.0 / (0.001 + 0.0002 * std::log(15000.0));

class RoomHost : public GCollectHost {
public:
    explicit RoomHost(double celsius) : fCelsius(celsius) {}
    double GetTemperatureInCelsius() const override { return fCelsius; }

private:
    double fCelsius;
};

// How the case's inverse is checked: exact (1e-12 relative), to the grid step of the 0 to 5 table
// (the grid point at or below the raw reading), or not at all (NaN results, the table's ignored
// reverse flag).
enum class EInverse { kExact, kGrid, kNone };

struct SWorkedCase {
    const char* name;
    int32_t type;
    std::vector<double> k;
    double raw;
    bool reverse;
    double offset;
    double expected;
    EInverse inverse;
    const wchar_t* idName = L"";
    const wchar_t* units = L"";
    double legalMin = kNaN;
    double legalMax = kNaN;
    double celsius = 20.0;
    double firstRaw = kNaN; // a reading calibrated first (the rotary origin)
    bool tessaro = false;   // the older interface's motion calibration
    bool x4 = false;        // four-times counting (rotary)
};

const SWorkedCase kWorkedCases[] = {
    {"linear", 1, {1, 2}, 3, false, 0, 7, EInverse::kExact},
    {"linear reversed", 1, {1, 2}, 3, true, 0, -7, EInverse::kExact},
    {"linear offset", 1, {1, 2}, 3, false, 0.5, 7.5, EInverse::kExact},
    {"linear reversed offset", 1, {1, 2}, 3, true, 0.5, -7.5, EInverse::kExact},
    {"linear at legal max", 1, {1, 2}, 5, false, 0, 11, EInverse::kExact, L"", L"", 0, 5},
    {"linear above legal max", 1, {1, 2}, 5.5, false, 0, kNaN, EInverse::kNone, L"", L"", 0, 5},
    {"linear below legal min", 1, {1, 2}, -0.1, false, 0, kNaN, EInverse::kNone, L"", L"", 0, 5},
    {"linear only legal max", 1, {1, 2}, 5.5, false, 0, 12, EInverse::kExact, L"", L"", kNaN, 5},
    {"linear NaN raw", 1, {1, 2}, kNaN, false, 0, kNaN, EInverse::kNone},
    {"linear infinite raw", 1, {1, 2}, kInf, false, 0, kInf, EInverse::kNone},
    {"quadratic", 2, {1, 2, 3}, 2, false, 0, 17, EInverse::kGrid},
    {"quadratic reversed", 2, {1, 2, 3}, 2, true, 0, -17, EInverse::kNone},
    {"power", 3, {2, 3}, 2, false, 0, 16, EInverse::kGrid},
    {"power reversed", 3, {2, 3}, 2, true, 0, -16, EInverse::kNone},
    {"modified power", 4, {2, 3}, 2, false, 0, 18, EInverse::kGrid},
    {"log at e", 5, {1, 2}, kE, false, 0, 3, EInverse::kGrid},
    {"log at 0", 5, {1, 2}, 0, false, 0, -kInf, EInverse::kNone},
    {"log at -1", 5, {1, 2}, -1, false, 0, kNaN, EInverse::kNone},
    {"modified log", 6, {1, 2}, 2, false, 0, 1 + 2 * std::log(0.5), EInverse::kGrid},
    {"modified log at 0", 6, {1, 2}, 0, false, 0, 0, EInverse::kNone},
    {"exponential", 7, {2, 0.5}, 2, false, 0, 2 * kE, EInverse::kGrid},
    {"modified exponential", 8, {2, -1}, 2, false, 0, 2 * std::exp(-0.5), EInverse::kGrid},
    {"modified exponential at 0", 8, {2, -1}, 0, false, 0, 0, EInverse::kNone},
    {"geometric", 9, {2, 1}, 2, false, 0, 8, EInverse::kGrid},
    // Not monotone over the raw range either.
    {"modified geometric", 10, {2, 4}, 2, false, 0, 8, EInverse::kNone},
    {"modified geometric at 0", 10, {2, 4}, 0, false, 0, 0, EInverse::kNone},
    // Not monotone over the raw range (a pole where K2·x is 1): the table finds another interval first.
    {"reciprocal log", 11, {1, 2, 3}, 2, false, 0, 1 / (2 * std::log(6.0)), EInverse::kNone},
    {"Steinhart-Hart kelvins", 12, {0.001, 0.0002, 0}, 2.5, false, 0, kThermistorKelvins, EInverse::kGrid},
    {"Steinhart-Hart Celsius",
     12,
     {0.001, 0.0002, 0},
     2.5,
     false,
     0,
     kThermistorKelvins - 273.15,
     EInverse::kGrid,
     L"",
     L"C"},
    {"Steinhart-Hart Fahrenheit",
     12,
     {0.001, 0.0002, 0},
     2.5,
     false,
     0,
     (kThermistorKelvins - 273.15) * 1.8 + 32,
     EInverse::kGrid,
     L"",
     L"F"},
    {"Steinhart-Hart reversed", 12, {0.001, 0.0002, 0}, 2.5, true, 0, -kThermistorKelvins, EInverse::kNone},
    {"Steinhart-Hart at 0 V", 12, {0.001, 0.0002, 0}, 0, false, 0, kNaN, EInverse::kNone},
    {"Steinhart-Hart at supply", 12, {0.001, 0.0002, 0}, 5, false, 0, kNaN, EInverse::kNone},
    {"Steinhart-Hart above supply", 12, {0.001, 0.0002, 0}, 6, false, 0, kNaN, EInverse::kNone},
    {"motion", 13, {}, 0.01, false, 0, 1.715, EInverse::kExact},
    {"motion in feet", 13, {}, 0.01, false, 0, 1.715 / kFoot, EInverse::kExact, L"MDFT"},
    {"motion reversed", 13, {}, 0.01, true, 0, -1.715, EInverse::kExact},
    {"motion offset", 13, {}, 0.01, false, 0.1, 1.815, EInverse::kExact},
    {"motion in feet offset", 13, {}, 0.01, false, 0.1, 1.815 / kFoot, EInverse::kExact, L"MDFT"},
    {"motion at 0 C", 13, {}, 0.01, false, 0, 1.655, EInverse::kExact, L"", L"", kNaN, kNaN, 0.0},
    {"motion below legal range", 13, {}, 0.0005, false, 0, kNaN, EInverse::kNone, L"", L"", 0.15, 6},
    {"motion offset keeps legal range", 13, {}, 0.0005, false, 1, kNaN, EInverse::kNone, L"", L"", 0.15, 6},
    {"motion older interface",
     13,
     {},
     6250,
     false,
     0,
     1.715,
     EInverse::kExact,
     L"",
     L"",
     kNaN,
     kNaN,
     20.0,
     kNaN,
     true},
    {"rotary first reading", 14, {360, 0}, 100, false, 0, 0, EInverse::kExact, L"RMSANGLE_DEGREE"},
    {"rotary degrees",
     14,
     {360, 0},
     190,
     false,
     0,
     90,
     EInverse::kExact,
     L"RMSANGLE_DEGREE",
     L"",
     kNaN,
     kNaN,
     20.0,
     100},
    {"rotary degrees X4",
     14,
     {360, 0},
     190,
     false,
     0,
     22.5,
     EInverse::kExact,
     L"RMSANGLE_DEGREE",
     L"",
     kNaN,
     kNaN,
     20.0,
     100,
     false,
     true},
    {"rotary reversed",
     14,
     {360, 0},
     190,
     true,
     0,
     -90,
     EInverse::kExact,
     L"RMSANGLE_DEGREE",
     L"",
     kNaN,
     kNaN,
     20.0,
     100},
    {"rotary distance",
     14,
     {360, 0.02},
     460,
     false,
     0,
     kPi * 0.02,
     EInverse::kExact,
     L"RMS",
     L"",
     kNaN,
     kNaN,
     20.0,
     100},
    {"rotary radians by units",
     14,
     {360, 0.02},
     190,
     false,
     0,
     kPi / 2,
     EInverse::kExact,
     L"OTHER",
     L"REV",
     kNaN,
     kNaN,
     20.0,
     100},
    {"rotary revolutions",
     14,
     {360, 0.02},
     280,
     false,
     0,
     0.5,
     EInverse::kExact,
     L"RMSANGLE_REV",
     L"",
     kNaN,
     kNaN,
     20.0,
     100},
    {"heat pulser", 15, {0}, 3, false, 0, 3, EInverse::kExact},
    {"heat pulser reversed", 15, {0}, 3, true, 0, -3, EInverse::kExact},
    {"heat pulser NaN", 15, {0}, kNaN, true, 0, kNaN, EInverse::kNone},
    {"drop counter", 16, {0, 20}, 41, false, 0, 2, EInverse::kExact},
    {"drop counter reversed", 16, {0, 20}, 41, true, 0, -2, EInverse::kExact},
    {"drop counter offset volume", 16, {0.5, 20}, 41, true, 0, -2.5, EInverse::kExact},
    {"identity", 0, {}, 3, false, 0, 3, EInverse::kGrid},
    {"unknown type", 17, {1, 2}, 3, true, 7, 3, EInverse::kNone},
};

SCalibrationRecord MakeRecord(const SWorkedCase& c) {
    SCalibrationRecord record;
    record.m_EquationType = c.type;
    record.m_Coefficients = c.k;
    record.m_IDName = c.idName;
    record.m_Units = c.units;
    record.m_LegalMin = c.legalMin;
    record.m_LegalMax = c.legalMax;
    return record;
}

void ExpectSameNumber(double actual, double expected, double relative) {
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << actual;
    else if (std::isinf(expected))
        EXPECT_EQ(actual, expected);
    else
        EXPECT_NEAR(actual, expected, relative * std::max(1.0, std::fabs(expected)));
}

} // namespace

TEST(CalibrationEquations, WorkedCasesAndTheirInverses) {
    for (const SWorkedCase& c : kWorkedCases) {
        SCOPED_TRACE(c.name);
        RoomHost room(c.celsius);
        GCollectHost* previous = SetCollectHost(&room);
        SCalibrationRecord record = MakeRecord(c);
        std::unique_ptr<GKDXDataCalibration> calibration;
        if (c.tessaro) {
            calibration = std::make_unique<GKDXDataCalibMotionTessaro>(record);
        } else if (c.x4) {
            GKDXSensor sensor;
            sensor.SetX4Mode(true);
            calibration.reset(CreateCalibrationObject(record, &sensor));
        } else {
            calibration.reset(CreateCalibrationObject(record, nullptr));
        }
        if (!std::isnan(c.firstRaw))
            calibration->CalibrateData(c.firstRaw, c.reverse, c.offset);
        double value = calibration->CalibrateData(c.raw, c.reverse, c.offset);
        ExpectSameNumber(value, c.expected, 1e-12);
        constexpr int32_t kAnalog5V = 2;
        if (c.inverse == EInverse::kExact) {
            ExpectSameNumber(calibration->UnCalibrateData(kAnalog5V, value, c.reverse, c.offset), c.raw,
                             1e-12);
        } else if (c.inverse == EInverse::kGrid) {
            double back = calibration->UnCalibrateData(kAnalog5V, value, c.reverse, c.offset);
            EXPECT_LE(back, c.raw);
            EXPECT_GT(back, c.raw - 5.0 / 4095);
        }
        SetCollectHost(previous);
    }
}

TEST(CalibrationEquations, TooFewCoefficientsLogAndPassTheReadingThrough) {
    struct SCase {
        int32_t type;
        const wchar_t* message;
    } const cases[] = {
        {1, L"bad coeffecient size in GKDXDataCalibLinear"},
        {2, L"bad coeffecient size in GKDXDataCalibQuad"},
        {3, L"bad coeffecient size in GKDXDataCalibPower"},
        {4, L"bad coeffecient size in GKDXDataCalibModPower"},
        {5, L"bad coeffecient size in GKDXDataCalibLog"},
        {6, L"bad coeffecient size in GKDXDataCalibModLog"},
        {7, L"bad coeefecient size in GKDXDataCalibExp"},
        {8, L"bad coeffecient size in GKDXDataCalibModExp"},
        {9, L"bad coeffecient size in GKDXDataCalibGeometric"},
        {10, L"bad coeffecient size in GKDXDataCalibModGepmetric"},
        {11, L"bad coeffecient size in GKDXDataCalibReciprocalLog"},
        {12, L"bad coefficient size in GKDXDataCalibSteinhartHart"},
        {16, L"bad coefficient size in GKDXDataCalibDropCounter"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.type);
        SCalibrationRecord record;
        record.m_EquationType = c.type;
        record.m_Coefficients = {1.0};
        std::unique_ptr<GKDXDataCalibration> calibration(CreateCalibrationObject(record, nullptr));
        TraceCapture trace;
        EXPECT_EQ(calibration->CalibrateData(3.0, true, 0.5), 3.0);
        EXPECT_EQ(trace.Text(), std::wstring(c.message) + L"\n");
    }
}

TEST(CalibrationEquations, MissingCoefficientsReadAsTheirFillValues) {
    // The reciprocal logarithm's type declares two coefficients but its equation reads K2: without it
    // K2 reads 0, so ln(0) makes the value -0.
    SCalibrationRecord reciprocal;
    reciprocal.m_EquationType = 11;
    reciprocal.m_Coefficients = {1.0, 2.0};
    std::unique_ptr<GKDXDataCalibration> calibration(CreateCalibrationObject(reciprocal, nullptr));
    EXPECT_EQ(calibration->CalibrateData(2.0, false, 0.0), 0.0);

    // A rotary distance calibration without its diameter reads K1 = 1: a revolution is π.
    SCalibrationRecord rotary;
    rotary.m_EquationType = 14;
    rotary.m_IDName = L"RMS";
    rotary.m_Coefficients = {360.0};
    calibration.reset(CreateCalibrationObject(rotary, nullptr));
    calibration->CalibrateData(0.0, false, 0.0);
    EXPECT_DOUBLE_EQ(calibration->CalibrateData(360.0, false, 0.0), kPi);

    // Without counts per revolution (K0 reads 0) the scale is infinite.
    rotary.m_Coefficients.clear();
    calibration.reset(CreateCalibrationObject(rotary, nullptr));
    EXPECT_FALSE(std::isfinite(calibration->CalibrateData(5.0, false, 0.0)));
}

// Fitting calibrations to calibration points and checking the points first: the fits give back the
// coefficients the points were made from, failures keep what the fit leaves, and each check reports
// its last finding.
#include "collect/calibration/GKDXDataCalibration.h"

#include "TestSupport.h"

#include "core/GTextUtils_Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

using Points = std::vector<SCalibrationPoint>;

std::unique_ptr<GKDXDataCalibration> Make(int32_t type, std::vector<double> k = {},
                                          const wchar_t* units = L"") {
    SCalibrationRecord record;
    record.m_EquationType = type;
    record.m_Coefficients = std::move(k);
    record.m_Units = units;
    return std::unique_ptr<GKDXDataCalibration>(CreateCalibrationObject(record, nullptr));
}

const std::vector<double>& Coefficients(const std::unique_ptr<GKDXDataCalibration>& calibration) {
    return calibration->GetCalibrationRecord().m_Coefficients;
}

std::wstring WrongNumber() {
    return GetStringByKey(L"IDSX_CALIBRATION_ERROR_WRONG_NUM_POINTS");
}
std::wstring NotANumber() {
    return GetStringByKey(L"IDSX_CALIBRATION_ERROR_NAN");
}
std::wstring EqualValues() {
    return CalibrationEqualValuesMessage();
}

// The divider voltage at which a thermistor of the coefficients reads the temperature (kelvins):
// solves K0 + K1·L + K2·L³ = 1/T for L = ln R by Newton's method.
double VoltageAt(const double k[3], double kelvins, double resistance, double supply) {
    double l = std::log(10000.0);
    for (int i = 0; i < 100; ++i)
        l -= (k[0] + k[1] * l + k[2] * l * l * l - 1.0 / kelvins) / (k[1] + 3.0 * k[2] * l * l);
    double r = std::exp(l);
    return supply * r / (resistance + r);
}

} // namespace

TEST(CalibrationFit, EqualValuesMessageNamesTheLeastDifference) {
    std::wstring message = EqualValues();
    EXPECT_NE(message.find(L"0.05"), std::wstring::npos) << message;
    EXPECT_EQ(message.find(GetStringByKey(L"IDSX_CALIBRATION_ERROR_EQUAL_VALUES_SUB")), std::wstring::npos);
}

TEST(CalibrationFit, PointChecks) {
    struct SCase {
        const char* name;
        int32_t type;
        Points points;
        std::wstring expected;
    } const cases[] = {
        {"linear one point", 1, {{2, 10}}, L""},
        {"linear two points", 1, {{1, 5}, {3, 9}}, L""},
        {"linear raw within 0.05", 1, {{1.00, 5}, {1.04, 9}}, EqualValues()},
        {"linear equal values", 1, {{1, 5}, {2, 5}}, EqualValues()},
        {"linear three points", 1, {{1, 5}, {2, 6}, {3, 7}}, WrongNumber()},
        {"linear no point", 1, {}, WrongNumber()},
        {"linear NaN", 1, {{kNaN, 5}}, NotANumber()},
        {"linear NaN then equal: last wins", 1, {{1, kNaN}, {1.01, 6}}, EqualValues()},
        {"quadratic two points", 2, {{1, 5}, {2, 6}}, WrongNumber()},
        {"quadratic close raw", 2, {{1.00, 5}, {1.04, 6}, {3, 7}}, EqualValues()},
        {"quadratic fine", 2, {{1, 5}, {2, 6}, {3, 8}}, L""},
        {"identity any points", 0, {{1, 5}}, WrongNumber()},
        {"motion any points", 13, {{1, 5}}, WrongNumber()},
        {"drop counter one point", 16, {{40, 1}}, WrongNumber()},
        {"thermistor fine", 12, {{1, 50}, {2.5, 25}, {4, 0}}, L""},
        {"thermistor two points", 12, {{1, 50}, {2.5, 25}}, WrongNumber()},
        {"thermistor at 5 V",
         12,
         {{1, 50}, {2.5, 25}, {5, 0}},
         GetStringByKey(L"IDSX_CALIBRATION_ERROR_VOLTAGE_TOO_HIGH")},
        {"thermistor at 0 V",
         12,
         {{0, 50}, {2.5, 25}, {4, 0}},
         GetStringByKey(L"IDSX_CALIBRATION_ERROR_VOLTAGE_TOO_LOW")},
        {"thermistor values within 2", 12, {{1, 25}, {2.5, 26.5}, {4, 0}}, EqualValues()},
        {"thermistor voltages within 0.1", 12, {{1, 50}, {1.05, 25}, {4, 0}}, EqualValues()},
        {"thermistor NaN", 12, {{1, 50}, {kNaN, 25}, {4, 0}}, NotANumber()},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Make(c.type)->CheckCalibrationPoints(c.points), c.expected);
    }
}

TEST(CalibrationFit, LinearModifiedPowerDropCounterAndTheRest) {
    struct SCase {
        const char* name;
        int32_t type;
        std::vector<double> before;
        Points points;
        int32_t result;
        std::vector<double> after;
    } const cases[] = {
        {"linear one point keeps the slope", 1, {0, 3}, {{2, 10}}, 0, {4, 3}},
        {"linear two points", 1, {0, 3}, {{1, 5}, {3, 9}}, 0, {3, 2}},
        {"linear same raw", 1, {0, 3}, {{1, 5}, {1, 9}}, -1, {2, 3}},
        {"linear drops extra coefficients", 1, {0, 3, 8, 9}, {{2, 10}}, 0, {4, 3}},
        {"modified power", 4, {1, 1}, {{0, 2}, {1, 6}}, 0, {2, 3}},
        {"drop counter", 16, {5, 7}, {{40, 1}}, 0, {0, 40}},
        {"drop counter two points", 16, {5, 7}, {{40, 1}, {80, 2}}, -1, {0, 7}},
        {"drop counter without slope", 16, {5}, {{40, 1}, {80, 2}}, -1, {0, 0}},
        {"quadratic keeps its coefficients", 2, {1, 2, 3}, {{1, 5}, {2, 6}, {3, 8}}, 0, {1, 2, 3}},
        {"motion cannot fit", 13, {}, {{0.01, 1.7}}, -1, {}},
        {"rotary keeps", 14, {360, 0}, {{1, 2}}, 0, {360, 0}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GKDXDataCalibration> calibration = Make(c.type, c.before);
        EXPECT_EQ(calibration->CalibrateToPoints(c.points, L""), c.result);
        ASSERT_EQ(Coefficients(calibration).size(), c.after.size());
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_NEAR(Coefficients(calibration)[i], c.after[i], 1e-12);
    }
}

TEST(CalibrationFit, LogarithmFitLogsItsResiduals) {
    std::unique_ptr<GKDXDataCalibration> calibration = Make(5, {0, 0});
    TraceCapture trace;
    EXPECT_EQ(calibration->CalibrateToPoints({{1, 2}, {std::exp(1.0), 5}}, L""), 0);
    EXPECT_NEAR(Coefficients(calibration)[0], 2, 1e-12);
    EXPECT_NEAR(Coefficients(calibration)[1], 3, 1e-12);
    const std::wstring prefix = L"RMSE on GKDXDataCalibLog::CalibrateToPoints: ";
    ASSERT_EQ(trace.Text().rfind(prefix, 0), 0u) << trace.Text();
    EXPECT_LT(std::fabs(std::stod(trace.Text().substr(prefix.size()))), 1e-20) << trace.Text();
}

TEST(CalibrationFit, ThermistorFitGivesBackItsCoefficients) {
    const double known[3] = {1.129148e-3, 2.34125e-4, 8.76741e-8};
    const double temperatures[3] = {0, 25, 50}; // Celsius
    struct SCase {
        const wchar_t* units;
        double (*fromCelsius)(double);
    } const cases[] = {
        {L"C", [](double c) { return c; }},
        {L"F", [](double c) { return c * 1.8 + 32; }},
        {L"K", [](double c) { return c + 273.15; }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.units, c.units + 1));
        Points points;
        for (double t : temperatures)
            points.push_back({VoltageAt(known, t + 273.15, 15000, 5), c.fromCelsius(t)});
        std::unique_ptr<GKDXDataCalibration> calibration = Make(12, {1, 1, 1}, L"C");
        ASSERT_EQ(calibration->CalibrateToPoints(points, c.units), 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(Coefficients(calibration)[i], known[i], 1e-6 * known[i]);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(calibration->CalibrateData(points[i].m_raw, false, 0), temperatures[i], 1e-9);
    }

    // Failures leave the coefficients as they were.
    const Points good = {{1, 50}, {2.5, 25}, {4, 0}};
    struct SFailure {
        const char* name;
        Points points;
        const wchar_t* units;
    } const failures[] = {
        {"unknown units", good, L"R"},
        {"point at 5 V", {{1, 50}, {2.5, 25}, {5, 0}}, L"C"},
        {"values within 2", {{1, 25}, {2.5, 26.5}, {4, 0}}, L"C"},
        {"two points", {{1, 50}, {2.5, 25}}, L"C"},
    };
    for (const SFailure& f : failures) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<GKDXDataCalibration> calibration = Make(12, {1, 2, 3});
        EXPECT_EQ(calibration->CalibrateToPoints(f.points, f.units), -1);
        EXPECT_EQ(Coefficients(calibration), (std::vector<double>{1, 2, 3}));
    }
}

TEST(CalibrationFit, FitsOnTheWrongNumberOfPointsRefuse) {
    // The callers check first; a fit handed the wrong number anyway reports and changes nothing.
    struct SCase {
        int32_t type;
        Points points;
    } const cases[] = {{1, {}}, {1, {{1, 2}, {2, 3}, {3, 4}}}, {5, {{1, 2}}}, {4, {{1, 2}, {2, 3}, {3, 4}}}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<GKDXDataCalibration> calibration = Make(c.type, {1, 2});
        StRecordAssertions assertions;
        EXPECT_EQ(calibration->CalibrateToPoints(c.points, L""), -1);
        EXPECT_EQ(assertions.Count(), 1u);
        EXPECT_EQ(Coefficients(calibration), (std::vector<double>{1, 2}));
    }
}

// The thermistor calibration, its point check and its three-point fit.
#include "collect/calibration/GKDXDataCalibSteinhartHart.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <cmath>

namespace {

// Converts a divider voltage to a temperature and solves for the three coefficients that carry the
// curve through three known points. CalibrateData goes from voltage to resistance, to its
// logarithm, to kelvins and last to the units fixed at construction. CalibrateToPoints first runs
// CheckCalibrationPoints, then brings voltages to ln R and temperatures to 1/T, which leaves
// linear equations. It stores coefficients as its last step, so a refused fit keeps the old ones.
constexpr double kZeroCelsius = 273.15;
constexpr double kTiny = 1.1e-99;
// The check's limits: the highest usable voltage (whatever the supply) and the least differences of
// two points' voltages and temperatures.
constexpr double kHighestVoltage = 5.0;
constexpr double kMinimumVoltageDifference = 0.1;
constexpr double kMinimumTemperatureDifference = 2.0;

} // namespace

GKDXDataCalibSteinhartHart::GKDXDataCalibSteinhartHart(const SCalibrationRecord& record,
                                                       double seriesResistance, double supplyVoltage)
    : GKDXDataCalibration(record), fSeriesResistance(seriesResistance), fSupplyVoltage(supplyVoltage),
      fUnits(record.m_Units == L"C"   ? EUnits::kCelsius
             : record.m_Units == L"F" ? EUnits::kFahrenheit
                                      : EUnits::kKelvin) {}

double GKDXDataCalibSteinhartHart::CalibrateData(double raw, bool reverse, double) {
    if (LacksCoefficients(3))
        return UnchangedForMissingCoefficients(L"bad coefficient size in GKDXDataCalibSteinhartHart", raw);
    // At zero volts the logarithm has no finite value, and at the supply voltage the divider
    // formula divides by zero. NaN fails the comparison as well.
    if (!(raw > 0.0 && raw < fSupplyVoltage) || !std::isfinite(raw))
        return NAN;
    // At half the supply the thermistor equals the series resistance: 2.5 V of 5 V with 15000 ohms
    // gives 15000 ohms.
    double resistance = raw * fSeriesResistance / (fSupplyVoltage - raw);
    if (resistance < kTiny)
        resistance = kTiny;
    const double* k = m_record.m_Coefficients.data();
    double l = std::log(resistance);
    double y = 1.0 / (k[0] + k[1] * l + k[2] * l * l * l);
    if (fUnits == EUnits::kCelsius)
        y -= kZeroCelsius;
    else if (fUnits == EUnits::kFahrenheit)
        y = (y - kZeroCelsius) * 1.8 + 32.0;
    return reverse ? -y : y;
}

uint32_t GKDXDataCalibSteinhartHart::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_STEINHARTHART");
}

// One message is returned for all points: a later problem replaces an earlier one, and an empty
// string means the points can be used.
std::wstring
GKDXDataCalibSteinhartHart::CheckCalibrationPoints(const std::vector<SCalibrationPoint>& points) {
    if (points.size() != 3)
        return GetStringByKey(L"IDSX_CALIBRATION_ERROR_WRONG_NUM_POINTS");
    std::wstring result;
    for (size_t i = 0; i < points.size(); ++i) {
        const SCalibrationPoint& point = points[i];
        if (!std::isfinite(point.m_raw) || !std::isfinite(point.m_value)) {
            result = GetStringByKey(L"IDSX_CALIBRATION_ERROR_NAN");
            continue;
        }
        if (point.m_raw < kTiny) {
            result = GetStringByKey(L"IDSX_CALIBRATION_ERROR_VOLTAGE_TOO_LOW");
        } else if (point.m_raw >= kHighestVoltage) {
            result = GetStringByKey(L"IDSX_CALIBRATION_ERROR_VOLTAGE_TOO_HIGH");
        } else {
            // Compares with earlier points, so a pair is tested once. An earlier NaN makes both
            // comparisons false and adds no message here.
            for (size_t j = 0; j < i; ++j) {
                if (std::fabs(point.m_raw - points[j].m_raw) < kMinimumVoltageDifference ||
                    std::fabs(point.m_value - points[j].m_value) < kMinimumTemperatureDifference)
                    result = CalibrationEqualValuesMessage();
            }
        }
    }
    return result;
}

int32_t GKDXDataCalibSteinhartHart::CalibrateToPoints(const std::vector<SCalibrationPoint>& points,
                                                      const std::wstring& units) {
    if (!GASSERT(!units.empty(), L""))
        return -1;
    if (!CheckCalibrationPoints(points).empty())
        return -1;
    double inverseT[3];
    double l[3];
    double c[3];
    for (size_t i = 0; i < 3; ++i) {
        double known = points[i].m_value;
        // The units argument describes the known temperatures and may differ from the record's
        // units, which govern CalibrateData.
        double kelvins = 0.0;
        if (units == L"C")
            kelvins = known + kZeroCelsius;
        else if (units == L"F")
            kelvins = (known - 32.0) * 0.5555555555555556 + kZeroCelsius;
        else if (units == L"K")
            kelvins = known;
        else
            return -1;
        inverseT[i] = 1.0 / kelvins;
        double raw = points[i].m_raw;
        // The point check allows anything below 5 V, so with a 2.5 V supply a 3 V point gets this
        // far and is refused here.
        if (fSupplyVoltage - raw < kTiny)
            return -1;
        l[i] = std::log(fSeriesResistance * raw / (fSupplyVoltage - raw));
        c[i] = l[i] * l[i] * l[i];
    }
    // Eliminating K0 and then K1 from the three equations leaves K2·d = numerator; a d near zero
    // means the points don't determine K2.
    double d = (c[1] - c[0]) * (l[0] - l[2]) + (c[0] - c[2]) * (l[0] - l[1]);
    if (std::fabs(d) < kTiny)
        return -1;
    double k2 = ClampToValidRange(
        ((l[0] - l[1]) * (inverseT[0] - inverseT[2]) + (inverseT[0] - inverseT[1]) * (l[2] - l[0])) / d);
    if (std::fabs(l[0] - l[1]) < kTiny)
        return -1;
    // Back substitution: K1 follows from the first two points once K2 is known, and K0 from the
    // first point.
    double k1 = ClampToValidRange(((inverseT[0] - inverseT[1]) + k2 * (c[1] - c[0])) / (l[0] - l[1]));
    double k0 = ClampToValidRange(inverseT[0] - k1 * l[0] - k2 * c[0]);
    m_record.m_Coefficients = {k0, k1, k2};
    return 0;
}

// The rotary motion sensor's calibration.
#include "collect/calibration/GKDXDataCalibRotary.h"

#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GTextUtils_Resources.h"

#include <cmath>

namespace {

// Scales a running count into a distance or angle and subtracts an origin the object keeps itself.
// SetupRotaryScale chooses the scale at construction and whenever the counting mode changes, and
// asks for a new origin. CalibrateData carries out a pending reset on the next reading;
// UnCalibrateData and ZeroCalibration work from the same origin and scale.
constexpr double kPi = 3.14159265358979323846;

} // namespace

GKDXDataCalibRotary::GKDXDataCalibRotary(const SCalibrationRecord& record, GKDXSensor* sensor)
    : GKDXDataCalibration(record) {
    SetupRotaryScale(sensor != nullptr && sensor->GetX4Mode());
}

void GKDXDataCalibRotary::SetupRotaryScale(bool x4) {
    // A record may hold fewer coefficients than the type uses: the missing ones read as their fill.
    double countsPerRevolution = CoefficientOrFill(0);
    double distancePerRevolution = kPi * CoefficientOrFill(1);
    // With 360 counts per revolution a degrees calibration gets 360/360 = 1 degree per count, or
    // 0.25 when counting four times.
    double scale = 1.0 / countsPerRevolution;
    if (x4)
        scale *= 0.25;
    // The calibration's name decides first. Units matter just for names not listed here, and what
    // is left counts as a distance.
    const std::wstring& name = m_record.m_IDName;
    const std::wstring& units = m_record.m_Units;
    if (name == kCalibrationIDRotaryDistance || name == kCalibrationIDRotaryDistanceX4)
        scale *= distancePerRevolution;
    else if (name == kCalibrationIDRotaryRadians || name == kCalibrationIDRotaryAngle ||
             name == kCalibrationIDRotaryAngleX4)
        scale *= 2.0 * kPi;
    else if (name == kCalibrationIDRotaryDegrees)
        scale *= 360.0;
    else if (name == kCalibrationIDRotaryRevolutions)
        scale *= 1.0; // revolutions
    else if (units == L"REV" || units == L"REV1" || units == L"REV2")
        scale *= 2.0 * kPi;
    else
        scale *= distancePerRevolution;
    fScale.store(scale, std::memory_order_relaxed);
    // The old origin is expressed in the old scale, so it can't be carried over.
    fResetPending.store(true, std::memory_order_release);
}

double GKDXDataCalibRotary::CalibrateData(double raw, bool reverse, double) {
    double y = raw * fScale.load(std::memory_order_relaxed);
    // The plain load spares ordinary readings the costlier exchange; the exchange lets a single
    // thread claim a reset.
    if (fResetPending.load(std::memory_order_acquire) &&
        fResetPending.exchange(false, std::memory_order_acq_rel))
        fOrigin.store(y, std::memory_order_relaxed);
    y -= fOrigin.load(std::memory_order_relaxed);
    return reverse ? -y : y;
}

double GKDXDataCalibRotary::UnCalibrateData(int32_t, double value, bool reverse, double) {
    double signedValue = reverse ? -value : value;
    return (signedValue + fOrigin.load(std::memory_order_relaxed)) / fScale.load(std::memory_order_relaxed);
}

void GKDXDataCalibRotary::PrepareForCollection(GKDXSensor* sensor) {
    if (sensor != nullptr && sensor->GetResetOnCollect())
        fResetPending.store(true, std::memory_order_release);
}

// The reading already has the old origin taken off, so it is added back. Origin 10 and reading 15
// give 25; reversed, the reading is -15 and 10 + 15 gives 25 again.
double GKDXDataCalibRotary::ZeroCalibration(double reading, bool reverse) {
    double origin = fOrigin.load(std::memory_order_relaxed);
    origin = reverse ? origin - reading : origin + reading;
    fOrigin.store(origin, std::memory_order_relaxed);
    return origin;
}

// K0 is a divisor, and K1 = 0 would make a distance scale zero, by which UnCalibrateData divides.
bool GKDXDataCalibRotary::IsZeroCoefficientValueOK(int32_t) {
    return false;
}

bool GKDXDataCalibRotary::IsCalibrationCoefficientDisplayable(int32_t index) {
    if (index == 0)
        return true;
    // The second coefficient only serves distances, so it is hidden when the user name contains
    // the angular calibrations' text.
    if (index == 1)
        return m_record.m_UserName.find(GetStringByKey(L"IDSX_USER_NAME_ROTARY_ANGULAR_CALIBRATIONS")) ==
               std::wstring::npos;
    return false;
}

uint32_t GKDXDataCalibRotary::GetCoefficientLabelIndex() {
    return GetStringIndexByKey(L"IDSX_ROTARY_COUNTERPERREV_LABEL");
}

uint32_t GKDXDataCalibRotary::GetCoefficientNotesIndex() {
    return GetStringIndexByKey(L"IDSX_CALEQUATION_ROTARY");
}

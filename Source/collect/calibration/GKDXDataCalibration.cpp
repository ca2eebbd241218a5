// The calibration object's base (the identity calibration, the table inversion and the point check),
// its coefficient helpers, the factory and the display settings derived from a calibration.
#include "collect/calibration/GKDXDataCalibration.h"

#include "collect/brain/SDeviceFamily.h"
#include "collect/calibration/GKDXDataCalibDropCounter.h"
#include "collect/calibration/GKDXDataCalibExp.h"
#include "collect/calibration/GKDXDataCalibGeometric.h"
#include "collect/calibration/GKDXDataCalibHeatPulser.h"
#include "collect/calibration/GKDXDataCalibLinear.h"
#include "collect/calibration/GKDXDataCalibLog.h"
#include "collect/calibration/GKDXDataCalibModExp.h"
#include "collect/calibration/GKDXDataCalibModGeometric.h"
#include "collect/calibration/GKDXDataCalibModLog.h"
#include "collect/calibration/GKDXDataCalibModPower.h"
#include "collect/calibration/GKDXDataCalibMotion.h"
#include "collect/calibration/GKDXDataCalibMotionOmbrix.h"
#include "collect/calibration/GKDXDataCalibMotionTessaro.h"
#include "collect/calibration/GKDXDataCalibPower.h"
#include "collect/calibration/GKDXDataCalibQuad.h"
#include "collect/calibration/GKDXDataCalibReciprocalLog.h"
#include "collect/calibration/GKDXDataCalibRotary.h"
#include "collect/calibration/GKDXDataCalibSteinhartHart.h"
#include "collect/framework/GKDXSource.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"

#include <cmath>
#include <memory>
#include <sstream>

namespace {

// Chooses the calibration class for a record and supplies the behaviour that classes don't
// override. CreateCalibrationObject maps the equation type to an object; its CalibrateData turns
// raw into calibrated values, and the base's UnCalibrateData inverts that by searching a table
// filled through the same virtual call. The static queries and the display helpers build a
// temporary object without a sensor, ask it and release it. This grid size sets both the table's
// resolution and the step from which decimal places are derived.
constexpr int32_t kGridPoints = 4096;
// Raw readings closer than this, or known values closer than kTinyDifference, cannot be told apart.
constexpr double kMinimumRawDifference = 0.05;
constexpr double kTinyDifference = 1.1e-99;

// The raw range of a sensor type: lowest reading and span.
void GetRawRange(int32_t sensorType, double& lo, double& span) {
    // Sensor types other than the 10 V one, unknown ones included, get 0 to 5.
    if (sensorType == kCalibrationSensorType10V) {
        lo = -10.0;
        span = 20.0;
    } else {
        lo = 0.0;
        span = 5.0;
    }
}

bool IsFiniteNumber(double x) {
    return std::isfinite(x);
}

} // namespace

GKDXDataCalibration::GKDXDataCalibration(const SCalibrationRecord& record) : m_record(record) {}

GKDXDataCalibration::~GKDXDataCalibration() = default;

double GKDXDataCalibration::CalibrateData(double raw, bool, double) {
    return raw;
}

double GKDXDataCalibration::UnCalibrateData(int32_t sensorType, double value, bool, double) {
    // The table is built on the first call rather than in the constructor, where the virtual
    // CalibrateData would not yet reach the derived class. Once it is filled, sensorType is no
    // longer consulted.
    if (fCalibratedGrid.empty()) {
        double lo = 0.0;
        double span = 0.0;
        GetRawRange(sensorType, lo, span);
        fRawGrid.resize(kGridPoints);
        fCalibratedGrid.resize(kGridPoints);
        for (int32_t i = 0; i < kGridPoints; ++i) {
            // Dividing by one less than the number of points puts the last one exactly on the
            // upper end: 5·4095/4095 = 5. Steps are about 0.00122 for the 0 to 5 range and 0.00488
            // for -10 to 10.
            fRawGrid[i] = lo + span * i / (kGridPoints - 1);
            fCalibratedGrid[i] = CalibrateData(fRawGrid[i], false, 0.0);
        }
    }
    if (!GASSERT(fRawGrid.size() == fCalibratedGrid.size(), L""))
        return value;
    for (size_t i = 1; i < fCalibratedGrid.size(); ++i) {
        double below = fCalibratedGrid[i - 1];
        double above = fCalibratedGrid[i];
        // A calibration may have no finite value at some grid points, such as a logarithm at raw
        // 0; intervals touching them are passed over.
        if (!IsFiniteNumber(below) || !IsFiniteNumber(above))
            continue;
        // The two halves serve rising and falling curves. The interval's lower raw end is returned
        // without interpolation: for an identity curve over 0 to 5, value 2.5 lies between points
        // 2047 and 2048 and gives about 2.4994. Where a curve takes a value twice, the lower raw
        // reading wins.
        if ((below <= value && value < above) || (above < value && value <= below))
            return fRawGrid[i - 1];
    }
    // Reached when no interval holds the value, as for one outside the curve's range or equal to
    // the last grid value; the caller gets its own value back.
    return value;
}

void GKDXDataCalibration::PrepareForCollection(GKDXSensor*) {}

double GKDXDataCalibration::ZeroCalibration(double, bool) {
    return 0.0;
}

double GKDXDataCalibration::GetExtraCoefficient() {
    return 0.0;
}

// Classes whose equation breaks down with a zero coefficient override this.
bool GKDXDataCalibration::IsZeroCoefficientValueOK(int32_t) {
    return true;
}

bool GKDXDataCalibration::IsCalibrationCoefficientDisplayable(int32_t) {
    return true;
}

// Zero means the class has no labels of its own; GetCalibrationCoefficientNName then composes a
// name from the generic prefix and the index.
uint32_t GKDXDataCalibration::GetCoefficientLabelIndex() {
    return 0;
}

uint32_t GKDXDataCalibration::GetCoefficientNotesIndex() {
    return 0;
}

// Requires exactly as many points as the equation has coefficients. A type without coefficients is
// refused whatever points it is given, even none.
std::wstring GKDXDataCalibration::CheckCalibrationPoints(const std::vector<SCalibrationPoint>& points) {
    int32_t count = GetNumCalibrationCoefficients(m_record.m_EquationType);
    if (count == 0 || points.size() != static_cast<size_t>(count))
        return GetStringByKey(L"IDSX_CALIBRATION_ERROR_WRONG_NUM_POINTS");
    return CheckPointsAgainst(points, points.size());
}

// Looks at no more than the first count points and returns an empty string if they pass. With
// several problems the last one found supplies the message.
std::wstring GKDXDataCalibration::CheckPointsAgainst(const std::vector<SCalibrationPoint>& points,
                                                     size_t count) const {
    std::wstring result;
    for (size_t i = 0; i < count && i < points.size(); ++i) {
        const SCalibrationPoint& point = points[i];
        if (!IsFiniteNumber(point.m_raw) || !IsFiniteNumber(point.m_value))
            result = GetStringByKey(L"IDSX_CALIBRATION_ERROR_NAN");
        for (size_t j = 0; j < i; ++j) {
            // Either difference being too small is enough: raw values 1.00 and 1.04 are refused
            // however far apart their known values lie. Comparisons with NaN are false, so such a
            // point keeps its own message.
            if (std::fabs(point.m_raw - points[j].m_raw) < kMinimumRawDifference ||
                std::fabs(point.m_value - points[j].m_value) < kTinyDifference)
                result = CalibrationEqualValuesMessage();
        }
    }
    return result;
}

// Must run after the fit has stored its coefficients, because CalibrateData reads them from the
// record. Reverse and offset are left out so that the results compare directly with the known
// values.
void GKDXDataCalibration::TraceFitResiduals(const wchar_t* where,
                                            const std::vector<SCalibrationPoint>& points) {
    double sum = 0.0;
    for (const SCalibrationPoint& point : points) {
        const double residual = CalibrateData(point.m_raw, false, 0.0) - point.m_value;
        sum += residual * residual;
    }
    Trace(L"RMSE on " + std::wstring(where) + L": " + FormatNumber(sum, 3, 0));
}

// Reports success without touching the record, so a class with nothing to fit can leave it alone;
// the overriding fits return -1 when they refuse.
int32_t GKDXDataCalibration::CalibrateToPoints(const std::vector<SCalibrationPoint>&, const std::wstring&) {
    return 0;
}

// The equation type is the index into this table, so a new type needs its entry at the matching
// position. Types outside 0 to 16 count as having no coefficients.
int32_t GKDXDataCalibration::GetNumCalibrationCoefficients(int32_t equationType) {
    static const int32_t kCounts[] = {0, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 0, 2, 1, 2};
    if (equationType < 0 || equationType >= static_cast<int32_t>(sizeof kCounts / sizeof kCounts[0]))
        return 0;
    return kCounts[equationType];
}

// The length follows the equation type, not the record: a type with two coefficients whose record
// holds one yields that one and the fill value.
std::vector<double> GKDXDataCalibration::GetCoefficients() const {
    std::vector<double> coefficients;
    int32_t count = GetNumCalibrationCoefficients(m_record.m_EquationType);
    for (int32_t i = 0; i < count; ++i)
        coefficients.push_back(CoefficientOrFill(i));
    return coefficients;
}

// Lets a conversion carry on with the raw reading when the record is too short, leaving a trace
// message at every such call.
double GKDXDataCalibration::UnchangedForMissingCoefficients(const wchar_t* message, double input) {
    Trace(message);
    return input;
}

// Relies on the numeric order of the equation types: everything from motion through drop counter
// is excluded, so a type inserted between them would be excluded too.
bool GKDXDataCalibration::IsLiveCalibrationSupported() const {
    int32_t type = m_record.m_EquationType;
    return type < kCalibrationMotion || type > kCalibrationDropCounter;
}

std::wstring GKDXDataCalibration::GetCalibrationCoefficientNotes() {
    uint32_t index = GetCoefficientNotesIndex();
    return index != 0 ? GetStringByIndex(index) : std::wstring();
}

// A class's labels must have consecutive string indexes: if the first is 200, coefficient 1 is
// named by string 201.
std::wstring GKDXDataCalibration::GetCalibrationCoefficientNName(int32_t index) {
    uint32_t first = GetCoefficientLabelIndex();
    if (first != 0)
        return GetStringByIndex(first + static_cast<uint32_t>(index));
    return GetStringByKey(L"IDSX_K") + LongToString(index);
}

// Answers from a record alone, so callers need no live sensor. The temporary object matters
// because the answer depends on the class the factory picks.
bool GKDXDataCalibration::IsStaticZeroCoefficientValueOK(const SCalibrationRecord& record, int32_t index) {
    std::unique_ptr<GKDXDataCalibration> object(CreateCalibrationObject(record, nullptr));
    return GASSERT(object != nullptr, L"") && object->IsZeroCoefficientValueOK(index);
}

std::wstring GKDXDataCalibration::GetStaticCalibrationCoefficientNotes(const SCalibrationRecord& record) {
    std::unique_ptr<GKDXDataCalibration> object(CreateCalibrationObject(record, nullptr));
    return GASSERT(object != nullptr, L"") ? object->GetCalibrationCoefficientNotes() : std::wstring();
}

bool GKDXDataCalibration::IsStaticCalibrationCoefficientDisplayable(const SCalibrationRecord& record,
                                                                    int32_t index) {
    std::unique_ptr<GKDXDataCalibration> object(CreateCalibrationObject(record, nullptr));
    return GASSERT(object != nullptr, L"") && object->IsCalibrationCoefficientDisplayable(index);
}

std::wstring GKDXDataCalibration::GetStaticCalibrationCoefficientNName(const SCalibrationRecord& record,
                                                                       int32_t index) {
    std::unique_ptr<GKDXDataCalibration> object(CreateCalibrationObject(record, nullptr));
    return GASSERT(object != nullptr, L"") ? object->GetCalibrationCoefficientNName(index) : std::wstring();
}

// Puts the raw limit into the text from the constant that CheckPointsAgainst uses, so changing
// that constant changes both.
std::wstring CalibrationEqualValuesMessage() {
    return ReplaceAllInString(GetStringByKey(L"IDSX_CALIBRATION_ERROR_EQUAL_VALUES"),
                              GetStringByKey(L"IDSX_CALIBRATION_ERROR_EQUAL_VALUES_SUB"),
                              FormatNumber(kMinimumRawDifference, 3, 0));
}

namespace {

// The motion calibration for the sensor's interface: the family's row says whether its devices
// report the echo time in ticks of their clock (the older interface, the handheld family).
GKDXDataCalibration* CreateMotionCalibration(const SCalibrationRecord& record, GKDXSensor* sensor) {
    // A missing sensor, source or family row ends in the same fallback, an echo time in seconds.
    auto* source =
        sensor != nullptr ? dynamic_cast<GKDXSource*>(GetObjectByID(sensor->GetSourceID())) : nullptr;
    const SDeviceFamily* family = source != nullptr ? FindDeviceFamily(source->GetType()) : nullptr;
    const EMotionEcho echo = family != nullptr ? family->motionEcho : EMotionEcho::kSeconds;
    if (echo == EMotionEcho::kOlderInterfaceTicks)
        return new GKDXDataCalibMotionTessaro(record);
    // If the family reports handheld ticks but the source isn't of the handheld class, control
    // drops to the plain motion calibration. The sensor can be used here because a source is found
    // only through one.
    if (echo == EMotionEcho::kHandheldTicks)
        if (auto* handheld = dynamic_cast<GKDXOmbrixBaseSource*>(source))
            return new GKDXDataCalibMotionOmbrix(record, handheld, sensor->GetChannelIndex());
    return new GKDXDataCalibMotion(record);
}

} // namespace

// The caller owns the returned object. The sensor may be null; it affects only the thermistor,
// motion and rotary cases. Equation types not listed get the base class, which returns readings
// unchanged.
GKDXDataCalibration* CreateCalibrationObject(const SCalibrationRecord& record, GKDXSensor* sensor) {
    switch (record.m_EquationType) {
    case kCalibrationLinear:
        return new GKDXDataCalibLinear(record);
    case kCalibrationQuadratic:
        return new GKDXDataCalibQuad(record);
    case kCalibrationPower:
        return new GKDXDataCalibPower(record);
    case kCalibrationModPower:
        return new GKDXDataCalibModPower(record);
    case kCalibrationLog:
        return new GKDXDataCalibLog(record);
    case kCalibrationModLog:
        return new GKDXDataCalibModLog(record);
    case kCalibrationExp:
        return new GKDXDataCalibExp(record);
    case kCalibrationModExp:
        return new GKDXDataCalibModExp(record);
    case kCalibrationGeometric:
        return new GKDXDataCalibGeometric(record);
    case kCalibrationModGeometric:
        return new GKDXDataCalibModGeometric(record);
    case kCalibrationReciprocalLog:
        return new GKDXDataCalibReciprocalLog(record);
    case kCalibrationSteinhartHart:
        // The divider's resistance and supply differ for the internal temperature sensor: a raw
        // 1.25 V means 10000 ohms there, but 1.25·15000/3.75 = 5000 ohms for other sensors.
        if (sensor && sensor->GetSensorIDName() == kSensorIDInternalTemperature)
            return new GKDXDataCalibSteinhartHart(record, 10000.0, 2.5);
        return new GKDXDataCalibSteinhartHart(record, 15000.0, 5.0);
    case kCalibrationMotion:
        return CreateMotionCalibration(record, sensor);
    case kCalibrationRotary:
        return new GKDXDataCalibRotary(record, sensor);
    case kCalibrationHeatPulser:
        return new GKDXDataCalibHeatPulser(record);
    case kCalibrationDropCounter:
        return new GKDXDataCalibDropCounter(record);
    default:
        return new GKDXDataCalibration(record);
    }
}

// Derives the limits from the calibrated values at the two ends of the raw range. The 0 and 1 set
// first are what the caller keeps if no object can be made.
void ComputeYExtremes(int32_t sensorType, const SCalibrationRecord& record, double& yMin, double& yMax) {
    yMin = 0.0;
    yMax = 1.0;
    double lo = 0.0;
    double span = 0.0;
    GetRawRange(sensorType, lo, span);
    std::unique_ptr<GKDXDataCalibration> object(CreateCalibrationObject(record, nullptr));
    if (!GASSERT(object != nullptr, L""))
        return;
    double a = object->CalibrateData(lo, false, 0.0);
    double b = object->CalibrateData(lo + span, false, 0.0);
    // A falling calibration gives the larger value at the low end, so the two are put in order: 10
    // and -10 become -10 to 10.
    yMin = a > b ? b : a;
    yMax = b > a ? b : a;
    // Keeps the range from being empty: a calibration that gives 3 at both ends yields 3 to 3.1.
    if (!(yMax > yMin))
        yMax = yMin + 0.1;
}

int32_t ComputeNumPlacesFromCalibration(int32_t sensorType, const SCalibrationRecord& record) {
    constexpr int32_t kDefaultPlaces = 3;
    double lo = 0.0;
    double span = 0.0;
    GetRawRange(sensorType, lo, span);
    double hi = lo + span;
    std::unique_ptr<GKDXDataCalibration> object(CreateCalibrationObject(record, nullptr));
    if (!object)
        return kDefaultPlaces;
    // These types use the default number of places without evaluating the curve.
    switch (record.m_EquationType) {
    case kCalibrationIdentity:
    case kCalibrationSteinhartHart:
    case kCalibrationMotion:
    case kCalibrationRotary:
        return kDefaultPlaces;
    default:
        break;
    }
    double a = object->CalibrateData(lo, false, 0.0);
    double b = object->CalibrateData(hi, false, 0.0);
    if (!IsFiniteNumber(a) || !IsFiniteNumber(b))
        return kDefaultPlaces;
    // Equal ends are only traced; the step below is then zero and the result is 0 places.
    if (a == b) {
        std::wostringstream message;
        message << record.m_IDName << L" returns equal values (" << a << L") when applied to " << lo
                << L" and " << hi << L".";
        Trace(message.str());
    }
    // Takes one 4096th of the calibrated span as the smallest step worth showing. Ends 0 and 5
    // give 0.00122, whose logarithm is about -2.91, hence 3 places; a span of 5000 gives 1.22 and
    // no decimals. The test for a positive step also keeps zero out of the logarithm.
    double step = std::fabs(b - a) / kGridPoints;
    if (step > 0.0 && step < 1.0)
        return static_cast<int32_t>(std::ceil(std::fabs(std::log10(step))));
    return 0;
}

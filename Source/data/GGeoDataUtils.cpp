// Coordinate texts: a latitude or longitude (or the difference of two) in a display type, typed
// coordinates read back into degrees, and the UTM scale of a latitude or longitude axis.
#include "data/GGeoDataUtils.h"

#include "core/GAppContext.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUTMConversion.h"
#include "core/GUtils.h"
#include "data/GColumn.h"

#include <cmath>
#include <cwctype>
#include <limits>

namespace {

const char* const kSourceFile = "GGeoDataUtils";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnsetDifference = -666.0;
// The UTM latitude and longitude limits of a coordinate text.
constexpr double kMinUTMLatitudeDegrees = -80.5;
constexpr double kMaxUTMLatitudeDegrees = 84.5;
constexpr double kMinUTMLongitudeDegrees = -180.0;
constexpr double kMaxUTMLongitudeDegrees = 360.0;
// The easting at which a typed northing is read back into a latitude: the lowest the conversion takes.
constexpr double kLatitudeReadingEasting = 100000.0;
// A zone past the last one: the conversion refuses it.
constexpr double kNoSuchZone = 61.0;
// Refinement steps (degrees) of the walk to the end of a UTM zone.
constexpr double kZoneWalkSteps[] = {0.5, 0.1, 0.05, 0.01};
// No zone is wider than 12 degrees: a walk of this many steps has long left any zone.
constexpr int kMaxZoneWalkSteps = 2000;

// Coordinates last shown in UTM with a zone label: the partner of a single coordinate.
double gRememberedLatitude = 0.0;
double gRememberedLongitude = 0.0;
// The coordinate of the other kind each end of the last UTM difference was paired with.
double gDifferenceLatitudeA = kUnsetDifference;
double gDifferenceLatitudeB = kUnsetDifference;
double gDifferenceLongitudeA = kUnsetDifference;
double gDifferenceLongitudeB = kUnsetDifference;

bool IsCoordinateRole(int32_t role) {
    return role == kGeoLatitude || role == kGeoLongitude;
}

// The resource text of a key, looked up again only when the table changed: cells ask for the same
// few texts for every row.
struct SCachedText {
    const wchar_t* key;
    std::wstring text;
    uint64_t generation = 0;
    const std::wstring& Get() { return GetStringByKeyCached(key, text, generation); }
};

thread_local SCachedText tDMFormat{L"IDSX_GPS_UNIT_DM_FORMAT", {}, 0};
thread_local SCachedText tDegreesSub{L"IDSX_GPS_UNIT_FORMAT_SUB_DEGREES", {}, 0};
thread_local SCachedText tMinutesSub{L"IDSX_GPS_UNIT_FORMAT_SUB_MINUTES", {}, 0};
thread_local SCachedText tOutOfRange{L"IDSX_GPS_UNIT_UTM_VALUE_OUT_OF_RANGE_FORMAT", {}, 0};
thread_local SCachedText tCoordinateFormat{L"IDSX_GPS_UNIT_UTM_COORDINATE_FORMAT", {}, 0};
thread_local SCachedText tZoneOnlyFormat{L"IDSX_GPS_UNIT_UTM_COORDINATE_FORMAT_ZONE_ONLY", {}, 0};
thread_local SCachedText tMetresSub{L"IDSX_GPS_UNIT_UTM_FORMAT_SUB_METERS", {}, 0};
thread_local SCachedText tZoneSub{L"IDSX_GPS_UNIT_UTM_FORMAT_SUB_ZONE", {}, 0};

// Every occurrence of the placeholder replaced; an empty placeholder leaves the text as it is.
void ReplacePlaceholder(std::wstring& text, const std::wstring& placeholder, const std::wstring& value) {
    if (placeholder.empty())
        return;
    for (size_t at = text.find(placeholder); at != std::wstring::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

struct SUTMPoint {
    wchar_t band = L'Z';
    int32_t zone = -1;
    double northing = kNaN;
    double easting = kNaN;
};

// False when the point does not convert; the outputs then hold what the conversion left.
bool ToUTM(double latitude, double longitude, SUTMPoint& point) {
    point = SUTMPoint();
    return !ConvertGeodeticToUTM(latitude, longitude, point.band, point.zone, point.northing, point.easting);
}

// The same, a failure traced under the caller's name.
bool ToUTMTraced(double latitude, double longitude, SUTMPoint& point, const char* function) {
    if (ToUTM(latitude, longitude, point))
        return true;
    Trace(L"***UTM conversion error.", kSourceFile, function, __LINE__);
    return false;
}

bool IsDecimalPoint(wchar_t c, wchar_t point) {
    return c == L'.' || c == point;
}

// The number at the start of the text (after white space) in the classic form, with the reading
// decimal point or '.': a sign, digits with at most one point, and an exponent only when digits
// follow its letter, so that "12.5E" reads as 12.5. With integerOnly no point or exponent is taken.
// NaN when no digit reads; length, when given, receives how many characters the number took.
double ReadLeadingNumber(const std::wstring& text, bool integerOnly = false, size_t* length = nullptr) {
    const wchar_t point = GetReadingDecimalPoint();
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && std::iswspace(static_cast<wint_t>(text[i])))
        ++i;
    std::string number;
    if (i < n && (text[i] == L'-' || text[i] == L'+'))
        number += static_cast<char>(text[i++]);
    bool digits = false;
    bool seenPoint = false;
    for (; i < n; ++i) {
        const wchar_t c = text[i];
        if (c >= L'0' && c <= L'9') {
            number += static_cast<char>(c);
            digits = true;
        } else if (!integerOnly && !seenPoint && IsDecimalPoint(c, point)) {
            number += '.';
            seenPoint = true;
        } else {
            break;
        }
    }
    if (length)
        *length = digits ? i : 0;
    if (!digits)
        return kNaN;
    if (!integerOnly && i + 1 < n && (text[i] == L'e' || text[i] == L'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (text[j] == L'-' || text[j] == L'+')
            exponent += static_cast<char>(text[j++]);
        bool exponentDigits = false;
        for (; j < n && text[j] >= L'0' && text[j] <= L'9'; ++j) {
            exponent += static_cast<char>(text[j]);
            exponentDigits = true;
        }
        if (exponentDigits) {
            number += exponent;
            if (length)
                *length = j;
        }
    }
    return ClassicStrtod(number);
}

// Degrees-and-minutes and decimal-degree typing: blanks gone, the degree sign and the apostrophe as
// the letters d and m, the hemisphere letters upper case.
std::wstring NormaliseDegreesText(const std::wstring& text) {
    std::wstring result;
    result.reserve(text.size());
    for (wchar_t c : text) {
        if (std::iswspace(static_cast<wint_t>(c)))
            continue;
        switch (c) {
        case L'D':
        case 0x00B0:
            c = L'd';
            break;
        case L'M':
        case L'\'':
            c = L'm';
            break;
        case L'e':
            c = L'E';
            break;
        case L'n':
            c = L'N';
            break;
        case L'w':
            c = L'W';
            break;
        case L's':
            c = L'S';
            break;
        default:
            break;
        }
        result += c;
    }
    return result;
}

double ParseDegrees(const std::wstring& text, int32_t role, double fallback) {
    const std::wstring normal = NormaliseDegreesText(text);
    const size_t d = normal.find(L'd');
    double value = ReadLeadingNumber(text);
    if (d != std::wstring::npos) {
        const size_t m = normal.find(L'm', d + 1);
        if (m != std::wstring::npos) {
            const std::wstring degreesText = normal.substr(0, d);
            // The integer before the "d", 0 when there is none; read without a width limit so that a
            // huge one stays huge and is refused below.
            double degrees = ReadLeadingNumber(degreesText, true);
            if (std::isnan(degrees))
                degrees = 0.0;
            const double minutes = ReadLeadingNumber(normal.substr(d + 1, m - d - 1));
            const bool negative = !degreesText.empty() && degreesText[0] == L'-';
            value = negative ? degrees - minutes / 60.0 : degrees + minutes / 60.0;
        }
    }
    // Without a "d" the letters follow the number: the exponent of "-1.5E-01" names no hemisphere.
    size_t numberLength = 0;
    if (d == std::wstring::npos)
        ReadLeadingNumber(normal, false, &numberLength);
    const std::wstring hemisphere =
        d == std::wstring::npos ? normal.substr(numberLength) : normal.substr(d + 1);
    const bool latitude = role == kGeoLatitude;
    const wchar_t negativeLetter = latitude ? L'S' : L'W';
    const wchar_t positiveLetter = latitude ? L'N' : L'E';
    if (hemisphere.find(negativeLetter) != std::wstring::npos) {
        if (!(value < 0.0))
            value = -value;
    } else if (hemisphere.find(positiveLetter) != std::wstring::npos && value < 0.0) {
        value = -value;
    }
    if (std::fabs(value) > (latitude ? 90.0 : 180.0))
        return fallback;
    return value;
}

std::wstring UpperCaseForUTM(const std::wstring& text) {
    // The user's locale when it is set up; only ASCII letters and digits matter to the reading.
    if (AppPrefsExist())
        return ConvertToUppercase(text);
    std::wstring result = text;
    for (wchar_t& c : result)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return result;
}

double ParseUTM(const std::wstring& text, int32_t role, double fallback) {
    std::wstring upper;
    for (wchar_t c : UpperCaseForUTM(text))
        if (!std::iswspace(static_cast<wint_t>(c)))
            upper += c;
    double zone = 10.0;
    wchar_t band = L'I';
    const size_t open = upper.find(L'[');
    const size_t close = open == std::wstring::npos ? std::wstring::npos : upper.find(L']', open + 1);
    if (close != std::wstring::npos) {
        const std::wstring inside = upper.substr(open + 1, close - open - 1);
        const double read = ReadLeadingNumber(inside, true);
        zone = std::isnan(read) ? 1.0 : std::fmin(std::fmax(read, 1.0), kNoSuchZone);
        if (!inside.empty())
            band = inside.back();
    }
    const double number = ReadLeadingNumber(upper);
    if (std::isnan(number))
        return kNaN;
    double latitude = kNaN, longitude = kNaN;
    const int32_t zoneNumber = static_cast<int32_t>(zone);
    const bool failed =
        role == kGeoLatitude
            ? ConvertUTMToGeodetic(band, zoneNumber, number, kLatitudeReadingEasting, latitude, longitude)
            : ConvertUTMToGeodetic(band, zoneNumber, 0.0, number, latitude, longitude);
    if (failed)
        return fallback;
    const double value = role == kGeoLatitude ? latitude : longitude;
    return std::isfinite(value) ? value : fallback;
}

std::wstring FormatDegreesMinutes(double v, int32_t kind, int32_t places) {
    const double degrees = std::trunc(v); // -0.5 gives -0, shown with its sign
    const double minutes = std::fabs(v - degrees) * 60.0;
    std::wstring text = tDMFormat.Get();
    const std::wstring degreesText = FormatNumber(degrees, 0, 0);
    const std::wstring minutesText = FormatNumber(minutes, places, kind);
    ReplacePlaceholder(text, tDegreesSub.Get(), degreesText);
    ReplacePlaceholder(text, tMinutesSub.Get(), minutesText);
    return text;
}

std::wstring OutOfRangeText(double v) {
    std::wstring text = tOutOfRange.Get();
    ReplacePlaceholder(text, tDegreesSub.Get(), FormatNumber(v, 1, 1));
    return text;
}

std::wstring FormatUTM(double v, int32_t role, int32_t style, double other) {
    const bool latitude = role == kGeoLatitude;
    if (latitude ? (v < kMinUTMLatitudeDegrees || v > kMaxUTMLatitudeDegrees)
                 : (v < kMinUTMLongitudeDegrees || v > kMaxUTMLongitudeDegrees))
        return OutOfRangeText(v);
    if (!std::isfinite(other))
        other = latitude ? gRememberedLongitude : gRememberedLatitude;
    SUTMPoint point;
    // A partner coordinate beyond the limits leaves no metres to show.
    if (!(latitude ? ToUTM(v, other, point) : ToUTM(other, v, point)))
        return OutOfRangeText(v);
    const std::wstring metres = FormatNumber(latitude ? point.northing : point.easting, 0, 1);
    if (style == kUTMLabelMetresOnly)
        return metres;
    (latitude ? gRememberedLatitude : gRememberedLongitude) = v;
    std::wstring zone;
    if (style == kUTMLabelOwnPart)
        zone = latitude ? std::wstring(1, point.band) : LongToString(point.zone);
    else
        zone = LongToString(point.zone) + point.band;
    std::wstring text = style == kUTMLabelZoneOnly ? tZoneOnlyFormat.Get() : tCoordinateFormat.Get();
    if (style != kUTMLabelZoneOnly)
        ReplacePlaceholder(text, tMetresSub.Get(), metres);
    ReplacePlaceholder(text, tZoneSub.Get(), zone);
    return text;
}

// A whole-number label of metres.
std::wstring WholeMetresText(double metres) {
    return FormatNumber(std::trunc(metres), 0, 1);
}

} // namespace

std::wstring FormatGeoValue(double v, int32_t role, int32_t displayType, int32_t kind, int32_t places,
                            int32_t labelStyle, double otherCoordinate) {
    if (!IsCoordinateRole(role) || !std::isfinite(v) ||
        (displayType != kGeoDegreesMinutes && displayType != kGeoUTM))
        return FormatNumber(v, places, kind);
    if (displayType == kGeoDegreesMinutes)
        return FormatDegreesMinutes(v, kind, places);
    return FormatUTM(v, role, labelStyle, otherCoordinate);
}

std::wstring FormatGeoDifference(double a, double b, int32_t role, int32_t displayType, int32_t kind,
                                 int32_t places) {
    if (!IsCoordinateRole(role) || displayType != kGeoUTM)
        return FormatGeoValue(std::fabs(b - a), role, displayType, kind, places, kUTMLabelMetresOnly, kNaN);
    for (double* memory : {&gDifferenceLatitudeA, &gDifferenceLatitudeB})
        if (*memory == kUnsetDifference)
            *memory = gRememberedLatitude;
    for (double* memory : {&gDifferenceLongitudeA, &gDifferenceLongitudeB})
        if (*memory == kUnsetDifference)
            *memory = gRememberedLongitude;
    SUTMPoint first, second;
    if (role == kGeoLatitude) {
        if (!ToUTM(a, gDifferenceLongitudeA, first) || !ToUTM(b, gDifferenceLongitudeB, second))
            return FormatNumber(kNaN, places, kind); // no distance: the pairing stays for the next one
        gDifferenceLatitudeA = a;
        gDifferenceLatitudeB = b;
        return FormatNumber(std::fabs(second.northing - first.northing), places, kind);
    }
    if (!ToUTM(gDifferenceLatitudeA, a, first) || !ToUTM(gDifferenceLatitudeB, b, second))
        return FormatNumber(kNaN, places, kind);
    gDifferenceLongitudeA = a;
    gDifferenceLongitudeB = b;
    return FormatNumber(std::fabs(second.easting - first.easting), places, kind);
}

double ParseGeoValue(const std::wstring& text, int32_t role, int32_t displayType, double fallback) {
    if (!IsCoordinateRole(role))
        return StringToDouble(text);
    if (displayType == kGeoUTM)
        return ParseUTM(text, role, fallback);
    return ParseDegrees(text, role, fallback);
}

double CalculateSynthesizedEastingMaxForLongitudeSpan(double longitude1, double longitude2, double latitude) {
    if (!std::isfinite(longitude1) || !std::isfinite(longitude2) || !std::isfinite(latitude))
        return kNaN;
    const double lo = std::fmin(longitude1, longitude2);
    const double hi = std::fmax(longitude1, longitude2);
    const char* const function = "CalculateSynthesizedEastingMaxForLongitudeSpan";
    SUTMPoint start;
    if (!ToUTMTraced(latitude, lo, start, function))
        return kNaN;
    // Walk to the last longitude of the near end's zone, finer and finer. The walk stops at the far
    // end: a span that stays in one zone has no synthesized easting.
    double g = lo;
    int walked = 0;
    for (double step : kZoneWalkSteps) {
        for (;;) {
            if (++walked > kMaxZoneWalkSteps)
                return kNaN;
            const double next = g + step;
            if (!(next > g))
                return kNaN;
            SUTMPoint point;
            const bool converted = ToUTMTraced(latitude, next, point, function);
            if (!converted || point.zone != start.zone)
                break; // past the zone's end: take the step back and go on finer
            if (next >= hi)
                return kNaN;
            g = next;
        }
    }
    // A near end within the finest step of its zone's end gives no span to scale by.
    if (!(g > lo))
        return kNaN;
    SUTMPoint last;
    if (!ToUTMTraced(latitude, g, last, function))
        return kNaN;
    const double easting = start.easting + (last.easting - start.easting) * (hi - lo) / (g - lo);
    if (!std::isfinite(easting))
        return kNaN;
    return longitude1 > longitude2 ? -easting : easting;
}

bool ComputeUTMAxisTicks(uint32_t columnID, double minimum, double maximum, double otherCoordinate,
                         std::vector<double>* positions, std::vector<std::wstring>* labels,
                         uint32_t* minorTickCount, const GeoAxisTickRoutine& tickRoutine) {
    auto* column = columnID != 0 ? dynamic_cast<GColumn*>(GetObjectByID(columnID)) : nullptr;
    if (!column || !IsCoordinateRole(column->m_geoRole) || column->m_geoDisplay != kGeoUTM)
        return false;
    if (!positions || !labels || !minorTickCount || !tickRoutine)
        return false;
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !std::isfinite(otherCoordinate))
        return false;
    const bool latitudeAxis = column->m_geoRole == kGeoLatitude;
    const auto convert = [&](double position, SUTMPoint& point) {
        return latitudeAxis ? ToUTM(position, otherCoordinate, point)
                            : ToUTM(otherCoordinate, position, point);
    };
    SUTMPoint low, high;
    if (!convert(minimum, low) || !convert(maximum, high))
        return false;
    double a = latitudeAxis ? low.northing : low.easting;
    double b = latitudeAxis ? high.northing : high.easting;
    bool synthesized = false;
    if (!latitudeAxis && low.zone != high.zone) {
        // Beyond two zones the metres of one zone no longer scale the axis; a reversed axis would
        // scale from its far end's zone.
        if (std::abs(low.zone - high.zone) > 1 || minimum > maximum)
            return false;
        b = CalculateSynthesizedEastingMaxForLongitudeSpan(minimum, maximum, otherCoordinate);
        if (!std::isfinite(b))
            return false;
        synthesized = true;
    }
    if (!(a != b))
        return false;
    std::vector<double> ticks;
    uint32_t minor = 0;
    tickRoutine(a, b, &ticks, &minor);
    if (ticks.size() < 2)
        return false;
    const double span = maximum - minimum;
    const double first = minimum + span * (ticks[0] - a) / (b - a);
    const double step = span * (ticks[1] - ticks[0]) / (b - a);
    positions->clear();
    labels->clear();
    positions->reserve(ticks.size());
    labels->reserve(ticks.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
        const double position = first + step * static_cast<double>(i);
        SUTMPoint point;
        if (!convert(position, point)) {
            labels->emplace_back();
        } else {
            const double metres = synthesized ? point.easting : ticks[i];
            labels->push_back(WholeMetresText(metres) + L" [" +
                              (latitudeAxis ? std::wstring(1, point.band) : LongToString(point.zone)) + L"]");
        }
        positions->push_back(position);
    }
    *minorTickCount = minor;
    return true;
}

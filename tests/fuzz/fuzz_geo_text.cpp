// Typed coordinates from outside: a role byte, a display type byte, then any bytes decoded as UTF-8,
// read in every role and display type. What reads is a coordinate within its limits (or the fallback,
// or NaN), and it shows and reads back as the same coordinate in decimal degrees, in degrees and
// minutes, and (a longitude on the equator) in UTM.
#include "FuzzSupport.h"

#include "core/GTextUtils_Convert.h"
#include "data/GColumn.h"
#include "data/GGeoDataUtils.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr double kFallback = -999.0;

const int32_t kRoles[] = {kGeoNone, kGeoLatitude, kGeoLongitude, kGeoAltitude, kGeoSpeed, kGeoDirection, 77};
const int32_t kTypes[] = {kGeoDecimalDegrees, kGeoDegreesMinutes, kGeoUTM, 7};

bool IsCoordinate(int32_t role) {
    return role == kGeoLatitude || role == kGeoLongitude;
}

void CheckRead(double v, int32_t role, int32_t type) {
    if (!IsCoordinate(role) || std::isnan(v) || v == kFallback)
        return;
    const double limit = role == kGeoLatitude ? 90.0 : (type == kGeoUTM ? 360.0 : 180.0);
    if (!(std::fabs(v) <= limit))
        FuzzFail("coordinate beyond its limits", role, type);
}

void CheckRoundTrips(double v, int32_t role) {
    if (!IsCoordinate(role) || !std::isfinite(v) || v == kFallback)
        return;
    const std::wstring degrees = FormatGeoValue(v, role, kGeoDecimalDegrees, 0, 0, kUTMLabelOwnPart, NAN);
    const double back = ParseGeoValue(degrees, role, kGeoDecimalDegrees, kFallback);
    if (!(std::fabs(back - v) <= 1e-9 * std::fmax(1.0, std::fabs(v))))
        FuzzFail("decimal degrees do not read back", role, 0);
    const std::wstring dm = FormatGeoValue(v, role, kGeoDegreesMinutes, 1, 6, kUTMLabelOwnPart, NAN);
    const double dmBack = ParseGeoValue(dm, role, kGeoDegreesMinutes, kFallback);
    if (!(std::fabs(dmBack - v) <= 1e-7) || std::signbit(dmBack) != std::signbit(v))
        FuzzFail("degrees and minutes do not read back", role, 1);
    // On the equator a longitude's easting reads back to it, zone and all.
    if (role == kGeoLongitude && v >= -180.0 && v < 180.0) {
        const std::wstring utm = FormatGeoValue(v, role, kGeoUTM, 1, 0, kUTMLabelFullZone, 0.0);
        const double utmBack = ParseGeoValue(utm, role, kGeoUTM, kFallback);
        double difference = std::fabs(utmBack - v);
        difference = std::fmin(difference, std::fabs(difference - 360.0));
        if (!(difference <= 1e-4))
            FuzzFail("a UTM easting does not read back", role, 2);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    static const bool once = [] {
        // The coordinate texts and their placeholders, as the program shows them.
        FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
        FuzzAbortOnFailedAssertions();
        return true;
    }();
    (void)once;
    FuzzInput input(data, size);
    const int32_t firstRole = kRoles[input.Byte() % (sizeof(kRoles) / sizeof(kRoles[0]))];
    const int32_t firstType = kTypes[input.Byte() % (sizeof(kTypes) / sizeof(kTypes[0]))];
    const size_t skip = size < 2 ? size : 2;
    const std::wstring text =
        UTF8ToWideString(std::string(reinterpret_cast<const char*>(data) + skip, size - skip));
    // The chosen pair first (its round trips and its UTM texts); then every other pair.
    const double first = ParseGeoValue(text, firstRole, firstType, kFallback);
    CheckRead(first, firstRole, firstType);
    CheckRoundTrips(first, firstRole);
    if (IsCoordinate(firstRole) && std::isfinite(first)) {
        FormatGeoValue(first, firstRole, kGeoUTM, 1, 2, kUTMLabelOwnPart, NAN);
        FormatGeoDifference(first, -first, firstRole, kGeoUTM, 1, 2);
    }
    for (int32_t role : kRoles)
        for (int32_t type : kTypes)
            CheckRead(ParseGeoValue(text, role, type, kFallback), role, type);
    return 0;
}

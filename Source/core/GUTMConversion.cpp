// UTM conversion on the WGS 84 ellipsoid through a transverse Mercator projection.
#include "core/GUTMConversion.h"

#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {

// Converts latitude and longitude to UTM zone, easting and northing, and back. The two functions
// in degrees wrap the two in radians, which choose the zone's central meridian, load it with
// SetTransverseMercator and then run the forward or inverse series. The UTM settings and the
// current projection are shared state behind one lock. Each UTM conversion that reaches the
// projection step replaces the current projection, so code that uses the transverse Mercator
// functions directly must set its own again afterwards. Errors are bits in the returned number,
// and 0 means success.
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kDegreesToRadians = 0.017453292519943295;
constexpr double kRadiansToDegrees = 57.29577951308232;

// Both latitude limits lie half a degree outside the standard UTM range of 80 degrees south to 84
// north, so points just over the edge still convert.
constexpr double kMinUTMLatitude = -1.4049900478554351; // -80.5 degrees
constexpr double kMaxUTMLatitude = 1.4748032179352084;  // 84.5 degrees
// The easting limits lie 400000 on either side of the false easting, which is the value on the
// central meridian.
constexpr double kMinUTMEasting = 100000.0;
constexpr double kMaxUTMEasting = 900000.0;
constexpr double kMinUTMNorthing = 0.0;
constexpr double kMaxUTMNorthing = 10000000.0;
// The scale on the central meridian: 1000 metres there become 999.6 on the grid, which balances
// the stretching towards the edges of the zone.
constexpr double kUTMScaleFactor = 0.9996;
constexpr double kUTMFalseEasting = 500000.0;
// Added south of the equator so that northings there do not become negative.
constexpr double kSouthernFalseNorthing = 10000000.0;
// Short of the pole, where the tangent used by the series grows without limit.
constexpr double kMaxProjectionLatitude = 1.570621793869697; // 89.99 degrees
constexpr double kMaxDeltaLongitude = 0.15707963267948966;   // 9 degrees: beyond it, distortion

// The settings for later UTM conversions. They are copied into the projection at each conversion,
// and a zoneOverride of 0 means that the zone follows from the position.
struct SUTMParameters {
    double a = 6378137.0;
    double f = 1.0 / 298.257223563;
    int32_t zoneOverride = 0;
};

// The fields from es to ep are derived from a and f, so they must change together;
// SetTransverseMercator recomputes them all. The defaults belong to the WGS 84 ellipsoid.
struct SProjection {
    double a = 6378137.0;
    double f = 1.0 / 298.257223563;
    // The squares of the first and second eccentricity: es is 2f - f², and ebs is es / (1 - es).
    double es = 0.00669437999014138;
    double ebs = 0.0067394967565869;
    double ap = 6367449.1458008; // meridian-arc coefficients A' to E'
    double bp = 16038.508696861;
    double cp = 16.832613334334;
    double dp = 0.021984404273757;
    double ep = 3.1148371319283e-05;
    double originLatitude = 0.0;
    double centralMeridian = 0.0;
    double falseEasting = 0.0;
    double falseNorthing = 0.0;
    double scaleFactor = 1.0;
    // Half the width of the easting and northing ranges that the inverse accepts around the false
    // origin.
    double deltaEasting = 40000000.0;
    double deltaNorthing = 40000000.0;
};

// Recursive because the public functions call one another while holding it: GeodeticRadiansToUTM
// sets the projection, which itself runs the forward series. Holding it over the whole conversion
// also keeps another thread from changing the projection between setting and using it.
std::recursive_mutex gMutex;
SUTMParameters gUTM;
SProjection gTM;

bool IsWithin(double x, double low, double high) {
    return x >= low && x <= high;
} // false for NaN

// Meridian arc, and the radii of curvature in the prime vertical and in the meridian.
double MeridianArc(const SProjection& p, double lat) {
    return p.ap * lat - p.bp * std::sin(2.0 * lat) + p.cp * std::sin(4.0 * lat) - p.dp * std::sin(6.0 * lat) +
           p.ep * std::sin(8.0 * lat);
}
double PrimeVerticalRadius(const SProjection& p, double lat) {
    const double s = std::sin(lat);
    return p.a / std::sqrt(1.0 - p.es * s * s);
}
// This is how fast the meridian arc grows with latitude, which is why the inverse uses it as the
// slope in its iteration. At the equator of WGS 84 it is about 6335439 metres.
double MeridianRadius(const SProjection& p, double lat) {
    const double s = std::sin(lat);
    const double d = std::sqrt(1.0 - p.es * s * s);
    return p.a * (1.0 - p.es) / (d * d * d);
}

// Gives meridians from 3 to 357 degrees east: zone 31 is 3 degrees, zone 30 is 357 and zone 1 is
// 183. SetTransverseMercator folds those above 180.
double UTMCentralMeridian(int32_t zone) {
    return (zone >= 31 ? 6.0 * zone - 183.0 : 6.0 * zone + 177.0) * kDegreesToRadians;
}

wchar_t BandLetter(double latitude) {
    // Works on whole degrees of the latitude's size and takes the first band whose limit lies
    // above them: 45.5 gives 45 and the letter T, -33.9 gives 33 and the letter H.
    const double g = std::floor(std::fabs(latitude));
    const bool south = latitude < 0.0;
    struct SBand {
        double below;
        wchar_t south, north;
    };
    static const SBand kBands[] = {{8, L'M', L'N'},  {16, L'L', L'P'}, {24, L'K', L'Q'}, {32, L'J', L'R'},
                                   {40, L'H', L'S'}, {48, L'G', L'T'}, {56, L'F', L'U'}, {64, L'E', L'V'},
                                   {72, L'D', L'W'}, {80, L'C', L'X'}, {84, L'A', L'X'}};
    for (const SBand& band : kBands)
        if (g < band.below)
            return south ? band.south : band.north;
    return south ? L'A' : L'Z';
}

bool IsSouthernBand(wchar_t letter) {
    switch (letter) {
    case L'A':
    case L'C':
    case L'D':
    case L'E':
    case L'F':
    case L'G':
    case L'H':
    case L'J':
    case L'K':
    case L'L':
    case L'M':
        return true;
    // Any letter not listed, lower case included, counts as northern.
    default:
        return false;
    }
}

} // namespace

// Checks all arguments before changing anything, so a refused call leaves the current projection
// as it was and returns the bits of every argument at fault. Otherwise it computes the ellipsoid's
// coefficients, measures the range for the inverse, and stores the real origin last.
int32_t SetTransverseMercator(double semiMajorAxis, double flattening, double originLatitude,
                              double centralMeridian, double falseEasting, double falseNorthing,
                              double scaleFactor) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    int32_t error = 0;
    // Written as a negated comparison so that NaN is refused too.
    if (!(semiMajorAxis > 0.0))
        error |= kTMSemiMajorAxisError;
    // The argument is the flattening itself, but the limits apply to its reciprocal, about 298 for
    // WGS 84. A flattening of 0 gives infinity and is refused.
    if (!IsWithin(1.0 / flattening, 250.0, 350.0))
        error |= kTMFlatteningError;
    if (!IsWithin(originLatitude, -kHalfPi, kHalfPi))
        error |= kTMOriginLatitudeError;
    if (!IsWithin(centralMeridian, -kPi, kTwoPi))
        error |= kTMCentralMeridianError;
    if (!IsWithin(scaleFactor, 0.3, 3.0))
        error |= kTMScaleFactorError;
    if (error != 0)
        return error;

    // The forward function reads gTM, so the origin and offsets are cleared and the scale set to 1
    // until the range has been measured.
    SProjection& p = gTM;
    p.a = semiMajorAxis;
    p.f = flattening;
    p.originLatitude = 0.0;
    p.centralMeridian = 0.0;
    p.falseEasting = 0.0;
    p.falseNorthing = 0.0;
    p.scaleFactor = 1.0;

    p.es = 2.0 * flattening - flattening * flattening;
    p.ebs = 1.0 / (1.0 - p.es) - 1.0;
    const double b = semiMajorAxis * (1.0 - flattening);
    // The meridian-arc coefficients are series in this small ratio, about 0.00168 for WGS 84, so
    // the terms shrink quickly and the fifth power is enough.
    const double n = (semiMajorAxis - b) / (semiMajorAxis + b);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
    p.ap = semiMajorAxis * (1.0 - n + 5.0 * (n2 - n3) / 4.0 + 81.0 * (n4 - n5) / 64.0);
    p.bp = 3.0 * semiMajorAxis * (n - n2 + 7.0 * (n3 - n4) / 8.0 + 55.0 * n5 / 64.0) / 2.0;
    p.cp = 15.0 * semiMajorAxis * (n2 - n3 + 3.0 * (n4 - n5) / 4.0) / 16.0;
    p.dp = 35.0 * semiMajorAxis * (n3 - n4 + 11.0 * n5 / 16.0) / 48.0;
    p.ep = 315.0 * semiMajorAxis * (n4 - n5) / 512.0;

    // The accepted inverse input range, from the projection about the temporary origin.
    double dummyEasting = 0.0;
    // Needs the coefficients above and the cleared origin. This call gives the northing range,
    // from a point close to the pole; the easting it stores is replaced by the next call, which
    // measures at the equator. A quarter turn from the meridian is the farthest longitude accepted
    // and brings only a warning.
    TransverseMercatorForward(kMaxProjectionLatitude, kHalfPi, p.deltaEasting, p.deltaNorthing);
    TransverseMercatorForward(0.0, kHalfPi, p.deltaEasting, dummyEasting);

    p.originLatitude = originLatitude;
    // Stored in the range from -180 to 180 degrees that the forward function works in: 183 degrees
    // becomes -177.
    p.centralMeridian = centralMeridian > kPi ? centralMeridian - kTwoPi : centralMeridian;
    p.falseEasting = falseEasting;
    p.falseNorthing = falseNorthing;
    p.scaleFactor = scaleFactor;
    return 0;
}

// The central meridian comes back as it was stored, so a projection set with 183 degrees reports
// -177.
void GetTransverseMercator(double& semiMajorAxis, double& flattening, double& originLatitude,
                           double& centralMeridian, double& falseEasting, double& falseNorthing,
                           double& scaleFactor) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    semiMajorAxis = gTM.a;
    flattening = gTM.f;
    originLatitude = gTM.originLatitude;
    centralMeridian = gTM.centralMeridian;
    falseEasting = gTM.falseEasting;
    falseNorthing = gTM.falseNorthing;
    scaleFactor = gTM.scaleFactor;
}

// Evaluates the series in powers of the longitude difference from the central meridian, around the
// given latitude. Bad input returns before the outputs are written; a longitude warning comes with
// a result.
int32_t TransverseMercatorForward(double lat, double lon, double& easting, double& northing) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    const SProjection& p = gTM;
    int32_t error = 0;
    if (!IsWithin(lat, -kMaxProjectionLatitude, kMaxProjectionLatitude))
        error |= kTMLatitudeError;
    if (lon > kPi)
        lon -= kTwoPi;
    const double lon0 = p.centralMeridian;
    if (std::isnan(lon)) {
        error |= kTMLongitudeError;
    } else if (lon < lon0 - kHalfPi || lon > lon0 + kHalfPi) {
        // Near the 180 degree line a close longitude can have the other sign, so the test is
        // repeated on a scale from 0 to 360. With the meridian at 177 degrees, -179 becomes 181
        // and lies within a quarter turn.
        const double wrapped = lon < 0.0 ? lon + kTwoPi : lon;
        const double wrapped0 = lon0 < 0.0 ? lon0 + kTwoPi : lon0;
        if (wrapped < wrapped0 - kHalfPi || wrapped > wrapped0 + kHalfPi)
            error |= kTMLongitudeError;
    }
    if (error != 0)
        return error;

    double dlon = lon - lon0;
    if (std::fabs(dlon) > kMaxDeltaLongitude)
        error |= kTMLongitudeWarning;
    // Takes the short way round: -179 less a meridian of 177 is -356 degrees, which becomes 4.
    if (dlon > kPi)
        dlon -= kTwoPi;
    if (dlon < -kPi)
        dlon += kTwoPi;
    // Takes rounding noise out, so a point on the central meridian gets exactly the false easting.
    if (std::fabs(dlon) < 2e-10)
        dlon = 0.0;

    const double s = std::sin(lat), c = std::cos(lat), t = std::tan(lat);
    const double c2 = c * c, c3 = c2 * c, c5 = c3 * c2, c7 = c5 * c2;
    const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double eta = p.ebs * c2, eta2 = eta * eta, eta3 = eta2 * eta, eta4 = eta3 * eta;
    const double nv = PrimeVerticalRadius(p, lat);
    const double k0 = p.scaleFactor;

    // The northing terms go with even powers of the longitude difference, so points equally far
    // east and west of the meridian get the same northing. The easting terms below go with odd
    // powers and change sign.
    const double tn2 = nv * s * c * k0 / 2.0;
    const double tn3 = nv * s * c3 * k0 * (5.0 - t2 + 9.0 * eta + 4.0 * eta2) / 24.0;
    const double tn4 = nv * s * c5 * k0 *
                       (61.0 - 58.0 * t2 + t4 + 270.0 * eta - 330.0 * t2 * eta + 445.0 * eta2 + 324.0 * eta3 -
                        680.0 * t2 * eta2 + 88.0 * eta4 - 600.0 * t2 * eta3 - 192.0 * t2 * eta4) /
                       720.0;
    const double tn5 = nv * s * c7 * k0 * (1385.0 - 3111.0 * t2 + 543.0 * t4 - t6) / 40320.0;
    const double d2 = dlon * dlon, d4 = d2 * d2, d6 = d4 * d2, d8 = d4 * d4;
    // The arc is counted from the origin latitude. The scale multiplies just the arc here, because
    // the other terms already contain it.
    northing = p.falseNorthing + k0 * (MeridianArc(p, lat) - MeridianArc(p, p.originLatitude)) + d2 * tn2 +
               d4 * tn3 + d6 * tn4 + d8 * tn5;

    const double te6 = nv * c * k0;
    const double te7 = nv * c3 * k0 * (1.0 - t2 + eta) / 6.0;
    const double te8 = nv * c5 * k0 *
                       (5.0 - 18.0 * t2 + t4 + 14.0 * eta - 58.0 * t2 * eta + 13.0 * eta2 + 4.0 * eta3 -
                        64.0 * t2 * eta2 - 24.0 * t2 * eta3) /
                       120.0;
    const double te9 = nv * c7 * k0 * (61.0 - 479.0 * t2 + 179.0 * t4 - t6) / 5040.0;
    const double d3 = d2 * dlon, d5 = d4 * dlon, d7 = d6 * dlon;
    easting = p.falseEasting + dlon * te6 + d3 * te7 + d5 * te8 + d7 * te9;
    return error;
}

// Finds the latitude on the central meridian that has the same northing, then corrects it for the
// distance from the meridian with a series in the easting offset.
int32_t TransverseMercatorInverse(double easting, double northing, double& latitude, double& longitude) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    const SProjection& p = gTM;
    int32_t error = 0;
    // The ranges were measured by SetTransverseMercator for the current ellipsoid. Input outside
    // them returns without touching the outputs.
    if (!IsWithin(easting, p.falseEasting - p.deltaEasting, p.falseEasting + p.deltaEasting))
        error |= kTMEastingError;
    if (!IsWithin(northing, p.falseNorthing - p.deltaNorthing, p.falseNorthing + p.deltaNorthing))
        error |= kTMNorthingError;
    if (error != 0)
        return error;

    const double k0 = p.scaleFactor;
    // Takes off the false northing and the scale, which leaves the true arc length from the
    // equator.
    const double m = MeridianArc(p, p.originLatitude) + (northing - p.falseNorthing) / k0;
    // The first guess treats the meridian as a circle with the equator's radius. Each round then
    // divides the remaining arc by the local radius, which closes in so quickly that a fixed five
    // rounds replace a convergence test.
    double fp = m / MeridianRadius(p, 0.0);
    for (int i = 0; i < 5; ++i)
        fp = fp + (m - MeridianArc(p, fp)) / MeridianRadius(p, fp);

    const double rm = MeridianRadius(p, fp), nv = PrimeVerticalRadius(p, fp);
    const double c = std::cos(fp), t = std::tan(fp);
    const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double eta = p.ebs * c * c, eta2 = eta * eta, eta3 = eta2 * eta, eta4 = eta3 * eta;
    double de = easting - p.falseEasting;
    // An offset below a ten-thousandth of a length unit counts as being on the meridian, so the
    // longitude is then exactly the central one.
    if (std::fabs(de) < 0.0001)
        de = 0.0;
    const double nv3 = nv * nv * nv, nv5 = nv3 * nv * nv, nv7 = nv5 * nv * nv;
    const double k2 = k0 * k0, k3 = k2 * k0, k4 = k2 * k2, k5 = k4 * k0, k6 = k4 * k2, k7 = k6 * k0,
                 k8 = k4 * k4;

    // The latitude corrections go with even powers of the offset, so the side of the meridian does
    // not matter.
    const double t10 = t / (2.0 * rm * nv * k2);
    const double t11 = t * (5.0 + 3.0 * t2 + eta - 4.0 * eta2 - 9.0 * t2 * eta) / (24.0 * rm * nv3 * k4);
    const double t12 = t *
                       (61.0 + 90.0 * t2 + 46.0 * eta + 45.0 * t4 - 252.0 * t2 * eta - 3.0 * eta2 +
                        100.0 * eta3 - 66.0 * t2 * eta2 - 90.0 * t4 * eta + 88.0 * eta4 + 225.0 * t4 * eta2 +
                        84.0 * t2 * eta3 - 192.0 * t2 * eta4) /
                       (720.0 * rm * nv5 * k6);
    const double t13 = t * (1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6) / (40320.0 * rm * nv7 * k8);
    const double de2 = de * de, de3 = de2 * de, de4 = de2 * de2, de5 = de4 * de, de6 = de4 * de2,
                 de7 = de6 * de, de8 = de4 * de4;
    double lat = fp - de2 * t10 + de4 * t11 - de6 * t12 + de8 * t13;

    // The longitude terms go with odd powers, so their sign gives east or west. They divide by the
    // cosine of the latitude and grow towards the poles.
    const double t14 = 1.0 / (nv * c * k0);
    const double t15 = (1.0 + 2.0 * t2 + eta) / (6.0 * nv3 * c * k3);
    const double t16 = (5.0 + 6.0 * eta + 28.0 * t2 - 3.0 * eta2 + 8.0 * t2 * eta + 24.0 * t4 - 4.0 * eta3 +
                        4.0 * t2 * eta2 + 24.0 * t2 * eta3) /
                       (120.0 * nv5 * c * k5);
    const double t17 = (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6) / (5040.0 * nv7 * c * k7);
    const double dlon = de * t14 - de3 * t15 + de5 * t16 - de7 * t17;
    double lon = p.centralMeridian + dlon;

    // A latitude beyond the pole means that the northing was too large. From here on the outputs
    // are written whatever bits are set, so callers must look at the result first.
    if (std::fabs(lat) > kHalfPi)
        error |= kTMNorthingError;
    // Brings the longitude back by one full turn: 181 degrees becomes -179. If it is still outside
    // after that, the easting was out of range.
    if (lon > kPi) {
        lon -= kTwoPi;
        if (std::fabs(lon) > kPi)
            error |= kTMEastingError;
    } else if (lon < -kPi) {
        lon += kTwoPi;
        if (std::fabs(lon) > kPi)
            error |= kTMEastingError;
    }
    // The limit shrinks with the cosine of the latitude: 9 degrees at the equator, 4.5 at 60
    // degrees.
    if (std::fabs(dlon) > kMaxDeltaLongitude * std::cos(lat))
        error |= kTMLongitudeWarning;
    if (lat > 1.0e10)
        error |= kTMLongitudeWarning;
    latitude = lat;
    longitude = lon;
    return error;
}

// Stores the settings without touching the projection; they take effect at the next UTM
// conversion. When any argument is refused, the old values all stay. The override is used when
// converting to UTM, not from it.
int32_t SetUTMEllipsoid(double semiMajorAxis, double flattening, int32_t zoneOverride) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    int32_t error = 0;
    if (!(semiMajorAxis > 0.0))
        error |= kUTMSemiMajorAxisError;
    if (!IsWithin(1.0 / flattening, 250.0, 350.0))
        error |= kUTMFlatteningError;
    if (zoneOverride < 0 || zoneOverride > 60)
        error |= kUTMZoneOverrideError;
    if (error != 0)
        return error;
    gUTM.a = semiMajorAxis;
    gUTM.f = flattening;
    gUTM.zoneOverride = zoneOverride;
    return 0;
}

void GetUTMEllipsoid(double& semiMajorAxis, double& flattening, int32_t& zoneOverride) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    semiMajorAxis = gUTM.a;
    flattening = gUTM.f;
    zoneOverride = gUTM.zoneOverride;
}

// Chooses the zone from the position, applies the zone exceptions and then the override, and
// projects about that zone's meridian. When the position or the override is refused, no output is
// written; a result outside the UTM range is written and reported by its bits.
int32_t GeodeticRadiansToUTM(double lat, double lon, int32_t& zone, wchar_t& hemisphere, double& easting,
                             double& northing) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    int32_t error = 0;
    if (!IsWithin(lat, kMinUTMLatitude, kMaxUTMLatitude))
        error |= kUTMLatitudeError;
    if (!IsWithin(lon, -kPi, kTwoPi))
        error |= kUTMLongitudeError;
    if (error != 0)
        return error;

    if (lon < 0.0)
        lon += 6.283185307279586; // 2 pi and a little, so that -180 degrees lands in zone 1
    const double lonDegrees = lon * kRadiansToDegrees;
    const int32_t latDeg = static_cast<int32_t>(lat * kRadiansToDegrees);
    const int32_t lonDeg = static_cast<int32_t>(lonDegrees);

    // Zones are 6 degrees wide and number 31 starts at Greenwich: 10 degrees gives 32.67 and zone
    // 32, 200 degrees gives 4.33 and zone 4. Rounding just below 180 degrees can reach 61, which
    // wraps to zone 1.
    int32_t z = lon < kPi ? static_cast<int32_t>(31.0 + lonDegrees / 6.0)
                          : static_cast<int32_t>(lonDegrees / 6.0 - 29.0);
    if (z > 60)
        z = 1;
    // Norway and Svalbard.
    if (latDeg >= 56 && latDeg <= 63) {
        if (lonDeg >= 0 && lonDeg <= 2)
            z = 31;
        else if (lonDeg >= 3 && lonDeg <= 11)
            z = 32;
    }
    // Zones 32, 34 and 36 are not used this far north; their neighbours share the width, so 78
    // north, 10 east moves from zone 32 to 33.
    if (latDeg >= 72) {
        if (lonDeg >= 0 && lonDeg <= 8)
            z = 31;
        else if (lonDeg >= 9 && lonDeg <= 20)
            z = 33;
        else if (lonDeg >= 21 && lonDeg <= 32)
            z = 35;
        else if (lonDeg >= 33 && lonDeg <= 41)
            z = 37;
    }

    double centralMeridian = UTMCentralMeridian(z);
    const int32_t zoneOverride = gUTM.zoneOverride;
    if (zoneOverride != 0) {
        // Zones 1 and 60 are neighbours across the 180 degree line though their numbers differ by
        // 59, so they are handled before the test for a difference above 1.
        if (z == 1 && zoneOverride == 60) {
            z = 60;
            centralMeridian = 3.0892327760299634; // 177 degrees
        } else if (z == 60 && zoneOverride == 1) {
            z = 1;
            centralMeridian = 3.193952531149623; // 183 degrees
        } else if (std::abs(zoneOverride - z) > 1) {
            return kUTMZoneOverrideError;
        } else {
            z = zoneOverride;
            centralMeridian = UTMCentralMeridian(z);
        }
    }

    zone = z;
    double falseNorthing = 0.0;
    // The equator itself counts as northern and gets no false northing.
    if (lat < 0.0) {
        hemisphere = L'S';
        falseNorthing = kSouthernFalseNorthing;
    } else
        hemisphere = L'N';

    // SetUTMEllipsoid applies the same limits to the ellipsoid, so the stored values are not
    // refused here. The call must come before the projection, which reads what it stores.
    SetTransverseMercator(gUTM.a, gUTM.f, 0.0, centralMeridian, kUTMFalseEasting, falseNorthing,
                          kUTMScaleFactor);
    TransverseMercatorForward(lat, lon, easting, northing);
    if (!IsWithin(easting, kMinUTMEasting, kMaxUTMEasting))
        error |= kUTMEastingError;
    if (!IsWithin(northing, kMinUTMNorthing, kMaxUTMNorthing))
        error |= kUTMNorthingError;
    return error;
}

// The reverse of GeodeticRadiansToUTM, with results in radians. The meridian comes straight from
// the zone number, so the caller must pass the zone that the coordinates were made with. The
// hemisphere must be a capital 'N' or 'S'.
int32_t UTMToGeodeticRadians(int32_t zone, wchar_t hemisphere, double easting, double northing,
                             double& latitude, double& longitude) {
    std::lock_guard<std::recursive_mutex> lock(gMutex);
    int32_t error = 0;
    if (zone < 1 || zone > 60)
        error |= kUTMZoneError;
    if (hemisphere != L'S' && hemisphere != L'N')
        error |= kUTMHemisphereError;
    if (!IsWithin(easting, kMinUTMEasting, kMaxUTMEasting))
        error |= kUTMEastingError;
    if (!IsWithin(northing, kMinUTMNorthing, kMaxUTMNorthing))
        error |= kUTMNorthingError;
    if (error != 0)
        return error;

    const double falseNorthing = hemisphere == L'S' ? kSouthernFalseNorthing : 0.0;
    SetTransverseMercator(gUTM.a, gUTM.f, 0.0, UTMCentralMeridian(zone), kUTMFalseEasting, falseNorthing,
                          kUTMScaleFactor);
    const int32_t projection = TransverseMercatorInverse(easting, northing, latitude, longitude);
    // What the projection reports as a mere warning, a point too far from the meridian, is an
    // easting error for UTM.
    if (projection & (kTMEastingError | kTMLongitudeWarning))
        error = kUTMEastingError;
    if (projection & kTMNorthingError)
        error |= kUTMNorthingError;
    // Coordinates can lie within the easting and northing limits and still give a latitude outside
    // the UTM range.
    if (!IsWithin(latitude, kMinUTMLatitude, kMaxUTMLatitude))
        error |= kUTMNorthingError;
    return error;
}

// Takes degrees and returns true when the conversion FAILED. The band letter is set in either
// case. Northing comes before easting here, the other way round from the function in radians.
bool ConvertGeodeticToUTM(double latitude, double longitude, wchar_t& bandLetter, int32_t& zone,
                          double& northing, double& easting) {
    bandLetter = BandLetter(latitude);
    wchar_t hemisphere = L'N';
    return GeodeticRadiansToUTM(latitude * kDegreesToRadians, longitude * kDegreesToRadians, zone, hemisphere,
                                easting, northing) != 0;
}

bool ConvertUTMToGeodetic(wchar_t bandLetter, int32_t zone, double northing, double easting, double& latitude,
                          double& longitude) {
    // The band letter does no more than choose the hemisphere; it is not compared with the
    // latitude that results.
    const wchar_t hemisphere = IsSouthernBand(bandLetter) ? L'S' : L'N';
    // As above, true means failure. The change to degrees is then skipped, so the outputs must not
    // be used.
    if (UTMToGeodeticRadians(zone, hemisphere, easting, northing, latitude, longitude) != 0)
        return true;
    latitude *= kRadiansToDegrees;
    longitude *= kRadiansToDegrees;
    return false;
}

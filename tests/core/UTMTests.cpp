// UTM conversion: reference points, band letters, special zones, limits and the projection state.
#include "core/GUTMConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// GeodeticRadiansToUTM and the transverse Mercator calls take radians, the ConvertGeodeticToUTM
// and ConvertUTMToGeodetic pair takes degrees; the tests of the former multiply by kPi / 180.
constexpr double kPi = 3.14159265358979323846;

// Restores the process-wide ellipsoid after a test that changes it.
class StDefaultEllipsoid {
public:
    // Runs on every way out of the test, a failed ASSERT_ included, since that returns from the
    // test body. The last argument 0 forces no zone, so later tests get the zone from the
    // longitude again.
    ~StDefaultEllipsoid() { SetUTMEllipsoid(6378137.0, 1.0 / 298.257223563, 0); }
};

} // namespace

TEST(UTMTest, ConvertsReferencePoints) {
    struct Case {
        double latitude, longitude;
        wchar_t band;
        int32_t zone;
        double easting, northing;
        // Off for the rows at 180 and -180: both give the same zone, easting and northing, so one
        // inverse result could not match both longitudes.
        bool backAgain;
    };
    // The usual zone is floor((longitude + 180) / 6) + 1: -93 gives 14 + 1 = 15. Two rows leave
    // that rule: 60 N 5 E would be 31 but belongs to the widened zone 32, and 180 would be 61 but
    // wraps to 1. South of the equator the northing counts from 10000000 m, which is why -33.9 has
    // a large one.
    const Case cases[] = {
        {45.0, -93.0, L'T', 15, 500000.0, 4982950.400, true},
        {51.5, -0.1, L'U', 30, 701277.666, 5709417.125, true},
        {-33.9, 18.4, L'H', 34, 259583.222, 6245888.045, true},
        {0.0, 0.0, L'N', 31, 166021.443, 0.0, true},
        {60.0, 5.0, L'V', 32, 276979.926, 6658157.202, true},
        {78.0, 15.0, L'X', 33, 500000.0, 8658369.586, true},
        {0.0, 180.0, L'N', 1, 166021.443, 0.0, false},
        {0.0, -180.0, L'N', 1, 166021.443, 0.0, false},
    };
    for (const Case& c : cases) {
        wchar_t band = 0;
        int32_t zone = 0;
        double northing = 0, easting = 0;
        // The Convert functions return true on failure. They also take northing before easting,
        // the reverse of GeodeticRadiansToUTM, and a swap would compile unnoticed since both are
        // doubles.
        ASSERT_FALSE(ConvertGeodeticToUTM(c.latitude, c.longitude, band, zone, northing, easting))
            << c.latitude << " " << c.longitude;
        EXPECT_EQ(c.band, band) << c.latitude;
        EXPECT_EQ(c.zone, zone) << c.latitude;
        EXPECT_NEAR(c.easting, easting, 0.001) << c.latitude;
        EXPECT_NEAR(c.northing, northing, 0.001) << c.latitude;
        if (!c.backAgain)
            continue;
        double latitude = 0, longitude = 0;
        ASSERT_FALSE(ConvertUTMToGeodetic(band, zone, northing, easting, latitude, longitude)) << c.latitude;
        // 1e-7 degrees is about a centimetre on the ground.
        EXPECT_NEAR(c.latitude, latitude, 1e-7);
        EXPECT_NEAR(c.longitude, longitude, 1e-7);
    }

    wchar_t band = 0;
    int32_t zone = 0;
    double northing = 0, easting = 0;
    // Just short of the date line: 359.9999 / 6 is cut to 59, and 59 + 1 is 60, with no wrap to 1.
    EXPECT_FALSE(ConvertGeodeticToUTM(0.0, 179.9999, band, zone, northing, easting));
    EXPECT_EQ(60, zone);
}

TEST(UTMTest, BandLetters) {
    struct Case {
        double latitude;
        wchar_t band;
    };
    // Bands are eight degrees high, and a latitude on an edge goes to the band nearer the pole:
    // 8.0 is already P, -8.0 is already L, and -80.0 is A while -79.99 is C.
    const Case cases[] = {{-8.0, L'L'}, {-7.99, L'M'}, {-80.0, L'A'}, {-79.99, L'C'},
                          {7.99, L'N'}, {8.0, L'P'},   {47.9, L'T'},  {72.0, L'X'},
                          {83.9, L'X'}, {84.0, L'Z'},  {84.6, L'Z'},  {-90.0, L'A'}};
    for (const Case& c : cases) {
        wchar_t band = 0;
        int32_t zone = -5;
        double northing = -5, easting = -5;
        // The return value is not checked, because the letter is set even at latitudes such as
        // 84.6 that have no UTM position.
        ConvertGeodeticToUTM(c.latitude, 10.0, band, zone, northing, easting);
        EXPECT_EQ(c.band, band) << c.latitude;
    }
    // Outside the UTM latitudes: the latitude bit, no output but the band letter.
    int32_t zone = -5;
    // Values no successful conversion would give, so any write to them shows.
    double northing = -5, easting = -5;
    wchar_t hemisphere = L'?';
    EXPECT_EQ(kUTMLatitudeError,
              GeodeticRadiansToUTM(84.6 * kPi / 180, 0.1, zone, hemisphere, easting, northing));
    EXPECT_EQ(-5, zone);
    EXPECT_EQ(L'?', hemisphere);
}

TEST(UTMTest, ConvertsGridToGeodetic) {
    double latitude = 0, longitude = 0;
    // Band M is southern, so the northing counts from 10000000 and 5000000 means 5000 km south of
    // the equator. The northern letters below read the same number as 5000 km north, which gives
    // the mirrored latitude.
    ASSERT_FALSE(ConvertUTMToGeodetic(L'M', 31, 5000000.0, 500000.0, latitude, longitude));
    EXPECT_NEAR(-45.153477, latitude, 1e-6);
    // An easting of 500000 lies on the central meridian, which is zone * 6 - 183: 31 * 6 - 183 =
    // 3.
    EXPECT_NEAR(3.0, longitude, 1e-9);
    // 'B' and lower-case letters count as northern.
    for (wchar_t letter : {L'B', L'm', L'N'}) {
        ASSERT_FALSE(ConvertUTMToGeodetic(letter, 31, 5000000.0, 500000.0, latitude, longitude));
        EXPECT_NEAR(45.153477, latitude, 1e-6) << letter;
    }

    // 72 N 10 E lies in zone 33, too far from its central meridian to convert back.
    wchar_t band = 0;
    int32_t zone = 0;
    double northing = 0, easting = 0;
    ASSERT_FALSE(ConvertGeodeticToUTM(72.0, 10.0, band, zone, northing, easting));
    // By longitude alone 10 E would be zone 32; at this latitude zone 33 reaches west to 9 E. Its
    // central meridian is 15 E, so the point lies five degrees off it.
    EXPECT_EQ(33, zone);
    EXPECT_NEAR(327724.949, easting, 0.001);
    EXPECT_NEAR(7996086.925, northing, 0.001);
    EXPECT_EQ(kUTMEastingError, UTMToGeodeticRadians(zone, L'N', easting, northing, latitude, longitude));
    EXPECT_TRUE(ConvertUTMToGeodetic(band, zone, northing, easting, latitude, longitude));
}

TEST(UTMTest, RefusesBadInput) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double latitude = 0, longitude = 0, northing = 0, easting = 0;
    int32_t zone = 0;
    wchar_t hemisphere = 0;
    EXPECT_EQ(kUTMZoneError, UTMToGeodeticRadians(0, L'N', 500000, 0, latitude, longitude));
    EXPECT_EQ(kUTMZoneError, UTMToGeodeticRadians(61, L'N', 500000, 0, latitude, longitude));
    // X is a valid band letter for ConvertUTMToGeodetic, but this function wants a hemisphere.
    EXPECT_EQ(kUTMHemisphereError, UTMToGeodeticRadians(31, L'X', 500000, 0, latitude, longitude));
    // The errors are bits, and one bad value does not stop the check of the next: 99999 and -1 are
    // both reported.
    EXPECT_EQ(kUTMEastingError | kUTMNorthingError,
              UTMToGeodeticRadians(31, L'N', 99999, -1, latitude, longitude));
    // Comparisons with NaN are false, so a range check written as "too small or too large" would
    // let it through.
    EXPECT_EQ(kUTMEastingError | kUTMNorthingError,
              UTMToGeodeticRadians(31, L'N', nan, nan, latitude, longitude));
    // -3.2 lies just below -pi (-3.14159), and 6.3 below just above 2 pi (6.28319).
    EXPECT_EQ(kUTMLongitudeError, GeodeticRadiansToUTM(0.0, -3.2, zone, hemisphere, easting, northing));
    EXPECT_EQ(kUTMLongitudeError, GeodeticRadiansToUTM(0.0, 6.3, zone, hemisphere, easting, northing));
    EXPECT_EQ(kUTMLatitudeError | kUTMLongitudeError,
              GeodeticRadiansToUTM(nan, nan, zone, hemisphere, easting, northing));
    wchar_t band = 0;
    EXPECT_TRUE(ConvertGeodeticToUTM(nan, 10.0, band, zone, northing, easting));
}

TEST(UTMTest, EllipsoidAndZoneOverride) {
    StDefaultEllipsoid restore;
    EXPECT_EQ(kUTMSemiMajorAxisError, SetUTMEllipsoid(0.0, 1.0 / 298.257223563, 0));
    EXPECT_EQ(kUTMFlatteningError, SetUTMEllipsoid(6378137.0, 1.0 / 200.0, 0));
    EXPECT_EQ(kUTMZoneOverrideError, SetUTMEllipsoid(6378137.0, 1.0 / 298.257223563, 61));
    double a = 0, f = 0;
    int32_t zoneOverride = -1;
    // The refused calls changed nothing: the axis is not 0 and the forced zone is not 61.
    GetUTMEllipsoid(a, f, zoneOverride);
    EXPECT_EQ(6378137.0, a);
    EXPECT_EQ(0, zoneOverride);

    // A neighbouring zone may be forced: the point is projected about that zone's central meridian.
    ASSERT_EQ(0, SetTransverseMercator(6378137.0, 1.0 / 298.257223563, 0.0, -87.0 * kPi / 180, 500000.0, 0.0,
                                       0.9996));
    // TransverseMercatorForward works with the parameters last given to SetTransverseMercator, so
    // the two calls belong together in this order. The meridian is that of zone 16: 16 * 6 - 183 =
    // -87.
    double expectedEasting = 0, expectedNorthing = 0;
    TransverseMercatorForward(45.0 * kPi / 180, -90.5 * kPi / 180, expectedEasting, expectedNorthing);
    ASSERT_EQ(0, SetUTMEllipsoid(6378137.0, 1.0 / 298.257223563, 16));
    wchar_t hemisphere = 0;
    int32_t zone = 0;
    double easting = 0, northing = 0;
    EXPECT_EQ(0,
              GeodeticRadiansToUTM(45.0 * kPi / 180, -90.5 * kPi / 180, zone, hemisphere, easting, northing));
    EXPECT_EQ(16, zone);
    EXPECT_NEAR(expectedEasting, easting, 0.001); // western longitudes are nudged by 1e-10 rad
    EXPECT_NEAR(expectedNorthing, northing, 0.001);
    ASSERT_EQ(0, SetUTMEllipsoid(6378137.0, 1.0 / 298.257223563, 17));
    // -93 lies in zone 15, two away from 17, and only a neighbour may be forced. The setting
    // itself was accepted; the refusal comes with the point.
    EXPECT_EQ(kUTMZoneOverrideError,
              GeodeticRadiansToUTM(45.0 * kPi / 180, -93.0 * kPi / 180, zone, hemisphere, easting, northing));
    // Zones 1 and 60 are neighbours across the date line.
    ASSERT_EQ(0, SetUTMEllipsoid(6378137.0, 1.0 / 298.257223563, 60));
    EXPECT_EQ(0, GeodeticRadiansToUTM(0.0, kPi, zone, hemisphere, easting, northing));
    EXPECT_EQ(60, zone);
    // The mirror image of the zone 1 easting in the reference points: 1000000 - 166021.443 =
    // 833978.557.
    EXPECT_NEAR(833978.557, easting, 0.001);
}

TEST(UTMTest, ProjectionState) {
    StDefaultEllipsoid restore;
    EXPECT_EQ(kTMSemiMajorAxisError | kTMScaleFactorError,
              SetTransverseMercator(-1.0, 1.0 / 298.257223563, 0, 0, 0, 0, 5.0));
    // The origin latitude 2.0 exceeds pi / 2 (1.5708) and the meridian 7.0 exceeds 2 pi (6.2832).
    EXPECT_EQ(kTMOriginLatitudeError | kTMCentralMeridianError,
              SetTransverseMercator(6378137.0, 1.0 / 298.257223563, 2.0, 7.0, 0, 0, 1.0));

    ASSERT_EQ(0, SetTransverseMercator(6378137.0, 1.0 / 298.257223563, 0.0, 4.0, 100.0, 200.0, 1.0));
    double a, f, lat0, lon0, fe, fn, k0;
    GetTransverseMercator(a, f, lat0, lon0, fe, fn, k0);
    EXPECT_NEAR(4.0 - 2 * kPi, lon0, 1e-15); // stored within -pi to pi
    EXPECT_EQ(100.0, fe);
    EXPECT_EQ(200.0, fn);

    // The accepted inverse range: 18577793.6576008 m either side in easting, 10001965.701686263 m in
    // northing.
    double latitude = 99, longitude = 99;
    // The range counts from the false easting of 100. The return value is left unchecked; whether
    // latitude still holds 99, which is no latitude in radians, tells if anything was computed.
    TransverseMercatorInverse(100.0 + 18577793.6, 200.0, latitude, longitude);
    EXPECT_NE(99, latitude); // inside: computed
    latitude = 99;
    EXPECT_EQ(kTMEastingError, TransverseMercatorInverse(100.0 + 18577793.7, 200.0, latitude, longitude));
    EXPECT_EQ(99, latitude);
    // latitude is still 99 here, since the refused call before did not write it.
    TransverseMercatorInverse(100.0, 200.0 - 10001965.70, latitude, longitude);
    EXPECT_NE(99, latitude);
    EXPECT_EQ(kTMNorthingError, TransverseMercatorInverse(100.0, 200.0 - 10001965.71, latitude, longitude));

    // Far from the central meridian the projection warns but still computes.
    ASSERT_EQ(0, SetTransverseMercator(6378137.0, 1.0 / 298.257223563, 0.0, 0.0, 0.0, 0.0, 1.0));
    double easting = 0, northing = 0;
    // A warning comes back through the same return value as an error, so a nonzero result does not
    // mean that the outputs are unset. 0.5 rad is about 29 degrees from the meridian; 1.7 rad
    // below is past 90 degrees and is refused.
    EXPECT_EQ(kTMLongitudeWarning, TransverseMercatorForward(0.3, 0.5, easting, northing));
    EXPECT_GT(easting, 0.0);
    EXPECT_EQ(kTMLongitudeError, TransverseMercatorForward(0.3, 1.7, easting, northing));
    EXPECT_EQ(kTMLatitudeError, TransverseMercatorForward(1.5707, 0.0, easting, northing));
}

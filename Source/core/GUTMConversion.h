#pragma once
// Geodetic latitude and longitude on the WGS 84 ellipsoid to and from Universal Transverse Mercator
// zone, latitude band, easting and northing (metres). Three layers: entry points in degrees and band
// letters, the UTM layer in radians (zone choice and projection parameters), and a general transverse
// Mercator projection with process-wide parameters. The layers answer error bit sets (0 success).
// The parameters are process-wide and under one lock: each call runs whole before the next starts.

#include <cstdint>

// Error bits of the UTM layer.
enum EUTMError : int32_t {
    kUTMLatitudeError = 0x01,
    kUTMLongitudeError = 0x02,
    kUTMEastingError = 0x04,
    kUTMNorthingError = 0x08,
    kUTMZoneError = 0x10,
    kUTMHemisphereError = 0x20,
    kUTMZoneOverrideError = 0x40,
    kUTMSemiMajorAxisError = 0x80,
    kUTMFlatteningError = 0x100
};

// Error bits of the projection.
enum ETransverseMercatorError : int32_t {
    kTMLatitudeError = 0x01,
    kTMLongitudeError = 0x02,
    kTMEastingError = 0x04,
    kTMNorthingError = 0x08,
    kTMOriginLatitudeError = 0x10,
    kTMCentralMeridianError = 0x20,
    kTMSemiMajorAxisError = 0x40,
    kTMFlatteningError = 0x80,
    kTMScaleFactorError = 0x100,
    kTMLongitudeWarning = 0x200 // far from the central meridian: results computed but distorted
};

// Degrees. True when the conversion failed. The band letter is always written.
bool ConvertGeodeticToUTM(double latitude, double longitude, wchar_t& bandLetter, int32_t& zone,
                          double& northing, double& easting);
// The hemisphere is southern for the band letters A, C to H and J to M, northern for any other
// character. True when the conversion failed; on success the outputs are in degrees.
bool ConvertUTMToGeodetic(wchar_t bandLetter, int32_t zone, double northing, double easting, double& latitude,
                          double& longitude);

// UTM layer (radians). The hemisphere is 'N' or 'S'.
int32_t GeodeticRadiansToUTM(double latitude, double longitude, int32_t& zone, wchar_t& hemisphere,
                             double& easting, double& northing);
int32_t UTMToGeodeticRadians(int32_t zone, wchar_t hemisphere, double easting, double northing,
                             double& latitude, double& longitude);
// Semi-major axis (m), flattening and zone override (0 none, else 1 to 60).
int32_t SetUTMEllipsoid(double semiMajorAxis, double flattening, int32_t zoneOverride);
void GetUTMEllipsoid(double& semiMajorAxis, double& flattening, int32_t& zoneOverride);

// Projection (radians, metres).
int32_t SetTransverseMercator(double semiMajorAxis, double flattening, double originLatitude,
                              double centralMeridian, double falseEasting, double falseNorthing,
                              double scaleFactor);
void GetTransverseMercator(double& semiMajorAxis, double& flattening, double& originLatitude,
                           double& centralMeridian, double& falseEasting, double& falseNorthing,
                           double& scaleFactor);
int32_t TransverseMercatorForward(double latitude, double longitude, double& easting, double& northing);
int32_t TransverseMercatorInverse(double easting, double northing, double& latitude, double& longitude);

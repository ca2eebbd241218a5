#pragma once
// Latitude and longitude shown, typed and scaled in a coordinate display type: decimal degrees,
// degrees and minutes, or UTM metres with their zone. The values themselves always stay decimal
// degrees, north and east positive.
//
// GUI thread only: the remembered coordinates and the difference memory are process-wide and
// unlocked.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// How a UTM text names its zone (FormatGeoValue).
enum : int32_t {
    kUTMLabelMetresOnly = 0,
    kUTMLabelFullZone = 1, // zone number and band letter, as "33T"
    kUTMLabelOwnPart = 2,  // the band letter for a latitude, the zone number for a longitude (cells)
    kUTMLabelZoneOnly = 3
};

// The text of a coordinate in degrees. A role other than latitude or longitude, decimal degrees, or a
// value that is not a number give FormatNumber (v, places, kind). Degrees and minutes: the degrees
// truncated toward zero (a negative value above -1 keeps its minus sign), the minutes in the kind
// and places. UTM: a latitude shows its northing, a longitude its easting, in whole metres, in the
// label style; the coordinate of the other kind is otherCoordinate when it is finite, else the one
// remembered from the last UTM text of that kind with a zone label. Values beyond the UTM limits
// (latitude -80.5 to 84.5, longitude -180 to 360) or that do not convert give the out-of-range text.
std::wstring FormatGeoValue(double v, int32_t role, int32_t displayType, int32_t kind, int32_t places,
                            int32_t labelStyle, double otherCoordinate);

// The distance between two values of one coordinate. In UTM, metres between the northings (or
// eastings) of the two points, each paired with the coordinate of the other kind from its previous
// difference; otherwise FormatGeoValue of |b - a| with the metres-only style.
std::wstring FormatGeoDifference(double a, double b, int32_t role, int32_t displayType, int32_t kind,
                                 int32_t places);

// Degrees from typed text in the display type. Degrees and minutes read as "45d30m", "45°30'" or
// with blanks, and hemisphere letters (N, S, E, W) set the sign; UTM reads "metres [zone]" (zone 10 of
// the northern hemisphere without brackets). Text that reads as no number gives NaN; a value beyond
// the latitude or longitude limits, or one that does not convert, gives the fallback. Other roles
// read the text's leading number.
double ParseGeoValue(const std::wstring& text, int32_t role, int32_t displayType, double fallback);

// The axis tick routine for the metre values (limits, out ticks, out minor-tick count).
using GeoAxisTickRoutine = std::function<void(double, double, std::vector<double>*, uint32_t*)>;

// The ticks of an axis over a latitude or longitude column shown in UTM: positions in degrees at
// round metre values, labelled with the metres and the band letter (latitude) or zone (longitude).
// otherCoordinate is the coordinate of the other kind the metres are taken at. An axis over two
// zones is scaled by the synthesized easting and labelled with each tick's real easting. False, with
// the outputs unchanged, for any other column, an axis over more than two zones, limits or a
// coordinate that do not convert, or fewer than two ticks: the axis then takes ordinary ticks.
bool ComputeUTMAxisTicks(uint32_t columnID, double minimum, double maximum, double otherCoordinate,
                         std::vector<double>* positions, std::vector<std::wstring>* labels,
                         uint32_t* minorTickCount, const GeoAxisTickRoutine& tickRoutine);

// The easting that the far end of a longitude span would have if the zone of its near end went on
// (negated when longitude1 is the larger). NaN when the span does not leave that zone before its far
// end, leaves it within 0.01 degrees of the near end, or the limits are not numbers.
double CalculateSynthesizedEastingMaxForLongitudeSpan(double longitude1, double longitude2, double latitude);

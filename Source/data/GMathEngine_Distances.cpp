// Distances on the earth: the length of each step of a track of positions (latitude and longitude
// in degrees, altitude in metres), in kilometres, along the surface (GreatCircleDistance) or through
// space (StraightLineDistance). Each row is measured from the last usable row before it.
//
// Both work from the haversine of the central angle, which stays accurate for the short steps of a
// GPS track and gives exactly 0 for two identical fixes (the arc cosine of the angle's cosine loses
// most of its digits there, and rounding can carry the cosine past 1 into NaN).

#include "data/GMathEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;
constexpr double kEarthRadiusKm = 6378.135;
constexpr double kMetresPerKm = 1000.0;

// sin^2 of half the central angle between two positions given in degrees, within 0 .. 1.
double HaversineOfCentralAngle(double latitudeFrom, double longitudeFrom, double latitudeTo,
                               double longitudeTo) {
    const double phiFrom = latitudeFrom * kPi / 180.0;
    const double phiTo = latitudeTo * kPi / 180.0;
    const double deltaLambda = kPi * longitudeTo / 180.0 - kPi * longitudeFrom / 180.0;
    const double sinHalfPhi = std::sin((phiTo - phiFrom) / 2.0);
    const double sinHalfLambda = std::sin(deltaLambda / 2.0);
    const double h =
        sinHalfPhi * sinHalfPhi + std::cos(phiFrom) * std::cos(phiTo) * sinHalfLambda * sinHalfLambda;
    return std::min(1.0, std::max(0.0, h));
}

// Row i of a column argument, NaN past its end.
double RowOf(const GTreeValue& column, size_t i) {
    return i < column.values.size() ? column.values[i] : kNaN;
}

// Walks the rows of the argument columns (as many as the longest). A row whose values are all finite
// is measured from the previous such row by distance(previous, row); other rows are NaN, and so is
// the first usable row.
template <class Distance>
GTreeValue DistancePerStep(const GTreeValue* const* columns, size_t columnCount, Distance distance) {
    size_t rows = 0;
    for (size_t c = 0; c < columnCount; ++c)
        rows = std::max(rows, columns[c]->values.size());
    std::vector<double> result(rows, kNaN);
    bool havePrevious = false;
    size_t previous = 0;
    for (size_t i = 0; i < rows; ++i) {
        bool usable = true;
        for (size_t c = 0; c < columnCount && usable; ++c)
            usable = IsFiniteNumber(RowOf(*columns[c], i));
        if (!usable)
            continue;
        if (havePrevious)
            result[i] = distance(previous, i);
        havePrevious = true;
        previous = i;
    }
    return ColumnValue(std::move(result));
}

} // namespace

GTreeValue tv_GreatCircleDistance(const GTreeValue& latitude, const GTreeValue& longitude) {
    const wchar_t* key = L"IDSX_GreatCircleDistance";
    if (!CheckArgumentIsColumn(latitude, 1, key) || !CheckArgumentIsColumn(longitude, 2, key))
        return GTreeValue();
    const GTreeValue* columns[] = {&latitude, &longitude};
    const std::vector<double>& lat = latitude.values;
    const std::vector<double>& lon = longitude.values;
    return DistancePerStep(columns, 2, [&](size_t p, size_t i) {
        const double h = HaversineOfCentralAngle(lat[p], lon[p], lat[i], lon[i]);
        return 2.0 * std::asin(std::sqrt(h)) * kEarthRadiusKm;
    });
}

GTreeValue tv_StraightLineDistance(const GTreeValue& latitude, const GTreeValue& longitude,
                                   const GTreeValue& altitude) {
    const wchar_t* key = L"IDSX_StraightLineDistance";
    if (!CheckArgumentIsColumn(latitude, 1, key) || !CheckArgumentIsColumn(longitude, 2, key) ||
        !CheckArgumentIsColumn(altitude, 3, key))
        return GTreeValue();
    const GTreeValue* columns[] = {&latitude, &longitude, &altitude};
    const std::vector<double>& lat = latitude.values;
    const std::vector<double>& lon = longitude.values;
    const std::vector<double>& alt = altitude.values;
    return DistancePerStep(columns, 3, [&](size_t p, size_t i) {
        // The law of cosines, rp^2 + ri^2 - 2 rp ri cos(angle), written as (rp - ri)^2 + 4 rp ri hav so
        // that it cannot go negative: same direction gives the altitude difference, opposite
        // directions rp + ri, perpendicular ones sqrt(rp^2 + ri^2).
        const double rp = kEarthRadiusKm + alt[p] / kMetresPerKm;
        const double ri = kEarthRadiusKm + alt[i] / kMetresPerKm;
        const double h = HaversineOfCentralAngle(lat[p], lon[p], lat[i], lon[i]);
        const double radial = rp - ri;
        return std::sqrt(radial * radial + 4.0 * rp * ri * h);
    });
}

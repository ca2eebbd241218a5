#pragma once
// The document's map-export settings: one record (SGoogleMapsSettings) that the brain owns, saves in
// its element as "GoogleMapsSettings" and keeps pointing at the right columns when they are
// renumbered. Also the per-point values that colour the track line.
//
// GUI thread only.

#include "collect/gps/SGoogleMapsSettings.h"

#include "core/GFileIOObject.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

class GFileIO;

class GGoogleMaps : public GFileIOObject {
public:
    GGoogleMaps() = default;
    ~GGoogleMaps() override = default;
    GGoogleMaps(const GGoogleMaps&) = default;
    GGoogleMaps& operator=(const GGoogleMaps&) = default;

    // The "GoogleMapsSettings" element, one child per field (the annotations are not saved).
    void WriteToXKDXStream(std::wostream& out) override;
    // One child of the element into its field; true for the children it knows and the closing tag.
    bool ProcessTag(GFileIO& reader, int32_t tag) override;

    // Each of the four column IDs equal to oldID becomes newID.
    void RemapColumnIDs(uint32_t oldID, uint32_t newID);

    // One value per valid point of the latitude and longitude columns, in row order: the line
    // column's finite value at the point's row, else the value before it (NaN before the first);
    // smoothed as a whole when asked. Empty when there is no valid point.
    static void GetDrawLineVector(uint32_t latitudeColumnID, uint32_t longitudeColumnID,
                                  uint32_t lineColumnID, bool smooth, std::vector<double>* values);

    SGoogleMapsSettings& GetSettings() { return m_settings; }
    const SGoogleMapsSettings& GetSettings() const { return m_settings; }
    void SetSettings(const SGoogleMapsSettings& settings) { m_settings = settings; }

    SGoogleMapsSettings m_settings;
};

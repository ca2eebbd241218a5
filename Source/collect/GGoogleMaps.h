#pragma once
// The document's map-export settings: the latitude, longitude and value columns, the marker options
// and whether annotations open. The brain keeps one and writes three of its fields as its own
// elements; the settings' own element, "GoogleMapsSettings", is kept as it was read and written back
// unchanged (an empty element when none was read).
//
// GUI thread only.

#include <cstdint>
#include <iosfwd>
#include <string>

class GFileIO;

class GGoogleMaps {
public:
    uint32_t m_latitudeColumnID = 0;
    uint32_t m_longitudeColumnID = 0;
    uint32_t m_valueColumnID = 0;
    int32_t m_markerOptions = 0;
    bool m_openAnnotations = false;

    // The settings' own element.
    void WriteToXKDXStream(std::wostream& out) const;
    // Reads the element whose start tag the reader has just read.
    void ReadFromFile(GFileIO& reader);
    // A column renumbered while a document is read or pasted.
    void RemapColumnIDs(uint32_t oldID, uint32_t newID);

private:
    std::wstring fElementContent;
};

// The map-export settings: their element kept as read, and renumbered columns.
#include "collect/GGoogleMaps.h"

#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"

#include <ostream>

// Carries the settings element through as text: reading stores its content in fElementContent, and
// writing puts that between the tags.
void GGoogleMaps::WriteToXKDXStream(std::wostream& out) const {
    WriteStartTag(out, kTagGoogleMapsSettings, false);
    out << fElementContent;
    WriteEndTag(out, kTagGoogleMapsSettings, false);
}

void GGoogleMaps::ReadFromFile(GFileIO& reader) {
    fElementContent = reader.GetTagContent(kTagGoogleMapsSettings);
}

// Tests each field separately: with latitude and value both 5, remapping 5 to 9 changes both.
void GGoogleMaps::RemapColumnIDs(uint32_t oldID, uint32_t newID) {
    for (uint32_t* id : {&m_latitudeColumnID, &m_longitudeColumnID, &m_valueColumnID})
        if (*id == oldID)
            *id = newID;
}

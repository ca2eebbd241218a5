#pragma once
// The map-export settings as one plain record: which columns give the points, what each marker shows,
// the annotation of each point, and how the track line is drawn and coloured. The map-export dialog
// edits a copy of it; the page writer stores the copy back when the dialog is confirmed.
//
// GUI thread only.

#include "core/GXColor.h"

#include <cstdint>
#include <string>
#include <vector>

// The line colour a new settings record holds: black, as the standard colour that a black read back
// from a document becomes (a custom black would come back as the standard one, and a saved document
// would not read back to the same text).
GXColor DefaultMapLineColor();

struct SGoogleMapsSettings {
    // A column ID that names no existing column counts as unset.
    uint32_t m_latitudeColumnID = 0;
    uint32_t m_longitudeColumnID = 0;
    bool m_showMarkers = true;
    // What each marker adds: 0 nothing, 1 the data-set row number, 2 the value column's cell.
    int32_t m_markerOptions = 0;
    uint32_t m_valueColumnID = 0;
    bool m_openAnnotations = false;
    // One text per valid point, in row order; kept in memory only.
    std::vector<std::wstring> m_annotations;
    bool m_drawLine = false;
    bool m_singleColor = false;
    GXColor m_lineColor = DefaultMapLineColor();
    uint32_t m_lineColumnID = 0;
    bool m_autoScale = true;
    bool m_smooth = true;
    double m_minimum = 0.0;
    double m_maximum = 0.0;
};

// The map-export dialog on the record; true when the user confirmed. Until its window exists the
// platform hands the record to the dialog responder ("LXLaunchGoogleMapsDlg").
bool OSLaunchGoogleMapsDialog(SGoogleMapsSettings* settings);

#pragma once
// The map-export settings as one plain record: which columns give the points, what each marker shows,
// the annotation of each point, how the track line is drawn and coloured, and the user's key for the
// map service. The map-export dialog edits a copy of it; the page writer stores the copy back when the
// dialog is confirmed.
//
// GUI thread only.

#include "core/GXColor.h"

#include <cstddef>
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
    // The user's own key for the map service, without spaces around it; empty when none was entered.
    // It belongs to the user, not to the document: the page writer fills it from the preferences
    // before the dialog and keeps it there after; it is never saved in a document.
    std::wstring m_mapKey;
};

// The longest map key the dialog and the preferences accept, in characters. The service's keys are
// far shorter; the bound keeps a pasted text or a damaged preferences file from sizing the page.
constexpr size_t kMaxMapKeyLength = 256;

// The text as a map key: without the white space (spaces, tabs, line ends) around it, which a pasted
// key often brings along.
std::wstring TrimMapKey(const std::wstring& text);

// The map-export dialog on the record; true when the user confirmed. Until its window exists the
// platform hands the record to the dialog responder ("LXLaunchGoogleMapsDlg").
bool OSLaunchGoogleMapsDialog(SGoogleMapsSettings* settings);

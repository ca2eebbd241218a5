#pragma once
// What the photogate's distance dialog edits: the title shown, the timing kind (the text of
// IDSX_PHOTOGATE_CALIB_MOTION_ID, _PULSE_ID or _GATE_ID), the choices (motion timing: one per preset,
// "name", the IDSX_SPECIAL_KPG_CHAR separator and its spacing in metres, the entry without a separator
// being the user's own; the other kinds: the quantity's name), and the distance with its units (in: the
// current ones; out: the user's).

#include <string>
#include <vector>

struct SPhotogateDistanceRecord {
    std::wstring m_title;
    std::wstring m_calibrationKind;
    std::vector<std::wstring> m_choices;
    double m_distance = 0.0;
    std::wstring m_units;
};

// The distance dialog; true on OK. Until its window exists the dialog responder answers
// ("OSSetDistanceLengthDialog").
bool OSSetDistanceLengthDialog(SPhotogateDistanceRecord& record);

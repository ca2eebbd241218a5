#pragma once
// The preferences graphs read while drawing: thick trace lines and the visible-spectrum band drawn
// as a strip along the bottom of the plot. The application installs its values when its preferences
// change; before that they hold the preferences' defaults.
//
// GUI thread only.

struct SGraphDrawingPrefs {
    bool m_thickGraphLines = false;
    bool m_rainbowAsStrip = false;
};

const SGraphDrawingPrefs& GetGraphDrawingPrefs();
void SetGraphDrawingPrefs(const SGraphDrawingPrefs& prefs);

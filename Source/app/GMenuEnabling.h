#pragma once
// Whether a menu command may be given now, asked afresh on every call from the live state of the
// document, the current page, the data world, the data-collection brain and the preferences. The
// shell asks it for every tool-bar button and menu entry on each refresh. Nothing is remembered and
// nothing is changed.
//
// GUI thread only.

#include <string>

// False for every code without an application controller, data-collection brain, document, current
// page or data world, and for a code no row lists; while a progress window shows or long work runs,
// false for every code but Quit. Codes are compared whole.
bool IsMenuItemEnabled(const std::wstring& code);
// Some data set of the data world has at least one column.
bool HaveValidDataSets();
// Some data set has a column and is replayable (visible, neither FFT nor histogram), or there is no
// replay window to ask.
bool HaveReplayableDataSets();

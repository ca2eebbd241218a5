#pragma once
// The shell's answers behind the platform's seams: GTK's colour chooser, the event pump and the
// display's bell.

#include "core/GXColor.h"

// GTK's colour-selection dialog preset with the colour; true on OK with the chosen red, green and blue.
bool RunColorSelection(GXColor& color);
// Handles every GTK event that is waiting.
void PumpPendingEvents();
// Sounds the default display's bell.
void SoundDisplayBell();
// Installs them behind OSChooseColor, OSProcessPendingEvents and OSDisplayBeep, and the page view's
// cursor and focus services.
void InstallShellResponders();

#pragma once
// The shell's answers behind the platform's dialog seams: GTK's colour chooser and the event pump.

#include "core/GXColor.h"

// GTK's colour-selection dialog preset with the colour; true on OK with the chosen red, green and blue.
bool RunColorSelection(GXColor& color);
// Handles every GTK event that is waiting.
void PumpPendingEvents();
// Installs both behind OSChooseColor and OSProcessPendingEvents.
void InstallShellResponders();

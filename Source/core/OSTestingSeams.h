#pragma once
// What test programs may change in the platform layer: shorter sleeps, and in-memory dialog stores
// that stand for any dialog. The program itself never calls these.

#include "core/OSDialogControls.h"

#include <cstdint>
#include <vector>

// For test programs whose stand-in devices answer at once (the fuzz targets): every sleep from now on
// lasts this fraction of its time, at least a yield of the processor (0 yields only; 1, the start,
// sleeps in full). The loops that sleep go round as many times as before.
void OSSetSleepScaleForTesting(double fraction);

// A control of the kind for every ID from first to last of the in-memory store, as if each had been
// added with OSAddControl, but made only when a call first names it: a store that stands for any
// dialog costs only the controls the dialog uses.
void OSAddControlRange(SPlatformDialog* dialog, int32_t first, int32_t last, EControlKind kind);
// The IDs of the store's controls made so far, in increasing order (those of a range once named).
std::vector<int32_t> OSMadeControlIDs(SPlatformDialog* dialog);

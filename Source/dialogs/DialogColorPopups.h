#pragma once
// Colour pop-ups with their swatch buttons, shared by the options dialogs: the pop-up lists a Custom
// entry and the 47 standard colours; the swatch shows the colour itself. Choosing a standard colour
// sets the swatch; Custom, or a click on the swatch, runs the platform's colour chooser.
//
// GUI thread only.

#include "core/GXColor.h"

#include <cstdint>

struct SPlatformDialog;

// Fills the pop-up: Custom, then the standard colours; nothing selected.
void FillColorPopup(SPlatformDialog* dialog, int32_t popupID);
// Selects the entry of the colour's standard colour (by its components), Custom when none matches.
void SelectColorInPopup(SPlatformDialog* dialog, int32_t popupID, const GXColor& color);
// The pop-up's choice into the swatch; Custom runs the colour chooser.
void OnColorPopupChanged(SPlatformDialog* dialog, int32_t popupID, int32_t swatchID);
// The colour chooser on the swatch's colour; on OK the swatch and the pop-up follow the choice.
// True when the user chose a colour.
bool ChooseCustomColor(SPlatformDialog* dialog, int32_t popupID, int32_t swatchID);
// The swatch's colour; the colour stays as it was when the dialog has no such swatch.
void GetColor(SPlatformDialog* dialog, int32_t swatchID, GXColor& color);

#pragma once
// The colour and radio helpers of the options dialogs. A colour pop-up lists, in order, a Transparent
// entry when asked (entry 0), the Custom entry, then the 47 standard colours; it works with a colour
// button (the swatch) that shows the colour chosen.
//
// GUI thread only.

#include "core/GXColor.h"

#include <cstdint>
#include <string>
#include <vector>

struct SPlatformDialog;

// Turns exactly the radio of the table with the id on and the others off.
void SetRadioGroup(SPlatformDialog* dialog, const std::vector<int32_t>& radios, int32_t id);
// The entries of a colour pop-up, nothing selected.
void FillColorPopup(SPlatformDialog* dialog, int32_t popup, bool withTransparent);
// Selects the entry of the colour's standard colour, Custom when it is none.
void SelectColorInPopup(SPlatformDialog* dialog, int32_t popup, const GXColor& color, bool withTransparent);
// The swatch follows the entry chosen: a standard colour shows it, Transparent shows standard colour
// 44, Custom runs the colour chooser.
void OnColorPopupChanged(SPlatformDialog* dialog, int32_t popup, int32_t swatch, bool withTransparent);
// Runs the colour chooser from the swatch's colour; on OK the swatch shows the colour chosen and the
// pop-up selects its entry.
void ChooseCustomColor(SPlatformDialog* dialog, int32_t popup, int32_t swatch, bool withTransparent);
// The swatch's colour and, when asked, whether the Transparent entry is chosen.
void GetColor(SPlatformDialog* dialog, int32_t popup, int32_t swatch, GXColor* color, bool* transparent);
// A click on a tri-state box: a mixed box takes a definite state, so its value applies.
void OnTriStateClick(SPlatformDialog* dialog, int32_t id, bool& apply);

// ---- Typed numbers and constants.
// Removes the first character of the text that cannot belong to a number (a digit, "E", "e", "-",
// "+" or the preferences' decimal point; without allowExponent "E" and "e" go too), writes the
// shorter text back to the control and puts the caret where the character was. True when a character
// was removed; filtered is the text after the call.
bool FilterNumericEditText(SPlatformDialog* dialog, int32_t id, const std::wstring& text,
                           std::wstring& filtered, bool allowExponent);
// Runs the constants editor on the document's constants; constants the user changed replace them
// as one undo step. Then the popup is refilled with the document's constants and the edit entry
// last, the named constant chosen (row 0 when absent) and its value shown in the value text.
void BrowseConstants(SPlatformDialog* dialog, int32_t popup, int32_t valueText,
                     const std::wstring& constantName);

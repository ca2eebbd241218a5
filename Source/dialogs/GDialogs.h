#pragma once
// The helpers every dialog logic shares: colour pop-ups with their swatches, radio groups, the
// insert-symbol menu, the number filter of typed entries, precision pop-ups, pop-ups filled from a run
// of the string table and the pop-up of the document's math constants. None keeps state between calls.
//
// A colour pop-up comes in three layouts: full (Custom, then the 47 standard colours), full with a
// Transparent entry in front, and the short list (Custom, then black, dark gray, light gray, gray and
// white). A caller passes the same pair of flags (at most one of them set) to every call for one
// pop-up. The swatch (a colour button), not the pop-up, holds the colour; Transparent shows standard
// colour 44 in the swatch and is known only from the pop-up.
//
// GUI thread only.

#include "app/GTypedField.h"
#include "core/GXColor.h"
#include "core/GXPlatformDlg.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct SColumnDisplayFormat;
struct SMathConstant;
struct SPlatformDialog;

// Turns exactly the radio of the table with the id on and the others off.
void SetRadioGroup(SPlatformDialog* dialog, const std::vector<int32_t>& radios, int32_t id);
// The entries of a colour pop-up in the layout of the flags, nothing selected.
void FillColorPopup(SPlatformDialog* dialog, int32_t popup, bool withTransparent, bool shortList = false);
// Selects the entry of the colour (compared by red, green and blue), Custom when the layout has none.
void SelectColorInPopup(SPlatformDialog* dialog, int32_t popup, const GXColor& color, bool withTransparent,
                        bool shortList = false);
// The swatch follows the entry chosen: a colour entry shows its colour, Transparent shows standard
// colour 44, Custom runs ChooseCustomColor. True when the swatch changed (Custom: the chooser's OK).
bool OnColorPopupChanged(SPlatformDialog* dialog, int32_t popup, int32_t swatch, bool withTransparent,
                         bool shortList = false);
// Runs the colour chooser, opened on the swatch's colour; on OK the swatch shows the colour chosen, the
// pop-up selects its entry and the answer is true. Cancel changes nothing and answers false: callers raise a
// colour's set flag only on true.
bool ChooseCustomColor(SPlatformDialog* dialog, int32_t popup, int32_t swatch, bool withTransparent,
                       bool shortList = false);
// The swatch's colour and, when asked, whether the Transparent entry (entry 0) is chosen. False, the
// colour unchanged, when the swatch id names no colour button.
bool GetColor(SPlatformDialog* dialog, int32_t popup, int32_t swatch, GXColor* color, bool* transparent);
// A click on a tri-state box: a mixed box takes a definite state, so its value applies.
void OnTriStateClick(SPlatformDialog* dialog, int32_t id, bool& apply);

// ---- Insert-symbol menu: InsertTextAtSelection, InsertSymbol and ShowInsertSymbolMenu live with the
// dialog base (core/GXPlatformDlg.h), whose insert-symbol operations forward to them.

// ---- Pop-ups from the string table.
// The texts of the string-table entries first up to, not including, end; selects the text, or the
// index when the text is empty.
void FillPopupFromStringRange(SPlatformDialog* dialog, int32_t popup, uint32_t first, uint32_t end,
                              const std::wstring& selectedText, int32_t selectedIndex);
// A precision pop-up: Automatic (when allowed), 0 (when allowed), 1 ... the maximum precision, the
// entry equal to text chosen (none when select is false). Without zero a text of Automatic or 0
// becomes the text of 1, in the caller's text too.
void FillPrecisionPopup(SPlatformDialog* dialog, int32_t popup, std::wstring& text, bool allowAutomatic,
                        bool select, bool allowZero);

// ---- Typed fields checked on OK.
// An axis limit typed into an enabled field, read under the axis column's display format: it takes a
// number of a magnitude axes keep (up to 1e99), checked as TakeTypedNumber does. A field left empty
// where the limit was undecided (objects that differ in it) is taken: the limit stays undecided.
bool TakeTypedAxisLimit(SPlatformDialog* dialog, int32_t field, const std::wstring& fieldName,
                        const SColumnDisplayFormat& format, bool decided);
class GShownNumbers;
// An axis limit field and its name, as a message names it.
struct STypedAxisLimitField {
    int32_t field;
    std::wstring name;
};
// Whether the limits typed into an axis's two enabled fields differ: limits that are equal make no
// scale, so the field typed in (the minimum, where both were) is refused with a
// message that names it, the other field and its value, and gets the focus. A field that still shows
// what the window put in it (shown, when given) reads as the exact number shown.
bool TakeTypedAxisLimitsApart(SPlatformDialog* dialog, const STypedAxisLimitField& min,
                              const STypedAxisLimitField& max, const SColumnDisplayFormat& format,
                              const GShownNumbers* shown = nullptr);

// The numbers a dialog puts into its fields as text, each beside the exact number it was shown from:
// a field that still shows that text reads as the exact number, so that an OK that left it alone
// keeps the digits the text does not show (a limit shown to the column's digits is not rounded by
// opening the window and pressing OK). A field the user typed in reads as typed.
class GShownNumbers {
public:
    // Puts the text into the field and remembers the number it stands for.
    void Show(SPlatformDialog* dialog, int32_t field, double value, const std::wstring& text);
    // The number shown when the field still holds the text it was given; false otherwise.
    bool Recall(SPlatformDialog* dialog, int32_t field, double& value) const;

private:
    std::map<int32_t, std::pair<std::wstring, double>> fShown;
};

// ---- Typed numbers and constants.
// The position of the first character that keeps the text from being an unsigned decimal number
// (one decimal point, with allowExponent one exponent mark and its sign); npos when the text is
// acceptable. The decimal point is the preferences'.
size_t FindInvalidNumberChar(const std::wstring& text, bool allowExponent);
// A value the user typed for a column: read whole where the column holds plain numbers ("12abc" is no
// number), through the column's display format for times of day and coordinates; NaN when it does
// not read.
double ReadTypedColumnValue(const std::wstring& text, const SColumnDisplayFormat& format);
// Removes the character FindInvalidNumberChar finds, writes the shorter text back to the control and
// puts the caret where the character was. True when a character was removed; filtered is the text
// after the call. One character a call: the field's change handler calls it again.
bool FilterNumericEditText(SPlatformDialog* dialog, int32_t id, const std::wstring& text,
                           std::wstring& filtered, bool allowExponent);
// Appends the display text of every document math constant (name, value with its places, units) and
// answers the index of the one named exactly so, -1 when none. The record form shows the record's
// value, places and units for the constant of its name (the value being edited, not yet stored).
int32_t GetMathConstantStrings(std::vector<std::wstring>& strings, const std::wstring& name);
int32_t GetMathConstantStrings(std::vector<std::wstring>& strings, const SMathConstant& record);
// The edit entry of a constants pop-up: runs the constants editor on a copy of the document's
// constants; on OK the copy replaces them as one undo step and kMsgDocConstantsChanged carries the old list.
// Then the pop-up is refilled with the document's constants and the edit entry last, the named
// constant chosen (entry 0 when absent) and its value shown in the value text; without constants
// the value text is empty.
void BrowseConstants(SPlatformDialog* dialog, int32_t popup, int32_t valueText,
                     const std::wstring& constantName);

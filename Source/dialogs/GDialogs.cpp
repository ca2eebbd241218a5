// The helpers the dialog logics share: colour pop-ups, radio groups, symbols, numbers, constants.
#include "dialogs/GDialogs.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GAppContext.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "data/GColumn.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// A swatch set from Transparent holds the same colour as one set from standard colour 44, so only
// the pop-up's entry tells the two apart.
constexpr int32_t kTransparentSwatchColor = 44;
// The short list's entries after Custom, in pop-up order.
constexpr int32_t kShortListColors[] = {46, 44, 42, 43, 41};

} // namespace

void SetRadioGroup(SPlatformDialog* dialog, const std::vector<int32_t>& radios, int32_t id) {
    for (int32_t radio : radios)
        OSSetCheckState(dialog, radio, radio == id);
}

// The order of the codes fixes the entry numbers that SelectColorInPopup and OnColorPopupChanged
// work out by arithmetic, so all three must be given the same two flags for one pop-up.
void FillColorPopup(SPlatformDialog* dialog, int32_t popup, bool withTransparent, bool shortList) {
    std::vector<int32_t> codes;
    // The short list has no Transparent entry, even when the caller asks for one.
    if (withTransparent && !shortList)
        codes.push_back(kTransparentColor);
    codes.push_back(kCustomColor);
    if (shortList)
        codes.insert(codes.end(), std::begin(kShortListColors), std::end(kShortListColors));
    else
        for (int32_t n = 0; n < kStandardColorCount; ++n)
            codes.push_back(n);
    OSSetColorPopupItems(dialog, popup, codes);
}

void SelectColorInPopup(SPlatformDialog* dialog, int32_t popup, const GXColor& color, bool withTransparent,
                        bool shortList) {
    int32_t index = 0; // Custom
    if (shortList) {
        // Entry 0 is Custom, so the colour at position i of the short list is entry i + 1:
        // standard colour 42, at position 2, is entry 3.
        for (size_t i = 0; i < std::size(kShortListColors); ++i)
            if (AreColorsEqual(GetStandardColor(kShortListColors[i]), color)) {
                index = static_cast<int32_t>(i) + 1;
                break;
            }
    } else {
        for (int32_t n = 0; n < kStandardColorCount; ++n)
            if (AreColorsEqual(GetStandardColor(n), color)) {
                index = n + 1;
                break;
            }
        // Transparent moves every other entry down by one, Custom included: no match gives 1
        // instead of 0, and standard colour 5 gives 7 instead of 6. Transparent itself is never
        // selected here.
        if (withTransparent)
            ++index;
    }
    OSSetPopupIndex(dialog, popup, index);
}

// True when the swatch was given a colour; false when the chooser was cancelled or the entry is
// none of the list's, such as -1 for no selection.
bool OnColorPopupChanged(SPlatformDialog* dialog, int32_t popup, int32_t swatch, bool withTransparent,
                         bool shortList) {
    const int32_t index = OSGetPopupIndex(dialog, popup);
    if (shortList) {
        if (index == 0)
            return ChooseCustomColor(dialog, popup, swatch, withTransparent, shortList);
        // This check also guards the array access below, which reads at index - 1.
        if (index < 1 || index > static_cast<int32_t>(std::size(kShortListColors)))
            return false;
        OSSetColorButtonColor(dialog, swatch, GetStandardColor(kShortListColors[index - 1]));
        return true;
    }
    if (withTransparent && index == 0) {
        OSSetColorButtonColor(dialog, swatch, GetStandardColor(kTransparentSwatchColor));
        return true;
    }
    // Counts from standard colour 0, which puts Custom at -1 in both layouts: 1 - 2 with
    // Transparent, 0 - 1 without. No selection (-1) gives -3 or -2 and is refused by the range
    // check.
    const int32_t n = index - (withTransparent ? 2 : 1);
    if (n == -1)
        return ChooseCustomColor(dialog, popup, swatch, withTransparent, shortList);
    if (n < 0 || n >= kStandardColorCount)
        return false;
    OSSetColorButtonColor(dialog, swatch, GetStandardColor(n));
    return true;
}

bool ChooseCustomColor(SPlatformDialog* dialog, int32_t popup, int32_t swatch, bool withTransparent,
                       bool shortList) {
    // The chooser opens on the colour the swatch shows, black when it shows none.
    GXColor color = GetStandardColor(46);
    OSGetColorButtonColor(dialog, swatch, &color);
    // On Cancel neither the swatch nor the pop-up is touched.
    if (!OSChooseColor(color))
        return false;
    OSSetColorButtonColor(dialog, swatch, color);
    SelectColorInPopup(dialog, popup, color, withTransparent, shortList);
    return true;
}

// The result tells whether the swatch could be read; transparent is written even when it could
// not. Entry 0 is Custom in a pop-up filled without Transparent, so pass null for transparent
// there.
bool GetColor(SPlatformDialog* dialog, int32_t popup, int32_t swatch, GXColor* color, bool* transparent) {
    if (!Assert(color != nullptr, "GDialogs", "GetColor", __LINE__, L"No colour to write"))
        return false;
    const bool read = OSGetColorButtonColor(dialog, swatch, color) != 0;
    if (transparent != nullptr)
        *transparent = OSGetPopupIndex(dialog, popup) == 0;
    return read;
}

namespace {

// The number an axis limit field holds: a plain number at its own magnitude, one that reads only
// through the format (a time of day) as the format reads it; NaN when it reads as neither.
double TypedAxisLimit(SPlatformDialog* dialog, int32_t field, const SColumnDisplayFormat& format) {
    double value = ReadTypedFieldNumber(dialog, field);
    if (std::isnan(value)) {
        std::wstring text;
        OSGetControlText(dialog, field, text);
        // The format's reading counts only while errorStart is still negative after the call;
        // otherwise value stays NaN, and a failed reading cannot pass for a number.
        int32_t errorStart = -1;
        const double read = ParseColumnValueText(text, format, 0.0, &errorStart);
        if (errorStart < 0)
            value = read;
    }
    return value;
}

// The limit an enabled field holds, exact where it still shows what the window put in it (shown);
// NaN for a disabled or empty field or one that holds no number.
double EnabledAxisLimit(SPlatformDialog* dialog, int32_t field, const SColumnDisplayFormat& format,
                        const GShownNumbers* shown, bool& untouched) {
    bool enabled = true;
    OSIsControlEnabled(dialog, field, &enabled);
    double value = std::numeric_limits<double>::quiet_NaN();
    // Recall writes value only on a match, so the NaN survives otherwise. Taking the remembered
    // number avoids the rounding of the display: a field filled with "1.23" for 1.23456 gives back
    // 1.23456.
    untouched = shown != nullptr && shown->Recall(dialog, field, value);
    return !enabled || untouched ? value : TypedAxisLimit(dialog, field, format);
}

} // namespace

// A disabled field passes unread. An empty one passes only when decided is false; when it is true,
// the empty text goes on to TakeTypedNumber like any other entry.
bool TakeTypedAxisLimit(SPlatformDialog* dialog, int32_t field, const std::wstring& fieldName,
                        const SColumnDisplayFormat& format, bool decided) {
    bool enabled = true;
    OSIsControlEnabled(dialog, field, &enabled);
    std::wstring text;
    OSGetControlText(dialog, field, text);
    if (!enabled || (text.empty() && !decided))
        return true;
    return TakeTypedNumber(dialog, field, fieldName, TypedAxisLimit(dialog, field, format), -kHugeValue,
                           kHugeValue);
}

// Refuses only two finite limits that are exactly equal: 5 and 5 bring the message, while 7 and 3
// pass, as the order is not checked here. A limit that reads as NaN passes too.
bool TakeTypedAxisLimitsApart(SPlatformDialog* dialog, const STypedAxisLimitField& min,
                              const STypedAxisLimitField& max, const SColumnDisplayFormat& format,
                              const GShownNumbers* shown) {
    bool minUntouched = false, maxUntouched = false;
    const double low = EnabledAxisLimit(dialog, min.field, format, shown, minUntouched);
    const double high = EnabledAxisLimit(dialog, max.field, format, shown, maxUntouched);
    if (!std::isfinite(low) || !std::isfinite(high) || low != high)
        return true;
    // The field typed in is refused: the maximum where the minimum still shows what the window put in
    // it, the minimum otherwise.
    const bool refuseMin = !minUntouched;
    const STypedAxisLimitField& refused = refuseMin ? min : max;
    const STypedAxisLimitField& other = refuseMin ? max : min;
    std::wstring told = GetStringByKey(L"IDSX_TYPED_FIELD_APART");
    told = ReplaceAllInString(told, L"{FIELD}", FieldNameOfCaption(refused.name));
    told = ReplaceAllInString(told, L"{OTHER}", FieldNameOfCaption(other.name));
    // Both limits are equal at this point, so low stands for either field.
    told = ReplaceAllInString(told, L"{VALUE}", FormatNumber(low, 12, 0));
    MessageBox(told);
    // The focus moves after the message, so the user continues in the refused field.
    OSSetFocus(dialog, refused.field);
    return false;
}

// Remembers the exact number next to the text that stands for it, so Recall can return it without
// reading the text. The record is keyed by control id alone, so use one object per dialog. Showing
// a field again replaces its entry.
void GShownNumbers::Show(SPlatformDialog* dialog, int32_t field, double value, const std::wstring& text) {
    // An empty field stands for no number (a limit the objects differ in): it is read as typed.
    if (text.empty())
        fShown.erase(field);
    else
        fShown[field] = {text, value};
    OSSetControlText(dialog, field, text);
}

bool GShownNumbers::Recall(SPlatformDialog* dialog, int32_t field, double& value) const {
    const auto shown = fShown.find(field);
    if (shown == fShown.end())
        return false;
    std::wstring text;
    OSGetControlText(dialog, field, text);
    // The text itself is compared, not the number: typing the same text again still counts as
    // untouched, while "5.0" over a shown "5" counts as typed. On false, value is left alone.
    if (text != shown->second.first)
        return false;
    value = shown->second.second;
    return true;
}

// Lists the strings from first up to but not including end; the list is empty when first is not
// below end. A non-empty selectedText decides the selection, and selectedIndex is used only
// without one.
void FillPopupFromStringRange(SPlatformDialog* dialog, int32_t popup, uint32_t first, uint32_t end,
                              const std::wstring& selectedText, int32_t selectedIndex) {
    std::vector<std::wstring> items;
    for (uint32_t i = first; i < end; ++i)
        items.push_back(GetStringByIndex(i));
    OSSetPopupItems(dialog, popup, items, selectedText, selectedText.empty() ? selectedIndex : -1);
}

// Takes one run of the string table, from the first key to IDSX_MAX_PRECISION, so those strings
// must stay in sequence there. Without allowZero the run starts at "1" whatever allowAutomatic
// says.
void FillPrecisionPopup(SPlatformDialog* dialog, int32_t popup, std::wstring& text, bool allowAutomatic,
                        bool select, bool allowZero) {
    const wchar_t* firstKey = allowAutomatic ? L"IDSX_AUTOMATIC" : L"IDSX_0";
    if (!allowZero) {
        firstKey = L"IDSX_1";
        // The caller's text is changed too: Automatic and 0 are no longer in the list, so they
        // become 1.
        if (text == GetStringByKey(L"IDSX_AUTOMATIC") || text == GetStringByKey(L"IDSX_0"))
            text = GetStringByKey(L"IDSX_1");
    }
    // The end is exclusive, and the + 1 keeps the highest precision in the list.
    FillPopupFromStringRange(dialog, popup, GetStringIndexByKey(firstKey),
                             GetStringIndexByKey(L"IDSX_MAX_PRECISION") + 1, text, -1);
    // The selection is cleared after the fill; text may still have been changed above.
    if (!select)
        OSSetPopupIndex(dialog, popup, -1);
}

void OnTriStateClick(SPlatformDialog* dialog, int32_t id, bool& apply) {
    bool definite = true;
    bool checked = false;
    OSTriStateGetState(dialog, id, &definite, &checked);
    // Only a mixed box is rewritten, keeping the checked value it reports; apply is set on every
    // click.
    if (!definite)
        OSTriStateSetState(dialog, id, true, checked);
    apply = true;
}

namespace {

bool IsExponentMark(wchar_t c) {
    return c == L'E' || c == L'e';
}

bool IsSignOrMark(wchar_t c) {
    return IsExponentMark(c) || c == L'+' || c == L'-';
}

// The first and the last position of c in the text (npos when it holds none).
struct SPlaces {
    size_t first;
    size_t last;
};

// Both positions are equal when c occurs once, so the callers take first != last to mean a repeat.
SPlaces Find(const std::wstring& text, wchar_t c) {
    return {text.find(c), text.rfind(c)};
}

// An exponent letter is misplaced at the start or directly after the decimal point, an exponent
// letter or a sign; of two, the last goes.
size_t MisplacedExponentLetter(const std::wstring& text, wchar_t letter, wchar_t decimalPoint) {
    const SPlaces at = Find(text, letter);
    if (at.first == std::wstring::npos)
        return std::wstring::npos;
    // The test for position 0 comes first, because at.first - 1 would otherwise wrap around. In
    // "1.E5" the letter at 2 follows the point and goes; in "1E2E3" the first is in place, so the
    // one at 3 goes.
    if (at.first == 0 || text[at.first - 1] == decimalPoint || IsSignOrMark(text[at.first - 1]))
        return at.first;
    return at.last != at.first ? at.last : std::wstring::npos;
}

// A sign is at its place only directly after the exponent mark; of two, the last goes.
size_t MisplacedSign(const std::wstring& text, wchar_t sign) {
    const SPlaces at = Find(text, sign);
    if (at.first == std::wstring::npos)
        return std::wstring::npos;
    // A sign at the start is misplaced as well: "-5" gives 0. In "1E-5" the sign follows the mark
    // and stays.
    if (at.first == 0 || !IsExponentMark(text[at.first - 1]))
        return at.first;
    return at.last != at.first ? at.last : std::wstring::npos;
}

} // namespace

// Returns the position of one character to remove, or npos when the text may stand. The rules run
// in a fixed order, so this is not always the leftmost offender. Unfinished input such as "1E" or
// "1E-" passes, which lets the user go on typing.
size_t FindInvalidNumberChar(const std::wstring& text, bool allowExponent) {
    const wchar_t decimalPoint = GetReadingDecimalPoint();
    constexpr size_t none = std::wstring::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        // This pass checks the characters only, not their places. A "+" gets through even without
        // allowExponent, but with no exponent letter for it to follow, the sign check at the end
        // refuses it.
        const bool allowed = (c >= L'0' && c <= L'9') || c == L'+' || c == decimalPoint ||
                             (allowExponent && (IsExponentMark(c) || c == L'-'));
        if (!allowed)
            return i;
    }
    // At most one exponent letter survives: an "E" in place is the mark, and then any "e" goes.
    size_t mark = none;
    size_t at = MisplacedExponentLetter(text, L'E', decimalPoint);
    if (at != none)
        return at;
    mark = text.find(L'E');
    if (mark != none) {
        // "1E2e3" gives 3, the position of the "e".
        if (text.find(L'e') != none)
            return text.find(L'e');
    } else {
        at = MisplacedExponentLetter(text, L'e', decimalPoint);
        if (at != none)
            return at;
        mark = text.find(L'e');
    }
    // One decimal point, before the exponent and not directly after a letter or sign.
    const SPlaces point = Find(text, decimalPoint);
    if (point.first != none) {
        // The exponent is a whole number: in "1E2.5" the point at 3 goes.
        if (mark != none && point.first > mark)
            return point.first;
        if (point.first != 0 && IsSignOrMark(text[point.first - 1]))
            return point.first;
        // "1.2.3" gives 3, so the point typed first in the text is kept.
        if (point.last != point.first)
            return point.last;
    }
    // The exponent's sign: one "-" or, when there is none, one "+".
    at = MisplacedSign(text, L'-');
    if (at != none)
        return at;
    // A "-" that got this far is in place, so any "+" is one sign too many: "1E-+5" gives 3.
    // Without a "+" this returns npos and the text stands.
    if (text.find(L'-') != none)
        return text.find(L'+');
    return MisplacedSign(text, L'+');
}

// Removes at most one character per call, so text with several offenders needs several calls. When
// nothing is wrong the control is not written to and the caret stays put.
bool FilterNumericEditText(SPlatformDialog* dialog, int32_t id, const std::wstring& text,
                           std::wstring& filtered, bool allowExponent) {
    filtered = text;
    const size_t bad = FindInvalidNumberChar(text, allowExponent);
    if (bad == std::wstring::npos)
        return false;
    filtered.erase(bad, 1);
    OSSetControlText(dialog, id, filtered);
    const int32_t caret = static_cast<int32_t>(bad);
    OSEditSetSelectionIndex(dialog, id, caret, caret);
    return true;
}

namespace {

// Decimal places a constant shows with: a document may hold any number, the display takes 0 to 9.
int32_t DisplayPlaces(int32_t places) {
    // 12 places show as 9 and -1 as 0; the stored constant is not changed.
    return std::clamp(places, 0, 9);
}

// The form with units is used only for a constant that has them. Templates and placeholders are
// both string resources and must match.
std::wstring ConstantDisplayText(const SMathConstant& constant) {
    std::wstring text = GetStringByKey(constant.units.empty() ? L"IDSX_CONSTANT_DISPLAY"
                                                              : L"IDSX_CONSTANT_DISPLAY_WITH_UNITS");
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_CONSTANT_DISPLAY_NAME_SUB"), constant.name);
    text = ReplaceAllInString(
        text, GetStringByKey(L"IDSX_CONSTANT_DISPLAY_VALUE_SUB"),
        FormatNumberWithPrecision(constant.value, DisplayPlaces(constant.numPlaces), true));
    return ReplaceAllInString(text, GetStringByKey(L"IDSX_CONSTANT_DISPLAY_UNITS_SUB"), constant.units);
}

int32_t AppendConstantStrings(std::vector<std::wstring>& strings, const SMathConstantList& constants,
                              const std::wstring& name) {
    int32_t found = -1;
    for (const SMathConstant& constant : constants) {
        // The row is the size before the push, so entries already in strings are counted: with one
        // there, the first constant is row 1. If the name occurs twice, the later row wins.
        if (constant.name == name)
            found = static_cast<int32_t>(strings.size());
        strings.push_back(ConstantDisplayText(constant));
    }
    return found;
}

} // namespace

// Appends to strings without clearing it and returns the row of the named constant, or -1 when it
// is absent or there is no document.
int32_t GetMathConstantStrings(std::vector<std::wstring>& strings, const std::wstring& name) {
    const GDocument* document = GetCurrentDocument();
    if (document == nullptr)
        return -1;
    return AppendConstantStrings(strings, document->GetMathConstants(), name);
}

int32_t GetMathConstantStrings(std::vector<std::wstring>& strings, const SMathConstant& record) {
    const GDocument* document = GetCurrentDocument();
    if (document == nullptr)
        return -1;
    // Works on a copy, so the list shows the record's value, places and units while the document
    // keeps its own. A record whose name is not in the document adds no row and gives -1.
    SMathConstantList constants = document->GetMathConstants();
    for (SMathConstant& constant : constants)
        if (constant.name == record.name) {
            constant.value = record.value;
            constant.numPlaces = record.numPlaces;
            constant.units = record.units;
        }
    return AppendConstantStrings(strings, constants, record.name);
}

void BrowseConstants(SPlatformDialog* dialog, int32_t popup, int32_t valueText,
                     const std::wstring& constantName) {
    GApplicationBrain* app = GetApplicationBrain();
    GDocument* document = GetCurrentDocument();
    if (!Assert(app != nullptr && document != nullptr, "GDialogs", "BrowseConstants", __LINE__,
                L"No application or document"))
        return;
    SMathConstantList edited = document->GetMathConstants();
    if (OSEditMathConstantsDialog(edited)) {
        // The undo step is recorded before the document takes the new constants. OK counts as a
        // change here, without comparing the lists.
        app->RecordComboUndo(GetStringByKey(L"IDSX_MATH_CONSTANTS_CHANGED"), true, false);
        // Copied before the list is replaced, so the message can hand over the old constants; the
        // pointer is good only during the call.
        SMathConstantList previous = document->GetMathConstants();
        document->SetMathConstants(edited);
        SendAppMessage(kMsgDocConstantsChanged, &previous);
    }
    // The refill also runs after Cancel, which moves the pop-up off its edit entry. The vector
    // starts empty, so a row number is also an index into the constants.
    std::vector<std::wstring> entries;
    const int32_t found = GetMathConstantStrings(entries, constantName);
    entries.push_back(GetStringByKey(L"IDSX_EDIT_CONSTANTS_COMBO"));
    // An absent name gives -1, which becomes row 0.
    const int32_t selected = std::max(found, 0);
    OSLoadPopupItems(dialog, popup, entries, std::wstring(), selected);
    // Without constants the pop-up holds only the edit entry: no value to show.
    const SMathConstantList& constants = document->GetMathConstants();
    const bool shown = static_cast<size_t>(selected) < constants.size();
    OSSetControlText(dialog, valueText,
                     shown ? FormatNumber(constants[static_cast<size_t>(selected)].value, 12, 0)
                           : std::wstring());
}

// A plain number column is read without the format; other data types, and numbers with a
// geographic role, need it. No error position is asked for here, so NaN goes in where
// TypedAxisLimit passes 0.0.
double ReadTypedColumnValue(const std::wstring& text, const SColumnDisplayFormat& format) {
    if (format.m_dataType == kColumnNumber && format.m_geoRole == kGeoNone)
        return TypedTextToDouble(text);
    return ParseColumnValueText(text, format, std::numeric_limits<double>::quiet_NaN());
}

// The helpers the dialog logics share: colour pop-ups, radio groups, symbols, numbers, constants.
#include "dialogs/GDialogs.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GAppContext.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kTransparentSwatchColor = 44;
// The short list's entries after Custom, in pop-up order.
constexpr int32_t kShortListColors[] = {46, 44, 42, 43, 41};

} // namespace

void SetRadioGroup(SPlatformDialog* dialog, const std::vector<int32_t>& radios, int32_t id) {
    for (int32_t radio : radios)
        OSSetCheckState(dialog, radio, radio == id);
}

void FillColorPopup(SPlatformDialog* dialog, int32_t popup, bool withTransparent, bool shortList) {
    std::vector<int32_t> codes;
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
        if (withTransparent)
            ++index;
    }
    OSSetPopupIndex(dialog, popup, index);
}

bool OnColorPopupChanged(SPlatformDialog* dialog, int32_t popup, int32_t swatch, bool withTransparent,
                         bool shortList) {
    const int32_t index = OSGetPopupIndex(dialog, popup);
    if (shortList) {
        if (index == 0)
            return ChooseCustomColor(dialog, popup, swatch, withTransparent, shortList);
        if (index < 1 || index > static_cast<int32_t>(std::size(kShortListColors)))
            return false;
        OSSetColorButtonColor(dialog, swatch, GetStandardColor(kShortListColors[index - 1]));
        return true;
    }
    if (withTransparent && index == 0) {
        OSSetColorButtonColor(dialog, swatch, GetStandardColor(kTransparentSwatchColor));
        return true;
    }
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
    GXColor color = GetStandardColor(46); // the chooser opens on black
    if (!OSChooseColor(color))
        return false;
    OSSetColorButtonColor(dialog, swatch, color);
    SelectColorInPopup(dialog, popup, color, withTransparent, shortList);
    return true;
}

bool GetColor(SPlatformDialog* dialog, int32_t popup, int32_t swatch, GXColor* color, bool* transparent) {
    if (color == nullptr) {
        GASSERT(false, L"GetColor needs a colour to write.");
        return false;
    }
    const bool read = OSGetColorButtonColor(dialog, swatch, color) != 0;
    if (transparent != nullptr)
        *transparent = OSGetPopupIndex(dialog, popup) == 0;
    return read;
}

void FillPopupFromStringRange(SPlatformDialog* dialog, int32_t popup, uint32_t first, uint32_t end,
                              const std::wstring& selectedText, int32_t selectedIndex) {
    std::vector<std::wstring> items;
    for (uint32_t i = first; i < end; ++i)
        items.push_back(GetStringByIndex(i));
    OSSetPopupItems(dialog, popup, items, selectedText, selectedText.empty() ? selectedIndex : -1);
}

void FillPrecisionPopup(SPlatformDialog* dialog, int32_t popup, std::wstring& text, bool allowAutomatic,
                        bool select, bool allowZero) {
    const wchar_t* firstKey = allowAutomatic ? L"IDSX_AUTOMATIC" : L"IDSX_0";
    if (!allowZero) {
        firstKey = L"IDSX_1";
        if (text == GetStringByKey(L"IDSX_AUTOMATIC") || text == GetStringByKey(L"IDSX_0"))
            text = GetStringByKey(L"IDSX_1");
    }
    FillPopupFromStringRange(dialog, popup, GetStringIndexByKey(firstKey),
                             GetStringIndexByKey(L"IDSX_MAX_PRECISION") + 1, text, -1);
    if (!select)
        OSSetPopupIndex(dialog, popup, -1);
}

void OnTriStateClick(SPlatformDialog* dialog, int32_t id, bool& apply) {
    bool definite = true;
    bool checked = false;
    OSTriStateGetState(dialog, id, &definite, &checked);
    if (!definite)
        OSTriStateSetState(dialog, id, true, checked);
    apply = true;
}

bool FilterNumericEditText(SPlatformDialog* dialog, int32_t id, const std::wstring& text,
                           std::wstring& filtered, bool allowExponent) {
    const wchar_t decimalPoint = static_cast<wchar_t>(static_cast<unsigned char>(GetAppDecimalPoint()));
    filtered = text;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        const bool exponent = c == L'E' || c == L'e';
        if ((c >= L'0' && c <= L'9') || c == L'-' || c == L'+' || c == decimalPoint ||
            (exponent && allowExponent))
            continue;
        filtered.erase(i, 1);
        OSSetControlText(dialog, id, filtered);
        OSEditSetSelectionIndex(dialog, id, static_cast<int32_t>(i), static_cast<int32_t>(i));
        return true;
    }
    return false;
}

int32_t GetMathConstantStrings(std::vector<std::wstring>& strings, const std::wstring& name) {
    const GDocument* document = GetCurrentDocument();
    if (!document)
        return -1;
    int32_t found = -1;
    for (const SMathConstant& constant : document->GetMathConstants()) {
        if (found < 0 && constant.name == name)
            found = static_cast<int32_t>(strings.size());
        strings.push_back(constant.name + L" = " + FormatNumber(constant.value, 12, 0, false) +
                          (constant.units.empty() ? std::wstring() : L" " + constant.units));
    }
    return found;
}

namespace {

bool SameConstants(const SMathConstantList& a, const SMathConstantList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SMathConstant& x, const SMathConstant& y) {
                          return x.name == y.name && x.value == y.value && x.numPlaces == y.numPlaces &&
                                 x.increment == y.increment && x.editable == y.editable && x.units == y.units;
                      });
}

} // namespace

void BrowseConstants(SPlatformDialog* dialog, int32_t popup, int32_t valueText,
                     const std::wstring& constantName) {
    GDocument* document = GetCurrentDocument();
    if (document == nullptr)
        return;
    SMathConstantList edited = document->GetMathConstants();
    if (OSEditMathConstantsDialog(edited) && !SameConstants(edited, document->GetMathConstants())) {
        if (GApplicationBrain* app = GetApplicationBrain())
            app->RecordComboUndo(GetStringByKey(L"IDSX_MATH_CONSTANTS_CHANGED"), true, false);
        SMathConstantList previous = document->GetMathConstants();
        document->SetMathConstants(edited);
        SendAppMessage(kMsgDocConstantsChanged, &previous);
    }
    const SMathConstantList& constants = document->GetMathConstants();
    std::vector<std::wstring> entries;
    GetMathConstantStrings(entries, constantName);
    entries.push_back(GetStringByKey(L"IDSX_EDIT_CONSTANTS_COMBO"));
    const int32_t named = std::max(FindMathConstantIndex(constants, constantName), 0);
    OSSetPopupItems(dialog, popup, entries, std::wstring(), named);
    if (static_cast<size_t>(named) < constants.size()) {
        const SMathConstant& constant = constants[static_cast<size_t>(named)];
        OSSetControlText(dialog, valueText, FormatNumber(constant.value, constant.numPlaces, 1));
    }
}

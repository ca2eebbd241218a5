// The colour pop-ups, swatches, radio groups and tri-state boxes of the options dialogs.
#include "dialogs/GDialogColorHelpers.h"

#include "app/GApplicationBrain.h"
#include "app/GDocument.h"
#include "core/GAppContext.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"
#include "dialogs/GCalcColumnDefPanel.h"

#include <algorithm>

namespace {

constexpr int32_t kTransparentSwatchColor = 44;

// Entry of standard colour 0. Together with CustomEntry this mirrors the order in which
// FillColorPopup pushes its codes, so the three must change together.
int32_t FirstStandardEntry(bool withTransparent) {
    return withTransparent ? 2 : 1;
}

int32_t CustomEntry(bool withTransparent) {
    return withTransparent ? 1 : 0;
}

} // namespace

void SetRadioGroup(SPlatformDialog* dialog, const std::vector<int32_t>& radios, int32_t id) {
    for (int32_t radio : radios)
        OSSetCheckState(dialog, radio, radio == id);
}

void FillColorPopup(SPlatformDialog* dialog, int32_t popup, bool withTransparent) {
    std::vector<int32_t> codes;
    if (withTransparent)
        codes.push_back(kTransparentColor);
    codes.push_back(kCustomColor);
    for (int32_t n = 0; n < kStandardColorCount; ++n)
        codes.push_back(n);
    OSSetColorPopupItems(dialog, popup, codes);
}

// Never selects the Transparent entry; a caller that wants it must set entry 0 itself.
void SelectColorInPopup(SPlatformDialog* dialog, int32_t popup, const GXColor& color, bool withTransparent) {
    int32_t standard = color.standardIndex;
    // The index stored in the colour is used only if it is in range and that standard colour still
    // equals this one; a stale index falls back to a search by components. Standard colour 5
    // becomes entry 7 with Transparent and entry 6 without.
    if (standard < 0 || standard >= kStandardColorCount || !AreColorsEqual(GetStandardColor(standard), color))
        standard = FindStandardColorIndex(color.red, color.green, color.blue);
    OSSetPopupIndex(dialog, popup,
                    standard >= 0 ? FirstStandardEntry(withTransparent) + standard
                                  : CustomEntry(withTransparent));
}

void OnColorPopupChanged(SPlatformDialog* dialog, int32_t popup, int32_t swatch, bool withTransparent) {
    const int32_t index = OSGetPopupIndex(dialog, popup);
    // Nothing is selected, so the swatch keeps its colour.
    if (index < 0)
        return;
    // This test must come before the Custom one, and only with Transparent: in a pop-up without
    // it, entry 0 is Custom.
    if (withTransparent && index == 0) {
        OSSetColorButtonColor(dialog, swatch, GetStandardColor(kTransparentSwatchColor));
        return;
    }
    if (index == CustomEntry(withTransparent)) {
        ChooseCustomColor(dialog, popup, swatch, withTransparent);
        return;
    }
    // Entries below the first standard one have returned already, so only the upper bound needs a
    // check. With Transparent, entry 10 gives standard colour 8.
    const int32_t standard = index - FirstStandardEntry(withTransparent);
    if (standard < kStandardColorCount)
        OSSetColorButtonColor(dialog, swatch, GetStandardColor(standard));
}

void ChooseCustomColor(SPlatformDialog* dialog, int32_t popup, int32_t swatch, bool withTransparent) {
    GXColor color;
    OSGetColorButtonColor(dialog, swatch, &color);
    // Cancel changes neither control, so a pop-up that was just set to Custom stays there.
    if (!OSChooseColor(color))
        return;
    OSSetColorButtonColor(dialog, swatch, color);
    SelectColorInPopup(dialog, popup, color, withTransparent);
}

// Either output may be null to skip it. Entry 0 means Transparent only in a pop-up filled with
// that entry, so pass null for transparent on the others, where entry 0 is Custom.
void GetColor(SPlatformDialog* dialog, int32_t popup, int32_t swatch, GXColor* color, bool* transparent) {
    if (color != nullptr)
        OSGetColorButtonColor(dialog, swatch, color);
    if (transparent != nullptr)
        *transparent = OSGetPopupIndex(dialog, popup) == 0;
}

void OnTriStateClick(SPlatformDialog* dialog, int32_t id, bool& apply) {
    bool definite = true;
    bool checked = false;
    OSTriStateGetState(dialog, id, &definite, &checked);
    // A mixed box becomes definite with the checked value it reports; a definite box keeps its
    // state. In both cases apply turns true, as the user has touched the box.
    if (!definite)
        OSTriStateSetState(dialog, id, true, checked);
    apply = true;
}

// Looks at each character alone and not at its place, so "1-2" passes unchanged. One call removes
// one character: "1a2b" becomes "1a2b" without the "a", and the "b" needs another call.
bool FilterNumericEditText(SPlatformDialog* dialog, int32_t id, const std::wstring& text,
                           std::wstring& filtered, bool allowExponent) {
    // The step through unsigned char keeps a decimal point above 127 from turning negative on its
    // way to wchar_t.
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

namespace {

// Compares the lists in order and field by field; lists of different length, or the same constants
// in another order, count as changed.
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
    // OK without a real change records no undo step and sends no message. The refill below runs
    // even after Cancel.
    if (OSEditMathConstantsDialog(edited) && !SameConstants(edited, document->GetMathConstants())) {
        // The undo step is recorded before the document changes. Without an application object the
        // change is still made, but with no undo step.
        if (GApplicationBrain* app = GetApplicationBrain())
            app->RecordComboUndo(GetStringByKey(L"IDSX_MATH_CONSTANTS_CHANGED"), true, false);
        // A copy, taken before SetMathConstants replaces the list, so the message can carry the
        // old constants. It is a local, so receivers must not keep the pointer.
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
    // Without constants row 0 is the edit entry; the value text then stays as it was.
    if (static_cast<size_t>(named) < constants.size()) {
        const SMathConstant& constant = constants[static_cast<size_t>(named)];
        OSSetControlText(dialog, valueText, FormatNumber(constant.value, constant.numPlaces, 1));
    }
}

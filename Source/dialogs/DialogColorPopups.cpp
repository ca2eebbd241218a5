// Colour pop-ups with their swatch buttons.
#include "dialogs/DialogColorPopups.h"

#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"

#include <vector>

namespace {

// Entry numbers follow the order in which FillColorPopup pushes its codes; change both together.
// Standard colour 5 is entry 6.
constexpr int32_t kCustomEntry = 0;
constexpr int32_t kFirstStandardEntry = 1;

} // namespace

void FillColorPopup(SPlatformDialog* dialog, int32_t popupID) {
    std::vector<int32_t> codes{kCustomColor};
    for (int32_t n = 0; n < kStandardColorCount; ++n)
        codes.push_back(n);
    OSSetColorPopupItems(dialog, popupID, codes);
}

// A negative result from the search means no standard colour has these components, and Custom is
// selected.
void SelectColorInPopup(SPlatformDialog* dialog, int32_t popupID, const GXColor& color) {
    const int32_t standard = FindStandardColorIndex(color.red, color.green, color.blue);
    OSSetPopupIndex(dialog, popupID, standard < 0 ? kCustomEntry : standard + kFirstStandardEntry);
}

void OnColorPopupChanged(SPlatformDialog* dialog, int32_t popupID, int32_t swatchID) {
    const int32_t entry = OSGetPopupIndex(dialog, popupID);
    if (entry == kCustomEntry) {
        ChooseCustomColor(dialog, popupID, swatchID);
        return;
    }
    const int32_t standard = entry - kFirstStandardEntry;
    // With nothing selected an entry of -1 gives -2 here, so the range check leaves the swatch
    // alone.
    if (standard >= 0 && standard < kStandardColorCount)
        OSSetColorButtonColor(dialog, swatchID, GetStandardColor(standard));
}

bool ChooseCustomColor(SPlatformDialog* dialog, int32_t popupID, int32_t swatchID) {
    GXColor color;
    GetColor(dialog, swatchID, color);
    // The chooser works directly on color, so after Cancel the swatch is read afresh instead of
    // trusting what the variable holds.
    if (!OSChooseColor(color)) {
        // The pop-up goes back to the swatch's colour.
        GetColor(dialog, swatchID, color);
        // Without this the pop-up would stay on Custom after a cancelled choice, even when the
        // swatch shows a standard colour.
        SelectColorInPopup(dialog, popupID, color);
        return false;
    }
    OSSetColorButtonColor(dialog, swatchID, color);
    SelectColorInPopup(dialog, popupID, color);
    return true;
}

void GetColor(SPlatformDialog* dialog, int32_t swatchID, GXColor& color) {
    OSGetColorButtonColor(dialog, swatchID, &color);
}

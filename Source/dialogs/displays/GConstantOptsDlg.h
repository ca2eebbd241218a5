#pragma once
// The constant control's options dialog logic: which math constant the selected controls show, that
// constant's value, decimal places and increment, the constants editor, and the controls' font and
// colours. Changes to the document's constants take effect at once, each as its own undo step.
//
// GUI thread only.

#include "core/GXColor.h"
#include "core/GXPlatformDlg.h"
#include "data/SMathConstant.h"
#include "page/meters/SGUIConstantDlgOptions.h"

#include <cstdint>
#include <string>
#include <utility>

class GConstantOptsDlg : public GXPlatformDlg {
public:
    enum : int32_t {
        kBackColorPopup = 2382,
        kBackColorPicker = 2383,
        kTextColorPopup = 2385,
        kTextColorPicker = 2386,
        kConstantPopup = 2387,
        kEditConstantsButton = 2388,
        kFontButton = 2390,
        kIncrementEdit = 2391,
        kPlacesPopup = 2393,
        kValueEdit = 2394,
    };
    static constexpr uint32_t kHelpPage = 115;

    GConstantOptsDlg() : GXPlatformDlg(nullptr) {}
    void Initialize(SPlatformDialog* dialog, SGUIConstantDlgOptions* options);

    void OnConstantCombo();
    void OnEditConstants();
    void OnValueEdit();
    void OnPlacesCombo();
    void OnIncrementEdit();
    // The colour pop-ups and swatches: the swatch follows the entry chosen, a swatch click runs the
    // colour chooser; either makes the colour apply to every selected control.
    void OnTextColorPopup();
    void OnTextColorPicker();
    void OnBackColorPopup();
    void OnBackColorPicker();
    // A bad value or increment keeps the dialog open with its message and the entry selected.
    bool OnOK() override;
    void OnHelp() override;

    void FillConstantControls();
    void UpdateControlStates();
    const SMathConstant& GetWorkingConstant() const { return fWorking; }

private:
    // Replaces the document's list by the given one as an undo step, announcing the list before.
    void ReplaceDocumentConstants(const SMathConstantList& constants);

    // The number read from the entry, or the exact one it was filled with while it still shows the
    // text it was filled with (a value shown to fewer digits than it has is not rounded by OK).
    bool ReadShown(int32_t id, const std::pair<std::wstring, double>& shown, double& value) const;

    SGUIConstantDlgOptions* fOptions = nullptr; // not owned
    SMathConstant fWorking;
    // The value and increment entries' texts as filled, beside the numbers they were filled with.
    std::pair<std::wstring, double> fShownValue;
    std::pair<std::wstring, double> fShownIncrement;
};

// The text options dialog logic over the platform's controls.
#include "dialogs/pages/GTextOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"

void GTextOptionsDlg::Initialize(SPlatformDialog* dialog, SGUITextDlgOptions* options) {
    m_dialog = dialog;
    fOptions = options;
    m_radioIDs = {kLeftRadio, kCenterRadio, kRightRadio};
    if (!GASSERT(dialog != nullptr && options != nullptr, L"No dialog or no options"))
        return;
    if (options->m_bSetJustification)
        for (int32_t i = 0; i < 3; ++i)
            OSSetCheckState(dialog, m_radioIDs[static_cast<size_t>(i)], options->m_justification == i);
    OSSetPopupItems(dialog, kFontNamePopup, {}, options->m_fontName, options->m_bSetFontName ? 0 : -1);
    SFontButtonFont font;
    font.familyDefinite = options->m_bSetFontName;
    font.family = options->m_fontName;
    OSSetFontButtonFont(dialog, kFontButton, font);
    FillColorPopup(dialog, kBackgroundPopup, true);
    if (options->m_bSetBackground) {
        if (options->m_bTransparent) {
            OSSetPopupIndex(dialog, kBackgroundPopup, 0);
            OSSetColorButtonColor(dialog, kBackgroundSwatch, GetStandardColor(44));
        } else {
            OSSetColorButtonColor(dialog, kBackgroundSwatch, options->m_backgroundColor);
            SelectColorInPopup(dialog, kBackgroundPopup, options->m_backgroundColor, true);
        }
    } else {
        OSSetPopupIndex(dialog, kBackgroundPopup, -1);
    }
    OSTriStateSetState(dialog, kMakeAllVisibleBox, options->m_bSetMakeAllTextVisible,
                       options->m_bMakeAllTextVisible);
}

void GTextOptionsDlg::OnBackgroundPopup() {
    if (OnColorPopupChanged(m_dialog, kBackgroundPopup, kBackgroundSwatch, true) && fOptions != nullptr)
        fOptions->m_bSetBackground = true;
}

void GTextOptionsDlg::OnBackgroundSwatch() {
    if (ChooseCustomColor(m_dialog, kBackgroundPopup, kBackgroundSwatch, true) && fOptions != nullptr)
        fOptions->m_bSetBackground = true;
}

void GTextOptionsDlg::OnMakeAllVisible() {
    if (fOptions != nullptr)
        OnTriStateClick(m_dialog, kMakeAllVisibleBox, fOptions->m_bSetMakeAllTextVisible);
}

void GTextOptionsDlg::OnJustification(int32_t radio) {
    SetRadioGroup(m_dialog, m_radioIDs, radio);
    if (fOptions != nullptr)
        fOptions->m_bSetJustification = true;
}

bool GTextOptionsDlg::OnOK() {
    if (fOptions == nullptr)
        return true;
    for (int32_t i = 0; i < 3; ++i)
        if (OSGetCheckState(m_dialog, m_radioIDs[static_cast<size_t>(i)]))
            fOptions->m_justification = i;
    OSTriStateGetState(m_dialog, kMakeAllVisibleBox, &fOptions->m_bSetMakeAllTextVisible,
                       &fOptions->m_bMakeAllTextVisible);
    std::wstring name;
    OSGetControlText(m_dialog, kFontNamePopup, name);
    if (!name.empty())
        fOptions->m_fontName = name;
    bool sizeKnown = false, boldKnown = false, italicKnown = false, underlineKnown = false;
    bool bold = false, italic = false, underline = false;
    int32_t size = 0;
    OSGetFontButtonFont(m_dialog, kFontButton, &fOptions->m_bSetFontName, &fOptions->m_fontName, &sizeKnown,
                        &size, &boldKnown, &bold, &italicKnown, &italic, &underlineKnown, &underline);
    GetColor(m_dialog, kBackgroundPopup, kBackgroundSwatch, &fOptions->m_backgroundColor,
             &fOptions->m_bTransparent);
    return true;
}

void GTextOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}

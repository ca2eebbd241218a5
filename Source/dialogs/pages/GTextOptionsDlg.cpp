// The text options dialog logic over the platform's controls.
#include "dialogs/pages/GTextOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"

// Shows a text options record in the dialog's controls and reads it back at OK. Initialize stores
// the dialog and the record and shows undecided settings without a selection. The handlers raise
// set flags when the user touches a control, and OnOK then collects the values. ShowFont and
// ReadFont translate between the record and a font button; they work only on their arguments, so
// the annotation dialog uses them too.
void GTextOptionsDlg::Initialize(SPlatformDialog* dialog, SGUITextDlgOptions* options) {
    m_dialog = dialog;
    fOptions = options;
    // The position in this list is the justification value: 0 left, 1 centre, 2 right. Reordering
    // it would change the meaning of stored records.
    m_radioIDs = {kLeftRadio, kCenterRadio, kRightRadio};
    if (!GASSERT(dialog != nullptr && options != nullptr, L"No dialog or no options"))
        return;
    if (options->m_bSetJustification)
        for (int32_t i = 0; i < 3; ++i)
            OSSetCheckState(dialog, m_radioIDs[static_cast<size_t>(i)], options->m_justification == i);
    OSSetPopupItems(dialog, kFontNamePopup, {}, options->m_fontName, options->m_bSetFontName ? 0 : -1);
    ShowFont(dialog, kFontButton, *options);
    FillColorPopup(dialog, kBackgroundPopup, true);
    if (options->m_bSetBackground) {
        // The transparency flag is looked at only when the background is set. It selects entry 0
        // and puts a standard colour in the swatch instead of the recorded one.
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
    // Takes two values, whether the setting is decided and whether it is ticked, so differing
    // texts can show a mixed box.
    OSTriStateSetState(dialog, kMakeAllVisibleBox, options->m_bSetMakeAllTextVisible,
                       options->m_bMakeAllTextVisible);
}

void GTextOptionsDlg::OnBackgroundPopup() {
    // A false result leaves the flag alone, so an undecided background stays undecided.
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
    // The flag has to be raised here, because OnOK reads only the value from the buttons.
    if (fOptions != nullptr)
        fOptions->m_bSetJustification = true;
}

bool GTextOptionsDlg::OnOK() {
    if (fOptions == nullptr)
        return true;
    // With no button ticked the recorded justification is kept.
    for (int32_t i = 0; i < 3; ++i)
        if (OSGetCheckState(m_dialog, m_radioIDs[static_cast<size_t>(i)]))
            fOptions->m_justification = i;
    OSTriStateGetState(m_dialog, kMakeAllVisibleBox, &fOptions->m_bSetMakeAllTextVisible,
                       &fOptions->m_bMakeAllTextVisible);
    std::wstring name;
    OSGetControlText(m_dialog, kFontNamePopup, name);
    // An empty name keeps the recorded one. The name's set flag is not changed here but is handed
    // to ReadFont next.
    if (!name.empty())
        fOptions->m_fontName = name;
    ReadFont(m_dialog, kFontButton, *fOptions);
    // Fills the colour and the transparency together, as the pop-up offers both.
    GetColor(m_dialog, kBackgroundPopup, kBackgroundSwatch, &fOptions->m_backgroundColor,
             &fOptions->m_bTransparent);
    return true;
}

// Pairs each font property with its own set flag, so the button can be told, for example, that the
// size is decided while bold differs between the texts.
void GTextOptionsDlg::ShowFont(SPlatformDialog* dialog, int32_t id, const SGUITextDlgOptions& options) {
    SFontButtonFont font;
    font.familyDefinite = options.m_bSetFontName;
    font.family = options.m_fontName;
    font.sizeDefinite = options.m_bSetFontSize;
    font.size = options.m_fontSize;
    font.boldDefinite = options.m_bSetBold;
    font.bold = options.m_bold;
    font.italicDefinite = options.m_bSetItalic;
    font.italic = options.m_italic;
    font.underlineDefinite = options.m_bSetUnderline;
    font.underline = options.m_underline;
    OSSetFontButtonFont(dialog, id, font);
}

void GTextOptionsDlg::ReadFont(SPlatformDialog* dialog, int32_t id, SGUITextDlgOptions& options) {
    // A button that gives no size (a name without one) keeps the record's.
    int32_t size = options.m_fontSize;
    OSGetFontButtonFont(dialog, id, &options.m_bSetFontName, &options.m_fontName, &options.m_bSetFontSize,
                        &size, &options.m_bSetBold, &options.m_bold, &options.m_bSetItalic, &options.m_italic,
                        &options.m_bSetUnderline, &options.m_underline);
    // The size travels through a local that starts as the record's: if that is 12 and the button
    // reports 0, the record still holds 12. The set flags and the styles are passed as pointers
    // into the record itself.
    if (size > 0)
        options.m_fontSize = size;
}

void GTextOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}

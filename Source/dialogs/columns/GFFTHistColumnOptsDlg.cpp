// The FFT and histogram column options: showing the colour and precision, their handlers and OK.
#include "dialogs/columns/GFFTHistColumnOptsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "data/SColumnDisplayOptions.h"
#include "dialogs/GDialogs.h"

#include <string>

// Shows the colour and displayed precision of a display-options record, follows the user's choices
// and completes the record on OK. A setting pairs a value with a set flag, and a flag that is off
// shows as no choice. The colour and precision-kind handlers turn their flags on at the click,
// while OnOK takes the values from the controls and relies on those flags. Initialize must run
// before the handlers, because it stores the dialog, the record and the radio group they use.
void GFFTHistColumnOptsDlg::Initialize(SPlatformDialog* dialog, SColumnDisplayOptions* options) {
    m_dialog = dialog;
    m_options = options;
    m_precisionRadios = {kDecimalPlaces, kSigFigs};
    if (!m_options)
        return;
    FillColorPopup(m_dialog, kColorCombo, false);
    if (m_options->m_bUseColor) {
        OSSetColorButtonColor(m_dialog, kColorPicker, m_options->m_color);
        SelectColorInPopup(m_dialog, kColorCombo, m_options->m_color, false);
    } else {
        OSSetPopupIndex(m_dialog, kColorCombo, -1);
    }
    if (m_options->m_bUsePrecisionDecimal)
        SetRadioGroup(m_dialog, m_precisionRadios,
                      m_options->m_bPrecisionDecimal ? kDecimalPlaces : kSigFigs);
    std::wstring digits = std::to_wstring(m_options->m_precision);
    // Digits the edited columns do not share show no entry, so OK leaves each column's own.
    FillPrecisionPopup(m_dialog, kDigitsCombo, digits, false,
                       m_options->m_bUsePrecisionDecimal && m_options->m_bUsePrecision,
                       m_options->m_bPrecisionDecimal);
    OSTriStateSetState(m_dialog, kForceScientific, m_options->m_bUseForceScientific,
                       m_options->m_bForceScientific);
}

void GFFTHistColumnOptsDlg::OnForceScientific() {
    if (m_options)
        m_options->m_bUseForceScientific = OSTriStateOnClick(m_dialog, kForceScientific);
}

bool GFFTHistColumnOptsDlg::OnOK() {
    if (!m_options)
        return true;
    SColumnDisplayOptions& o = *m_options;
    // Applied only when the colour's set flag is on.
    GetColor(m_dialog, kColorCombo, kColorPicker, &o.m_color, nullptr);
    // ChangePrecisionKind has already turned the kind's flag on, so a checked button only needs
    // its value stored. With neither checked the kind is still mixed, and the flag goes off.
    if (OSGetCheckState(m_dialog, kDecimalPlaces))
        o.m_bPrecisionDecimal = true;
    else if (OSGetCheckState(m_dialog, kSigFigs))
        o.m_bPrecisionDecimal = false;
    else
        o.m_bUsePrecisionDecimal = false;
    // A negative index means that no digits are selected, and the precision fields then keep what
    // they had. With "3" selected, m_precision becomes 3, m_bAutomaticDecimal becomes false, and
    // both are marked as set.
    if (OSGetPopupIndex(m_dialog, kDigitsCombo) >= 0) {
        o.m_bUsePrecision = true;
        o.m_bUseAutomaticDecimal = true;
        o.m_bAutomaticDecimal = false;
        std::wstring text;
        OSGetControlText(m_dialog, kDigitsCombo, text);
        if (text == GetStringByKey(L"IDSX_AUTOMATIC")) {
            o.m_bAutomaticDecimal = true;
            o.m_precision = 0;
        } else {
            o.m_precision = StringToInt(text);
        }
    }
    OSTriStateGetState(m_dialog, kForceScientific, &o.m_bUseForceScientific, &o.m_bForceScientific);
    return true;
}

void GFFTHistColumnOptsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(42);
}

void GFFTHistColumnOptsDlg::OnColorCombo() {
    // Custom with the chooser cancelled leaves a mixed colour mixed.
    if (OnColorPopupChanged(m_dialog, kColorCombo, kColorPicker, false) && m_options)
        m_options->m_bUseColor = true;
}

void GFFTHistColumnOptsDlg::OnColorPicker() {
    if (ChooseCustomColor(m_dialog, kColorCombo, kColorPicker, false) && m_options)
        m_options->m_bUseColor = true;
}

// Reads the digits text before the popup is refilled and passes it back in as the text to select,
// so the number the user had picked carries over to the other kind.
void GFFTHistColumnOptsDlg::ChangePrecisionKind(int32_t radio, bool decimalPlaces) {
    std::wstring text;
    OSGetControlText(m_dialog, kDigitsCombo, text);
    SetRadioGroup(m_dialog, m_precisionRadios, radio);
    if (m_options) {
        m_options->m_bUsePrecisionDecimal = true;
        m_options->m_bPrecisionDecimal = decimalPlaces;
    }
    FillPrecisionPopup(m_dialog, kDigitsCombo, text, false, true, decimalPlaces);
}

void GFFTHistColumnOptsDlg::OnDecimalPlacesRadio() {
    ChangePrecisionKind(kDecimalPlaces, true);
}

void GFFTHistColumnOptsDlg::OnSigFigsRadio() {
    ChangePrecisionKind(kSigFigs, false);
}

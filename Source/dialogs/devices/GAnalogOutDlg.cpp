// The analog-output dialog logic.
#include "dialogs/devices/GAnalogOutDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// One format serves the edit fields, the range captions and the messages, so a limit reads the
// same wherever it appears.
std::wstring Shown(double value) {
    return FormatNumber(value, 12, 0, false);
}

// The template's text with the placeholder key's text replaced by the value.
std::wstring Filled(const wchar_t* key, const wchar_t* sub, double value) {
    // The placeholder is itself a string resource, so a template and its placeholder text must be
    // changed together or the number is not filled in.
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(sub), Shown(value));
}

} // namespace

void GAnalogOutDlg::Initialize(SPlatformDialog* dialog, SAnalogOutSettings* settings) {
    m_dialog = dialog;
    fSettings = settings;
    if (settings == nullptr)
        return;
    std::vector<std::wstring> waveforms;
    // The names are read as one run of the string table, from WAVE1 up to and including WAVE7. The
    // record stores the popup position, so WAVE1 is waveform 0 and WAVE7 is waveform 6; the
    // strings must stay adjacent and in this order.
    const uint32_t last = GetStringIndexByKey(L"IDSX_ANALOG_WAVE7");
    for (uint32_t i = GetStringIndexByKey(L"IDSX_ANALOG_WAVE1"); i <= last; ++i)
        waveforms.push_back(GetStringByIndex(i));
    OSSetPopupItems(dialog, kWaveformPopup, waveforms, std::wstring(), settings->m_waveform);
    OSSetControlText(dialog, kFrequency, Shown(settings->m_frequency));
    // Low and high limits are filled in one after the other, the second replacement working on the
    // result of the first.
    std::wstring range =
        ReplaceAllInString(GetStringByKey(L"IDSX_ANALOG_OUT_FREQRANGE"),
                           GetStringByKey(L"IDSX_ANALOG_OUT_FREQRANGE_LOW"), Shown(kMinFrequency));
    OSSetControlText(
        dialog, kFrequencyRange,
        ReplaceAllInString(range, GetStringByKey(L"IDSX_ANALOG_OUT_FREQRANGE_HIGH"), Shown(kMaxFrequency)));
    OSSetControlText(dialog, kAmplitude, Shown(settings->m_amplitude));
    range = ReplaceAllInString(GetStringByKey(L"IDSX_ANALOG_OUT_VOLTRANGE"),
                               GetStringByKey(L"IDSX_ANALOG_OUT_VOLTRANGE_LOW"), Shown(kMinAmplitude));
    OSSetControlText(
        dialog, kAmplitudeRange,
        ReplaceAllInString(range, GetStringByKey(L"IDSX_ANALOG_OUT_VOLTRANGE_HIGH"), Shown(kMaxAmplitude)));
    OSTriStateSetState(dialog, kCreateConstants, true, settings->m_createConstant);
    // Comes last because it reads the popup filled above and replaces the texts of fields the
    // waveform does not use.
    OnWaveform();
}

void GAnalogOutDlg::OnWaveform() {
    if (fSettings == nullptr)
        return;
    // Everything is enabled first because the previous waveform may have disabled some of it; the
    // cases below only have to switch off what does not apply.
    for (int32_t id : {kFrequency, kAmplitude, kCreateConstants})
        OSEnableControl(m_dialog, id, true);
    switch (OSGetPopupIndex(m_dialog, kWaveformPopup)) {
    // With the output off the amplitude shows 0 while the record keeps its own value, so choosing
    // another waveform brings that back. The constants box is cleared here and not checked again
    // by a later change of waveform.
    case 0:
        OSSetControlText(m_dialog, kFrequency, Shown(fSettings->m_frequency));
        OSSetControlText(m_dialog, kAmplitude, Shown(0.0));
        for (int32_t id : {kFrequency, kAmplitude, kCreateConstants})
            OSEnableControl(m_dialog, id, false);
        OSTriStateSetState(m_dialog, kCreateConstants, true, false);
        break;
    // A level has no frequency: its field shows 0 and is disabled, while amplitude and constants
    // stay open to the user.
    case 1:
        OSSetControlText(m_dialog, kFrequency, Shown(0.0));
        OSEnableControl(m_dialog, kFrequency, false);
        OSSetControlText(m_dialog, kAmplitude, Shown(fSettings->m_amplitude));
        break;
    default:
        OSSetControlText(m_dialog, kFrequency, Shown(fSettings->m_frequency));
        OSSetControlText(m_dialog, kAmplitude, Shown(fSettings->m_amplitude));
        break;
    }
}

// The parsed number is stored in value before it is checked, so callers may use it only after a
// true return; OnOK therefore passes locals and copies them to the record on success.
bool GAnalogOutDlg::ReadInRange(int32_t id, const SRangeCheck& check, double& value) {
    std::wstring text;
    OSGetControlText(m_dialog, id, text);
    value = TypedTextToDouble(text);
    std::wstring message;
    // This test has to come first: comparisons with NaN are false, so unreadable text would
    // otherwise pass both limits. The limits themselves are allowed: for the frequency 0.5 and 166
    // pass, while 0.4 gets the too-small message with 0.5 filled in.
    if (std::isnan(value)) // not one finite number
        message = GetStringByKey(check.badKey);
    else if (value < check.low)
        message = Filled(check.smallKey, check.smallSubKey, check.low);
    else if (value > check.high)
        message = Filled(check.bigKey, check.bigSubKey, check.high);
    if (message.empty())
        return true;
    MessageBox(message);
    OSSetFocus(m_dialog, id);
    // Selects the whole text, so the next typing replaces the rejected entry.
    OSEditSetSelectionIndex(m_dialog, id, 0, -1);
    return false;
}

bool GAnalogOutDlg::OnOK() {
    if (fSettings == nullptr)
        return false;
    // The record is filled step by step, so after a false return it can already hold the new
    // waveform and frequency while the dialog stays open.
    fSettings->m_waveform = OSGetPopupIndex(m_dialog, kWaveformPopup);
    bool ok = true;
    double frequency = 0.0;
    if (fSettings->m_waveform == 0 || fSettings->m_waveform == 1) {
        std::wstring text;
        OSGetControlText(m_dialog, kFrequency, text);
        // Unused by these waveforms and not checked; an unreadable text keeps the record's value.
        const double typed = TypedTextToDouble(text);
        if (!std::isnan(typed))
            fSettings->m_frequency = typed;
    } else if (ReadInRange(kFrequency,
                           {kMinFrequency, kMaxFrequency, L"IDSX_ANALOG_OUT_BAD_FREQ",
                            L"IDSX_ANALOG_OUT_FREQ_TOO_SMALL", L"IDSX_ANALOG_OUT_FREQ_TOO_SMALL_SUB",
                            L"IDSX_ANALOG_OUT_FREQ_TOO_BIG", L"IDSX_ANALOG_OUT_FREQ_TOO_BIG_SUB"},
                           frequency)) {
        fSettings->m_frequency = frequency;
    } else {
        ok = false;
    }
    double amplitude = 0.0;
    // The amplitude is checked only after the frequency has passed, so one OK shows at most one
    // message. It is checked for the off waveform too, where the field holds the 0 set by
    // OnWaveform; that passes because the minimum is 0, and a higher minimum would block OK with
    // the output off.
    if (ok && ReadInRange(kAmplitude,
                          {kMinAmplitude, kMaxAmplitude, L"IDSX_ANALOG_OUT_BAD_AMPLITUDE",
                           L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_SMALL", L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_SMALL_SUB",
                           L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_BIG", L"IDSX_ANALOG_OUT_AMPLITUDE_TOO_BIG_SUB"},
                          amplitude))
        fSettings->m_amplitude = amplitude;
    else
        ok = false;
    bool definite = true;
    bool checked = false;
    OSTriStateGetState(m_dialog, kCreateConstants, &definite, &checked);
    fSettings->m_createConstant = checked;
    return ok;
}

void GAnalogOutDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}

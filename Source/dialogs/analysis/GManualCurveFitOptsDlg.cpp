// The options dialog logic of manual curve-fit boxes over the platform's controls.
#include "dialogs/analysis/GManualCurveFitOptsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "dialogs/analysis/GHelperDataCurveFitOptsDlg.h"

#include <cmath>

namespace {

std::wstring EditText(double value) {
    return FormatNumber(value, 12, 0);
}

bool Bit(const std::vector<bool>& bits, size_t i) {
    return i < bits.size() && bits[i];
}

} // namespace

void GManualCurveFitOptsDlg::Initialize(SPlatformDialog* dialog, SGUIHelperDataCurveFitDlgOptions* options) {
    if (!GASSERT(dialog != nullptr && options != nullptr, L"No dialog or no fit options"))
        return;
    m_dialog = dialog;
    fOptions = options;
    fRadioIDs = {kDecimalPlacesRadio, kSigFigsRadio};
    for (size_t i = 0; i < kRows; ++i) {
        const auto row = static_cast<int32_t>(i);
        fNameIDs[i] = kFirstNameLabel + row;
        fValueIDs[i] = kFirstValueEdit + row;
        fStepIDs[i] = kFirstStepEdit + row;
    }
    FitOptionsControls::ShowPrecision(m_dialog, fRadioIDs, kPrecisionPopup, *options);

    const size_t count = options->m_coefficientGiven.size();
    for (size_t i = 0; i < kRows; ++i) {
        OSSetControlText(m_dialog, fNameIDs[i],
                         i < options->m_coefficientNames.size() ? options->m_coefficientNames[i]
                                                                : std::wstring());
        fShownValues[i] =
            i < options->m_coefficients.size() ? EditText(options->m_coefficients[i]) : std::wstring();
        fShownSteps[i] =
            i < options->m_increments.size() ? EditText(options->m_increments[i]) : std::wstring();
        OSSetControlText(m_dialog, fValueIDs[i], fShownValues[i]);
        OSSetControlText(m_dialog, fStepIDs[i], fShownSteps[i]);
        const bool shown = i < count;
        for (int32_t id : {fNameIDs[i], fValueIDs[i], fStepIDs[i]})
            OSShowControl(m_dialog, id, shown);
    }
    OSTriStateSetState(m_dialog, kShowBoxCheck, options->m_bVisibleGiven, options->m_bVisible);
    OSTriStateSetState(m_dialog, kShowRMSECheck, options->m_bRMSEGiven, options->m_bRMSE);
    OSTriStateSetState(m_dialog, kEntireRangeCheck, options->m_bAllDataGiven, options->m_bAllData);
}

void GManualCurveFitOptsDlg::OnDecimalPlaces() {
    if (fOptions != nullptr)
        FitOptionsControls::ChoosePrecisionMode(m_dialog, fRadioIDs, kPrecisionPopup, *fOptions, true);
}

void GManualCurveFitOptsDlg::OnSigFigs() {
    if (fOptions != nullptr)
        FitOptionsControls::ChoosePrecisionMode(m_dialog, fRadioIDs, kPrecisionPopup, *fOptions, false);
}

void GManualCurveFitOptsDlg::OnPrecisionPopup() {
    if (fOptions != nullptr && OSGetPopupIndex(m_dialog, kPrecisionPopup) >= 0)
        fOptions->m_bPrecisionGiven = true;
}

void GManualCurveFitOptsDlg::OnAppearance() {
    if (fOptions != nullptr)
        FitOptionsControls::EditAppearance(*fOptions);
}

bool GManualCurveFitOptsDlg::OnOK() {
    if (!GASSERT(fOptions != nullptr, L"The manual fit options dialog was not initialized"))
        return false;
    SGUIHelperDataCurveFitDlgOptions& options = *fOptions;
    FitOptionsControls::ReadPrecision(m_dialog, kDecimalPlacesRadio, kPrecisionPopup, options);

    bool ok = true;
    auto refuse = [&](const wchar_t* key, int32_t id) {
        MessageBox(GetStringByKey(key));
        OSSetFocus(m_dialog, id);
        ok = false;
    };
    // Every row is checked, so each bad entry gets its message; the focus ends on the last one.
    for (size_t i = 0; i < kRows; ++i) {
        if (i < options.m_coefficientNames.size())
            OSGetControlText(m_dialog, fNameIDs[i], options.m_coefficientNames[i]);

        if (i < options.m_coefficients.size()) {
            std::wstring text;
            OSGetControlText(m_dialog, fValueIDs[i], text);
            // A row the boxes differ in shows the first box's value; typing there decides it. An
            // entry left as shown keeps the value in full, not its 12-digit text.
            const bool typed = text != fShownValues[i];
            if (typed && i < options.m_coefficientGiven.size())
                options.m_coefficientGiven[i] = true;
            const double value = typed ? TypedTextToDouble(text) : options.m_coefficients[i];
            options.m_coefficients[i] = value;
            if (Bit(options.m_coefficientGiven, i) && !std::isfinite(value))
                refuse(L"IDSX_BAD_USER_PARARMETER", fValueIDs[i]);
        }

        if (i < options.m_increments.size()) {
            std::wstring text;
            OSGetControlText(m_dialog, fStepIDs[i], text);
            const bool typed = text != fShownSteps[i];
            if (typed && i < options.m_incrementGiven.size())
                options.m_incrementGiven[i] = true;
            if (Bit(options.m_incrementGiven, i)) {
                const double step = typed ? TypedTextToDouble(text) : options.m_increments[i];
                if (std::isfinite(step) && step > 0.0)
                    options.m_increments[i] = step;
                else
                    refuse(L"IDSX_BAD_USER_INCREMENT", fStepIDs[i]);
            }
        }
    }
    OSTriStateGetState(m_dialog, kShowBoxCheck, &options.m_bVisibleGiven, &options.m_bVisible);
    OSTriStateGetState(m_dialog, kShowRMSECheck, &options.m_bRMSEGiven, &options.m_bRMSE);
    OSTriStateGetState(m_dialog, kEntireRangeCheck, &options.m_bAllDataGiven, &options.m_bAllData);
    return ok;
}

void GManualCurveFitOptsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}

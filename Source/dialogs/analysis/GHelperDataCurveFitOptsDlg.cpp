// The options dialog logic of automatic curve-fit boxes, and the precision and appearance handling
// the fit options dialogs share.
#include "dialogs/analysis/GHelperDataCurveFitOptsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"

#include <string>

namespace FitOptionsControls {

void ShowPrecision(SPlatformDialog* dialog, const std::vector<int32_t>& radios, int32_t popup,
                   const SGUIHelperDataCurveFitDlgOptions& options) {
    if (options.m_bDecimalGiven && radios.size() == 2)
        SetRadioGroup(dialog, radios, options.m_bDecimal ? radios[0] : radios[1]);
    std::wstring text = LongToString(options.m_precision);
    FillPrecisionPopup(dialog, popup, text, false, options.m_bDecimalGiven, options.m_bDecimal);
}

void ChoosePrecisionMode(SPlatformDialog* dialog, const std::vector<int32_t>& radios, int32_t popup,
                         SGUIHelperDataCurveFitDlgOptions& options, bool decimalPlaces) {
    if (radios.size() == 2)
        SetRadioGroup(dialog, radios, decimalPlaces ? radios[0] : radios[1]);
    options.m_bDecimalGiven = true;
    options.m_bDecimal = decimalPlaces;
    std::wstring text;
    OSGetControlText(dialog, popup, text);
    FillPrecisionPopup(dialog, popup, text, false, true, decimalPlaces);
}

void ReadPrecision(SPlatformDialog* dialog, int32_t decimalRadio, int32_t popup,
                   SGUIHelperDataCurveFitDlgOptions& options) {
    options.m_bDecimal = OSGetCheckState(dialog, decimalRadio);
    // An undecided pop-up has no text to read; reading it would give every box precision 0.
    if (OSGetPopupIndex(dialog, popup) < 0)
        return;
    std::wstring text;
    OSGetControlText(dialog, popup, text);
    options.m_precision = StringToInt(text);
}

void EditAppearance(SGUIHelperDataCurveFitDlgOptions& options) {
    const STextAppearanceFields fields = CurveFitAppearanceFields(options);
    STextAppearance appearance = TextAppearanceFromFields(fields, 2);
    if (OSAppearanceDialog(2, appearance))
        TextAppearanceToFields(appearance, fields);
}

} // namespace FitOptionsControls

namespace {

void ReadTriState(SPlatformDialog* dialog, int32_t id, bool& set, bool& value) {
    OSTriStateGetState(dialog, id, &set, &value);
}

} // namespace

GHelperDataCurveFitOptsDlg::GHelperDataCurveFitOptsDlg()
    : GHelperDataCurveFitOptsDlg(SControlIDs{kPrecisionPopup, kDecimalPlacesRadio, kSigFigsRadio,
                                             kUncertaintyCheck, kShowBoxCheck, kEntireRangeCheck, kHelpPage,
                                             true}) {}

GHelperDataCurveFitOptsDlg::GHelperDataCurveFitOptsDlg(const SControlIDs& ids) : fIDs(ids) {}

void GHelperDataCurveFitOptsDlg::Initialize(SPlatformDialog* dialog,
                                            SGUIHelperDataCurveFitDlgOptions* options) {
    if (!GASSERT(dialog != nullptr && options != nullptr, L"No dialog or no fit options"))
        return;
    m_dialog = dialog;
    fOptions = options;
    fRadioIDs = {fIDs.decimalPlacesRadio, fIDs.sigFigsRadio};
    FitOptionsControls::ShowPrecision(m_dialog, fRadioIDs, fIDs.precisionPopup, *options);
    OSTriStateSetState(m_dialog, fIDs.showBoxCheck, options->m_bVisibleGiven, options->m_bVisible);
    OSTriStateSetState(m_dialog, fIDs.uncertaintyCheck, options->m_bUncertaintyGiven,
                       options->m_bUncertainty);
    OSTriStateSetState(m_dialog, fIDs.entireRangeCheck, options->m_bAllDataGiven, options->m_bAllData);
    if (fIDs.disableUnavailableUncertainty && options->m_bUncertaintyUnavailable)
        OSEnableControl(m_dialog, fIDs.uncertaintyCheck, false);
}

void GHelperDataCurveFitOptsDlg::OnDecimalPlaces() {
    if (fOptions != nullptr)
        FitOptionsControls::ChoosePrecisionMode(m_dialog, fRadioIDs, fIDs.precisionPopup, *fOptions, true);
}

void GHelperDataCurveFitOptsDlg::OnSigFigs() {
    if (fOptions != nullptr)
        FitOptionsControls::ChoosePrecisionMode(m_dialog, fRadioIDs, fIDs.precisionPopup, *fOptions, false);
}

void GHelperDataCurveFitOptsDlg::OnPrecisionPopup() {
    if (fOptions != nullptr && OSGetPopupIndex(m_dialog, fIDs.precisionPopup) >= 0)
        fOptions->m_bPrecisionGiven = true;
}

void GHelperDataCurveFitOptsDlg::OnAppearance() {
    if (fOptions != nullptr)
        FitOptionsControls::EditAppearance(*fOptions);
}

bool GHelperDataCurveFitOptsDlg::OnOK() {
    if (!GASSERT(fOptions != nullptr, L"The fit options dialog was not initialized"))
        return false;
    FitOptionsControls::ReadPrecision(m_dialog, fIDs.decimalPlacesRadio, fIDs.precisionPopup, *fOptions);
    ReadTriState(m_dialog, fIDs.showBoxCheck, fOptions->m_bVisibleGiven, fOptions->m_bVisible);
    ReadTriState(m_dialog, fIDs.uncertaintyCheck, fOptions->m_bUncertaintyGiven, fOptions->m_bUncertainty);
    ReadTriState(m_dialog, fIDs.entireRangeCheck, fOptions->m_bAllDataGiven, fOptions->m_bAllData);
    return true;
}

void GHelperDataCurveFitOptsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(fIDs.helpPage);
}

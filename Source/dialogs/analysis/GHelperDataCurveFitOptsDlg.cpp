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

GHelperDataCurveFitOptsDlg::GHelperDataCurveFitOptsDlg(const SControlIDs& ids) : m_IDs(ids) {}

void GHelperDataCurveFitOptsDlg::Initialize(SPlatformDialog* dialog,
                                            SGUIHelperDataCurveFitDlgOptions* options) {
    if (!GASSERT(dialog != nullptr && options != nullptr, L"No dialog or no fit options"))
        return;
    m_dialog = dialog;
    m_options = options;
    m_radioIDs = {m_IDs.decimalPlacesRadio, m_IDs.sigFigsRadio};
    FitOptionsControls::ShowPrecision(m_dialog, m_radioIDs, m_IDs.precisionPopup, *options);
    OSTriStateSetState(m_dialog, m_IDs.showBoxCheck, options->m_bVisibleGiven, options->m_bVisible);
    OSTriStateSetState(m_dialog, m_IDs.uncertaintyCheck, options->m_bUncertaintyGiven,
                       options->m_bUncertainty);
    OSTriStateSetState(m_dialog, m_IDs.entireRangeCheck, options->m_bAllDataGiven, options->m_bAllData);
    if (m_IDs.disableUnavailableUncertainty && options->m_bUncertaintyUnavailable)
        OSEnableControl(m_dialog, m_IDs.uncertaintyCheck, false);
}

void GHelperDataCurveFitOptsDlg::OnDecimalPlaces() {
    if (m_options != nullptr)
        FitOptionsControls::ChoosePrecisionMode(m_dialog, m_radioIDs, m_IDs.precisionPopup, *m_options, true);
}

void GHelperDataCurveFitOptsDlg::OnSigFigs() {
    if (m_options != nullptr)
        FitOptionsControls::ChoosePrecisionMode(m_dialog, m_radioIDs, m_IDs.precisionPopup, *m_options,
                                                false);
}

void GHelperDataCurveFitOptsDlg::OnPrecisionPopup() {
    if (m_options != nullptr && OSGetPopupIndex(m_dialog, m_IDs.precisionPopup) >= 0)
        m_options->m_bPrecisionGiven = true;
}

void GHelperDataCurveFitOptsDlg::OnAppearance() {
    if (m_options != nullptr)
        FitOptionsControls::EditAppearance(*m_options);
}

bool GHelperDataCurveFitOptsDlg::OnOK() {
    if (!GASSERT(m_options != nullptr, L"The fit options dialog was not initialized"))
        return false;
    FitOptionsControls::ReadPrecision(m_dialog, m_IDs.decimalPlacesRadio, m_IDs.precisionPopup, *m_options);
    ReadTriState(m_dialog, m_IDs.showBoxCheck, m_options->m_bVisibleGiven, m_options->m_bVisible);
    ReadTriState(m_dialog, m_IDs.uncertaintyCheck, m_options->m_bUncertaintyGiven, m_options->m_bUncertainty);
    ReadTriState(m_dialog, m_IDs.entireRangeCheck, m_options->m_bAllDataGiven, m_options->m_bAllData);
    return true;
}

void GHelperDataCurveFitOptsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(m_IDs.helpPage);
}

// The integral box's options dialog logic (and the statistics box's, on its own controls): precision
// kind and digits, the two switches, the text appearance and OK.
#include "dialogs/analysis/GHelperIntegralOptionsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"
#include "page/STextAppearance.h"
#include "page/analysis/GUIHelperDataIntegral.h"

GHelperIntegralOptionsDlg::GHelperIntegralOptionsDlg()
    : GHelperIntegralOptionsDlg(SControlIDs{kAppearanceButton, kDecimalPlacesRadio, kPrecisionPopup,
                                            kShowObjectBox, kSigFigsRadio, kEntireRangeBox}) {}

GHelperIntegralOptionsDlg::GHelperIntegralOptionsDlg(const SControlIDs& ids) : m_IDs(ids) {}

void GHelperIntegralOptionsDlg::Initialize(SPlatformDialog* dialog,
                                           SGUIHelperDataIntegralDlgOptions* record) {
    InitializeRecord(dialog, record);
}

bool GHelperIntegralOptionsDlg::IsPrecisionFixed() const {
    return false;
}

void GHelperIntegralOptionsDlg::FillDigits(std::wstring text, bool decimalPlaces, bool select) {
    FillPrecisionPopup(m_dialog, m_IDs.precision, text, false, select, decimalPlaces);
}

void GHelperIntegralOptionsDlg::InitializeRecord(SPlatformDialog* dialog, SHelperDataBoxOptions* record) {
    m_dialog = dialog;
    m_record = record;
    m_radioIDs = {m_IDs.decimalPlaces, m_IDs.sigFigs};
    if (record == nullptr)
        return;
    FillDigits(LongToString(record->m_precision), record->m_precisionDecimal, record->m_precisionGiven);
    if (record->m_precisionKindGiven) {
        OSSetCheckState(m_dialog, m_IDs.decimalPlaces, record->m_precisionDecimal);
        OSSetCheckState(m_dialog, m_IDs.sigFigs, !record->m_precisionDecimal);
    }
    OSTriStateSetState(m_dialog, m_IDs.showObject, record->m_visibleGiven, record->m_visible);
    OSTriStateSetState(m_dialog, m_IDs.entireRange, record->m_entireRangeGiven, record->m_entireRange);
}

void GHelperIntegralOptionsDlg::SetKind(bool decimalPlaces) {
    if (m_record == nullptr || IsPrecisionFixed())
        return;
    SetRadioGroup(m_dialog, m_radioIDs, decimalPlaces ? m_IDs.decimalPlaces : m_IDs.sigFigs);
    m_record->m_precisionKindGiven = true;
    m_record->m_precisionDecimal = decimalPlaces;
    // A row the user chose while the digits were undecided stays chosen.
    const bool chosen = OSGetPopupIndex(m_dialog, m_IDs.precision) >= 0;
    std::wstring text;
    OSGetControlText(m_dialog, m_IDs.precision, text);
    FillDigits(text, decimalPlaces, chosen);
}

void GHelperIntegralOptionsDlg::OnDecimalPlaces() {
    SetKind(true);
}

void GHelperIntegralOptionsDlg::OnSigFigs() {
    SetKind(false);
}

void GHelperIntegralOptionsDlg::OnShowObject() {
    if (m_record != nullptr)
        m_record->m_visibleGiven = OSTriStateOnClick(m_dialog, m_IDs.showObject);
}

void GHelperIntegralOptionsDlg::OnUseEntireRange() {
    if (m_record != nullptr)
        m_record->m_entireRangeGiven = OSTriStateOnClick(m_dialog, m_IDs.entireRange);
}

void GHelperIntegralOptionsDlg::OnAppearance() {
    if (m_record == nullptr)
        return;
    const STextAppearanceFields fields = GetTextAppearanceFields(*m_record);
    STextAppearance appearance = TextAppearanceFromFields(fields, 2);
    if (OSAppearanceDialog(2, appearance))
        TextAppearanceToFields(appearance, fields);
}

bool GHelperIntegralOptionsDlg::OnOK() {
    if (m_record == nullptr)
        return true;
    if (!IsPrecisionFixed()) {
        m_record->m_precisionDecimal = OSGetCheckState(m_dialog, m_IDs.decimalPlaces);
        // An undecided precision (no row) keeps each box's.
        if (OSGetPopupIndex(m_dialog, m_IDs.precision) >= 0) {
            std::wstring text;
            OSGetControlText(m_dialog, m_IDs.precision, text);
            m_record->m_precision = StringToInt(text);
            m_record->m_precisionGiven = true;
        }
    }
    OSTriStateGetState(m_dialog, m_IDs.showObject, &m_record->m_visibleGiven, &m_record->m_visible);
    OSTriStateGetState(m_dialog, m_IDs.entireRange, &m_record->m_entireRangeGiven, &m_record->m_entireRange);
    return true;
}

void GHelperIntegralOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}

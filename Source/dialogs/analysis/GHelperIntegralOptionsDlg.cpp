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

GHelperIntegralOptionsDlg::GHelperIntegralOptionsDlg(const SControlIDs& ids) : fIDs(ids) {}

void GHelperIntegralOptionsDlg::Initialize(SPlatformDialog* dialog,
                                           SGUIHelperDataIntegralDlgOptions* record) {
    InitializeRecord(dialog, record);
}

bool GHelperIntegralOptionsDlg::IsPrecisionFixed() const {
    return false;
}

void GHelperIntegralOptionsDlg::FillDigits(std::wstring text, bool decimalPlaces, bool select) {
    FillPrecisionPopup(m_dialog, fIDs.precision, text, false, select, decimalPlaces);
}

void GHelperIntegralOptionsDlg::InitializeRecord(SPlatformDialog* dialog, SHelperDataBoxOptions* record) {
    m_dialog = dialog;
    fRecord = record;
    m_radioIDs = {fIDs.decimalPlaces, fIDs.sigFigs};
    if (record == nullptr)
        return;
    FillDigits(LongToString(record->m_precision), record->m_precisionDecimal, record->m_precisionGiven);
    if (record->m_precisionKindGiven) {
        OSSetCheckState(m_dialog, fIDs.decimalPlaces, record->m_precisionDecimal);
        OSSetCheckState(m_dialog, fIDs.sigFigs, !record->m_precisionDecimal);
    }
    OSTriStateSetState(m_dialog, fIDs.showObject, record->m_visibleGiven, record->m_visible);
    OSTriStateSetState(m_dialog, fIDs.entireRange, record->m_entireRangeGiven, record->m_entireRange);
}

void GHelperIntegralOptionsDlg::SetKind(bool decimalPlaces) {
    if (fRecord == nullptr || IsPrecisionFixed())
        return;
    SetRadioGroup(m_dialog, m_radioIDs, decimalPlaces ? fIDs.decimalPlaces : fIDs.sigFigs);
    fRecord->m_precisionKindGiven = true;
    fRecord->m_precisionDecimal = decimalPlaces;
    // A row the user chose while the digits were undecided stays chosen.
    const bool chosen = OSGetPopupIndex(m_dialog, fIDs.precision) >= 0;
    std::wstring text;
    OSGetControlText(m_dialog, fIDs.precision, text);
    FillDigits(text, decimalPlaces, chosen);
}

void GHelperIntegralOptionsDlg::OnDecimalPlaces() {
    SetKind(true);
}

void GHelperIntegralOptionsDlg::OnSigFigs() {
    SetKind(false);
}

void GHelperIntegralOptionsDlg::OnShowObject() {
    if (fRecord != nullptr)
        fRecord->m_visibleGiven = OSTriStateOnClick(m_dialog, fIDs.showObject);
}

void GHelperIntegralOptionsDlg::OnUseEntireRange() {
    if (fRecord != nullptr)
        fRecord->m_entireRangeGiven = OSTriStateOnClick(m_dialog, fIDs.entireRange);
}

void GHelperIntegralOptionsDlg::OnAppearance() {
    if (fRecord == nullptr)
        return;
    const STextAppearanceFields fields = GetTextAppearanceFields(*fRecord);
    STextAppearance appearance = TextAppearanceFromFields(fields, 2);
    if (OSAppearanceDialog(2, appearance))
        TextAppearanceToFields(appearance, fields);
}

bool GHelperIntegralOptionsDlg::OnOK() {
    if (fRecord == nullptr)
        return true;
    if (!IsPrecisionFixed()) {
        fRecord->m_precisionDecimal = OSGetCheckState(m_dialog, fIDs.decimalPlaces);
        // An undecided precision (no row) keeps each box's.
        if (OSGetPopupIndex(m_dialog, fIDs.precision) >= 0) {
            std::wstring text;
            OSGetControlText(m_dialog, fIDs.precision, text);
            fRecord->m_precision = StringToInt(text);
            fRecord->m_precisionGiven = true;
        }
    }
    OSTriStateGetState(m_dialog, fIDs.showObject, &fRecord->m_visibleGiven, &fRecord->m_visible);
    OSTriStateGetState(m_dialog, fIDs.entireRange, &fRecord->m_entireRangeGiven, &fRecord->m_entireRange);
    return true;
}

void GHelperIntegralOptionsDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}

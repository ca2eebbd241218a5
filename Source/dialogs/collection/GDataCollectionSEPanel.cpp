// The selected-events page of the data-collection dialog: filling its controls, the use-time box and
// reading the controls back.
#include "dialogs/collection/GDataCollectionSEPanel.h"

#include "collect/settings/GCollectionRecord.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/collection/GCollectionPanelHelpers.h"

#include <string>

namespace {

// Carries the choice between the event's time and a named column from the collection record to the
// page and back. Initialize stores both pointers and fills the page; GetControls writes the unit,
// the texts and the two flags back, and until then the record stays as it was. The box in the
// dialog, not the record's flag, decides which controls can be edited, so OnUseTimeCheck serves
// the first fill as well as later changes.
const char kSourceFile[] = "GDataCollectionSEPanel";

} // namespace

void GDataCollectionSEPanel::Initialize(SPlatformDialog* dialog, GCollectionRecord* record) {
    m_dialog = dialog;
    m_record = record;
    SetControls();
}

void GDataCollectionSEPanel::SetControls() {
    if (!Assert(m_record != nullptr, kSourceFile, "SetControls", __LINE__, L"no record"))
        return;
    const GCollectionRecord& record = *m_record;
    FillCollectionModePopup(m_dialog, kSEPanelModePopup, L"IDSX_DATA_COLLECT_MODE_SELECTED_EVENT");
    // The unit code is used as the row number, and GetControls stores the row as the code, so the
    // order of the list has to match the codes.
    OSSetPopupItems(m_dialog, kSEPanelTimeUnits, GetTimeUnitsStringList(false, true, kTimeUnitMilliseconds),
                    std::wstring(), record.m_timeUnit);
    OSSetCheckState(m_dialog, kSEPanelUseTime, record.m_bSelectedEventUseTime);
    // Reads the box set just above; called before that, it would enable the controls by the box's
    // former state.
    OnUseTimeCheck();
    OSSetControlText(m_dialog, kSEPanelName, record.m_selectedEventHeader.m_name);
    OSSetControlText(m_dialog, kSEPanelShortName, record.m_selectedEventHeader.m_shortName);
    OSSetControlText(m_dialog, kSEPanelUnits, record.m_selectedEventHeader.m_units);
    OSSetControlText(m_dialog, kSEPanelInfo,
                     GetCollectHandlerMessages(record, GCollectionRecord::kModeSelectedEvents));
    OSSetCheckState(m_dialog, kSEPanelAverage, record.m_bSEAverageData);
    SetAveragingCaption(m_dialog, kSEPanelAverage);
    DisableOKWhileCollecting(m_dialog);
}

void GDataCollectionSEPanel::OnUseTimeCheck() {
    const bool useTime = OSGetCheckState(m_dialog, kSEPanelUseTime);
    for (int32_t id : {kSEPanelTimeUnitsCaption, kSEPanelTimeUnits})
        OSEnableControl(m_dialog, id, useTime);
    // The opposite of the unit controls: with the box on, these nine are disabled and the unit
    // popup is enabled.
    for (int32_t id :
         {kSEPanelNameCaption, kSEPanelName, kSEPanelNameSymbol, kSEPanelShortNameCaption, kSEPanelShortName,
          kSEPanelShortNameSymbol, kSEPanelUnitsCaption, kSEPanelUnits, kSEPanelUnitsSymbol})
        OSEnableControl(m_dialog, id, !useTime);
}

void GDataCollectionSEPanel::GetControls() {
    if (!Assert(m_record != nullptr, kSourceFile, "GetControls", __LINE__, L"no record"))
        return;
    GCollectionRecord& record = *m_record;
    record.m_bSelectedEventUseTime = OSGetCheckState(m_dialog, kSEPanelUseTime);
    // A popup without a chosen row leaves the unit the time-based page shares.
    const int32_t row = OSGetPopupIndex(m_dialog, kSEPanelTimeUnits);
    // Row 0 is a real choice, so only a negative row is skipped. The unit is stored even while the
    // box is off.
    if (row >= 0)
        record.m_timeUnit = row;
    // The texts are kept with the time in use, for the user who turns it off again.
    record.m_selectedEventHeader.m_name = ControlText(m_dialog, kSEPanelName);
    record.m_selectedEventHeader.m_shortName = ControlText(m_dialog, kSEPanelShortName);
    record.m_selectedEventHeader.m_units = ControlText(m_dialog, kSEPanelUnits);
    record.m_bSEAverageData = OSGetCheckState(m_dialog, kSEPanelAverage);
}

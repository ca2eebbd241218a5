// The digital-events page of the data-collection dialog: filling its controls, its two radio buttons
// and reading the controls back.
#include "dialogs/collection/GDataCollectionDigitalPanel.h"

#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"
#include "dialogs/collection/GCollectionPanelHelpers.h"

#include <string>

namespace {

// Carries the end condition of a digital-events run between the collection record and the page's
// controls. Initialize stores the dialog and the record and fills the page at once; GetControls
// later writes the controls' state back. The two radio handlers change controls only, so a choice
// reaches the record through GetControls alone. EnableNumEventsEdit takes the radio state from the
// dialog, so it has to run after each change of that state.
const char kSourceFile[] = "GDataCollectionDigitalPanel";

} // namespace

void GDataCollectionDigitalPanel::Initialize(SPlatformDialog* dialog, GCollectionRecord* record) {
    m_dialog = dialog;
    m_record = record;
    // Both radio handlers pass this group to SetRadioGroup, so it must hold both ids before either
    // of them runs.
    fRadioGroup = {kDigitalPanelEndOnStop, kDigitalPanelEndAfter};
    SetControls();
}

void GDataCollectionDigitalPanel::SetControls() {
    if (!Assert(m_record != nullptr, kSourceFile, "SetControls", __LINE__, L"no record"))
        return;
    const GCollectionRecord& record = *m_record;
    FillCollectionModePopup(m_dialog, kDigitalPanelModePopup, L"IDSX_DATA_COLLECT_MODE_DIGITAL_EVENT");
    // One flag gives the two buttons opposite states, so a fill leaves exactly one of them on.
    OSSetCheckState(m_dialog, kDigitalPanelEndOnStop, !record.m_bEndDigitalAfterNum);
    OSSetCheckState(m_dialog, kDigitalPanelEndAfter, record.m_bEndDigitalAfterNum);
    OSSetControlText(m_dialog, kDigitalPanelNumEvents, UnsignedLongToString(record.m_numDigitalEvents));
    // Must follow the two check states above, since it reads the button back from the dialog and
    // not the record's flag.
    EnableNumEventsEdit();
    OSSetControlText(m_dialog, kDigitalPanelInfo,
                     GetCollectHandlerMessages(record, GCollectionRecord::kModeDigitalEvents));
    DisableOKWhileCollecting(m_dialog);
}

void GDataCollectionDigitalPanel::OnEndAfterRadio() {
    SetRadioGroup(m_dialog, fRadioGroup, kDigitalPanelEndAfter);
    EnableNumEventsEdit();
}

void GDataCollectionDigitalPanel::OnEndOnStopRadio() {
    SetRadioGroup(m_dialog, fRadioGroup, kDigitalPanelEndOnStop);
    EnableNumEventsEdit();
}

void GDataCollectionDigitalPanel::EnableNumEventsEdit() {
    OSEnableControl(m_dialog, kDigitalPanelNumEvents, OSGetCheckState(m_dialog, kDigitalPanelEndAfter));
}

void GDataCollectionDigitalPanel::GetControls() {
    if (!Assert(m_record != nullptr, kSourceFile, "GetControls", __LINE__, L"no record"))
        return;
    GCollectionRecord& record = *m_record;
    record.m_bEndDigitalAfterNum = OSGetCheckState(m_dialog, kDigitalPanelEndAfter);
    std::wstring text;
    // The number is read whichever button is on, so the text of a disabled edit is stored too.
    OSGetControlText(m_dialog, kDigitalPanelNumEvents, text);
    // Text that is no whole number stores 0, which the record's validation refuses; so does a
    // negative count, kept negative-free here rather than wrapped into a huge one.
    const int32_t count = StringToInt(text);
    // Typed 25 stores 25; typed -3 stores 0, where a bare cast to uint32_t would give 4294967293.
    record.m_numDigitalEvents = count > 0 ? static_cast<uint32_t>(count) : 0;
}

// The remote-data retrieval dialog logic.
#include "dialogs/devices/GRemoteRetrieveDlg.h"

#include "core/GHelpTopics.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"

void GRemoteRetrieveDlg::Initialize(SPlatformDialog* dialog, SRemoteRetrieveRecord* record) {
    m_dialog = dialog;
    fRecord = record;
    if (record == nullptr)
        return;
    OSSetCheckState(dialog, kCurrentDocument, record->m_destination == 0);
    OSSetCheckState(dialog, kOpenDocument, record->m_destination == 1);
    OSSetCheckState(dialog, kOpenAndDiscard, record->m_destination == 2);
    OSSetCheckState(dialog, kMakeAvailable, record->m_bMakeAvailable);
    OSSetControlText(dialog, kMakeAvailable, record->m_makeAvailableText);
    OSShowControl(dialog, kMakeAvailable, !record->m_makeAvailableText.empty());
    OSSetCheckState(dialog, kDisableSensors, true);
    OSSetControlText(dialog, kDisableSensors, record->m_disableSensorsText);
    OSShowControl(dialog, kDisableSensors, false);
}

void GRemoteRetrieveDlg::OnDestination(int32_t id) {
    SetRadioGroup(m_dialog, fDestinations, id);
}

bool GRemoteRetrieveDlg::OnOK() {
    if (fRecord == nullptr)
        return true;
    if (OSGetCheckState(m_dialog, kCurrentDocument))
        fRecord->m_destination = 0;
    else if (OSGetCheckState(m_dialog, kOpenDocument))
        fRecord->m_destination = 1;
    else if (OSGetCheckState(m_dialog, kOpenAndDiscard))
        fRecord->m_destination = 2;
    fRecord->m_bMakeAvailable = OSGetCheckState(m_dialog, kMakeAvailable);
    fRecord->m_bDisableSensors = OSGetCheckState(m_dialog, kDisableSensors);
    return true;
}

void GRemoteRetrieveDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpPage);
}

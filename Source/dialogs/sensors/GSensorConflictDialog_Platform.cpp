// The sensor conflict dialog's platform dialog until its window exists: a store of its controls, and
// a modal run that hands the dialog logic to the dialog responder, which plays the user on it (tests
// script it; without a responder the run ends at once, as when the user continues without
// collection).
#include "dialogs/sensors/GSensorConflictDialog.h"

#include "core/OSDialogControls.h"
#include "core/OSDialogs.h"

#include <any>

bool GSensorConflictDialog::OSInitialize() {
    if (m_dialog == nullptr) {
        m_dialog = OSNewDialogStore();
        for (int32_t id : {kInfoText, kFoundText, kWirelessConnectText})
            OSAddControl(m_dialog, id, EControlKind::kText);
        OSAddControl(m_dialog, kMissingSensorsList, EControlKind::kList);
        for (int32_t id : {kSensorPopup, kInterfaceAndChannelPopup})
            OSAddControl(m_dialog, id, EControlKind::kPopup);
        for (int32_t id :
             {kConnectButton, kScanForWirelessButton, kContinueWithoutCollectionButton, kHelpButton})
            OSAddControl(m_dialog, id, EControlKind::kButton);
        // This platform offers no scan for wireless dynamics sensors.
        OSShowControl(m_dialog, kScanForWirelessButton, false);
    }
    InitInfoText();
    return true;
}

bool GSensorConflictDialog::OSRunDialog() {
    return AnswerDialog("GSensorConflictDialog::OSRunDialog", std::any(this)) &&
           OSDialogResponse(m_dialog) == -5;
}

void GSensorConflictDialog::OSCloseDialog() {
    if (m_dialog != nullptr)
        OSEndDialog(m_dialog, false);
}

void GSensorConflictDialog::OSDisposeDialog() {
    if (m_dialog != nullptr)
        OSDeleteDialogStore(m_dialog);
    m_dialog = nullptr;
}

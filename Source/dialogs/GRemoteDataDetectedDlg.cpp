// The remote-data-detected dialog logic.
#include "dialogs/GRemoteDataDetectedDlg.h"

#include "core/OSDialogControls.h"

void GRemoteDataDetectedDlg::Initialize(SPlatformDialog* dialog, SRemoteDataDetectedRecord* record) {
    m_dialog = dialog;
    // The dialog is stored before this check, so a null record leaves m_dialog set and both
    // controls untouched.
    if (record == nullptr)
        return;
    OSSetControlText(dialog, kMessage, record->m_message);
    OSShowControl(dialog, kCancelButton, record->m_bCancelShown);
}

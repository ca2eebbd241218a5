// The dialog logic base: defaults of the operations.
#include "core/GXPlatformDlg.h"

#include "core/OSDialogControls.h"

bool GXPlatformDlg::OnOK() {
    return false;
}

void GXPlatformDlg::OnHelp() {}

void GXPlatformDlg::OnCancel() {}

void GXPlatformDlg::OnTimer() {}

void GXPlatformDlg::OnControlEnter(int32_t) {}

void GXPlatformDlg::OnControlLeave(int32_t) {}

void GXPlatformDlg::GetControls() {}

void GXPlatformDlg::SetControls() {}

void GXPlatformDlg::DoSetControls() {
    SetControls();
}

void GXPlatformDlg::DoGetControls() {
    GetControls();
}

void InsertTextAtSelection(SPlatformDialog* dialog, int32_t id, const std::wstring& text) {
    OSEditReplaceSelection(dialog, id, text);
}

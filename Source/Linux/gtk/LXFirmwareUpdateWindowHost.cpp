// The firmware-update window behind the brain's hooks.
#include "Linux/gtk/LXFirmwareUpdateWindowHost.h"

#include "Linux/gtk/LXMainWindow.h"
#include "Linux/gtk/dialogs/devices/LXFirmwareUpdateDlg.h"
#include "core/OSDialogControls.h"

LXFirmwareUpdateWindowHost::LXFirmwareUpdateWindowHost() = default;

LXFirmwareUpdateWindowHost::~LXFirmwareUpdateWindowHost() {
    if (GetFirmwareWindowView() == this)
        SetFirmwareWindowView(nullptr);
    // At the program's end the toolkit may be gone: the window is left to the process's end.
    (void)fWindow.release();
}

void LXFirmwareUpdateWindowHost::DestroyWindow() {
    fWindow.reset();
    fMainWindow = nullptr;
}

void LXFirmwareUpdateWindowHost::PrepareForUpdates() {
    // A window made over an earlier main window belongs to that one.
    if (fWindow && fMainWindow != LXMainWindow::Get())
        DestroyWindow();
    if (!fWindow) {
        fWindow = std::make_unique<LXFirmwareUpdateDlg>();
        fMainWindow = LXMainWindow::Get();
        return;
    }
    OSEnableControl(fWindow->GetHandle(), LXDialog::kOKButtonID, false);
}

void LXFirmwareUpdateWindowHost::AddDevice(const SFirmwareProgress& record) {
    if (!fWindow)
        PrepareForUpdates();
    fWindow->show();
    fWindow->GetLogic().AddDevice(record);
}

void LXFirmwareUpdateWindowHost::ShowProgress(const SFirmwareProgress& record) {
    if (fWindow)
        fWindow->GetLogic().UpdateDeviceStatus(record);
}

void LXFirmwareUpdateWindowHost::AllowClose() {
    if (fWindow)
        OSEnableControl(fWindow->GetHandle(), LXDialog::kOKButtonID, true);
}

LXFirmwareUpdateWindowHost& InstallFirmwareUpdateWindow() {
    static LXFirmwareUpdateWindowHost host;
    SetFirmwareWindowView(&host);
    return host;
}

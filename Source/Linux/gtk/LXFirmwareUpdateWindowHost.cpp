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
    (void)m_window.release();
}

void LXFirmwareUpdateWindowHost::DestroyWindow() {
    m_window.reset();
    m_mainWindow = nullptr;
}

void LXFirmwareUpdateWindowHost::PrepareForUpdates() {
    // A window made over an earlier main window belongs to that one.
    if (m_window && m_mainWindow != LXMainWindow::Get())
        DestroyWindow();
    if (!m_window) {
        m_window = std::make_unique<LXFirmwareUpdateDlg>();
        m_mainWindow = LXMainWindow::Get();
        return;
    }
    OSEnableControl(m_window->GetHandle(), LXDialog::kOKButtonID, false);
}

void LXFirmwareUpdateWindowHost::AddDevice(const SFirmwareProgress& record) {
    if (!m_window)
        PrepareForUpdates();
    m_window->show();
    m_window->GetLogic().AddDevice(record);
}

void LXFirmwareUpdateWindowHost::ShowProgress(const SFirmwareProgress& record) {
    if (m_window)
        m_window->GetLogic().UpdateDeviceStatus(record);
}

void LXFirmwareUpdateWindowHost::AllowClose() {
    if (m_window)
        OSEnableControl(m_window->GetHandle(), LXDialog::kOKButtonID, true);
}

LXFirmwareUpdateWindowHost& InstallFirmwareUpdateWindow() {
    static LXFirmwareUpdateWindowHost host;
    SetFirmwareWindowView(&host);
    return host;
}

#pragma once
// The shell's firmware-update window behind the brain's firmware hooks: made at the first update run
// and kept for the program's life (made again only for a new main window).
//
// GUI thread only.

#include "Linux/LXFirmwareWindowView.h"

#include <memory>

class LXFirmwareUpdateDlg;
class LXMainWindow;

class LXFirmwareUpdateWindowHost : public LXFirmwareWindowView {
public:
    LXFirmwareUpdateWindowHost();
    ~LXFirmwareUpdateWindowHost() override;

    void PrepareForUpdates() override;
    void AddDevice(const SFirmwareProgress& record) override;
    void ShowProgress(const SFirmwareProgress& record) override;
    void AllowClose() override;

    // The window, or null before the first update run.
    LXFirmwareUpdateDlg* GetWindow() const { return fWindow.get(); }
    // Destroys the window (the next update run makes a new one).
    void DestroyWindow();

private:
    std::unique_ptr<LXFirmwareUpdateDlg> fWindow;
    const LXMainWindow* fMainWindow = nullptr;
};

// The program's host, installed behind the brain's hooks.
LXFirmwareUpdateWindowHost& InstallFirmwareUpdateWindow();

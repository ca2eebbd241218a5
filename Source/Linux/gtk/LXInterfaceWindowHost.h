#pragma once
// The shell's sensor-setup windows: for each window logic the GTK window of its family (the USB
// link, the motion detector, the temperature probe and the wireless dynamics sensor), made hidden,
// shown, hidden, made sensitive, refreshed, given its sensor catalogue and deleted for the logic.
// Families without a window here get none.
//
// GUI thread only.

#include "app/GKDXInterfaceWindowHost.h"

#include <functional>
#include <map>
#include <memory>

class LXInterfaceWindow;

class LXInterfaceWindowHost : public GKDXInterfaceWindowHost {
public:
    LXInterfaceWindowHost();
    ~LXInterfaceWindowHost() override;

    bool CreateWindow(GKDXInterface& logic, int32_t family) override;
    bool HasWindow(const GKDXInterface& logic) const override;
    void ShowWindow(GKDXInterface& logic) override;
    void HideWindow(GKDXInterface& logic) override;
    bool IsWindowVisible(const GKDXInterface& logic) const override;
    void SetWindowSensitive(GKDXInterface& logic, bool sensitive) override;
    void UpdateWindowControls(GKDXInterface& logic) override;
    void SetupAnalogCatalog(GKDXInterface& logic, const std::vector<SSensorRecord>& records,
                            const std::wstring& title) override;
    void DestroyWindow(GKDXInterface& logic) override;

    // The logic's window, or null.
    LXInterfaceWindow* WindowOf(const GKDXInterface& logic) const;

private:
    std::map<GKDXInterface*, std::unique_ptr<LXInterfaceWindow>, std::less<>> fWindows;
};

// Installs the shell's host for the program's run.
void InstallInterfaceWindowHost();

#pragma once
// The shell's sensor-setup windows: for each window logic the GTK window of its family (the USB
// link, the motion detector, the temperature probe, the wireless dynamics sensor, the older
// multi-channel interface and the handheld family), made hidden, shown, hidden, made sensitive,
// refreshed, given its sensor catalogues, placed on the screen and deleted for the logic. The two
// multi-channel families come in a normal and a small-screen form, chosen once per window when it is
// made. Families without a window here get none (traced).
//
// GUI thread only.

#include "app/GKDXInterfaceWindowHost.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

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
    void SetupDigitalCatalog(GKDXInterface& logic, const std::vector<SSensorRecord>& records,
                             const std::wstring& title) override;
    void UpdateSiteButtons(GKDXInterface& logic) override;
    bool GetWindowFrame(const GKDXInterface& logic, GIntRect& frame) const override;
    void SetWindowFrame(GKDXInterface& logic, const GIntRect& frame) override;

    // The logic's window, or null.
    LXInterfaceWindow* WindowOf(const GKDXInterface& logic) const;

    // Whether the host has its row for the family, one without a window among them: every family of
    // the family table has one.
    static bool HasFamilyRow(int32_t family);
    // Whether a window laid out from the layout gets its small-screen form: the layout's file is
    // read, then its "_W" and "_H" keys (0 when missing) go to UseSmallScreenLayout.
    static bool ChooseSmallForm(const std::wstring& layout);
    // Makes the window of a multi-channel family (32 the older interface, 43 the handheld, whose
    // maker also serves its mini sibling, 44) in the form chosen. The shell installs the makers of
    // its windows; tests install their own. A family without a maker gets no window.
    using MultiChannelWindowMaker = std::unique_ptr<LXInterfaceWindow> (*)(GKDXInterface& logic, bool small);
    static MultiChannelWindowMaker SetMultiChannelWindowMaker(int32_t family, MultiChannelWindowMaker maker);

private:
    std::map<GKDXInterface*, std::unique_ptr<LXInterfaceWindow>, std::less<>> fWindows;
};

// Installs the shell's host for the program's run, with the makers of the multi-channel windows.
void InstallInterfaceWindowHost();
// Installs the makers of the shell's multi-channel windows.
void InstallMultiChannelWindowMakers();

#pragma once
// The native windows of the sensor-setup window logics: the shell installs a host that makes each
// family's window for its logic, shows, hides, enables and refreshes it, hands it its sensor
// catalogue and deletes it. Without a host (headless) no logic has a native window and the utility
// window keeps its visibility itself.
//
// GUI thread only.

#include "core/GIntRect.h"

#include <cstdint>
#include <string>
#include <vector>

class GKDXInterface;
struct SSensorRecord;

class GKDXInterfaceWindowHost {
public:
    virtual ~GKDXInterfaceWindowHost() = default;

    // Makes the native window of the family (a source type number) for the logic, hidden, and gives
    // the logic its controls (SetPlatformDialog); false when the host has no window for the family.
    virtual bool CreateWindow(GKDXInterface& logic, int32_t family) = 0;
    // Whether the host holds a native window for the logic.
    virtual bool HasWindow(const GKDXInterface& logic) const = 0;
    // Refreshes the window's controls, then shows it.
    virtual void ShowWindow(GKDXInterface& logic) = 0;
    virtual void HideWindow(GKDXInterface& logic) = 0;
    virtual bool IsWindowVisible(const GKDXInterface& logic) const = 0;
    // Makes the window's controls sensitive or not, as the family's window decides.
    virtual void SetWindowSensitive(GKDXInterface& logic, bool sensitive) = 0;
    // Brings every control of the window up to date.
    virtual void UpdateWindowControls(GKDXInterface& logic) = 0;
    // Fills the window's analog sensor list; nothing for a window without one.
    virtual void SetupAnalogCatalog(GKDXInterface& logic, const std::vector<SSensorRecord>& records,
                                    const std::wstring& title) = 0;
    // Deletes the window and clears the logic's controls; nothing without one.
    virtual void DestroyWindow(GKDXInterface& logic) = 0;
    // Fills the window's digital sensor list; nothing for a window without one.
    virtual void SetupDigitalCatalog(GKDXInterface& /*logic*/, const std::vector<SSensorRecord>& /*records*/,
                                     const std::wstring& /*title*/) {}
    // The window's channel buttons redraw their sensors; nothing for a window without them.
    virtual void UpdateSiteButtons(GKDXInterface& /*logic*/) {}
    // The window's frame on the screen, in pixels: false, the frame left alone, for a host that
    // does not tell it.
    virtual bool GetWindowFrame(const GKDXInterface& /*logic*/, GIntRect& /*frame*/) const { return false; }
    // Puts the window's frame at the rectangle (its top left, and its size when it has one), as far
    // as the screen's work area lets it; nothing for a host that does not place its windows.
    virtual void SetWindowFrame(GKDXInterface& /*logic*/, const GIntRect& /*frame*/) {}
};

// Installs the host (not owned; null removes it) and answers the one it replaces.
GKDXInterfaceWindowHost* SetKDXInterfaceWindowHost(GKDXInterfaceWindowHost* host);
GKDXInterfaceWindowHost* GetKDXInterfaceWindowHost();

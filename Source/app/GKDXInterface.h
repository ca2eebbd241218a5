#pragma once
// The platform-neutral logic of one source's sensor-setup window (object type 31), a child of the
// main window. It knows its source only by the source's object ID and looks the source up again for
// every operation: the source may go before its window. Each device family brings its own window
// class (made through the creator the dialog layer installs); the family's native window hands its
// controls to the logic as a platform dialog.
//
// Also here: dropping a sensor on a channel and the about text of the window's source.
//
// GUI thread only.

#include "page/GUtilityWindow.h"

#include <cstdint>
#include <string>

struct SPlatformDialog;

// Messages the setup window handles itself (each answered 0).
enum : int32_t {
    kMsgSetupLiveDataChanged = 280,  // after the brain processed collected or live data
    kMsgSetupCollectionStarts = 308, // controls refreshed, window disabled
    kMsgSetupCollectionStops = 309,  // controls refreshed, window enabled
    kMsgSetupToggle = 336,           // shown when hidden, hidden when shown
    kMsgSetupSensorsChanged = 337,   // a sensor was added, removed, recalibrated or switched units
};

class GKDXInterface : public GUtilityWindow {
public:
    // Controls the family windows make.
    enum : int32_t {
        kIDIdentify = 2156,
        kIDUpdateFirmware = 2782,
    };

    GKDXInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXInterface() override;

    int32_t Message(int32_t messageID, void* data) override;

    uint32_t GetSourceID() const { return m_sourceID; }
    // The controls of the native window; null until the family's window made them.
    SPlatformDialog* GetPlatformDialog() const { return m_platformDialog; }
    void SetPlatformDialog(SPlatformDialog* dialog) { m_platformDialog = dialog; }

    // Called by the main window right after it made the window: the family makes its native window.
    bool OSInitialize() override { return true; }
    // With a native window from the window host these go to it; without one the utility window
    // keeps its own state. Enabling makes the window's controls sensitive or not.
    bool OSIsWindowVisible() const override;
    void OSShow() override;
    void OSHide() override;
    void OSEnable() override;
    void OSDisable() override;
    // The frame of the native window on the screen, which the window host moves; the logic keeps
    // the rectangle too, for a host that does not tell the frame.
    GIntRect OSGetWindowPosition() override;
    void OSSetWindowPosition(const GIntRect& rect) override;
    // The family refreshes its controls (on 338, 308 and 309).
    virtual void OSUpdateControls() {}
    void OSUpdateWindow() override { OSUpdateControls(); }
    // Families with a sensor list fill it from the sensor map.
    virtual void OSUpdateSensorCatalogs() {}
    // Families redraw their channel buttons.
    virtual void OnSensorSetupChanged() {}
    virtual void OnLiveDataChanged() {}
    // Families open their help page.
    virtual void ShowHelp() {}

    // Asks the device to identify itself. Nothing while the source is offline or within the poll
    // window of an identification not yet followed up; the identify button keeps its state.
    void OnIdentify();
    // The title names the source, without its port.
    void UpdateTitle();
    // The firmware-update button is shown for sources whose firmware this program updates, and
    // enabled while no collection or update runs, the source is online and a newer file is at hand.
    void UpdateFirmwareButton();
    // The about text of the window's source; empty when it is offline or its family tells none.
    std::wstring GetVersionInfo() const;

    // Whether the window host made a native window for this logic.
    bool HasNativeWindow() const;
    // Asks the window host for the family's native window (the family a source type number); true
    // when it made one, and true without a host, where the logic stands for its window itself.
    bool CreateNativeWindow(int32_t family);
    // Deletes the native window and forgets its controls; nothing without one. The families call it
    // from their destructors, the base's destructor once more for a family that does not.
    void DestroyNativeWindow();
    // Refreshes the native window's controls when it exists and is shown; a hidden window is
    // refreshed when it is shown.
    void UpdateShownWindow();

    // Puts the sensor of the sensor-map ID name on the channel, replacing a different sensor there;
    // false when the old sensor may not go or the new one does not connect.
    static bool DragSensorToChannel(uint32_t sourceID, int32_t channel, const std::wstring& sensorIDName);

private:
    uint32_t m_sourceID;
    SPlatformDialog* m_platformDialog = nullptr;
};

// Whether sources of the interface kind have a sensor-setup window.
bool HasSensorSetupWindow(int32_t interfaceKind);
// Whether the about texts (GetVersionInfo) have their row for the family, one that tells none among
// them: every family of the family table has one.
bool HasAboutRow(int32_t family);

// Makes the setup window of a source of an interface kind that has one. The dialog layer installs
// the one that makes each family's window; without one, every kind gets the plain window.
using KDXInterfaceCreator = GKDXInterface* (*)(GStdObject* mainWindow, uint32_t sourceID,
                                               int32_t interfaceKind);
void SetKDXInterfaceCreator(KDXInterfaceCreator creator);
GKDXInterface* CreateKDXInterface(GStdObject* mainWindow, uint32_t sourceID, int32_t interfaceKind);

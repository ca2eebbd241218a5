#pragma once
// The platform-neutral logic of the main window (object type and ID 7). It creates the data browser
// (ID 8) and the replay window (ID 9) as its children and keeps them for its life, and passes the
// application messages meant for them on.
//
// It routes, and passes display updates (186) on to the platform's main window.
//
// GUI thread only.

#include "core/GStdObject.h"

#include <cstdint>

class GDataBrowser;
class GReplayWindow;

// Messages the main window logic handles or passes on.
enum : int32_t {
    kMsgMainRefreshDisplay = 186,  // menus, toolbar and live readouts
    kMsgMainUpdateDevices = 187,   // toolbar up to date with the connected devices
    kMsgMainHideSensorSetup = 550, // hides every device's sensor-setup window
};

class GMainWindow : public GStdObject {
public:
    explicit GMainWindow(GStdObject* parent);
    ~GMainWindow() override;

    // 117, 118, 120, 121, 172, 174 and 581 go to the data browser; 173, 175, 177, 178 and 180 to the
    // replay window; 186, 187 and 550 are its own; any other id is offered to its children in order.
    int32_t Message(int32_t messageID, void* data) override;

    GDataBrowser* GetDataBrowser() const { return m_dataBrowser; }
    GReplayWindow* GetReplayWindow() const { return m_replayWindow; }
    // How often the toolbar was brought up to date with the connected devices (187).
    int32_t GetDeviceUpdateCount() const { return m_deviceUpdateCount; }

    // Shows the main window (the GTK shell shows its own window).
    void OSShow();
    // The display update of 186 (data: optional int32_t* kind, 8 without): kind 6 refreshes the live
    // readouts only, 8 the readouts and the tool bar, every other kind the tool bar.
    void OSUpdateWindow(int32_t kind);

private:
    GDataBrowser* m_dataBrowser = nullptr;
    GReplayWindow* m_replayWindow = nullptr;
    int32_t m_deviceUpdateCount = 0;
};

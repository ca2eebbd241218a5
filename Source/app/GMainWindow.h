#pragma once
// The platform-neutral logic of the main window (object type and ID 7). It creates the data browser
// (ID 8) and the replay window (ID 9) as its children and keeps them for its life, and passes the
// application messages meant for them on. The sensor-setup windows of the sources are its children
// too: it makes them as sources come (each placed 50 pixels right and down from the last), deletes
// them as sources go, shows and hides them, and arranges them in rows over its client frame.
//
// It routes, and passes display updates (186) on to the platform's main window, which it is given
// when it is made (OSAttachMainWindow); without a shell it has none and its platform operations do
// nothing.
//
// GUI thread only.

#include "core/GIntRect.h"
#include "core/GStdObject.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class GDataBrowser;
class GKDXInterface;
class GReplayWindow;
class LXWindowServices;

// Messages the main window logic handles or passes on.
enum : int32_t {
    kMsgMainRefreshDisplay = 186, // menus, toolbar and live readouts
    kMsgMainUpdateDevices = 187,  // toolbar up to date with the connected devices
    // Sent when a collection stops: the tool bar, every child (the data browser, the replay window
    // and the setup windows are enabled again) and the current page are brought up to date.
    kMsgMainCollectionStopped = 309,
    kMsgMainRedrawPage = 573, // after an undo or redo: the current page is redrawn
    kMsgMainRedrawPageToo = 577,
    kMsgMainHideSensorSetup = 550, // hides every device's sensor-setup window
    // Data: uint32_t* the source's ID.
    kMsgMainSourceDestroyed = 542, // deletes the source's setup window
    kMsgMainSourceCreated = 543,   // makes the source's setup window
    kMsgMainToggleSensorSetup = 546,
    kMsgMainShowSensorSetup = 547,
    kMsgMainHideOneSensorSetup = 548,
    kMsgMainArrangeSensorSetups = 549, // no data: arranges and shows every setup window
};

// A tool-bar's bookkeeping record.
struct SToolbarStruct {
    int32_t m_number = -1;
    std::vector<int32_t> m_ids;
    bool m_flag = false;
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
    // On 186 and 187: when the brain holds more motion detectors than at the last look, the
    // document shows the graph-matching button on its tool bar.
    void CheckForNewMotionDetectors();

    // The sensor-setup window of the source; the last one when several are; null without one.
    GKDXInterface* GetKDXInterface(uint32_t sourceID) const;
    // How far the next new setup window is moved right and down from where it starts.
    int32_t GetCascadeOffset() const { return m_cascadeOffset; }
    // The client frame in screen pixels: the platform window's document area under its bars (the
    // whole window while no page view shows), or, without a window, the frame set here.
    GIntRect OSGetClientFrame() const;
    void SetClientFrameWithoutWindow(const GIntRect& frame) { fFrameWithoutWindow = frame; }

    // A copy of tool-bar record 0 or 1; any other index is reported and answers a fresh record.
    SToolbarStruct GetToolbarStruct(size_t index) const;
    // Recomputes the screen conversion, then every page of the document takes the page bounds that
    // go with it (454).
    void RefreshClientConversion();

    // Shows the main window (the GTK shell shows its own window).
    void OSShow();
    // Hides the platform window; nothing without one.
    void OSHide();
    // The platform window's state; false without one.
    bool OSIsMaximized() const;
    bool OSIsMinimized() const;
    // Asks the platform window to switch between full screen and normal.
    void OSToggleFullScreen();
    // The current page, when there is one, is redrawn whole.
    void OSInvalidateCurrentPage();
    // The platform's main window, or none.
    LXWindowServices* GetPlatformWindow() const { return m_platformWindow; }
    void SetPlatformWindow(LXWindowServices* window) { m_platformWindow = window; }
    // The display update of 186 (data: optional int32_t* kind, 8 without): kind 6 refreshes the live
    // readouts only, 8 the readouts and the tool bar, every other kind the tool bar.
    void OSUpdateWindow(int32_t kind);
    // A source connected (544) or disconnected (545): the platform's live-readout bar gives it a
    // button or takes it away. The ID is -1 when the message came without one.
    void OSCreateButtonForSource(int32_t sourceID);
    void OSRemoveButtonForSource(int32_t sourceID);

private:
    void CreateSensorSetupWindow(uint32_t sourceID);
    void ArrangeSensorSetupWindows();
    // The setup window of the source named by the message's data; null, with a trace, without one.
    GKDXInterface* SetupWindowOfMessage(const void* data, const char* function) const;

    GDataBrowser* m_dataBrowser = nullptr;
    GReplayWindow* m_replayWindow = nullptr;
    LXWindowServices* m_platformWindow = nullptr;
    int32_t m_deviceUpdateCount = 0;
    size_t m_motionDetectorCount = 0;
    int32_t m_cascadeOffset = 0;
    GIntRect fFrameWithoutWindow;
    std::array<SToolbarStruct, 7> m_toolbars;
};

// Platform: gives the main window logic the platform's main window; called once, at the end of its
// constructor.
void OSAttachMainWindow(GMainWindow& mainWindow);
// Platform: the main window's hook for 187, with the number the message carries (0 without); nothing
// on Linux.
void OSMainWindowMessageHook(GMainWindow& mainWindow, int32_t number);

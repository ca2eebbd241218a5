#pragma once
// The sensor-setup window of one source (object type 31), a child of the main window. It knows its
// source by the source's object ID. Until the device families bring their own windows, every
// interface kind that has a setup window gets this one.
//
// GUI thread only.

#include "page/GUtilityWindow.h"

#include <cstdint>

class GKDXInterface : public GUtilityWindow {
public:
    GKDXInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXInterface() override = default;

    uint32_t GetSourceID() const { return m_sourceID; }
    // Called by the main window right after it made the window; nothing to set up in the base.
    virtual void OSSetUp() {}

private:
    uint32_t m_sourceID;
};

// Whether sources of the interface kind have a sensor-setup window.
bool HasSensorSetupWindow(int32_t interfaceKind);

#pragma once
// One connected (or offline) measuring device as the data-collection side sees it. Its object type
// is its interface kind (kTypeSourceKDXTessaro to kTypeSourceKDXWattsUp). So far it holds the ID of
// its sensor-setup window, its port type and the connection test; the device families fill in the
// rest.
//
// GUI thread only.

#include "core/GStdObject.h"

#include <cstdint>

class GKDXSource : public GStdObject {
public:
    GKDXSource(int32_t interfaceKind, GStdObject* parent);
    ~GKDXSource() override = default;

    int32_t GetInterfaceKind() const { return GetType(); }
    // The object ID of the source's sensor-setup window; 0 without one.
    uint32_t GetSetupWindowID() const { return m_setupWindowID; }
    void SetSetupWindowID(uint32_t id) { m_setupWindowID = id; }
    // -1 while the source is connected to no port.
    int32_t GetPortType() const { return m_portType; }
    void SetPortType(int32_t type) { m_portType = type; }
    // 0 when the device answers, anything else when it does not; without a device, -1.
    virtual int32_t TestConnection();

private:
    uint32_t m_setupWindowID = 0;
    int32_t m_portType = -1;
};

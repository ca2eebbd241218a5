#pragma once
// One connected (or offline) measuring device as the data-collection side sees it. Its object type
// is its interface kind (kTypeSourceKDXTessaro to kTypeSourceKDXWattsUp). So far it holds the ID of
// its sensor-setup window, its port type, the connection test and what its sensors ask of it; the
// device families fill in the rest.
//
// GUI thread only.

#include "core/GStdObject.h"

#include <cstdint>
#include <vector>

class GKDXSensor;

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

    // Whether the source's device is open, its collection runs and its live readouts run. Until the
    // device transports and collect handlers come, their states are set from outside.
    bool IsDeviceOpen() const { return m_deviceOpen; }
    bool IsCollecting() const { return m_collecting; }
    // Live readouts run only on a connected source whose device is open.
    bool AreLiveReadoutsOn() const { return m_portType != -1 && m_deviceOpen && m_liveReadouts; }
    void SetActivityState(bool deviceOpen, bool collecting, bool liveReadouts) {
        m_deviceOpen = deviceOpen;
        m_collecting = collecting;
        m_liveReadouts = liveReadouts;
    }

    // Zeroes the sensor on the channel (nothing by default).
    virtual void KDXZeroSensor(int32_t channel);
    // KDXZeroSensor for each channel in order; returns their number.
    virtual int32_t KDXZeroSensors(const std::vector<int32_t>& channels);
    // A sensor of the source switched calibrations (nothing by default).
    virtual void CalibrationChanged(GKDXSensor* sensor);
    // Asks the interface for the auto-ID of the sensor on the channel; false when it cannot tell
    // (by default).
    virtual bool QueryChannelForID(int32_t channel, int32_t* autoID);

private:
    uint32_t m_setupWindowID = 0;
    int32_t m_portType = -1;
    bool m_deviceOpen = false;
    bool m_collecting = false;
    bool m_liveReadouts = false;
};

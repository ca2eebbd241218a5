#pragma once
// The receiver core of a GPS receiver source: it runs the receiver's protocol on its own and keeps
// the latest position report. This core is inert: it reads no receiver, so it never has a location,
// and its input time-outs and position readouts do nothing. Receiver protocols derive from it.
//
// The core's location is read on the collect thread while the GUI thread starts and stops the
// readouts: a core that reads a receiver keeps its location under its own lock.

#include <cstdint>
#include <limits>

// One position report, the quantities of the receiver source's channels 1 to 5.
struct SGPSLocation {
    double m_latitude = std::numeric_limits<double>::quiet_NaN();
    double m_longitude = std::numeric_limits<double>::quiet_NaN();
    double m_altitude = std::numeric_limits<double>::quiet_NaN();
    double m_speed = std::numeric_limits<double>::quiet_NaN();
    double m_direction = std::numeric_limits<double>::quiet_NaN();
};

class GKDXGPSCore {
public:
    GKDXGPSCore() = default;
    virtual ~GKDXGPSCore() = default;
    GKDXGPSCore(const GKDXGPSCore&) = delete;
    GKDXGPSCore& operator=(const GKDXGPSCore&) = delete;

    // Restarts the clocks that time out the receiver's input.
    virtual void RestartInputTimers();
    // Starts and stops the reading of the receiver's position reports (for a run and for live
    // readouts alike).
    virtual void StartPositionReports();
    virtual void StopPositionReports();
    // The latest position into *location; false when the core has none to give (location untouched).
    virtual bool GetCurrentLocation(SGPSLocation* location);
};

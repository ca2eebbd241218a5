#pragma once
// The protocol core of a GPS receiver source. The source calls its core for every receiver
// operation: the connection test, the live position, the check that the receiver is still there,
// and the retrieval of the waypoints, routes and tracks stored in the receiver. This base is the
// core of a receiver that did not answer: every device operation answers that nothing is there.
// Receiver protocols derive from it (the Garmin link and NMEA 0183).
//
// The core takes no lock of its own and must never be entered from two threads at once: its live
// position runs on the thread that drives the source's position update (the collect worker), the
// connection test and the retrieval on the GUI thread, and its callers keep them apart.

#include <atomic>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class GKDXSource;

// The horizontal error of a position or point whose error nobody knows.
constexpr double kGPSUnknownHorizontalError = 99999.0;

// One waypoint, route point or track point.
struct SGPSPoint {
    // The waypoint's identifier; empty for track points.
    std::wstring m_name;
    // A track point's seconds since the first point of its track; 0 without a time, and for
    // waypoints and route points.
    int32_t m_time = 0;
    double m_latitude = std::numeric_limits<double>::quiet_NaN();
    double m_longitude = std::numeric_limits<double>::quiet_NaN();
    double m_altitude = std::numeric_limits<double>::quiet_NaN();
    double m_speed = std::numeric_limits<double>::quiet_NaN();
    double m_heading = std::numeric_limits<double>::quiet_NaN();
    double m_horizontalError = kGPSUnknownHorizontalError;
};

// A route or a track.
struct SGPSPointList {
    std::wstring m_name;
    // A timed track's first point in seconds since 1970-01-01 00:00 UTC; 0 otherwise (always for
    // routes). A track is timed when this is above 0. 64 bits: receiver times run past 2038.
    int64_t m_startTime = 0;
    std::vector<SGPSPoint> m_points;
};

// A live position: degrees, metres, metres per second, heading in degrees clockwise from north
// (0 to below 360) and the horizontal error in metres.
struct SGPSPosition {
    double m_latitude = std::numeric_limits<double>::quiet_NaN();
    double m_longitude = std::numeric_limits<double>::quiet_NaN();
    double m_altitude = std::numeric_limits<double>::quiet_NaN();
    double m_speed = std::numeric_limits<double>::quiet_NaN();
    double m_heading = std::numeric_limits<double>::quiet_NaN();
    double m_horizontalError = kGPSUnknownHorizontalError;
};

// The retrieval's steps: idle, then waypoints, routes and tracks in turn.
enum : int32_t {
    kGPSRetrievalIdle = 0,
    kGPSRetrievalWaypoints = 1,
    kGPSRetrievalRoutes = 2,
    kGPSRetrievalTracks = 3,
};

class GKDXGPSCore {
public:
    // The size of the receive buffer the protocols fill one byte at a time.
    static constexpr size_t kReceiveBufferSize = 1000;

    explicit GKDXGPSCore(GKDXSource* source);
    virtual ~GKDXGPSCore();
    GKDXGPSCore(const GKDXGPSCore&) = delete;
    GKDXGPSCore& operator=(const GKDXGPSCore&) = delete;

    // Live readouts (and a collection) begin: the last valid input is now.
    virtual void BeginLiveReadouts();
    virtual void EndLiveReadouts();
    // The shortest sample period the receiver's reports allow, in seconds.
    virtual double GetMinimumSamplePeriod() const;
    virtual int32_t GetBaudRate() const;
    // An empty receive buffer, outside any frame.
    virtual void ResetReceiveState();
    // 0 when a receiver answered: its description and software version into the outputs; -1 here.
    virtual int32_t TestConnection(std::wstring* description, double* version);
    // Whether the receiver still answers; false here.
    virtual bool CheckGPSAttached();
    // Whether the receiver holds stored waypoints, routes or tracks; false here.
    virtual bool HasRemoteData();
    virtual bool GetSourceFlag() const;
    // Whether the core has a capability text to show (DisplayDetailsDlg); false here.
    virtual bool HasDetails() const;
    // Shows the capability text; the base has none (a fault).
    virtual void DisplayDetailsDlg();
    // The clocks that time the receiver's input out start again (a collection starts).
    virtual void RestartInputTimeout();
    // 0 with the live position in *position; -1 without one. wait: the caller can wait for a report.
    virtual int32_t GetCurrentPosition(SGPSPosition* position, bool wait);
    // A retrieval begins or ends: idle retrieval, no records announced, the last valid input is now.
    virtual void BeginRemoteRetrieval();
    virtual void EndRemoteRetrieval();
    // The resumable data steps: 1 call again (the status and counters were updated), 0 this kind is
    // complete, -1 failure. received / total: the records of this kind received and announced.
    // The base has no data (a fault, -1).
    virtual int32_t GetWaypointData(std::wstring* status, uint32_t* received, uint32_t* total);
    virtual int32_t GetRouteData(std::wstring* status, uint32_t* received, uint32_t* total);
    virtual int32_t GetTrackData(std::wstring* status, uint32_t* received, uint32_t* total);

    // Walks waypoints, routes and tracks in turn: 1 while there is more to do, 0 when all are
    // retrieved (the position is invalidated), -1 on a failure (the next call starts again with the
    // waypoints). The status text and counters are those of the step just taken.
    int32_t RetrieveAllData(std::wstring* status, uint32_t* received, uint32_t* total);
    // No valid position: latitude, longitude and altitude unknown (speed, heading and the
    // horizontal error keep their values).
    void InvalidatePosition();
    // The progress and done texts of a retrieval step (also traced). kind: the kind's name.
    static void SetGetDataStatusMessage(std::wstring* text, const std::wstring& kind, uint32_t number);
    static void SetStatusDoneMessage(std::wstring* text, const std::wstring& kind);
    // The names of the three kinds of stored data, from the resources.
    static std::wstring WaypointsName();
    static std::wstring RoutesName();
    static std::wstring TracksName();

    int32_t GetRetrievalState() const { return m_retrievalState; }
    bool IsPositionValid() const { return m_positionValid != 0; }
    const SGPSPosition& GetLivePosition() const { return m_position; }
    double GetLastValidInput() const { return m_lastValidInput; }

    // After a retrieval the source reads these by index to build its columns.
    std::vector<SGPSPoint> m_waypoints;
    std::vector<SGPSPointList> m_routes;
    std::vector<SGPSPointList> m_tracks;

protected:
    GKDXSource* GetSource() const { return m_source; }

    int32_t m_positionValid = 0;
    SGPSPosition m_position;
    uint8_t m_receiveBuffer[kReceiveBufferSize] = {};
    uint32_t m_receiveCount = 0;
    bool m_inFrame = false;
    int32_t m_retrievalState = kGPSRetrievalIdle;
    uint32_t m_recordTotal = 0;
    // The program's tick (seconds) at which the last complete frame or sentence arrived.
    // Written by the live-readout or collect worker that reads the receiver and by the GUI thread
    // when readouts or a run begin.
    std::atomic<double> m_lastValidInput{0.0};

private:
    GKDXSource* m_source = nullptr;
};

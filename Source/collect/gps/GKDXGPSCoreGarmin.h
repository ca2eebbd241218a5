#pragma once
// The protocol core of a receiver that speaks Garmin's binary link protocol: framed application packets on a
// serial line or Garmin USB packets. It identifies the receiver (product, software version, protocols and
// data formats), keeps the receiver's position output running for live readouts, checks that the receiver
// still answers, and downloads its stored waypoints, routes and tracks in resumable steps.
//
// Everything the receiver sends is outside input: a received frame must carry its size and checksum, the
// records are read only within the packet's length, and a frame that overruns the receive buffer is
// dropped and the reader resynchronises on the next one.

#include "collect/gps/GKDXGPSCore.h"

#include <cstdint>
#include <string>
#include <vector>

class GKDXGPSCoreGarminUSBLink;

// A received application packet. A serial frame carries at most 993 data bytes, a USB packet 255.
struct SGarminPacket {
    static constexpr uint32_t kMaxData = 993;
    int32_t m_id = 0;
    uint32_t m_length = 0;
    uint8_t m_data[kMaxData] = {};
};

class GKDXGPSCoreGarmin : public GKDXGPSCore {
public:
    // Packet ids.
    enum : int32_t {
        kPidAck = 6,
        kPidCommand = 10,
        kPidTransferComplete = 12,
        kPidPosition = 17,
        kPidNak = 21,
        kPidRecords = 27,
        kPidRouteHeader = 29,
        kPidRouteWaypoint = 30,
        kPidTrackPoint = 34,
        kPidWaypoint = 35,
        kPidPVT = 51,
        kPidRouteLink = 98,
        kPidTrackHeader = 99,
        kPidSatellites = 114,
        kPidProtocolArray = 253,
        kPidProductRequest = 254,
        kPidProductData = 255,
    };
    // Command numbers sent with packet 10.
    enum : int32_t {
        kCmdAbortTransfer = 0,
        kCmdSendPosition = 2,
        kCmdSendRoutes = 4,
        kCmdSendTracks = 6,
        kCmdSendWaypoints = 7,
        kCmdStartPositionOutput = 49,
        kCmdStopPositionOutput = 50,
    };
    // Framing bytes of the serial link.
    static constexpr uint8_t kDLE = 0x10;
    static constexpr uint8_t kETX = 0x03;
    // Receiver time 0 (1989-12-31 00:00 UTC) in seconds since 1970-01-01 00:00 UTC.
    static constexpr int64_t kGarminEpoch = 631065600;
    // A track point's time field when the receiver gave no time.
    static constexpr uint32_t kNoTime = 0xFFFFFFFFu;

    explicit GKDXGPSCoreGarmin(GKDXSource* source);
    ~GKDXGPSCoreGarmin() override;

    // ---- Overrides of the core.
    void BeginLiveReadouts() override;
    void EndLiveReadouts() override;
    double GetMinimumSamplePeriod() const override;
    int32_t GetBaudRate() const override;
    void ResetReceiveState() override;
    int32_t TestConnection(std::wstring* description, double* version) override;
    bool CheckGPSAttached() override;
    bool HasRemoteData() override;
    bool GetSourceFlag() const override;
    bool HasDetails() const override;
    void DisplayDetailsDlg() override;
    void RestartInputTimeout() override;
    int32_t GetCurrentPosition(SGPSPosition* position, bool wait) override;
    void BeginRemoteRetrieval() override;
    void EndRemoteRetrieval() override;
    int32_t GetWaypointData(std::wstring* status, uint32_t* received, uint32_t* total) override;
    int32_t GetRouteData(std::wstring* status, uint32_t* received, uint32_t* total) override;
    int32_t GetTrackData(std::wstring* status, uint32_t* received, uint32_t* total) override;

    // ---- Packets (GKDXGPSCoreGarmin_Frames.cpp).
    // Sends one application packet (at most 255 data bytes); the source's write result (0 success).
    int32_t SendGarminPacket(int32_t id, uint32_t size, const uint8_t* data);
    // The next packet within the time-out: 0, or -1 on a time-out, an empty or not-acknowledged packet.
    // On the serial link every packet but PVT is acknowledged.
    int32_t WaitForNextGarminData(int32_t timeoutMS, SGarminPacket* packet);
    // One serial frame within the time-out; false without one. Frames whose size or checksum do not
    // match are dropped (traced) and the read goes on.
    bool ReceiveGarminFrame(int32_t timeoutMS, SGarminPacket* packet);
    void SendGarminAck(int32_t id);
    void SendGarminNak(int32_t id);
    // Waits until a packet with the id comes: 0, or the first failed wait.
    int32_t WaitForGarminPacketID(int32_t timeoutMS, SGarminPacket* packet, int32_t id);
    int32_t SendGarminCommand(int32_t number);
    // A fresh transfer state, then the command; the send result.
    int32_t StartGarminTransfer(int32_t number);

    // The checksum of a packet: the two's complement of the 8-bit sum of id, size and data.
    static uint8_t GarminChecksum(int32_t id, uint32_t size, const uint8_t* data);
    // The serial frame of a packet: DLE, id, size, data, checksum (each 0x10 doubled), DLE, ETX.
    static std::vector<uint8_t> BuildGarminFrame(int32_t id, uint32_t size, const uint8_t* data);

    // ---- Position (GKDXGPSCoreGarmin.cpp).
    // 1 when the output was already on, 0 when started, else the send error.
    int32_t StartPositionOutput();
    // 0, or the send error.
    int32_t StopPositionOutput();
    // 0 when a valid position came, 1 when not, -1 when the output could not be started.
    int32_t ReadGarminPosition();
    // The result of the last wait for a PVT packet while the output runs briefly.
    int32_t TestPositionOutput();

    // ---- Records (GKDXGPSCoreGarmin_Records.cpp).
    // The capability text of a protocol array; sets the waypoint and route waypoint formats.
    std::wstring BuildCapabilityText(const uint8_t* data, uint32_t length);
    // A PVT packet into the live position; whether it was accepted.
    bool ParsePVTData(const SGarminPacket& packet);
    // A position packet (two doubles in radians) into the live position; whether it was accepted.
    bool ParseRadianPosition(const SGarminPacket& packet);
    // A waypoint or route waypoint record in the format (108, 109 or 110); false when refused.
    static bool ParseGarminWaypoint(const SGarminPacket& packet, int32_t format, SGPSPoint* point);
    // A track point record; its time relative to the current track's first timed point. False when
    // the packet is not a whole track point.
    bool ParseTrackPoint(const SGarminPacket& packet, SGPSPoint* point);
    // Appends the point to the current track, or puts it before the last one when it is earlier.
    void InsertTrackPoint(const SGPSPoint& point);
    // The calendar time (seconds since 1970-01-01 00:00 UTC) of a receiver time.
    static int64_t GarminTimeToCalendarTime(uint32_t receiverTime);
    // The zero-ended UTF-8 text at the offset, read no further than the packet's data.
    static std::wstring PacketText(const SGarminPacket& packet, uint32_t offset);

    // ---- Remote data (GKDXGPSCoreGarmin_Retrieve.cpp).
    // 0 when records of the kind exist, 1 when none, else the error.
    int32_t CountRemoteRecords(int32_t command);

    bool IsUSBMode() const { return m_usbMode; }
    const std::wstring& GetProductDescription() const { return m_productDescription; }
    const std::wstring& GetCapabilityText() const { return m_capabilityText; }
    double GetSoftwareVersion() const { return m_softwareVersion; }
    int32_t GetWaypointFormat() const { return m_waypointFormat; }
    int32_t GetRouteWaypointFormat() const { return m_routeWaypointFormat; }
    bool IsPositionOutputOn() const { return m_positionOutputOn; }
    const std::vector<SGPSPoint>& GetCurrentPoints() const { return m_currentPoints; }

protected:
    void ResetTransferState();
    // The USB link of the source's device; null on a serial line.
    GKDXGPSCoreGarminUSBLink* USBLink() const;
    // One step of a download (waypoints 1, routes 2, tracks 3).
    int32_t DownloadStep(int32_t kind, std::wstring* status, uint32_t* received, uint32_t* total);
    // The open route or track into its list.
    void CloseCurrentList(std::vector<SGPSPointList>* lists);

    bool m_usbMode = false;
    std::wstring m_productDescription;
    std::wstring m_capabilityText;
    double m_softwareVersion = 0.0;
    int32_t m_waypointFormat = 0;
    int32_t m_routeWaypointFormat = 0;
    bool m_positionOutputOn = false;
    double m_lastPositionReport = 0.0;
    bool m_escape = false;
    bool m_transferStarted = false;
    bool m_recordsAnnounced = false;
    bool m_listOpen = false;
    int32_t m_remainingRecords = -1;
    std::wstring m_currentListName;
    int64_t m_currentStartTime = 0;
    std::vector<SGPSPoint> m_currentPoints;
};

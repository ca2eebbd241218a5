// The Garmin core's stored data: whether the receiver holds any, and the resumable downloads of its
// waypoints, routes and tracks.
#include "collect/gps/GKDXGPSCoreGarmin.h"

#include "collect/framework/GKDXSource.h"
#include "core/GUtils.h"

namespace {
const char* const kRetrieveFile = "GKDXGPSCoreGarmin_Retrieve";

// Also the length of silence that ends the draining of a serial line in CountRemoteRecords.
constexpr int32_t kPacketWaitMS = 1000;
// Packets handled per call, so that the caller can show its progress between calls.
constexpr int32_t kPacketsPerCall = 25;

enum : int32_t { kKindWaypoints = 1, kKindRoutes = 2, kKindTracks = 3 };

// Low byte first and signed: E8 03 is 1000, while 00 80 becomes -32768. A packet of fewer than two
// bytes gives -1, so DownloadStep refuses both with one test for a negative count.
int32_t RecordCount(const SGarminPacket& packet) {
    if (packet.m_length < 2)
        return -1;
    return static_cast<int16_t>(packet.m_data[0] | (packet.m_data[1] << 8));
}
} // namespace

// Starts a real transfer just to see the announced count, then gets rid of the rest. Gives 1 for a
// count of zero and 0 for any other; a failed start or wait passes its own code on.
int32_t GKDXGPSCoreGarmin::CountRemoteRecords(int32_t command) {
    const int32_t sent = StartGarminTransfer(command);
    if (sent != 0)
        return sent;
    SGarminPacket packet;
    const int32_t waited = WaitForNextGarminData(kPacketWaitMS, &packet);
    if (waited != 0)
        return waited;
    if (packet.m_id != kPidRecords)
        return -1;
    const int32_t count = RecordCount(packet);
    // The records already under way must be read off before the next command, or the following
    // request would take them for its own answer. Over USB the transfer is left to run to its
    // completion packet.
    if (m_usbMode) {
        do {
            const int32_t result = WaitForNextGarminData(kPacketWaitMS, &packet);
            if (result != 0)
                return result;
        } while (packet.m_id != kPidTransferComplete);
    } else {
        // On the serial line a transfer with records is aborted instead, and packets are read
        // until one wait brings nothing. The result of the abort is returned only after that, so
        // the line is drained even if the command failed.
        int32_t aborted = 0;
        if (count != 0)
            aborted = SendGarminCommand(kCmdAbortTransfer);
        while (WaitForNextGarminData(kPacketWaitMS, &packet) == 0) {
        }
        if (aborted != 0)
            return aborted;
    }
    return count == 0 ? 1 : 0;
}

// Position output is stopped first so that its packets do not mix with the replies. Tracks are
// asked for only when there are no waypoints, and routes are not asked for. After an answer of -1
// the source is told of the trouble and position output stays off.
bool GKDXGPSCoreGarmin::HasRemoteData() {
    StopPositionOutput();
    int32_t answer = CountRemoteRecords(kCmdSendWaypoints);
    if (answer == 1)
        answer = CountRemoteRecords(kCmdSendTracks);
    if (answer == -1) {
        if (GetSource() != nullptr)
            GetSource()->HandleTroubleCommunicating();
    } else {
        StartPositionOutput();
    }
    return answer == 0;
}

int32_t GKDXGPSCoreGarmin::GetWaypointData(std::wstring* status, uint32_t* received, uint32_t* total) {
    return DownloadStep(kKindWaypoints, status, received, total);
}

int32_t GKDXGPSCoreGarmin::GetRouteData(std::wstring* status, uint32_t* received, uint32_t* total) {
    return DownloadStep(kKindRoutes, status, received, total);
}

int32_t GKDXGPSCoreGarmin::GetTrackData(std::wstring* status, uint32_t* received, uint32_t* total) {
    return DownloadStep(kKindTracks, status, received, total);
}

// Stores a copy of the list being collected. It changes neither m_listOpen nor the collected
// points, so the caller must clear or restart them afterwards, or the same list would be stored
// again.
void GKDXGPSCoreGarmin::CloseCurrentList(std::vector<SGPSPointList>* lists) {
    if (!m_listOpen)
        return;
    SGPSPointList list;
    list.m_name = m_currentListName;
    list.m_startTime = m_currentStartTime;
    list.m_points = m_currentPoints;
    lists->push_back(std::move(list));
}

// Returns 1 when it should be called again, 0 when the transfer is finished and -1 when it failed.
// Progress lives in members, so each call goes on where the last one stopped. The kind must stay
// the same until the end: packets of another kind are skipped without being counted.
int32_t GKDXGPSCoreGarmin::DownloadStep(int32_t kind, std::wstring* status, uint32_t* received,
                                        uint32_t* total) {
    const std::wstring kindName =
        kind == kKindWaypoints ? WaypointsName() : (kind == kKindRoutes ? RoutesName() : TracksName());
    const auto reportProgress = [&]() {
        // The remaining count drops below zero if more records come than were announced, hence the
        // clamp. With 40 announced, a first call handles the records packet and 24 waypoints: 16
        // remain and 24 are reported as received.
        const int32_t remaining = m_remainingRecords > 0 ? m_remainingRecords : 0;
        const uint32_t done = m_recordTotal > static_cast<uint32_t>(remaining)
                                  ? m_recordTotal - static_cast<uint32_t>(remaining)
                                  : 0;
        if (received != nullptr)
            *received = done;
        if (total != nullptr)
            *total = m_recordTotal;
        SetGetDataStatusMessage(status, kindName, static_cast<uint32_t>(remaining));
    };
    // The result list is emptied only at the start of a transfer; clearing it on a resumed call
    // would lose the records of the calls before.
    if (!m_transferStarted) {
        const int32_t command = kind == kKindWaypoints
                                    ? kCmdSendWaypoints
                                    : (kind == kKindRoutes ? kCmdSendRoutes : kCmdSendTracks);
        if (kind == kKindWaypoints)
            m_waypoints.clear();
        else if (kind == kKindRoutes)
            m_routes.clear();
        else
            m_tracks.clear();
        m_recordTotal = 0;
        // A start that fails is reported as unfinished, not as an error; the next call tries again
        // as long as m_transferStarted is false.
        if (StartGarminTransfer(command) != 0) {
            reportProgress();
            return 1;
        }
    }
    SGarminPacket packet;
    for (int32_t handled = 0; handled < kPacketsPerCall; ++handled) {
        if (WaitForNextGarminData(kPacketWaitMS, &packet) != 0)
            return -1;
        switch (packet.m_id) {
        case kPidRecords: {
            const int32_t count = RecordCount(packet);
            if (count < 0) {
                Trace(L"*** Garmin records packet without a count of at least 0.", kRetrieveFile,
                      "DownloadStep", __LINE__);
                return -1;
            }
            m_remainingRecords = count;
            m_recordTotal = static_cast<uint32_t>(count);
            m_recordsAnnounced = true;
            break;
        }
        case kPidWaypoint:
            if (kind == kKindWaypoints) {
                --m_remainingRecords;
                SGPSPoint point;
                // One unreadable waypoint ends the whole download, and so does an unreadable route
                // waypoint below.
                if (!ParseGarminWaypoint(packet, m_waypointFormat, &point))
                    return -1;
                m_waypoints.push_back(point);
            }
            break;
        case kPidRouteHeader:
            if (kind == kKindRoutes) {
                --m_remainingRecords;
                // The previous route is complete only now that the next header arrives, so it is
                // stored before its points are cleared. At the first header no list is open and
                // nothing is stored.
                CloseCurrentList(&m_routes);
                m_currentPoints.clear();
                m_listOpen = true;
                m_currentListName = PacketText(packet, 0);
            }
            break;
        case kPidRouteWaypoint:
            if (kind == kKindRoutes) {
                --m_remainingRecords;
                SGPSPoint point;
                if (!ParseGarminWaypoint(packet, m_routeWaypointFormat, &point))
                    return -1;
                m_currentPoints.push_back(point);
            }
            break;
        // Links carry nothing that is kept, but they are part of the announced count and must be
        // subtracted for the final check to reach zero.
        case kPidRouteLink:
            if (kind == kKindRoutes)
                --m_remainingRecords;
            break;
        case kPidTrackHeader:
            if (kind == kKindTracks) {
                --m_remainingRecords;
                CloseCurrentList(&m_tracks);
                m_listOpen = true;
                // Zero makes ParseTrackPoint take the start from the first dated point of this
                // track. It also discards a start set by points that came before the header.
                m_currentStartTime = 0;
                m_currentPoints.clear();
                m_currentListName = PacketText(packet, 2);
            }
            break;
        case kPidTrackPoint:
            if (kind == kKindTracks) {
                --m_remainingRecords;
                SGPSPoint point;
                // Points before any track header belong to no track.
                if (ParseTrackPoint(packet, &point) && m_listOpen)
                    InsertTrackPoint(point);
            }
            break;
        case kPidTransferComplete:
            // The count must come out at exactly zero: missing records leave it positive, surplus
            // ones negative, and both are refused.
            if (!m_recordsAnnounced || m_remainingRecords != 0) {
                Trace(L"*** Garmin transfer ended without the records it announced.", kRetrieveFile,
                      "DownloadStep", __LINE__);
                return -1;
            }
            if (received != nullptr)
                *received = m_recordTotal;
            if (total != nullptr)
                *total = m_recordTotal;
            // No further header follows the last route or track, so it is stored here.
            if (kind == kKindRoutes)
                CloseCurrentList(&m_routes);
            else if (kind == kKindTracks)
                CloseCurrentList(&m_tracks);
            SetStatusDoneMessage(status, kindName);
            // For tracks the open flag is cleared so that a later close does not store the last
            // track a second time.
            if (kind != kKindTracks)
                ResetTransferState();
            else
                m_listOpen = false;
            return 0;
        default:
            break;
        }
    }
    // The packet limit for this call is reached with the transfer still running.
    reportProgress();
    return 1;
}

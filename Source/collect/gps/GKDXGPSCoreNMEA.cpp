// The NMEA core's life, its reading of sentences from the device, its answers to the source, the
// connection test, the attachment check, the live position and the waypoint step of a retrieval.
#include "collect/gps/GKDXGPSCoreNMEA.h"

#include "collect/framework/GKDXSource.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/OSThreads.h"
#include "devices/GDeviceIO.h"
#include "devices/StReadTimeout.h"

namespace {
const char* const kNMEAFile = "GKDXGPSCoreNMEA";

// Seconds without a valid sentence after which the receiver counts as gone.
constexpr double kAttachedSeconds = 2.0;
constexpr int32_t kSentenceWaitMS = 200;
// The connection test waits for this many bytes, checking up to 80 times 25 ms apart.
constexpr int32_t kConnectionBytes = 300;
constexpr int32_t kConnectionChecks = 80;
constexpr int32_t kConnectionCheckMS = 25;
// Together with the wait below, about 1.1 seconds of prompting for a receiver that stayed silent.
constexpr int32_t kCarriageReturnTries = 11;
constexpr int32_t kCarriageReturnWaitMS = 100;
// A receiver reports about once a second: waits for its reports end after these many seconds.
constexpr double kReportWaitSeconds = 3.0;
constexpr int32_t kPollMS = 10;

// "$", the body, "*" and two hex digits of the body's exclusive or, then the line end.
bool HasRightChecksum(const std::string& sentence) {
    // The test for an empty text must come first, as the next one reads the first character.
    return !sentence.empty() && sentence[0] == '$' &&
           GKDXGPSCoreNMEA::ReadChecksum(sentence) == GKDXGPSCoreNMEA::EChecksum::kRight;
}

} // namespace

GKDXGPSCoreNMEA::GKDXGPSCoreNMEA(GKDXSource* source) : GKDXGPSCore(source) {
    // Starts the clock at creation, so that a new core counts as attached for its first two
    // seconds instead of being stale before anything was read.
    m_lastValidInput = OSGetTickSeconds();
}

GKDXGPSCoreNMEA::~GKDXGPSCoreNMEA() = default;

double GKDXGPSCoreNMEA::GetMinimumSamplePeriod() const {
    return 2.0;
}

int32_t GKDXGPSCoreNMEA::GetBaudRate() const {
    return 4800;
}

bool GKDXGPSCoreNMEA::GetSourceFlag() const {
    return false;
}

bool GKDXGPSCoreNMEA::HasDetails() const {
    return false;
}

// Gives the receiver a fresh two seconds before CheckGPSAttached calls it stale.
void GKDXGPSCoreNMEA::RestartInputTimeout() {
    m_stale = false;
    m_lastValidInput = OSGetTickSeconds();
}

// The input clock restarts whatever the write brought, so the receiver has the full time to
// answer. Without a source the result is -1.
int32_t GKDXGPSCoreNMEA::SendCarriageReturn() {
    int32_t result = -1;
    if (GetSource() != nullptr) {
        const uint8_t carriageReturn = 13;
        int32_t count = 1;
        result = GetSource()->KDXRawBytesToInterface(&carriageReturn, &count);
    }
    m_stale = false;
    m_lastValidInput = OSGetTickSeconds();
    return result;
}

// The frame flag, the buffer and its count are members, so a sentence cut off by the end of the
// budget is completed by a later call. What comes back runs from "$" up to and including the line
// feed; its checksum is not looked at here.
bool GKDXGPSCoreNMEA::ReadOneNMEASentence(int32_t timeoutMS, std::string* text, uint32_t* budget) {
    GKDXSource* source = GetSource();
    GDeviceIO* device = source != nullptr ? source->GetDeviceIO() : nullptr;
    if (device == nullptr || !device->IsOpen() || budget == nullptr)
        return false;
    const StReadTimeout readTimeout(device, timeoutMS);
    while (*budget > 0) {
        uint8_t byte = 0;
        int32_t count = 1;
        const int32_t result = device->Read(&byte, &count, 1, timeoutMS);
        // Taken off before the result is examined, so a failed read uses up budget too.
        --*budget;
        if (result != 0)
            return false;
        if (count <= 0) {
            Trace(L"*** NMEA receiver: a read brought no byte.", kNMEAFile, "ReadOneNMEASentence", __LINE__);
            return false;
        }
        if (m_inFrame && byte == '$') {
            // A sentence that never got its line end: the one that begins here is not swallowed by it.
            Trace(L"*** NMEA sentence without its line end; dropped.", kNMEAFile, "ReadOneNMEASentence",
                  __LINE__);
            // No return or continue: the "$" falls through to the start of a new frame below,
            // which sets the count back to 1.
            m_inFrame = false;
        }
        if (m_inFrame) {
            // Checked before the write, so the index stays inside the buffer; a sentence that
            // fills it exactly, line feed included, is still accepted.
            if (m_receiveCount >= kReceiveBufferSize) {
                // Longer than any sentence: dropped, and what follows is passed over up to the next "$".
                Trace(L"*** NMEA sentence longer than 1000 bytes; dropped.", kNMEAFile, "ReadOneNMEASentence",
                      __LINE__);
                ResetReceiveState();
            } else {
                m_receiveBuffer[m_receiveCount++] = byte;
                if (byte == 10) {
                    if (text != nullptr)
                        text->assign(reinterpret_cast<const char*>(m_receiveBuffer), m_receiveCount);
                    ResetReceiveState();
                    // Any complete frame counts as a sign of life here, even one with a wrong
                    // checksum.
                    m_stale = false;
                    m_lastValidInput = OSGetTickSeconds();
                    return true;
                }
                continue;
            }
        }
        if (byte == '$') {
            m_inFrame = true;
            m_receiveBuffer[0] = byte;
            m_receiveCount = 1;
            continue;
        }
        m_inFrame = false;
        // Outside a frame this counts bytes of noise and not buffer contents. It limits the trace
        // to one message for each run of more than 1000 such bytes.
        ++m_receiveCount;
        if (m_receiveCount > kReceiveBufferSize) {
            // Noise is passed over up to the next "$" within the budget (the bytes that were waiting),
            // so that the sentences after it are still read in this call.
            Trace(L"*** More than 1000 bytes of noise from the NMEA receiver; passed over.", kNMEAFile,
                  "ReadOneNMEASentence", __LINE__);
            m_receiveCount = 0;
        }
    }
    return false;
}

// The bytes waiting at the start are the budget, so what arrives during the call is left for the
// next one and a steadily talking receiver cannot keep the loop going. With nothing waiting, no
// read is made, but the attachment check still runs.
int32_t GKDXGPSCoreNMEA::ReadAvailableSentences(bool* gotPosition) {
    bool position = false;
    GKDXSource* source = GetSource();
    const int32_t waiting = source != nullptr ? source->KDXBytesAvailableFromInterface() : 0;
    uint32_t budget = waiting > 0 ? static_cast<uint32_t>(waiting) : 0;
    int32_t count = 0;
    std::string sentence;
    while (ReadOneNMEASentence(kSentenceWaitMS, &sentence, &budget)) {
        // Counted before the sentence is processed, so one that processing turns down still counts
        // towards the connection test.
        if (HasRightChecksum(sentence))
            ++fChecksummedSentences;
        bool isPosition = false;
        if (!ProcessNMEASentence(sentence, &isPosition))
            break;
        ++count;
        // Accumulated, so a later sentence of another type does not hide a position read earlier
        // in the same call.
        position = position || isPosition;
    }
    CheckGPSAttached();
    if (gotPosition != nullptr)
        *gotPosition = position;
    return count;
}

// Works in two stages and relies on being called regularly. With the last sentence at 0 s, a check
// at 2.5 s marks the receiver stale; one at 4.0 s just returns false; one at 4.6 s, more than two
// seconds after the mark, also tells the source. A sentence in between clears the mark.
bool GKDXGPSCoreNMEA::CheckGPSAttached() {
    const double now = OSGetTickSeconds();
    if (now - m_lastValidInput < kAttachedSeconds) {
        m_stale = false;
        return true;
    }
    if (m_stale) {
        if (now - m_staleSince > kAttachedSeconds && GetSource() != nullptr)
            GetSource()->HandleTroubleCommunicating();
    } else {
        m_stale = true;
        m_staleSince = now;
    }
    return false;
}

// Fills in the last known position, which can be older than this call. The result says whether any
// sentence was read, not whether a new position came: 0 if so, 1 if none. With wait set, it polls
// until a position comes, the receiver goes stale or two seconds pass.
int32_t GKDXGPSCoreNMEA::GetCurrentPosition(SGPSPosition* position, bool wait) {
    bool gotPosition = false;
    int32_t count = ReadAvailableSentences(&gotPosition);
    if (wait && !gotPosition)
        OSSleepMilliseconds(kPollMS);
    // A receiver that talks but never reports a position does not hold the caller for ever.
    const double deadline = OSGetTickSeconds() + kAttachedSeconds;
    while (wait && !gotPosition && CheckGPSAttached() && OSGetTickSeconds() < deadline) {
        count += ReadAvailableSentences(&gotPosition);
        if (!gotPosition)
            OSSleepMilliseconds(kPollMS);
    }
    if (position != nullptr) {
        position->m_latitude = m_position.m_latitude;
        position->m_longitude = m_position.m_longitude;
        position->m_altitude = m_position.m_altitude;
    }
    if (count == 0) {
        CheckGPSAttached();
        return 1;
    }
    return 0;
}

// The count is an absolute total, so if that many have already been seen it returns without
// reading. It sleeps only after a pass that brought nothing.
void GKDXGPSCoreNMEA::ReadUntilPositionSentences(uint32_t count, double seconds) {
    const double deadline = OSGetTickSeconds() + seconds;
    while (m_positionSentences < count && OSGetTickSeconds() < deadline) {
        bool gotPosition = false;
        if (ReadAvailableSentences(&gotPosition) == 0)
            OSSleepMilliseconds(kPollMS);
    }
}

// Two position sentences span a whole reporting cycle, which gives route and waypoint sentences
// sent between them time to arrive. A route header that announces no points does not count as
// data.
bool GKDXGPSCoreNMEA::HasRemoteData() {
    ReadUntilPositionSentences(2, kReportWaitSeconds);
    return m_waypointSentences > 0 || (m_routeSentencesSeen > 0 && m_routePointsExpected > 0);
}

// The device is set up before anything is sent, then old input is discarded so that the verdict
// rests on fresh bytes. The final result is that of the first carriage return, so a failed write
// fails the test even if sentences were read.
int32_t GKDXGPSCoreNMEA::TestConnection(std::wstring* description, double* version) {
    GKDXSource* source = GetSource();
    if (source == nullptr)
        return -1;
    source->ConfigureSerialDevice(source->GetDeviceIO());
    const int32_t result = SendCarriageReturn();
    m_stale = false;
    m_lastValidInput = OSGetTickSeconds();
    GDeviceIO* device = source->GetDeviceIO();
    if (device != nullptr)
        device->ClearIO();
    // The beginning of a half-read sentence was thrown away with the device's input, so the reader
    // must forget it too.
    ResetReceiveState();
    for (int32_t i = 0; i < kConnectionChecks && source->KDXBytesAvailableFromInterface() < kConnectionBytes;
         ++i)
        OSSleepMilliseconds(kConnectionCheckMS);
    bool gotPosition = false;
    int32_t count = ReadAvailableSentences(&gotPosition);
    if (count == 0) {
        if (device != nullptr)
            device->ClearIO();
        ResetReceiveState();
        // Each try sends a carriage return, waits 100 ms and reads what has come; the first
        // sentence ends the tries.
        for (int32_t tries = 0; tries < kCarriageReturnTries && count == 0; ++tries) {
            SendCarriageReturn();
            const double until = OSGetTickSeconds() + kCarriageReturnWaitMS / 1000.0;
            while (OSGetTickSeconds() < until)
                OSSleepMilliseconds(1);
            count = ReadAvailableSentences(&gotPosition);
        }
        if (count == 0)
            return -1;
    }
    if (result == 0 && count > 0) {
        // If a position has come, the target equals the current total and the wait ends at once;
        // otherwise one more is awaited, from 0 to 1 for instance. Running out of time is no
        // failure: a receiver without a position passes if one sentence had a right checksum.
        const uint32_t wanted = m_positionSentences + (gotPosition ? 0 : 1);
        ReadUntilPositionSentences(wanted, kReportWaitSeconds);
        if (fChecksummedSentences == 0) {
            Trace(L"*** NMEA connection test: no sentence with a right checksum came.", kNMEAFile,
                  "TestConnection", __LINE__);
            return -1;
        }
        if (description != nullptr)
            *description = GetStringByKey(L"IDSX_GPS_NMEA_NAME");
        if (version != nullptr)
            *version = 10.0;
        // The wait may have used up the input time-out, so the clock starts afresh for the caller.
        m_stale = false;
        m_lastValidInput = OSGetTickSeconds();
    }
    return result;
}

// Returns 1 while waypoints are still awaited, 0 once the route is built and -1 when the receiver
// counts as gone. The outputs are written only when there is news, so the caller's earlier values
// stand otherwise.
int32_t GKDXGPSCoreNMEA::GetWaypointData(std::wstring* status, uint32_t* received, uint32_t* total) {
    if (IsRetrievalComplete()) {
        // The last waypoints may have come in while another operation read the line: the route is
        // built all the same.
        if (!fRouteBuilt) {
            if (received != nullptr)
                *received = m_waypointSentences;
            if (total != nullptr)
                *total = static_cast<uint32_t>(m_routePointsExpected);
            BuildRoute(status);
        }
        return CheckGPSAttached() ? 0 : -1;
    }
    const uint32_t before = m_waypointSentences;
    bool gotPosition = false;
    // Repeats until a pass brings no sentence, since each pass covers only the bytes waiting when
    // it began.
    while (ReadAvailableSentences(&gotPosition) != 0) {
    }
    int32_t result = 1;
    if (m_waypointSentences != before) {
        if (received != nullptr)
            *received = m_waypointSentences;
        // How many points to expect is known only once the route is complete. With 10 expected and
        // 7 seen, the status shows 3 remaining; before that the total is given as 0 and the status
        // just counts what has come.
        if (IsRouteComplete()) {
            const uint32_t expected = static_cast<uint32_t>(m_routePointsExpected);
            if (total != nullptr)
                *total = expected;
            if (m_waypointSentences >= expected) {
                BuildRoute(status);
                result = 0;
            } else {
                SetGetDataStatusMessage(status, WaypointsName(), expected - m_waypointSentences);
            }
        } else {
            if (total != nullptr)
                *total = 0;
            SetNMEAPreHeaderStatusMessage(status, m_waypointSentences);
        }
    }
    // A lost receiver outweighs the result, even when the route was finished in this very call.
    // The route stays built, so a later call returns 0 once sentences come again.
    return CheckGPSAttached() ? result : -1;
}

// Replaces the route list with a single route made of all waypoints, which themselves stay in
// m_waypoints. The name is cleared at the end, so a second run would store a route without it;
// fRouteBuilt keeps GetWaypointData from starting one.
void GKDXGPSCoreNMEA::BuildRoute(std::wstring* status) {
    SetStatusDoneMessage(status, WaypointsName());
    m_routePoints = m_waypoints;
    m_routes.clear();
    SGPSPointList route;
    route.m_name = m_routeName;
    route.m_startTime = m_routeStartTime;
    route.m_points = m_routePoints;
    m_routes.push_back(std::move(route));
    m_routeName.clear();
    m_routePoints.clear();
    fRouteBuilt = true;
}

// The route was already stored by the waypoint step, so this step reports completion at once and
// leaves both counters untouched.
int32_t GKDXGPSCoreNMEA::GetRouteData(std::wstring* status, uint32_t* /*received*/, uint32_t* /*total*/) {
    SetGetDataStatusMessage(status, RoutesName(), 0);
    return 0;
}

// No track is read from the sentences, so this step also ends at once and leaves the counters as
// they were.
int32_t GKDXGPSCoreNMEA::GetTrackData(std::wstring* status, uint32_t* /*received*/, uint32_t* /*total*/) {
    SetGetDataStatusMessage(status, TracksName(), 0);
    return 0;
}

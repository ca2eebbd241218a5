// The receiver core's base: the core of a receiver that did not answer, the retrieval driver and
// the retrieval's status texts.
#include "collect/gps/GKDXGPSCore.h"

#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSThreads.h"

namespace {
// Gives a receiver core its default answers, steps a retrieval through waypoints, routes and
// tracks, and builds the status texts for it. RetrieveAllData is the driver: it keeps its place in
// m_retrievalState between calls and hands each step to the virtual data methods, which a protocol
// overrides. BeginRemoteRetrieval puts that state back to idle, so it belongs before the first
// step.
const char* const kCoreFile = "GKDXGPSCore";

std::wstring ReplaceResourceText(const std::wstring& text, const wchar_t* subKey, const std::wstring& value) {
    const std::wstring placeholder = GetStringByKey(subKey);
    // Without a placeholder text there is nothing to search for, so the message stays as it is.
    if (placeholder.empty())
        return text;
    return ReplaceAllInString(text, placeholder, value);
}
} // namespace

// During construction the virtual ResetReceiveState runs in this base version, even for a derived
// core. A protocol with receive state of its own has to set that up itself.
GKDXGPSCore::GKDXGPSCore(GKDXSource* source) : m_source(source) {
    InvalidatePosition();
    ResetReceiveState();
}

GKDXGPSCore::~GKDXGPSCore() = default;

void GKDXGPSCore::BeginLiveReadouts() {
    m_lastValidInput = OSGetTickSeconds();
}

void GKDXGPSCore::EndLiveReadouts() {}

double GKDXGPSCore::GetMinimumSamplePeriod() const {
    return 1.0;
}

int32_t GKDXGPSCore::GetBaudRate() const {
    return 9600;
}

// The old bytes stay in the buffer; the count alone says how many are valid.
void GKDXGPSCore::ResetReceiveState() {
    m_receiveCount = 0;
    m_inFrame = false;
}

// The outputs are left untouched, so a caller must look at the answer before using them.
int32_t GKDXGPSCore::TestConnection(std::wstring* /*description*/, double* /*version*/) {
    return -1;
}

bool GKDXGPSCore::CheckGPSAttached() {
    return false;
}

bool GKDXGPSCore::HasRemoteData() {
    return false;
}

bool GKDXGPSCore::GetSourceFlag() const {
    return false;
}

bool GKDXGPSCore::HasDetails() const {
    return false;
}

void GKDXGPSCore::DisplayDetailsDlg() {
    Assert(false, kCoreFile, "DisplayDetailsDlg", __LINE__, L"");
}

void GKDXGPSCore::RestartInputTimeout() {}

int32_t GKDXGPSCore::GetCurrentPosition(SGPSPosition* /*position*/, bool /*wait*/) {
    return -1;
}

// The lists of points already retrieved are not emptied here.
void GKDXGPSCore::BeginRemoteRetrieval() {
    m_retrievalState = kGPSRetrievalIdle;
    m_recordTotal = 0;
    m_lastValidInput = OSGetTickSeconds();
}

void GKDXGPSCore::EndRemoteRetrieval() {
    // The qualified name bypasses virtual dispatch: a derived core's own BeginRemoteRetrieval does
    // not run when a retrieval ends.
    GKDXGPSCore::BeginRemoteRetrieval();
}

int32_t GKDXGPSCore::GetWaypointData(std::wstring* /*status*/, uint32_t* /*received*/, uint32_t* /*total*/) {
    Assert(false, kCoreFile, "GetWaypointData", __LINE__, L"");
    return -1;
}

int32_t GKDXGPSCore::GetRouteData(std::wstring* /*status*/, uint32_t* /*received*/, uint32_t* /*total*/) {
    Assert(false, kCoreFile, "GetRouteData", __LINE__, L"");
    return -1;
}

int32_t GKDXGPSCore::GetTrackData(std::wstring* /*status*/, uint32_t* /*received*/, uint32_t* /*total*/) {
    Assert(false, kCoreFile, "GetTrackData", __LINE__, L"");
    return -1;
}

// Takes one step per call, so the caller repeats it while the answer is 1. If waypoints need three
// steps (1, 1, 0) and routes and tracks one each (0), the calls answer 1, 1, 1, 1, 0.
int32_t GKDXGPSCore::RetrieveAllData(std::wstring* status, uint32_t* received, uint32_t* total) {
    int32_t answer = 0;
    switch (m_retrievalState) {
    case kGPSRetrievalIdle:
    case kGPSRetrievalWaypoints:
        m_retrievalState = kGPSRetrievalWaypoints;
        answer = GetWaypointData(status, received, total);
        if (answer == 0) {
            m_retrievalState = kGPSRetrievalRoutes;
            // The 0 of a finished kind becomes 1, because the routes and tracks are still to come;
            // passing the 0 on would end the retrieval early.
            return 1;
        }
        break;
    case kGPSRetrievalRoutes:
        answer = GetRouteData(status, received, total);
        if (answer == 0) {
            m_retrievalState = kGPSRetrievalTracks;
            return 1;
        }
        break;
    case kGPSRetrievalTracks:
        answer = GetTrackData(status, received, total);
        if (answer == 0) {
            // Back to idle, so that a further call begins a new retrieval with the waypoints.
            m_retrievalState = kGPSRetrievalIdle;
            InvalidatePosition();
            return 0;
        }
        break;
    default:
        InvalidatePosition();
        return 0;
    }
    // After a failure the finished kinds are not remembered. With an answer of 1 the state stays,
    // and the next call resumes the same kind.
    if (answer == -1)
        m_retrievalState = kGPSRetrievalIdle;
    return answer;
}

// GetLivePosition hands out the record whether valid or not; the NaN values keep old coordinates
// from being read as current ones.
void GKDXGPSCore::InvalidatePosition() {
    m_positionValid = 0;
    m_position.m_latitude = std::numeric_limits<double>::quiet_NaN();
    m_position.m_longitude = std::numeric_limits<double>::quiet_NaN();
    m_position.m_altitude = std::numeric_limits<double>::quiet_NaN();
}

// With a null text nothing is traced either. The kind is filled in before the number, each at its
// own placeholder from the resources.
void GKDXGPSCore::SetGetDataStatusMessage(std::wstring* text, const std::wstring& kind, uint32_t number) {
    if (text == nullptr)
        return;
    std::wstring message = GetStringByKey(L"IDSX_GPS_GET_DATA_STATUS");
    message = ReplaceResourceText(message, L"IDSX_GPS_GET_DATA_STATUS_TYPE_SUB", kind);
    message = ReplaceResourceText(message, L"IDSX_GPS_GET_DATA_STATUS_NUMBER_SUB", std::to_wstring(number));
    Trace(message, kCoreFile, "SetGetDataStatusMessage", __LINE__);
    *text = message;
}

void GKDXGPSCore::SetStatusDoneMessage(std::wstring* text, const std::wstring& kind) {
    if (text == nullptr)
        return;
    std::wstring message = GetStringByKey(L"IDSX_GPS_GET_DATA_DONE");
    // Shares the kind's placeholder with the progress text, so a change to that resource affects
    // both messages.
    message = ReplaceResourceText(message, L"IDSX_GPS_GET_DATA_STATUS_TYPE_SUB", kind);
    Trace(message, kCoreFile, "SetStatusDoneMessage", __LINE__);
    *text = message;
}

std::wstring GKDXGPSCore::WaypointsName() {
    return GetStringByKey(L"IDSX_GPS_WAYPOINTS");
}

std::wstring GKDXGPSCore::RoutesName() {
    return GetStringByKey(L"IDSX_GPS_ROUTES");
}

std::wstring GKDXGPSCore::TracksName() {
    return GetStringByKey(L"IDSX_GPS_TRACKS");
}

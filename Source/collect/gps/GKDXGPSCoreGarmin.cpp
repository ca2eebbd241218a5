// The Garmin core's life, its answers to the source, the connection test, the attachment check and the
// live position.
#include "collect/gps/GKDXGPSCoreGarmin.h"

#include "collect/framework/GKDXSource.h"
#include "collect/gps/GKDXGPSCoreGarminUSBLink.h"
#include "core/GTextUtils_Convert.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/OSThreads.h"
#include "devices/GDeviceIO.h"

#include <cstring>
#include <string>

namespace {
// Identifies the receiver for the source, switches its position output on and off, and delivers
// the live position. Commands go out through SendGarminCommand and StartGarminTransfer; replies
// come back through WaitForNextGarminData and go on to the PVT and position parsers. Two clocks
// are shared: m_lastValidInput follows whole incoming packets and decides when the receiver is
// probed, m_lastPositionReport follows PVT packets and decides when the position is stale.
// Position output and downloads use the same transfer state, so the output is stopped before a
// download and started again after it.
const char* const kGarminFile = "GKDXGPSCoreGarmin";

// Seconds without input after which the receiver is asked whether it is still there.
constexpr double kAttachedSeconds = 2.0;
// Seconds after the last PVT packet after which a live read without a packet invalidates the position.
constexpr double kPositionStaleSeconds = 3.0;
constexpr int32_t kPacketWaitMS = 1000;
// With the output already on, a live read waits only this long, so a poll between two packets
// returns quickly with the last position.
constexpr int32_t kRunningOutputWaitMS = 50;
constexpr int32_t kDrainWaitMS = 100;
constexpr double kPositionTestMS = 1501.0;

double NowMS() {
    return OSGetTickSeconds() * 1000.0;
}

// The zero-ended text at the offset, read no further than the packet's data.
} // namespace

GKDXGPSCoreGarmin::GKDXGPSCoreGarmin(GKDXSource* source) : GKDXGPSCore(source) {
    // The link mode is settled here from the device the source has now, so the source needs its
    // device before the core is built.
    m_usbMode = USBLink() != nullptr;
    m_lastPositionReport = OSGetTickSeconds();
    ResetTransferState();
    ResetReceiveState();
}

GKDXGPSCoreGarmin::~GKDXGPSCoreGarmin() {
    // The stop command is written through the source, which must still be usable at this point.
    StopPositionOutput();
}

GKDXGPSCoreGarminUSBLink* GKDXGPSCoreGarmin::USBLink() const {
    GKDXSource* source = GetSource();
    GDeviceIO* device = source != nullptr ? source->GetDeviceIO() : nullptr;
    // The transport derives from GDeviceIO and from the link interface separately, so only a
    // run-time cast leads from one to the other; it gives null for a null device or a serial one.
    return dynamic_cast<GKDXGPSCoreGarminUSBLink*>(device);
}

// The current points and list name stay as they are; StartGarminTransfer clears those itself.
void GKDXGPSCoreGarmin::ResetTransferState() {
    m_transferStarted = false;
    m_recordsAnnounced = false;
    m_listOpen = false;
    m_remainingRecords = -1;
    m_currentStartTime = 0;
}

// Restarts both clocks so that idle time before the readouts does not count as silence. The output
// itself is switched on by the first ReadGarminPosition.
void GKDXGPSCoreGarmin::BeginLiveReadouts() {
    m_lastValidInput = OSGetTickSeconds();
    m_lastPositionReport = m_lastValidInput;
}

void GKDXGPSCoreGarmin::EndLiveReadouts() {
    StopPositionOutput();
}

double GKDXGPSCoreGarmin::GetMinimumSamplePeriod() const {
    return 1.0;
}

int32_t GKDXGPSCoreGarmin::GetBaudRate() const {
    return 9600;
}

void GKDXGPSCoreGarmin::ResetReceiveState() {
    GKDXGPSCore::ResetReceiveState();
    // Outside a frame the reader accepts a DLE as a start only while this is false, and it does
    // not clear the flag there, so a flag left set would hide the frames that follow.
    m_escape = false;
}

bool GKDXGPSCoreGarmin::GetSourceFlag() const {
    return false;
}

bool GKDXGPSCoreGarmin::HasDetails() const {
    return true;
}

void GKDXGPSCoreGarmin::DisplayDetailsDlg() {
    MessageBox(m_capabilityText);
}

void GKDXGPSCoreGarmin::RestartInputTimeout() {
    m_lastValidInput = OSGetTickSeconds();
    m_lastPositionReport = m_lastValidInput;
}

void GKDXGPSCoreGarmin::BeginRemoteRetrieval() {
    // Stopping goes through StartGarminTransfer, which marks a transfer as started. The state is
    // therefore reset last; in the other order the download would begin with that mark set.
    StopPositionOutput();
    GKDXGPSCore::BeginRemoteRetrieval();
    ResetTransferState();
}

void GKDXGPSCoreGarmin::EndRemoteRetrieval() {
    GKDXGPSCore::EndRemoteRetrieval();
    CheckGPSAttached();
    StartPositionOutput();
}

int32_t GKDXGPSCoreGarmin::TestConnection(std::wstring* description, double* version) {
    GKDXSource* source = GetSource();
    if (source == nullptr)
        return -1;
    source->ConfigureSerialDevice(source->GetDeviceIO());
    SGarminPacket packet;
    SendGarminPacket(kPidProductRequest, 0, nullptr);
    if (WaitForNextGarminData(kPacketWaitMS, &packet) != 0)
        return -1;
    // The version is read from bytes 2 and 3, so four bytes are the least that will do.
    if (packet.m_id != kPidProductData || packet.m_length < 4) {
        Trace(L"*** Garmin connection test: no product data.", kGarminFile, "TestConnection", __LINE__);
        return -1;
    }
    // The version is a little-endian count of hundredths: bytes 2C 01 give 300, hence 3.00.
    m_softwareVersion = static_cast<double>(packet.m_data[2] | (packet.m_data[3] << 8)) / 100.0;
    m_productDescription = PacketText(packet, 4);
    if (description != nullptr)
        *description = m_productDescription;
    if (version != nullptr)
        *version = m_softwareVersion;
    // Other packets before the protocol array are passed over, each followed by a new wait. A
    // failure here returns -1 with the description and version already filled in.
    do {
        if (WaitForNextGarminData(kPacketWaitMS, &packet) != 0)
            return -1;
    } while (packet.m_id != kPidProtocolArray);
    m_capabilityText = BuildCapabilityText(packet.m_data, packet.m_length);
    m_lastPositionReport = OSGetTickSeconds();
    m_lastValidInput = m_lastPositionReport;
    // The result is not used, so a receiver that answers but has no position yet still passes.
    TestPositionOutput();
    if (m_usbMode) {
        GKDXGPSCoreGarminUSBLink* link = USBLink();
        if (link != nullptr)
            link->StartSession();
    } else {
        // Reads on until a wait of 100 ms fails, so packets still arriving from the position test
        // are not taken for the reply to a later request.
        while (WaitForNextGarminData(kDrainWaitMS, &packet) == 0) {
        }
    }
    return 0;
}

// Within two seconds of the last input this answers without any traffic. After that it requests a
// position and waits for the reply, so a call can block for a second or more.
bool GKDXGPSCoreGarmin::CheckGPSAttached() {
    if (OSGetTickSeconds() - m_lastValidInput <= kAttachedSeconds)
        return true;
    Trace(L"*** Garmin valid input timeout, 2 seconds. Running connectivity check.", kGarminFile,
          "CheckGPSAttached", __LINE__);
    GKDXSource* source = GetSource();
    if (SendGarminCommand(kCmdSendPosition) != 0) {
        Trace(L"*** Garmin connectivity check failed: error on write. Device is probably unplugged.",
              kGarminFile, "CheckGPSAttached", __LINE__);
        if (source != nullptr)
            source->HandleTroubleCommunicating();
        return false;
    }
    SGarminPacket packet;
    while (true) {
        if (WaitForNextGarminData(kPacketWaitMS, &packet) != 0) {
            Trace(L"*** Garmin connectivity check failed: error on waiting for response.", kGarminFile,
                  "CheckGPSAttached", __LINE__);
            if (packet.m_id != kPidPosition) {
                if (source != nullptr)
                    source->HandleTroubleCommunicating();
                return false;
            }
            break;
        }
        if (packet.m_id == kPidPVT) {
            // PVT packets can come in before the reply while the output runs; they update the live
            // position but do not count as the answer.
            m_positionValid = ParsePVTData(packet) ? 1 : 0;
            continue;
        }
        if (packet.m_id == kPidPosition)
            break;
    }
    m_lastValidInput = OSGetTickSeconds();
    m_lastPositionReport = m_lastValidInput;
    return true;
}

int32_t GKDXGPSCoreGarmin::StartPositionOutput() {
    if (m_positionOutputOn)
        return 1;
    // Zero means only that the command was written. After a failed write the flag stays off, so
    // the next live read tries again.
    const int32_t result = StartGarminTransfer(kCmdStartPositionOutput);
    if (result != 0)
        return result;
    m_positionOutputOn = true;
    m_lastPositionReport = OSGetTickSeconds();
    m_lastValidInput = m_lastPositionReport;
    return 0;
}

int32_t GKDXGPSCoreGarmin::StopPositionOutput() {
    if (!m_positionOutputOn)
        return 0;
    const int32_t result = StartGarminTransfer(kCmdStopPositionOutput);
    // After a failed write the flag stays on, so a later stop sends the command again.
    if (result == 0)
        m_positionOutputOn = false;
    return result;
}

int32_t GKDXGPSCoreGarmin::ReadGarminPosition() {
    const int32_t started = StartPositionOutput();
    if (started == 0 || started == 1) {
        const int32_t timeoutMS = started == 1 ? kRunningOutputWaitMS : kPacketWaitMS;
        SGarminPacket packet;
        while (true) {
            if (WaitForNextGarminData(timeoutMS, &packet) != 0) {
                // A miss alone keeps the last position: 2 s after the last PVT packet a valid
                // position still counts and the read returns 0; after 3.5 s it is invalidated and
                // the read returns 1.
                if (OSGetTickSeconds() - m_lastPositionReport > kPositionStaleSeconds)
                    InvalidatePosition();
                break;
            }
            if (packet.m_id == kPidSatellites)
                continue;
            if (packet.m_id == kPidPosition) {
                m_positionValid = ParseRadianPosition(packet) ? 1 : 0;
            } else if (packet.m_id == kPidPVT) {
                m_lastPositionReport = OSGetTickSeconds();
                m_positionValid = ParsePVTData(packet) ? 1 : 0;
            }
            break;
        }
    }
    return m_positionValid != 0 ? 0 : 1;
}

int32_t GKDXGPSCoreGarmin::GetCurrentPosition(SGPSPosition* position, bool /*wait*/) {
    const int32_t result = ReadGarminPosition();
    // Copied whatever the result, so the caller must check the return value before using it.
    if (position != nullptr)
        *position = m_position;
    if (result == 0)
        return 0;
    // A result of 1 means the receiver is there without a valid position, -1 that it no longer
    // answers.
    return CheckGPSAttached() ? result : -1;
}

int32_t GKDXGPSCoreGarmin::TestPositionOutput() {
    StartPositionOutput();
    const double deadline = NowMS() + kPositionTestMS;
    SGarminPacket packet;
    int32_t result = 0;
    bool satellitesSeen = false;
    bool gotPVT = false;
    while (true) {
        result = WaitForNextGarminData(kPacketWaitMS, &packet);
        if (result != 0)
            break;
        if (packet.m_id == kPidPVT) {
            gotPVT = true;
            break;
        }
        if (packet.m_id == kPidSatellites) {
            if (satellitesSeen)
                break;
            satellitesSeen = true;
        }
        // The deadline is checked only after a packet, so the test can outlast it: a packet at
        // 1400 ms allows one more wait, up to about 2400 ms.
        if (NowMS() >= deadline)
            break;
    }
    if (gotPVT) {
        m_positionValid = ParsePVTData(packet) ? 1 : 0;
    } else {
        InvalidatePosition();
    }
    StopPositionOutput();
    return result;
}

// The blob source: construction and set-up, the checksum, command packets and waiting for responses.
#include "collect/framework/GKDXBlobSource.h"

#include "core/GUtils.h"
#include "core/OSServices.h"
#include "core/OSThreads.h"
#include "devices/GDeviceIO.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Builds command packets, sends them and collects the answers from a response ring that the
// transport's reader fills. SendCmd stamps each packet with the rolling counter, and
// SendCmdAndGetResponse hands that counter to GetNextResponse as the signature the answer must
// carry. Reader and callers share one buffer lock, taken through StBufferLock; taking it can fail,
// so IsHeld has to be tested. InitDevice must run before a response is awaited, since it makes the
// lock and the rings.
constexpr const char* kSourceFile = "GKDXBlobSource.cpp";
constexpr int32_t kLockTries = 2000;
constexpr int32_t kResponsePollMS = 10;

} // namespace

std::wstring GKDXBlobSource::BlobHex(uint32_t value) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%x", value);
    return text;
}

void GKDXBlobSource::BlobLog(const std::wstring& message, const char* function, int line) {
    if (IsTraceStreamOpen())
        LogToFile(message, "GKDXBlobSource", function, line);
}

const uint8_t GKDXBlobSource::kSyncCommandPattern[kSyncPatternLength] = {
    0x53, 0x59, 0x4E, 0x43, 0xA5, 0x5A, 0x01, 0x23, 0x45, 0x67,
    0x89, 0xAB, 0xCD, 0xEF, 0x0F, 0xF0, 0x3C, 0xC3, 0x96, 0x69};
const uint8_t GKDXBlobSource::kSyncResponsePattern[kSyncPatternLength] = {
    0x41, 0x43, 0x4B, 0x53, 0x5A, 0xA5, 0xFE, 0xDC, 0xBA, 0x98,
    0x76, 0x54, 0x32, 0x10, 0xF0, 0x0F, 0xC3, 0x3C, 0x69, 0x96};

// Byte 3 holds the checksum itself and is left out, so the sum is the same before and after it is
// filled in. For the 25-byte sync command, two words cover bytes 4 to 19 and the tail loop adds
// bytes 20 to 24.
uint8_t GKDXBlobSource::ComputeBlobChecksum(const uint8_t* packet) {
    uint32_t sum = uint32_t(packet[0]) + packet[1] + packet[2];
    const int32_t length = packet[1];
    int32_t k = 4;
    // Eight bytes at a time, added in four 16-bit lanes: 31 words of a 255-byte packet put at most
    // 31 * 510 in a lane, so none overflows.
    uint64_t lanes = 0;
    for (; k + 8 <= length; k += 8) {
        uint64_t word;
        std::memcpy(&word, packet + k, sizeof word);
        lanes += (word & 0x00FF00FF00FF00FFull) + ((word >> 8) & 0x00FF00FF00FF00FFull);
    }
    sum += uint32_t((lanes & 0xFFFF) + ((lanes >> 16) & 0xFFFF) + ((lanes >> 32) & 0xFFFF) + (lanes >> 48));
    for (; k < length; ++k)
        sum += packet[k];
    return uint8_t(sum);
}

// The priority goes up before the attempt to lock and comes down after the unlock, so the mutex is
// not held at the lower one. A null lock leaves both flags false, and the destructor then does
// nothing.
GKDXBlobSource::StBufferLock::StBufferLock(SBufferLock* lock) : fLock(lock) {
    if (!fLock || !fLock->mutex)
        return;
    fPriority = OSGetThreadPriority();
    fRaised = fPriority < fLock->priority;
    if (fRaised)
        OSSetThreadPriority(fLock->priority);
    fHeld = OSTryLockMutex(fLock->mutex, kLockTries);
}

GKDXBlobSource::StBufferLock::~StBufferLock() {
    if (fHeld)
        OSUnlockMutex(fLock->mutex);
    if (fRaised)
        OSSetThreadPriority(fPriority);
}

GKDXBlobSource::GKDXBlobSource(int32_t interfaceKind, GStdObject* parent)
    : GKDXBufferedMeasurementSource(interfaceKind, parent) {}

GKDXBlobSource::~GKDXBlobSource() {
    if (m_deviceIO) {
        // The reader thread must not reach the buffers once they go.
        m_deviceIO->SetReadCallback(nullptr, nullptr);
        if (m_deviceIO->IsOpen())
            m_deviceIO->Close();
    }
    m_syncScanBuffer.reset();
    m_measurementBuffers.clear();
    m_responseBuffer.reset();
    // The lock goes after the rings, which were handed a pointer to it through SetLock.
    if (m_bufferLock) {
        OSDisposeMutex(m_bufferLock->mutex);
        m_bufferLock.reset();
    }
    m_latestValues.clear();
}

int32_t GKDXBlobSource::SetSensorMask(uint32_t /*mask*/) {
    return 0;
}

bool GKDXBlobSource::InitDevice(const GPortRef& /*port*/) {
    if (!GASSERT(m_deviceIO != nullptr, L"The blob source has no device to set up."))
        return false;
    GASSERT(!m_deviceIO->IsOpen(), L"The blob source's device is already open.");
    if (!m_bufferLock) {
        m_bufferLock = std::make_unique<SBufferLock>();
        m_bufferLock->priority = m_deviceIO->SetMode(kBufferLockPriority);
        m_bufferLock->mutex = OSNewMutex();
    }
    if (m_measurementBuffers.empty()) {
        // Measurement packets name channels 0 to 7 in their mask.
        const int32_t channels = std::clamp(GetLastChannel() + 1, 0, 8);
        // Four bytes per value, multiplied in 64 bits so that a large size cannot overflow before
        // the clamp: 1000 values give 4000 bytes, and the cap is 16 MiB.
        const int32_t bytes = int32_t(std::clamp<int64_t>(int64_t(m_measurementBufferSize) * 4, 0, 1 << 24));
        for (int32_t channel = 0; channel < channels; ++channel) {
            auto buffer = std::make_unique<GCircularBuffer>(bytes);
            buffer->SetLock(m_bufferLock.get());
            m_measurementBuffers.push_back(std::move(buffer));
            // Grows with the rings, so one channel number indexes both.
            m_latestValues.push_back(0);
        }
    }
    if (!m_responseBuffer) {
        m_responseBuffer = std::make_unique<GCircularBuffer>(kResponseBufferSize);
        m_responseBuffer->SetLock(m_bufferLock.get());
    }
    if (!m_syncScanBuffer)
        m_syncScanBuffer = std::make_unique<GCircularBuffer>(kMaxBlobLength);
    // Registered last, because the reader may call as soon as it is known and needs the buffers
    // made above.
    m_deviceIO->SetReadCallback(&GKDXBlobSource::BlobReadCallback, this);
    return true;
}

// SendCmd calls this before it writes the sync packet, with the counter that packet will carry, so
// the answer cannot arrive while the old state still stands. One lock spans all the steps, which
// keeps the reader from working with a half-reset state.
void GKDXBlobSource::ResetSync(uint8_t counter) {
    StBufferLock lock(m_bufferLock.get());
    if (!lock.IsHeld())
        return;
    ClearResponses();
    if (m_syncScanBuffer)
        m_syncScanBuffer->Clear();
    fFrameFill = 0;
    m_synchronized = false;
    fExpectedSyncCounter = counter;
}

// Byte 0 is the kind, 1 the whole length, 2 the counter, 3 the checksum and 4 the command; the
// payload follows. The largest payload, 250, plus the 5 header bytes gives 255, which still fits
// the length byte. A null payload counts as length 0, whatever length was passed.
int32_t GKDXBlobSource::SendCmd(uint8_t command, const uint8_t* payload, int32_t length, uint8_t* counter) {
    if (!m_deviceIO)
        return -1;
    if (!payload)
        length = 0;
    if (!GASSERT(length >= 0 && length <= kMaxBlobPayload, L"A blob command's payload is over 250 bytes."))
        return -1;
    if (command == kBlobCmdStartMeasurements)
        GASSERT(GetNumMeasurementsAvailable(1) == 0,
                L"Measurements start with channel 1's buffer not empty.");
    else if (command == kBlobCmdSync)
        ResetSync(m_rollingCounter);

    uint8_t packet[kMaxBlobLength] = {};
    packet[0] = kBlobKindCommand;
    packet[1] = uint8_t(length + kBlobCommandHeader);
    packet[2] = m_rollingCounter;
    const uint8_t used = m_rollingCounter;
    if (counter)
        *counter = used;
    // Counts down and wraps from 0 to 255. It moves on even when the write below fails.
    --m_rollingCounter;
    packet[4] = command;
    if (length > 0)
        std::memcpy(packet + kBlobCommandHeader, payload, size_t(length));
    if (command == kBlobCmdSync) {
        GASSERT(length == 0, L"The sync command carries its own payload.");
        std::memset(packet + kBlobCommandHeader, 0, kMaxBlobLength - kBlobCommandHeader);
        packet[1] = kSyncCommandLength;
        std::memcpy(packet + kBlobCommandHeader, kSyncCommandPattern, kSyncPatternLength);
    }
    // Computed after the sync branch has set the final length and payload, since both enter the
    // sum.
    packet[3] = ComputeBlobChecksum(packet);
    int32_t count = packet[1];
    const int32_t result = m_deviceIO->Write(packet, &count);
    BlobLog(L"Blob cmd sent: " + BlobHex(command) + L"h ; length = " + BlobHex(uint32_t(length)) +
                L"h ; rolling counter = " + BlobHex(used) + L"h ",
            __func__, __LINE__);
    if (result != 0)
        Trace(L"\nError writing " + BlobHex(command) + L"h cmd blob to device.\n", kSourceFile, __func__,
              __LINE__);
    return result;
}

// Joins the packets of one response: kinds 0x88, 0x80 and 0x90 make a first, a middle and a last
// packet, while 0x98 is a whole response by itself. A result of 0 means that a response ended and
// its signature matched when one was expected; a failure the device reports also gives 0, with
// *error set. Payload beyond the destination's capacity is dropped without failing the call.
int32_t GKDXBlobSource::GetNextResponse(uint8_t* destination, int32_t* length, uint8_t* command, bool* error,
                                        const uint8_t* expectedSignature, int32_t timeoutMS,
                                        const std::atomic<bool>* cancel) {
    if (error)
        *error = false;
    const int32_t capacity = destination && length ? std::max(*length, 0) : 0;
    if (!GASSERT(m_responseBuffer != nullptr, L"The blob source has no response buffer.")) {
        if (length)
            *length = 0;
        return -1;
    }
    int32_t stored = 0;
    bool started = false;
    bool done = false;
    bool failed = false;
    uint8_t answered = 0;
    uint8_t signature = 0;
    const uint32_t start = OSGetTickCountMS();
    // One limit covers the whole response, not each packet. A negative time-out counts as 0.
    const uint32_t limit = uint32_t(std::max(timeoutMS, 0));
    uint8_t packet[kMaxBlobLength + 1];

    // Appends a packet's payload, as much as the destination still holds.
    auto append = [&](int32_t packetLength) {
        // With room for 64 bytes, two packets of 46 bytes add 40 bytes and then the remaining 24.
        const int32_t take = std::min(packetLength - kBlobResponseHeader, capacity - stored);
        if (take > 0) {
            std::memcpy(destination + stored, packet + kBlobResponseHeader, size_t(take));
            stored += take;
        }
    };

    // The first pass always looks: a wait of 0 ms still takes what is already queued, however late the
    // clock ticks.
    for (bool first = true; (first || uint32_t(OSGetTickCountMS() - start) <= limit) &&
                            !(cancel && cancel->load()) && !done && !failed;
         first = false) {
        if (m_responseBuffer->GetNumBytesAvailable() == 0) {
            if (limit == 0)
                break;
            OSSleepMilliseconds(kResponsePollMS);
            continue;
        }
        // One whole packet under the lock: the reader only ever appends whole packets.
        StBufferLock lock(m_bufferLock.get());
        if (!lock.IsHeld() || m_responseBuffer->Read(packet, 4) < 4) {
            BlobLog(L"Unable to read complete blob header!", __func__, __LINE__);
            failed = true;
            break;
        }
        const int32_t packetLength = packet[1];
        // A length below 6 would leave the command or signature byte unread, and one below 4 would
        // make the next read's count negative.
        if (packetLength < kBlobResponseHeader) {
            BlobLog(L"Reported blob length is too small for cmd response header!", __func__, __LINE__);
            failed = true;
            break;
        }
        if (m_responseBuffer->Read(packet + 4, packetLength - 4) < packetLength - 4) {
            BlobLog(L"Unable to read complete blob!", __func__, __LINE__);
            failed = true;
            break;
        }
        const uint8_t kind = packet[0];
        // Tested before the first and last flags: a failure ends the response at once, and its
        // payload replaces what earlier packets stored.
        if (kind & kBlobFlagFailed) {
            if (error)
                *error = true;
            answered = packet[4];
            signature = packet[5];
            stored = 0;
            append(packetLength);
            done = true;
        } else if (kind & kBlobFlagFirst) {
            // A first packet inside an unfinished response fails the wait, as does a later packet
            // with none started, so two responses are not mixed.
            if (started) {
                failed = true;
                break;
            }
            started = true;
            answered = packet[4];
            signature = packet[5];
            append(packetLength);
            done = (kind & kBlobFlagLast) != 0;
        } else {
            if (!started) {
                failed = true;
                break;
            }
            append(packetLength);
            done = (kind & kBlobFlagLast) != 0;
        }
    }
    // Set on failure and time-out too, so a result of -1 can come with part of a response.
    if (length)
        *length = stored;
    if (command && (done || started))
        *command = answered;
    if (failed)
        return -1;
    if (done) {
        if (expectedSignature && *expectedSignature != signature) {
            BlobLog(L"Blob cmd response signature did not match: expected signature = " +
                        BlobHex(*expectedSignature) + L"h ; received signature = " + BlobHex(signature) +
                        L"h ",
                    __func__, __LINE__);
            return -1;
        }
        return 0;
    }
    if (!(cancel && cancel->load()))
        BlobLog(L"Timed out waiting for blob command response.", __func__, __LINE__);
    return -1;
}

int32_t GKDXBlobSource::SendCmdAndGetResponse(uint8_t command, const uint8_t* payload, int32_t length,
                                              uint8_t* destination, int32_t* destinationLength,
                                              int32_t timeoutMS, const std::atomic<bool>* cancel) {
    uint8_t counter = 0;
    const int32_t sent = SendCmd(command, payload, length, &counter);
    if (sent != 0)
        return sent;
    uint8_t answered = 0;
    bool failed = false;
    const int32_t result =
        GetNextResponse(destination, destinationLength, &answered, &failed, &counter, timeoutMS, cancel);
    if (result != 0) {
        Trace(L"\nError waiting for response to " + BlobHex(command) + L"h blob cmd.\n", kSourceFile,
              __func__, __LINE__);
        return result;
    }
    // GetNextResponse gives 0 for a failure the device reports, so the flag needs its own check
    // after the result.
    if (failed) {
        Trace(L"\nBlob device reported an error over the wire. cmd sent = " + BlobHex(command) +
                  L"h. cmd returned = " + BlobHex(answered) + L"h.\n",
              kSourceFile, __func__, __LINE__);
        return -1;
    }
    if (answered != command) {
        Trace(L"\nBlob device reported cmd response mismatch. cmd sent = " + BlobHex(command) +
                  L"h. cmd returned = " + BlobHex(answered) + L"h.\n",
              kSourceFile, __func__, __LINE__);
        return -1;
    }
    return 0;
}

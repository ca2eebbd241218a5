#pragma once
// The device source for instruments that speak the framed binary packet ("blob") protocol. The host
// sends command packets; the device answers with response packets and, while it measures, sends
// measurement packets of its own. This class owns the protocol: packet building, the rolling counter,
// the checksum, the reader that cuts the incoming byte stream into packets, the queue of responses
// and the per-channel measurement buffers, and the request/response operations a concrete family
// builds its device logic on.
//
// Threads: the reader (BlobReadCallback) runs on the transport's reader thread; the command
// operations run on one caller thread at a time. The reader, the response and measurement rings and
// the operations share one recursive buffer lock; the reader holds it for at most one 255-byte chunk.
//
// Every byte from the device is outside input: a packet breaking a rule is traced and dropped.

#include "collect/framework/GKDXBufferedMeasurementSource.h"
#include "core/GCircularBuffer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GKDXBlobSource : public GKDXBufferedMeasurementSource {
public:
    // Command codes this class gives a meaning to.
    enum : uint8_t {
        kBlobCmdStartMeasurements = 0x18,
        kBlobCmdStopMeasurements = 0x19,
        kBlobCmdSync = 0x1A,
        kBlobCmdSetMeasurementPeriod = 0x1B,
        kBlobCmdGetMeasurementPeriod = 0x1C,
        kBlobCmdWriteNonVolatileMemory = 0x21,
        kBlobCmdReadNonVolatileMemory = 0x27,
    };
    // Packet kind byte: bits 7-5 give the kind; a response's flags follow.
    enum : uint8_t {
        kBlobKindMask = 0xE0,
        kBlobKindCommand = 0x40,
        kBlobKindMeasurement = 0x20,
        kBlobKindResponse = 0x80,
        kBlobKindResponseAlt = 0xA0,
        kBlobFlagLast = 0x10,
        kBlobFlagFirst = 0x08,
        kBlobFlagFailed = 0x04,
    };
    static constexpr int32_t kMaxBlobLength = 255;
    static constexpr int32_t kMaxBlobPayload = 250;
    static constexpr int32_t kBlobCommandHeader = 5;
    static constexpr int32_t kBlobResponseHeader = 6;
    static constexpr int32_t kBlobMeasurementHeader = 8;
    static constexpr int32_t kSyncPatternLength = 20;
    static constexpr int32_t kSyncCommandLength = 25;
    static constexpr int32_t kSyncResponseLength = 26;
    static constexpr int32_t kResponseBufferSize = 20000;
    static constexpr int32_t kBufferLockPriority = 4;
    static constexpr int32_t kMemoryReadChunk = 6144;
    static constexpr int32_t kMemoryWriteChunk = 244;
    // The period read when the device does not report one, in seconds.
    static constexpr double kNoMeasurementPeriod = 1000000.0;
    // The payload of every sync command, and the tail of the device's sync response.
    static const uint8_t kSyncCommandPattern[kSyncPatternLength];
    static const uint8_t kSyncResponsePattern[kSyncPatternLength];

    // The sum, modulo 256, of bytes 0 to 2 and 4 to L-1 (L: byte 1); bytes 0 to 2 only for L <= 4.
    static uint8_t ComputeBlobChecksum(const uint8_t* packet);

    GKDXBlobSource(int32_t interfaceKind, GStdObject* parent);
    // Closes an open device and stops its reader from reaching this source.
    ~GKDXBlobSource() override;

    // Builds and writes one command packet. A payload over 250 bytes is refused unsent (-1); -1
    // without a device; otherwise the transport's write result.
    int32_t SendCmd(uint8_t command, const uint8_t* payload, int32_t length, uint8_t* counter) override;
    int32_t GetNextResponse(uint8_t* destination, int32_t* length, uint8_t* command, bool* error,
                            const uint8_t* expectedSignature, int32_t timeoutMS,
                            const std::atomic<bool>* cancel) override;
    // Fails (-1, traced) when the wait fails, the device reports failure, or another command answers.
    int32_t SendCmdAndGetResponse(uint8_t command, const uint8_t* payload, int32_t length,
                                  uint8_t* destination, int32_t* destinationLength, int32_t timeoutMS,
                                  const std::atomic<bool>* cancel) override;

    // ---- The measurement period, on the device's tick. The channel is not used.
    // The period the device reports; 1000000 s when it does not answer.
    double GetMeasurementPeriod(int32_t channel, int32_t timeoutMS) override;
    // Sends the nearest legal period as a whole number of ticks; the command's result.
    int32_t SetMeasurementPeriod(double period, int32_t channel, int32_t timeoutMS) override;

    // ---- The channel rings (channels from 0; one ring per device channel).
    // Values waiting in the channel's ring; 0 for a channel without one.
    int32_t GetNumMeasurementsAvailable(int32_t channel) override;
    // Moves up to maximum of the oldest values into destination (time stamps are not kept here);
    // *count receives how many. -1 (count 0) for a channel without a ring or a negative maximum.
    int32_t ReadMeasurements(int32_t channel, int32_t* destination, double* timeStamps, int32_t maximum,
                             int32_t* count) override;
    // The second argument is the most values to take; negative takes every waiting value.
    std::vector<int32_t> ReadAllMeasurements(int32_t channel, int32_t maximum) override;
    // The channel's last sample; its waiting values are discarded. 0 for a channel without a ring or
    // when the buffer lock is not got.
    int32_t GetLatestRawMeasurement(int32_t channel) override;
    // Discards the transport's pending bytes, the responses, every ring's values, the scan bytes and
    // the partial packet, as one step under the buffer lock. The reader stays synchronised.
    int32_t ClearIO() override;
    // Channel -1 clears every ring, stopping at the first that fails.
    int32_t ClearMeasurements(int32_t channel) override;
    int32_t ClearResponses() override;

    // ---- Non-volatile memory of the memory area (the channel argument), in requests of at most
    // 6144 bytes read or 244 written. A range past GetMaxNonVolatileMemAddr is refused unsent (-1).
    // 0 when every byte was transferred; the failing command's result; -1 when the time-out ran out
    // first, or at once when cancel is set. Bytes already transferred stay transferred.
    int32_t ReadNonVolatileMemory(int32_t channel, uint8_t* buffer, uint32_t address, int32_t count,
                                  int32_t timeoutMS, bool cancel) override;
    int32_t WriteNonVolatileMemory(int32_t channel, const uint8_t* data, uint32_t address, int32_t count,
                                   int32_t timeoutMS, bool cancel) override;

    // The channels a family measures; nothing to do here (0).
    virtual int32_t SetSensorMask(uint32_t mask);
    // Stores the samples of one measurement packet (checksum checked, buffer lock held) in the
    // channels' rings and latest values. A packet naming a channel without a buffer, or whose
    // samples run past its length, stores nothing.
    virtual void ProcessMeasurementBlob(const uint8_t* packet);

    // Runs after the family made the transport: makes the buffer lock, the rings and registers the
    // reader. True.
    bool InitDevice(const GPortRef& port) override;

    // The transport's read callback; user is the source. Always 0.
    static int32_t BlobReadCallback(const uint8_t* bytes, int32_t count, void* user);
    // Back to scanning for the sync response of the command with this counter; the responses, the
    // scan bytes and the partial packet are dropped. Nothing without the buffer lock.
    void ResetSync(uint8_t counter);

    bool IsSynchronized() const { return m_synchronized.load(); }
    uint8_t GetRollingCounter() const { return m_rollingCounter; }

protected:
    // Holds the buffer lock (priority raised to the lock's while held) for one scope.
    class StBufferLock {
    public:
        explicit StBufferLock(SBufferLock* lock);
        ~StBufferLock();
        StBufferLock(const StBufferLock&) = delete;
        StBufferLock& operator=(const StBufferLock&) = delete;
        bool IsHeld() const { return fHeld; }

    private:
        SBufferLock* fLock;
        int fPriority = 0;
        bool fRaised = false;
        bool fHeld = false;
    };

    std::vector<std::unique_ptr<GCircularBuffer>> m_measurementBuffers;
    std::vector<int32_t> m_latestValues;
    std::unique_ptr<GCircularBuffer> m_responseBuffer;
    std::unique_ptr<SBufferLock> m_bufferLock;

    // Lower-case hexadecimal without leading zeros, as the protocol's log lines write numbers.
    static std::wstring BlobHex(uint32_t value);
    // A protocol line for the log file, written only while the log is open.
    static void BlobLog(const std::wstring& message, const char* function, int line);

private:
    void ReadDelivery(const uint8_t* bytes, int32_t count);
    bool ScanForSyncResponse();
    void HandleFrame(const uint8_t* packet);
    static bool IsMeasurementBlobWhole(const uint8_t* packet);

    uint8_t fFrame[kMaxBlobLength + 1] = {};
    int32_t fFrameFill = 0;
    std::atomic<bool> m_synchronized{false};
    std::unique_ptr<GCircularBuffer> m_syncScanBuffer;
    uint8_t fExpectedSyncCounter = 0;
    uint8_t m_rollingCounter = 255;
};

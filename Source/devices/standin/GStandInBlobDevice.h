#pragma once
// A scripted wireless dynamics sensor that speaks the framed-packet protocol, for tests. The host's
// transport hands it every command packet it writes (Write) and receives what the device sends
// through the delivery function given to Open, called on the device's own reader thread in runs of
// scriptable sizes, as a real transport's reader thread calls its read callback.
//
// What it plays: the sync command answered with the sync response; the stop (25), period (27), start
// configuration (46), start (24), status (16, scripted status bytes), 52, period query and memory
// read and write commands answered, refused (failure flag) or left unanswered, each as scripted;
// while started, measurement packets of numbered samples for the channels of the configured mask, at
// the configured period, on a clock the test moves; and the ways a device is lost: it falls silent
// (answers nothing, sends nothing) or vanishes (writes fail, the connection closes).
//
// Threads: the script and the observations may be used from any thread; the delivery function is
// only called on the reader thread, never with the device's own lock held.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class GStandInBlobDevice {
public:
    using Bytes = std::vector<uint8_t>;
    // Called on the reader thread with each run of bytes the device sends.
    using Deliver = std::function<void(const uint8_t* bytes, int32_t count)>;
    // Seconds on the device's clock.
    using Clock = std::function<double()>;
    // The raw value of a sample: the run (1 for the first start), the sample's number in the run
    // (from 0) and the channel.
    using SampleValue = std::function<int16_t(int64_t run, int64_t sample, int32_t channel)>;

    // How the device treats a command.
    enum class Answer { kAnswer, kRefuse, kSilent };

    // Command codes the device knows.
    enum : uint8_t {
        kCmdStatus = 16,
        kCmdStart = 24,
        kCmdStop = 25,
        kCmdSync = 26,
        kCmdSetPeriod = 27,
        kCmdGetPeriod = 28,
        kCmdWriteMemory = 33,
        kCmdReadMemory = 39,
        kCmdStartConfiguration = 46,
        kCmdOverflowAcknowledge = 52,
    };
    static constexpr int32_t kPatternLength = 20;
    // The payload of the host's sync command and the tail of the device's sync answer.
    static const uint8_t kSyncCommandPattern[kPatternLength];
    static const uint8_t kSyncResponsePattern[kPatternLength];
    static constexpr int32_t kMemoryBytes = 32768;
    static constexpr int32_t kMaxSamplesPerPacket = 100;

    // The packet checksum: bytes 0 to 2 and 4 to L-1 summed modulo 256 (L: byte 1).
    static uint8_t Checksum(const uint8_t* packet);
    // The default sample value: 10000 x run + 1000 x channel + sample, as 16 bits.
    static int16_t DefaultSampleValue(int64_t run, int64_t sample, int32_t channel);

    GStandInBlobDevice();
    ~GStandInBlobDevice();
    GStandInBlobDevice(const GStandInBlobDevice&) = delete;
    GStandInBlobDevice& operator=(const GStandInBlobDevice&) = delete;

    // ---- The transport's side.
    // Starts the reader thread; false when the device has vanished.
    bool Open(Deliver deliver);
    // Stops and joins the reader thread; what was not delivered is dropped.
    void Close();
    bool IsOpen() const { return fOpen.load(); }
    // Takes bytes the host wrote (any split of command packets); false when the device has vanished
    // or is not open.
    bool Write(const uint8_t* bytes, int32_t count);

    // ---- The script.
    void SetClock(Clock clock);
    void SetSampleValue(SampleValue value);
    // The deliveries' sizes in bytes, used in turn (empty or 0: everything waiting in one run).
    void SetDeliverySizes(const std::vector<int32_t>& sizes);
    void SetAnswer(uint8_t command, Answer answer);
    // The status answer's payload (code 16); zeros, 39 bytes, until set.
    void SetStatusBytes(const Bytes& bytes);
    // Channel 7 measured on its own: streamed whenever the device measures, beside the mask.
    void SetChannel7Own(bool own);
    // The device stops sending and answering once that many samples of the run went out (now when
    // already past).
    void FallSilentAfterSamples(int64_t samples);
    // The device is gone once that many samples of the run went out: writes fail, the connection
    // closes.
    void VanishAfterSamples(int64_t samples);
    void FallSilent() { FallSilentAfterSamples(0); }
    void Vanish() { VanishAfterSamples(0); }

    // ---- Observations.
    // The command packets received, whole, in order.
    std::vector<Bytes> Commands() const;
    // The command codes received, in order.
    std::vector<uint8_t> CommandCodes() const;
    void ClearCommands();
    // Starts received (the current run's number) and samples sent in the current run.
    int64_t Runs() const;
    int64_t SamplesSent() const;
    bool IsMeasuring() const;
    uint32_t GetPeriodTicks() const;
    uint8_t GetConfiguredMask() const;
    // Bytes not yet handed to the reader: the samples the clock has made due (made now when the
    // reader thread has not come to them yet), what waits, and a delivery under way.
    size_t PendingBytes();
    bool HasVanished() const { return fVanished.load(); }
    // The device's memory (kMemoryBytes, zeros at first).
    Bytes Memory() const;
    void SetMemory(const Bytes& bytes);

private:
    void ReaderLoop();
    // With fLock held.
    void TakeCommand(const Bytes& packet);
    void Respond(uint8_t command, uint8_t signature, const Bytes& payload);
    void Emit(const Bytes& bytes) { fOutput.insert(fOutput.end(), bytes.begin(), bytes.end()); }
    void MakeSamples(double now);
    uint8_t StreamedMask() const;
    uint32_t EffectiveTicks() const;
    bool IsLost() const { return fSilent || fVanished; }
    void CheckLossAt(int64_t samples);

    mutable std::mutex fLock;
    std::condition_variable fWake;
    std::thread fReader;
    std::atomic<bool> fOpen{false};
    std::atomic<bool> fVanished{false};
    bool fStopReader = false;
    bool fSilent = false;
    Deliver fDeliver;
    Clock fClock;
    SampleValue fSampleValue;
    std::vector<int32_t> fDeliverySizes;
    size_t fNextDelivery = 0;
    std::map<uint8_t, Answer> fAnswers;
    Bytes fStatus;
    bool fChannel7Own = false;
    int64_t fSilentAfter = -1;
    int64_t fVanishAfter = -1;
    Bytes fInput;
    std::deque<uint8_t> fOutput;
    // Bytes the reader thread took from fOutput and is handing over now.
    size_t fDelivering = 0;
    std::vector<Bytes> fCommands;
    int64_t fRuns = 0;
    int64_t fSamples = 0;
    bool fMeasuring = false;
    double fStartTime = 0.0;
    uint32_t fPeriodTicks = 1000;
    uint32_t fConfigTicks = 0;
    uint8_t fMask = 0;
    Bytes fMemory;
};

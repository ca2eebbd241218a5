#pragma once
// A scripted older multi-channel interface behind a device transport, for the tests of its source,
// streams and collect handlers. It records every command written to it, answers text commands with
// reply blocks (fixed replies, one-off replies, or a responder the test gives), answers channel reads
// with the channel's reading and digital queries with the events it holds, and while binary output is on
// ("s{4,0,-1}\r" until "s{4,0,0}\r" or "s{6,0}\r") streams records of numbered samples at the run's rate on a
// clock the test moves. It can fall silent (takes commands, sends nothing) or vanish (every transfer fails).
//
// The test thread scripts and moves the clock while a collect worker reads: its state is under a lock.

#include "devices/GDeviceIO.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The interface's clock and the handlers' millisecond clock in one, moved by the test (any thread).
class TessaroTestClock {
public:
    void Advance(double seconds) { fMicroseconds += static_cast<int64_t>(seconds * 1e6 + 0.5); }
    double Seconds() const { return static_cast<double>(fMicroseconds.load()) * 1e-6; }
    uint32_t Milliseconds() const { return static_cast<uint32_t>(fMicroseconds.load() / 1000); }

private:
    std::atomic<int64_t> fMicroseconds{5000000};
};

class TessaroTestDevice : public GDeviceIO {
public:
    // The reply to a command (the command with its "\r"); empty for none.
    using Responder = std::function<std::string(const std::string& command)>;
    // The bytes of the record of sample n (0 the first after binary output went on).
    using RecordMaker = std::function<std::vector<uint8_t>(uint64_t sample)>;

    // clock may be null: then nothing streams.
    explicit TessaroTestDevice(const TessaroTestClock* clock = nullptr);
    ~TessaroTestDevice() override;

    // ---- Script.
    // The reply every time the command is written (after the one-off replies queued for it).
    void SetReply(const std::string& command, const std::string& reply);
    // A reply for the next time the command is written.
    void QueueReply(const std::string& command, const std::string& reply);
    // Asked for commands without a scripted reply.
    void SetResponder(Responder responder);
    // The channel read of the channel ID ("s{9,id}\r") answers the value in a 19-byte block.
    void SetChannelReading(int32_t channelID, double value);
    // A digital event on the digital-event channel ID (41 or 42): its time on the clock (s) and its
    // state. The digital queries answer from the events whose time has come (all without a clock):
    // (12, id, 0) their count, (12, id, -1 or -3, first, last) the states and (12, id, -2, first,
    // last) the times of events first to last (1-based).
    void AddDigitalEvent(int32_t digitalID, double time, double state);
    // Bytes that wait to be read at once.
    void PushInput(const std::string& bytes);
    // While binary output is on, a record every period seconds of the clock.
    void StreamRecords(double periodSeconds, RecordMaker maker);
    // Takes commands but sends nothing more (pending bytes are dropped).
    void FallSilent();
    // Every transfer fails from now on, as with a device unplugged.
    void Vanish();

    // ---- What happened.
    std::vector<std::string> GetWrites() const;
    // Every command written, joined.
    std::string GetAllWritten() const;
    size_t CountWrites(const std::string& command) const;
    void ClearWrites();
    // The messages the transport saw: 343's byte count (0 before one) and the number of 344s.
    int32_t GetExpectedSubPackets() const;
    int32_t GetIgnoreSubPacketsCount() const;
    bool IsStreaming() const;
    uint64_t GetSamplesSent() const;
    // The text-mode hook's last value.
    bool GetTextModeHook() const;

    // The 19-byte reply of a channel read holding the value.
    static std::string MakeReadingReply(double value);
    // A reply block of the numbers in the interface's fixed-width form: 14 characters a number, no
    // separator but the spaces.
    static std::string MakeReplyBlock(const std::vector<double>& values);

protected:
    int32_t OSOpen(const GPortRef& port) override;
    void OSClose() override;
    int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t timeoutMS) override;
    int32_t OSWrite(const uint8_t* bytes, int32_t count) override;
    int32_t OSBytesAvailable() override;
    int32_t OSClearIO() override;
    void OSSetModeFlag(bool on) override;
    int32_t OSExpectSubPackets(int32_t byteCount) override;
    int32_t OSIgnoreSubPackets() override;

private:
    // All with fLock held.
    void Pump();
    void TakeCommand(const std::string& command);
    void AppendInput(const char* bytes, size_t count);
    size_t InputSize() const;
    void ClearInput();

    const TessaroTestClock* fClock;
    mutable std::mutex fLock;
    std::vector<std::string> fWrites;
    std::string fPartial;
    // The bytes waiting to be read: those of fInput from fInputRead on.
    std::string fInput;
    size_t fInputRead = 0;
    std::map<std::string, std::string> fReplies;
    std::map<std::string, std::deque<std::string>> fQueued;
    std::map<int32_t, double> fReadings;
    struct SEvent {
        double time;
        double state;
    };
    std::map<int32_t, std::vector<SEvent>> fEvents;
    // The reply to a digital query; false for a command that is none.
    bool AnswerDigitalQuery(const std::string& command, std::string* reply) const;
    Responder fResponder;
    RecordMaker fMaker;
    double fPeriod = 0.0;
    bool fStreaming = false;
    double fStreamStart = 0.0;
    uint64_t fSamplesSent = 0;
    bool fSilent = false;
    bool fVanished = false;
    int32_t fExpectedSubPackets = 0;
    int32_t fIgnoreCount = 0;
    bool fTextModeHook = true;
};

#pragma once
// A scripted GPS receiver on the master side of a pseudo-terminal, for the tests that drive the real
// serial transport: the transport opens the slave path (a true terminal) and talks to the receiver as on
// a serial line.
// - Garmin: the receiver reads the program's frames, answers each through its GarminReceiverScript and
//   frames the answers back; while position output is on it sends its PVT record every interval.
// - NMEA: the receiver sends its sentences in turn, one every interval, whatever the program writes
//   (the bytes written are kept for the test).
// The line thread and the test share the state under locks.

#include "GPSReceiverScript.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class GPSPtyReceiver {
public:
    enum class EKind { kGarmin, kNMEA };
    explicit GPSPtyReceiver(EKind kind, int32_t intervalMS = 200);
    ~GPSPtyReceiver();
    GPSPtyReceiver(const GPSPtyReceiver&) = delete;
    GPSPtyReceiver& operator=(const GPSPtyReceiver&) = delete;

    bool IsReady() const { return fMaster >= 0; }
    const std::string& GetSlavePath() const { return fSlavePath; }
    int GetSlave() const { return fSlave; }
    std::wstring GetSlavePathWide() const { return std::wstring(fSlavePath.begin(), fSlavePath.end()); }
    // The Garmin receiver's script.
    GarminReceiverScript& Script() { return fScript; }
    // The NMEA receiver's sentences, sent in turn (none: it is silent).
    void SetSentences(const std::vector<std::string>& sentences);
    // The NMEA receiver's turn n (from 0) sends what the maker gives (a walk's fixes); it replaces
    // the sentences. A null maker goes back to them.
    using TurnMaker = std::function<std::string(int64_t turn)>;
    void SetTurnMaker(TurnMaker maker);
    // Turns the maker has sent so far (counted from the last SetTurnMaker).
    int64_t TurnsSent() const;
    // Only while the receiver is held: no turn is sent (a receiver that has stopped answering).
    void Hold(bool held);
    // The receiver is unplugged: the line hangs up and the receiver's thread ends.
    void CloseMaster();
    // Bytes sent once at the next turn, before the sentences (Garmin: before the PVT record).
    void SendRaw(const std::string& bytes);
    // Waits (at most the time-out) until every byte given to SendRaw has been written to the line.
    bool WaitUntilSent(int32_t timeoutMS = 2000) const;
    // What the program wrote to the line.
    std::vector<uint8_t> Received() const;
    // The line's input baud rate as the transport set it (0 when unknown).
    int32_t GetLineBaudRate() const;

private:
    void Run();
    void Write(const std::vector<uint8_t>& bytes);

    EKind fKind;
    int32_t fIntervalMS;
    GarminReceiverScript fScript;
    int fMaster = -1;
    int fSlave = -1;
    std::string fSlavePath;
    std::atomic<bool> fStop{false};
    mutable std::mutex fLock;
    std::vector<std::string> fSentences;
    TurnMaker fMaker;
    int64_t fTurns = 0;
    std::atomic<bool> fHeld{false};
    std::string fRaw;
    int64_t fRawQueued = 0;
    std::atomic<int64_t> fRawWritten{0};
    std::vector<uint8_t> fReceived;
    std::thread fThread;
};

#pragma once
// A scripted older multi-channel interface on the master side of a pseudo-terminal, for the tests that
// drive the real serial transport: the transport opens the slave path (a true terminal) and talks to
// the peer as to the interface on a serial line. The peer's thread passes every byte written to the
// line into a TessaroTestDevice, which records each command, answers the text commands with reply
// blocks and streams the binary records on the test's clock, and writes its answers back to the line.
// Binary records are built big-endian, as the interface sends them.
//
// Stored runs: with a run maker set, each sampling command for a counted run ("s{3,dt,n,...}\r" with n
// above 0) and each repeat start ("s{3,-1}\r") makes the interface store a new run (numbered from 0),
// and each "g\r" then sends the next column of the latest run as one block and the serial line's
// trailing byte.
//
// The test may close the master at any time (the interface unplugged mid-run): the transport's next
// read or write on the slave then fails. All of the peer's state is under locks; any thread may use it.

#include "TessaroTestDevice.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TessaroPtyPeer {
public:
    // clock may be null: then nothing streams (replies still come).
    explicit TessaroPtyPeer(const TessaroTestClock* clock = nullptr);
    ~TessaroPtyPeer();
    TessaroPtyPeer(const TessaroPtyPeer&) = delete;
    TessaroPtyPeer& operator=(const TessaroPtyPeer&) = delete;

    // Whether the pseudo-terminal was made (the test fails when it was not).
    bool IsReady() const { return fMaster >= 0 || fMasterClosed; }
    // The slave's path, the port name the transport opens.
    const std::string& GetSlavePath() const { return fSlavePath; }
    std::wstring GetSlavePathWide() const { return std::wstring(fSlavePath.begin(), fSlavePath.end()); }
    // The peer's own descriptor of the slave (-1 once the line hung up).
    int GetSlave() const { return fSlave; }

    // The interface's script and what it saw (replies, readings, streams, the writes it recorded).
    TessaroTestDevice& Script() { return *fScript; }

    // The columns of stored run number run of samples points: one block of bytes per column.
    using RunMaker = std::function<std::vector<std::vector<uint8_t>>(uint32_t run, uint32_t samples)>;
    void SetRunMaker(RunMaker maker);
    // Runs stored so far and columns of the latest one sent.
    uint32_t GetRunsStored() const;
    uint32_t GetColumnsSent() const;

    // Bytes the peer writes to the line at once, without a command.
    void SendRaw(const std::string& bytes);
    // Closes the master: the line hangs up. The thread ends; the script stays readable.
    void CloseMaster();
    // Waits (up to timeoutMS of wall time) until the script has recorded at least count writes of the
    // command; true when it has.
    bool WaitForWrites(const std::string& command, size_t count, int32_t timeoutMS = 2000) const;
    // The line as the transport set it up: its input baud rate (0 when unknown) and whether it is raw
    // (no canonical input, no echo, no character mapping either way).
    int32_t GetLineBaudRate() const;
    bool IsLineRaw() const;
    // Bytes the peer has written to the line so far.
    uint64_t GetBytesSent() const { return fBytesSent; }

    // A binary record: each value as a big-endian 16-bit word, then (trailingByte) the extra byte a
    // serial line adds after every record.
    static std::vector<uint8_t> MakeBigEndianRecord(const std::vector<uint16_t>& values,
                                                    bool trailingByte = false);
    // The interface's status reply: a block of the numbers, 14 characters each, then CR LF, padded
    // with spaces to the 243 bytes of a status reply (17 numbers fill it exactly).
    static std::string MakeStatusReply(const std::vector<double>& values);
    // A 32-bit value big-endian (times and counts in the records).
    static void AppendBigEndian32(std::vector<uint8_t>& record, uint32_t value);

private:
    void Run();
    // The stored-run part of the commands the script recorded since the last look.
    void TakeNewCommands();
    // Writes what waits to the master; false when the line is gone.
    bool Flush();

    std::unique_ptr<TessaroTestDevice> fScript;
    int fMaster = -1;
    int fSlave = -1;
    std::string fSlavePath;
    std::atomic<bool> fStop{false};
    std::atomic<bool> fMasterClosed{false};
    std::atomic<uint64_t> fBytesSent{0};
    mutable std::mutex fLock; // the master descriptor and the outgoing bytes
    std::deque<uint8_t> fOutgoing;
    RunMaker fRunMaker;
    std::vector<std::vector<uint8_t>> fRun;
    uint32_t fRunsStored = 0;
    uint32_t fColumnsSent = 0;
    uint32_t fLastSamples = 0;
    size_t fCommandsSeen = 0;
    std::thread fThread;
};

#pragma once
// A scripted power meter on the master side of a pseudo-terminal: the source's serial line opens the
// slave path, and the peer's thread reads the commands written to the line and answers them. Each
// command is the text from its "#" to its ";"; the peer records every byte it received, every
// command, and answers a command with the reply the test set for it (none when none is set). The test
// may also write report bytes at any time (SendRaw), or let the peer stream them as a logging meter
// does: after the program's interval command, one report each interval. A meter that answers half its
// replies drops every other one it has (the first answered), its reports untouched. Everything is
// under a lock; any thread may use it.

#include "PseudoTerminal.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

class WattsUpPtyPeer {
public:
    WattsUpPtyPeer() {
        if (!OpenPseudoTerminal(&fMaster, &fSlave, &fSlavePath))
            return;
        fThread = std::thread([this] { Run(); });
    }
    ~WattsUpPtyPeer() {
        fStop = true;
        if (fThread.joinable())
            fThread.join();
        if (fMaster >= 0)
            close(fMaster);
        if (fSlave >= 0)
            close(fSlave);
    }
    WattsUpPtyPeer(const WattsUpPtyPeer&) = delete;
    WattsUpPtyPeer& operator=(const WattsUpPtyPeer&) = delete;

    bool IsReady() const { return !fSlavePath.empty(); }
    std::wstring GetSlavePathWide() const { return std::wstring(fSlavePath.begin(), fSlavePath.end()); }
    int GetSlave() const { return fSlave; }

    // The meter is unplugged: the line hangs up.
    void CloseMaster() {
        fStop = true;
        if (fThread.joinable())
            fThread.join();
        std::lock_guard<std::mutex> lock(fLock);
        if (fMaster >= 0)
            close(fMaster);
        if (fSlave >= 0)
            close(fSlave);
        fMaster = fSlave = -1;
    }

    // The reply to a command (its text from "#" to ";"); an empty reply removes it.
    void SetReply(const std::string& command, const std::string& reply) {
        std::lock_guard<std::mutex> lock(fLock);
        if (reply.empty())
            fReplies.erase(command);
        else
            fReplies[command] = reply;
    }
    // From now on every other reply is dropped (the next one is sent), or again every one sent.
    void AnswerHalfTheReplies(bool half) {
        std::lock_guard<std::mutex> lock(fLock);
        fHalf = half;
        fRepliesDue = 0;
    }
    // From now on each reply leaves only delayMS after the command it answers (0: at once).
    void DelayReplies(int32_t delayMS) {
        std::lock_guard<std::mutex> lock(fLock);
        fReplyDelayMS = delayMS;
    }
    // Replies dropped so far by the half-answering mode.
    size_t DroppedReplies() const {
        std::lock_guard<std::mutex> lock(fLock);
        return fDropped;
    }
    // Report n (from 0) of a stream.
    using ReportMaker = std::function<std::string(size_t n)>;
    // From the next interval command ("#L,W,3,E,...;") on, the peer sends a report every intervalMS
    // of wall time (the meter's own clock, sped up), until the next command that is no interval
    // command or the count is reached (0: no end); each interval command starts the reports again
    // from report 0. A null maker ends the stream.
    void StreamReports(ReportMaker maker, int32_t intervalMS, size_t count = 0) {
        std::lock_guard<std::mutex> lock(fLock);
        fMaker = std::move(maker);
        fStreamIntervalMS = intervalMS;
        fStreamCount = count;
        fStreaming = false;
    }
    // The stream goes on, a report every intervalMS from now on.
    void SetStreamInterval(int32_t intervalMS) {
        std::lock_guard<std::mutex> lock(fLock);
        fStreamIntervalMS = intervalMS;
    }
    // Reports the stream sent since it last started.
    std::vector<std::string> StreamedReports() const {
        std::lock_guard<std::mutex> lock(fLock);
        return fStreamed;
    }
    void SendRaw(const std::string& bytes) {
        std::lock_guard<std::mutex> lock(fLock);
        fOutgoing.insert(fOutgoing.end(), bytes.begin(), bytes.end());
    }
    std::vector<std::string> GetCommands() const {
        std::lock_guard<std::mutex> lock(fLock);
        return fCommands;
    }
    size_t CountCommand(const std::string& command) const {
        std::lock_guard<std::mutex> lock(fLock);
        size_t n = 0;
        for (const std::string& c : fCommands)
            n += c == command ? 1 : 0;
        return n;
    }
    // Every byte received, in order.
    std::string GetReceived() const {
        std::lock_guard<std::mutex> lock(fLock);
        return fReceived;
    }
    void ClearRecord() {
        std::lock_guard<std::mutex> lock(fLock);
        fCommands.clear();
        fReceived.clear();
    }
    // Waits (wall time) until every byte given to SendRaw and every reply has left the peer.
    bool WaitUntilSent(int32_t timeoutMS = 2000) const {
        return WaitFor([this] { return fOutgoing.empty(); }, timeoutMS);
    }
    bool WaitForCommand(const std::string& command, size_t count = 1, int32_t timeoutMS = 2000) const {
        return WaitFor(
            [&] {
                size_t n = 0;
                for (const std::string& c : fCommands)
                    n += c == command ? 1 : 0;
                return n >= count;
            },
            timeoutMS);
    }

    // A data report of the meter: watts, volts and volt-amps in tenths, amps in thousandths, the other
    // values 0.
    static std::string MakeReport(const std::string& watts, const std::string& volts, const std::string& amps,
                                  const std::string& voltAmps) {
        std::string report = "#d,-,18," + watts + "," + volts + "," + amps;
        for (int i = 3; i < 17; ++i)
            report += ",0";
        return report + "," + voltAmps + ";\r\n";
    }

private:
    template <class Test> bool WaitFor(Test test, int32_t timeoutMS) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMS);
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(fLock);
                if (test())
                    return true;
            }
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Take(const char* bytes, size_t count) {
        std::lock_guard<std::mutex> lock(fLock);
        fReceived.append(bytes, count);
        for (size_t i = 0; i < count; ++i) {
            const char c = bytes[i];
            if (c == '#')
                fCommand = "#";
            else if (!fCommand.empty() && c != '\n' && c != '\r') {
                fCommand.push_back(c);
                if (c == ';') {
                    fCommands.push_back(fCommand);
                    if (fMaker) {
                        // Each interval command starts the meter's logging afresh, its first report
                        // one interval later.
                        fStreaming = fCommand.compare(0, 9, "#L,W,3,E,") == 0;
                        if (fStreaming) {
                            fStreamed.clear();
                            fLastReport = std::chrono::steady_clock::now();
                        }
                    }
                    auto reply = fReplies.find(fCommand);
                    const bool dropped = reply != fReplies.end() && fHalf && fRepliesDue++ % 2 == 1;
                    fDropped += dropped ? 1 : 0;
                    if (reply != fReplies.end() && !dropped) {
                        fOutgoing.insert(fOutgoing.end(), reply->second.begin(), reply->second.end());
                        fOutgoingDue =
                            std::chrono::steady_clock::now() + std::chrono::milliseconds(fReplyDelayMS);
                    }
                    fCommand.clear();
                }
            }
        }
    }

    void Flush() {
        std::lock_guard<std::mutex> lock(fLock);
        if (std::chrono::steady_clock::now() < fOutgoingDue)
            return;
        while (!fOutgoing.empty()) {
            char chunk[4096];
            const size_t n = std::min<size_t>(fOutgoing.size(), sizeof chunk);
            std::copy_n(fOutgoing.begin(), n, chunk);
            const ssize_t written = write(fMaster, chunk, n);
            if (written <= 0)
                return; // a full line waits for the reader
            fOutgoing.erase(fOutgoing.begin(), fOutgoing.begin() + written);
        }
    }

    // The next report of the stream when one is due.
    void Stream() {
        std::lock_guard<std::mutex> lock(fLock);
        if (!fMaker || !fStreaming || (fStreamCount != 0 && fStreamed.size() >= fStreamCount))
            return;
        const auto now = std::chrono::steady_clock::now();
        if (now - fLastReport < std::chrono::milliseconds(fStreamIntervalMS))
            return;
        fLastReport = now;
        const std::string report = fMaker(fStreamed.size());
        fStreamed.push_back(report);
        fOutgoing.insert(fOutgoing.end(), report.begin(), report.end());
    }

    void Run() {
        while (!fStop) {
            Stream();
            pollfd wait{fMaster, POLLIN, 0};
            if (poll(&wait, 1, 1) > 0 && (wait.revents & POLLIN) != 0) {
                char chunk[4096];
                const ssize_t n = read(fMaster, chunk, sizeof chunk);
                if (n > 0)
                    Take(chunk, static_cast<size_t>(n));
            }
            Flush();
        }
    }

    int fMaster = -1;
    int fSlave = -1;
    std::string fSlavePath;
    std::atomic<bool> fStop{false};
    mutable std::mutex fLock;
    std::map<std::string, std::string> fReplies;
    std::deque<char> fOutgoing;
    std::vector<std::string> fCommands;
    std::string fCommand;
    std::string fReceived;
    ReportMaker fMaker;
    int32_t fStreamIntervalMS = 1000;
    size_t fStreamCount = 0;
    bool fStreaming = false;
    std::chrono::steady_clock::time_point fLastReport;
    std::vector<std::string> fStreamed;
    bool fHalf = false;
    int32_t fReplyDelayMS = 0;
    std::chrono::steady_clock::time_point fOutgoingDue;
    size_t fRepliesDue = 0;
    size_t fDropped = 0;
    std::thread fThread;
};

#pragma once
// A scripted serial balance on the master side of a pseudo-terminal: the transport under test opens
// the slave path as a serial port. The peer's thread splits what the program writes into command
// lines (CR LF ended), records each and writes back the responder's answer to it (nothing for an
// empty answer), at once or, for a balance that is slow to answer, a set time after its command. The
// test may also put bytes on the line at once, from its own thread. The responder runs on the peer's
// thread under the peer's lock; the records are read under it too.

#include "PseudoTerminal.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// A balance that answers the connect's questions (its kind, its version) and prints a steady 5.00 g.
inline std::string BalanceAnswer(const std::string& command) {
    if (command == "V")
        return "ES\r\n";
    if (command == "PV")
        return "ADVENTURER PRO-2.10\r\n";
    return command == "P" ? "5.00 g\r\n" : "";
}

class BalancePtyPeer {
public:
    // The answer to one command line (given without its CR LF).
    using Responder = std::function<std::string(const std::string& command)>;

    explicit BalancePtyPeer(Responder responder = nullptr) : fResponder(std::move(responder)) {
        if (!OpenPseudoTerminal(&fMaster, &fSlave, &fSlavePath))
            return;
        fThread = std::thread([this] { Run(); });
    }
    ~BalancePtyPeer() {
        fStop = true;
        if (fThread.joinable())
            fThread.join();
        if (fMaster >= 0)
            close(fMaster);
        if (fSlave >= 0)
            close(fSlave);
    }
    BalancePtyPeer(const BalancePtyPeer&) = delete;
    BalancePtyPeer& operator=(const BalancePtyPeer&) = delete;

    bool IsReady() const { return fMaster >= 0; }
    std::wstring GetSlavePathWide() const { return std::wstring(fSlavePath.begin(), fSlavePath.end()); }
    int32_t GetLineBaudRate() const { return PseudoTerminalBaudRate(fSlave); }

    // The balance is unplugged: the line hangs up and nothing answers any more.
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
    // The slave path, for links to it.
    const std::string& GetSlavePath() const { return fSlavePath; }
    int GetSlave() const { return fSlave; }

    void SetResponder(Responder responder) {
        std::lock_guard<std::mutex> lock(fLock);
        fResponder = std::move(responder);
    }
    // Each answer is written that long after its command came (the next commands are heard
    // meanwhile); 0: at once.
    void SetAnswerDelay(std::chrono::milliseconds delay) {
        std::lock_guard<std::mutex> lock(fLock);
        fAnswerDelay = delay;
    }
    // The command lines received so far, in order.
    std::vector<std::string> Commands() const {
        std::lock_guard<std::mutex> lock(fLock);
        return fCommands;
    }
    void ClearCommands() {
        std::lock_guard<std::mutex> lock(fLock);
        fCommands.clear();
    }
    // Waits (at most two seconds) until that many command lines came. A command is recorded and
    // answered under one lock, so its answer has been written when this sees it.
    bool WaitForCommands(size_t count) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            {
                std::lock_guard<std::mutex> lock(fLock);
                if (fCommands.size() >= count)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Bytes that are no command line (no CR LF ends them): when what came holds the trigger, it is
    // taken out, recorded as a command and answered with the reply.
    void AnswerBytes(const std::string& trigger, const std::string& reply) {
        std::lock_guard<std::mutex> lock(fLock);
        fTrigger = trigger;
        fTriggerReply = reply;
    }
    // Bytes on the line at once (they are waiting when this returns).
    void SendNow(const std::string& bytes) {
        std::lock_guard<std::mutex> lock(fLock);
        Write(bytes);
    }

private:
    void Write(const std::string& bytes) {
        size_t done = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (done < bytes.size() && std::chrono::steady_clock::now() < end) {
            const ssize_t written = write(fMaster, bytes.data() + done, bytes.size() - done);
            if (written > 0) {
                done += static_cast<size_t>(written);
                continue;
            }
            if (written < 0 && errno != EAGAIN && errno != EINTR)
                return;
            pollfd wait{fMaster, POLLOUT, 0};
            poll(&wait, 1, 2);
        }
    }
    // The answers whose time came, written in order.
    void WriteDueAnswers() {
        std::lock_guard<std::mutex> lock(fLock);
        const auto now = std::chrono::steady_clock::now();
        while (!fLateAnswers.empty() && fLateAnswers.front().first <= now) {
            Write(fLateAnswers.front().second);
            fLateAnswers.erase(fLateAnswers.begin());
        }
    }
    void Run() {
        std::string pending;
        while (!fStop) {
            WriteDueAnswers();
            pollfd wait{fMaster, POLLIN, 0};
            if (poll(&wait, 1, 2) <= 0 || (wait.revents & POLLIN) == 0)
                continue;
            char chunk[512];
            const ssize_t n = read(fMaster, chunk, sizeof chunk);
            if (n <= 0)
                continue;
            pending.append(chunk, static_cast<size_t>(n));
            {
                std::lock_guard<std::mutex> lock(fLock);
                const size_t at = fTrigger.empty() ? std::string::npos : pending.find(fTrigger);
                if (at != std::string::npos) {
                    pending.erase(at, fTrigger.size());
                    fCommands.push_back(fTrigger);
                    Write(fTriggerReply);
                }
            }
            for (size_t end = pending.find("\r\n"); end != std::string::npos; end = pending.find("\r\n")) {
                const std::string command = pending.substr(0, end);
                pending.erase(0, end + 2);
                std::lock_guard<std::mutex> lock(fLock);
                fCommands.push_back(command);
                if (fResponder) {
                    const std::string answer = fResponder(command);
                    if (answer.empty())
                        continue;
                    if (fAnswerDelay.count() > 0)
                        fLateAnswers.emplace_back(std::chrono::steady_clock::now() + fAnswerDelay, answer);
                    else
                        Write(answer);
                }
            }
        }
    }

    Responder fResponder;
    int fMaster = -1;
    int fSlave = -1;
    std::string fSlavePath;
    std::atomic<bool> fStop{false};
    mutable std::mutex fLock;
    std::vector<std::string> fCommands;
    std::string fTrigger;
    std::string fTriggerReply;
    std::chrono::milliseconds fAnswerDelay{0};
    std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>> fLateAnswers;
    std::thread fThread;
};

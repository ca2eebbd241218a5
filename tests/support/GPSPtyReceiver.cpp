// The scripted GPS receiver on a pseudo-terminal's master: the line thread, Garmin frames and NMEA
// sentences.
#include "GPSPtyReceiver.h"

#include "GPSTestDevices.h"
#include "PseudoTerminal.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Longest wait of one poll, shared by the reading and writing loops; it bounds how late the idle
// thread notices fStop or the end of an interval.
constexpr int32_t kPollMS = 2;
} // namespace

GPSPtyReceiver::GPSPtyReceiver(EKind kind, int32_t intervalMS) : fKind(kind), fIntervalMS(intervalMS) {
    if (!OpenPseudoTerminal(&fMaster, &fSlave, &fSlavePath))
        return;
    // Started last, once both descriptors are set, since Run uses fMaster without a lock. With no
    // pseudo-terminal no thread starts, hence the joinable tests before each join.
    fThread = std::thread([this] { Run(); });
}

GPSPtyReceiver::~GPSPtyReceiver() {
    fStop = true;
    if (fThread.joinable())
        fThread.join();
    if (fMaster >= 0)
        close(fMaster);
    if (fSlave >= 0)
        close(fSlave);
}

void GPSPtyReceiver::SetSentences(const std::vector<std::string>& sentences) {
    std::lock_guard<std::mutex> lock(fLock);
    fSentences = sentences;
}

void GPSPtyReceiver::SetTurnMaker(TurnMaker maker) {
    std::lock_guard<std::mutex> lock(fLock);
    fMaker = std::move(maker);
    fTurns = 0;
}

int64_t GPSPtyReceiver::TurnsSent() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fTurns;
}

void GPSPtyReceiver::Hold(bool held) {
    fHeld = held;
}

void GPSPtyReceiver::CloseMaster() {
    // The thread ends before fLock is taken and the descriptors are closed: Run takes fLock
    // itself, so joining under it could deadlock, and Run must not poll a closed descriptor.
    fStop = true;
    if (fThread.joinable())
        fThread.join();
    std::lock_guard<std::mutex> lock(fLock);
    if (fMaster >= 0)
        close(fMaster);
    if (fSlave >= 0)
        close(fSlave);
    // The -1 turns IsReady false and keeps the destructor from closing the same descriptors again.
    fMaster = fSlave = -1;
}

void GPSPtyReceiver::SendRaw(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(fLock);
    fRaw += bytes;
    // Counts calls, not bytes. Run copies this count in the same locked step that takes fRaw and
    // publishes it after writing: with two calls taken and a third made meanwhile, fRawWritten
    // becomes 2 against 3, so WaitUntilSent waits for the next turn.
    ++fRawQueued;
}

bool GPSPtyReceiver::WaitUntilSent(int32_t timeoutMS) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMS);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(fLock);
            if (fRawWritten >= fRawQueued)
                return true;
        }
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<uint8_t> GPSPtyReceiver::Received() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fReceived;
}

int32_t GPSPtyReceiver::GetLineBaudRate() const {
    return PseudoTerminalBaudRate(fSlave);
}

void GPSPtyReceiver::Write(const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size() && !fStop) {
        const ssize_t written = write(fMaster, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR)
            return;
        // A full line is waited on in short steps, so that fStop is seen even when nobody reads
        // the other end.
        pollfd wait{fMaster, POLLOUT, 0};
        poll(&wait, 1, kPollMS);
    }
}

void GPSPtyReceiver::Run() {
    std::vector<uint8_t> pending;
    size_t nextSentence = 0;
    auto lastTurn = std::chrono::steady_clock::now();
    while (!fStop) {
        pollfd wait{fMaster, POLLIN, 0};
        if (poll(&wait, 1, kPollMS) > 0 && (wait.revents & POLLIN) != 0) {
            uint8_t chunk[4096];
            const ssize_t n = read(fMaster, chunk, sizeof chunk);
            if (n > 0) {
                {
                    std::lock_guard<std::mutex> lock(fLock);
                    fReceived.insert(fReceived.end(), chunk, chunk + n);
                }
                if (fKind == EKind::kGarmin) {
                    // A frame may be split over several reads; Decode removes the whole frames and
                    // leaves the unfinished tail in pending for the next chunk.
                    pending.insert(pending.end(), chunk, chunk + n);
                    for (const SScriptPacket& packet : GarminFrames::Decode(pending))
                        for (const SScriptPacket& reply : fScript.Answer(packet.m_id, packet.m_data))
                            Write(GarminFrames::Encode(reply.m_id, reply.m_data));
                }
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - lastTurn < std::chrono::milliseconds(fIntervalMS))
            continue;
        // Set before the held test, so turns missed during a hold are not made up in a burst
        // afterwards. A hold also delays SendRaw bytes, but Garmin packets are still read and
        // answered above.
        lastTurn = now;
        if (fHeld)
            continue;
        if (fKind == EKind::kGarmin) {
            std::string raw;
            int64_t queued = 0;
            {
                std::lock_guard<std::mutex> lock(fLock);
                queued = fRawQueued;
                raw.swap(fRaw);
            }
            if (!raw.empty())
                Write(std::vector<uint8_t>(raw.begin(), raw.end()));
            fRawWritten = queued;
            if (fScript.IsPositionOutputOn())
                Write(GarminFrames::Encode(51, fScript.GetPVT()));
            continue;
        }
        std::string out;
        int64_t queued = 0;
        {
            std::lock_guard<std::mutex> lock(fLock);
            queued = fRawQueued;
            out.swap(fRaw);
            // The maker runs under fLock, so it must not call this receiver's locking methods,
            // such as TurnsSent.
            if (fMaker)
                out += fMaker(fTurns++);
            else if (!fSentences.empty())
                out += fSentences[nextSentence++ % fSentences.size()];
        }
        if (!out.empty())
            Write(std::vector<uint8_t>(out.begin(), out.end()));
        fRawWritten = queued;
    }
}

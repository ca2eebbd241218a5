// The scripted GPS receiver on a pseudo-terminal's master: the line thread, Garmin frames and NMEA
// sentences.
#include "GPSPtyReceiver.h"

#include "GPSTestDevices.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {
constexpr int32_t kPollMS = 2;
} // namespace

GPSPtyReceiver::GPSPtyReceiver(EKind kind, int32_t intervalMS) : fKind(kind), fIntervalMS(intervalMS) {
    char name[256] = {};
    if (openpty(&fMaster, &fSlave, name, nullptr, nullptr) != 0) {
        fMaster = fSlave = -1;
        return;
    }
    fSlavePath = name;
    fcntl(fMaster, F_SETFL, fcntl(fMaster, F_GETFL) | O_NONBLOCK);
    fcntl(fMaster, F_SETFD, FD_CLOEXEC);
    fcntl(fSlave, F_SETFD, FD_CLOEXEC);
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

void GPSPtyReceiver::SendRaw(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(fLock);
    fRaw += bytes;
}

std::vector<uint8_t> GPSPtyReceiver::Received() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fReceived;
}

int32_t GPSPtyReceiver::GetLineBaudRate() const {
    termios settings{};
    if (fSlave < 0 || tcgetattr(fSlave, &settings) != 0)
        return 0;
    switch (cfgetispeed(&settings)) {
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B38400:
        return 38400;
    default:
        return 0;
    }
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
        lastTurn = now;
        if (fKind == EKind::kGarmin) {
            if (fScript.IsPositionOutputOn())
                Write(GarminFrames::Encode(51, fScript.GetPVT()));
            continue;
        }
        std::string out;
        {
            std::lock_guard<std::mutex> lock(fLock);
            out.swap(fRaw);
            if (!fSentences.empty())
                out += fSentences[nextSentence++ % fSentences.size()];
        }
        if (!out.empty())
            Write(std::vector<uint8_t>(out.begin(), out.end()));
    }
}

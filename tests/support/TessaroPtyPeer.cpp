// The scripted interface on a pseudo-terminal's master: the line thread, raw bytes and hang-up.
#include "TessaroPtyPeer.h"

#include "PseudoTerminal.h"

#include "devices/GPortRef.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Run's poll gives up after this long, so records that come due on the clock and bytes from
// SendRaw go out even while the transport writes nothing.
constexpr int32_t kPollMS = 2;
constexpr int32_t kChunk = 4096;
// The extra byte a serial line carries after every record or block.
constexpr uint8_t kTrailingByte = 0x0A;
// The interface stores at most this many samples per column.
constexpr long kMaxStoredSamples = 12287;
constexpr size_t kStatusReplyBytes = 243;
} // namespace

TessaroPtyPeer::TessaroPtyPeer(const TessaroTestClock* clock)
    : fScript(std::make_unique<TessaroTestDevice>(clock)) {
    fScript->Open(GPortRef());
    // The line starts as a new terminal does (canonical, echoing): the transport must make it raw.
    if (!OpenPseudoTerminal(&fMaster, &fSlave, &fSlavePath))
        return;
    // Started last, once both descriptors are set, because Run uses fMaster without taking fLock.
    fThread = std::thread([this] { Run(); });
}

TessaroPtyPeer::~TessaroPtyPeer() {
    // The thread is joined before the descriptors close, so it can't poll or read a closed one.
    // After CloseMaster both are -1 and the thread is already joined, so nothing is closed twice.
    fStop = true;
    if (fThread.joinable())
        fThread.join();
    std::lock_guard<std::mutex> lock(fLock);
    if (fMaster >= 0)
        close(fMaster);
    if (fSlave >= 0)
        close(fSlave);
}

void TessaroPtyPeer::SendRaw(const std::string& bytes) {
    std::lock_guard<std::mutex> lock(fLock);
    fOutgoing.insert(fOutgoing.end(), bytes.begin(), bytes.end());
}

void TessaroPtyPeer::CloseMaster() {
    fStop = true;
    if (fThread.joinable())
        fThread.join();
    std::lock_guard<std::mutex> lock(fLock);
    if (fMaster >= 0)
        close(fMaster);
    fMaster = -1;
    // The peer's own hold on the slave goes too, so that the line is truly hung up.
    if (fSlave >= 0)
        close(fSlave);
    fSlave = -1;
    // IsReady reads this flag, so a peer hung up on purpose still counts as ready although fMaster
    // is -1.
    fMasterClosed = true;
}

// Looks at the script each millisecond and counts before it checks the time, so a count already
// reached returns true even with a timeout of 0. Writes made before the call count too.
bool TessaroPtyPeer::WaitForWrites(const std::string& command, size_t count, int32_t timeoutMS) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMS);
    while (fScript->CountWrites(command) < count) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<uint8_t> TessaroPtyPeer::MakeBigEndianRecord(const std::vector<uint16_t>& values,
                                                         bool trailingByte) {
    std::vector<uint8_t> record;
    for (uint16_t value : values) {
        record.push_back(static_cast<uint8_t>(value >> 8));
        record.push_back(static_cast<uint8_t>(value & 0xFF));
    }
    if (trailingByte)
        record.push_back(kTrailingByte);
    return record;
}

std::string TessaroPtyPeer::MakeStatusReply(const std::vector<double>& values) {
    std::string reply = "{";
    for (double value : values) {
        char text[32];
        std::snprintf(text, sizeof text, "%14.5E", value);
        reply += text;
    }
    reply += " }\r\n";
    // 17 numbers give 1 + 17 * 14 + 4 = 243 bytes and no padding; more numbers make a longer
    // reply, which is not cut.
    if (reply.size() < kStatusReplyBytes)
        reply.resize(kStatusReplyBytes, ' ');
    return reply;
}

void TessaroPtyPeer::SetRunMaker(RunMaker maker) {
    std::lock_guard<std::mutex> lock(fLock);
    fRunMaker = std::move(maker);
}

uint32_t TessaroPtyPeer::GetRunsStored() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fRunsStored;
}

uint32_t TessaroPtyPeer::GetColumnsSent() const {
    std::lock_guard<std::mutex> lock(fLock);
    return fColumnsSent;
}

void TessaroPtyPeer::TakeNewCommands() {
    // Copied before fLock is taken, so the script's lock and the peer's are not held together
    // here.
    const std::vector<std::string> writes = fScript->GetWrites();
    std::lock_guard<std::mutex> lock(fLock);
    // The test may have cleared the script's record.
    if (fCommandsSeen > writes.size())
        fCommandsSeen = 0;
    for (; fCommandsSeen < writes.size(); ++fCommandsSeen) {
        const std::string& command = writes[fCommandsSeen];
        // Without a maker the commands still count as seen, so a maker set later is not run for
        // them.
        if (!fRunMaker)
            continue;
        double period = 0.0;
        long samples = 0;
        char next = 0;
        // This form has no sample count, so the scan below would not match it; the repeat takes
        // the count of the last counted run, or 0 if there was none.
        if (command == "s{3,-1}\r") {
            fRun = fRunMaker(fRunsStored++, fLastSamples);
            fColumnsSent = 0;
        } else if (std::sscanf(command.c_str(), "s{3,%lf,%ld%c", &period, &samples, &next) == 3 &&
                   (next == ',' || next == '}') && samples > 0 && samples <= kMaxStoredSamples) {
            // "s{3,0.01,100,0}\r" reads as period 0.01, samples 100 and next ',', and stores a run
            // of 100 samples. A count of -1 or 12288 stores nothing. The maker runs under fLock,
            // so it must not call methods of the peer that take that lock.
            fLastSamples = static_cast<uint32_t>(samples);
            fRun = fRunMaker(fRunsStored++, fLastSamples);
            fColumnsSent = 0;
        } else if (command == "g\r" && fColumnsSent < fRun.size()) {
            // With a run of two columns, the third "g\r" sends no block until a new run sets
            // fColumnsSent back to 0.
            const std::vector<uint8_t>& block = fRun[fColumnsSent++];
            fOutgoing.insert(fOutgoing.end(), block.begin(), block.end());
            fOutgoing.push_back(kTrailingByte);
        }
    }
}

void TessaroPtyPeer::AppendBigEndian32(std::vector<uint8_t>& record, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        record.push_back(static_cast<uint8_t>((value >> shift) & 0xFF));
}

// Terminal settings belong to the line, not to a descriptor, so the peer's own slave descriptor
// shows what the transport set.
int32_t TessaroPtyPeer::GetLineBaudRate() const {
    std::lock_guard<std::mutex> lock(fLock);
    return PseudoTerminalBaudRate(fSlave);
}

bool TessaroPtyPeer::IsLineRaw() const {
    std::lock_guard<std::mutex> lock(fLock);
    termios settings{};
    if (fSlave < 0 || tcgetattr(fSlave, &settings) != 0)
        return false;
    return (settings.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) == 0 &&
           (settings.c_iflag & (ICRNL | INLCR | IGNCR | IXON | ISTRIP)) == 0 &&
           (settings.c_oflag & OPOST) == 0 && (settings.c_cflag & CSIZE) == CS8;
}

bool TessaroPtyPeer::Flush() {
    std::lock_guard<std::mutex> lock(fLock);
    while (!fOutgoing.empty()) {
        uint8_t chunk[kChunk];
        const size_t n = std::min<size_t>(fOutgoing.size(), sizeof chunk);
        std::copy_n(fOutgoing.begin(), n, chunk);
        const ssize_t written = write(fMaster, chunk, n);
        if (written > 0) {
            // A write may take less than the chunk; just the bytes taken leave the queue, and the
            // rest go out later in the same order.
            fOutgoing.erase(fOutgoing.begin(), fOutgoing.begin() + written);
            fBytesSent += static_cast<uint64_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        // A full line waits for the reader; anything else is a line that is gone.
        return written < 0 && errno == EAGAIN;
    }
    return true;
}

void TessaroPtyPeer::Run() {
    while (!fStop) {
        // The peer's own slave descriptor stays open, so the master does not hang up when the
        // transport closes its side.
        pollfd wait{fMaster, POLLIN, 0};
        if (poll(&wait, 1, kPollMS) > 0 && (wait.revents & POLLIN) != 0) {
            uint8_t chunk[kChunk];
            const ssize_t n = read(fMaster, chunk, sizeof chunk);
            if (n > 0) {
                int32_t count = static_cast<int32_t>(n);
                // The script must have the bytes before TakeNewCommands reads its record. A stored
                // column is thus queued ahead of any reply the script makes to the same bytes,
                // which the loop below fetches.
                fScript->Write(chunk, &count);
                TakeNewCommands();
            }
        }
        // The script's answers and the records that have come due on the clock.
        for (;;) {
            uint8_t chunk[kChunk];
            int32_t count = kChunk;
            if (fScript->Read(chunk, &count, kChunk, 0) != 0 || count <= 0)
                break;
            std::lock_guard<std::mutex> lock(fLock);
            fOutgoing.insert(fOutgoing.end(), chunk, chunk + count);
        }
        if (!Flush())
            return;
    }
}

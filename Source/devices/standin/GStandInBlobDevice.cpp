// The scripted framed-packet device: command intake, answers, measurement packets and the reader thread.
#include "devices/standin/GStandInBlobDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr uint8_t kKindCommand = 0x40;
constexpr uint8_t kKindMeasurement = 0x20;
constexpr uint8_t kKindResponse = 0x80;
constexpr uint8_t kKindSyncResponse = 0xA0;
constexpr uint8_t kFlagLast = 0x10;
constexpr uint8_t kFlagFirst = 0x08;
constexpr uint8_t kFlagFailed = 0x04;
constexpr size_t kMaxPacket = 255;
constexpr size_t kMaxResponsePayload = kMaxPacket - 6;
constexpr int32_t kStatusBytes = 39;
constexpr double kTick = 0.001;

uint32_t ReadU32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void PutU32(GStandInBlobDevice::Bytes& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8_t(value >> shift));
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

const uint8_t GStandInBlobDevice::kSyncCommandPattern[kPatternLength] = {
    0x53, 0x59, 0x4E, 0x43, 0xA5, 0x5A, 0x01, 0x23, 0x45, 0x67,
    0x89, 0xAB, 0xCD, 0xEF, 0x0F, 0xF0, 0x3C, 0xC3, 0x96, 0x69};
const uint8_t GStandInBlobDevice::kSyncResponsePattern[kPatternLength] = {
    0x41, 0x43, 0x4B, 0x53, 0x5A, 0xA5, 0xFE, 0xDC, 0xBA, 0x98,
    0x76, 0x54, 0x32, 0x10, 0xF0, 0x0F, 0xC3, 0x3C, 0x69, 0x96};

uint8_t GStandInBlobDevice::Checksum(const uint8_t* packet) {
    uint32_t sum = uint32_t(packet[0]) + packet[1] + packet[2];
    for (int32_t k = 4; k < packet[1]; ++k)
        sum += packet[k];
    return uint8_t(sum);
}

int16_t GStandInBlobDevice::DefaultSampleValue(int64_t run, int64_t sample, int32_t channel) {
    return int16_t(uint16_t(10000 * run + 1000 * channel + sample));
}

GStandInBlobDevice::GStandInBlobDevice()
    : fClock(SteadySeconds), fSampleValue(DefaultSampleValue), fStatus(kStatusBytes, 0),
      fMemory(kMemoryBytes, 0) {}

GStandInBlobDevice::~GStandInBlobDevice() {
    Close();
}

bool GStandInBlobDevice::Open(Deliver deliver) {
    Close();
    std::lock_guard<std::mutex> hold(fLock);
    if (fVanished)
        return false;
    fDeliver = std::move(deliver);
    fStopReader = false;
    fInput.clear();
    fOutput.clear();
    fOpen = true;
    fReader = std::thread([this] { ReaderLoop(); });
    return true;
}

void GStandInBlobDevice::Close() {
    {
        std::lock_guard<std::mutex> hold(fLock);
        fStopReader = true;
        fOpen = false;
    }
    fWake.notify_all();
    if (fReader.joinable())
        fReader.join();
    std::lock_guard<std::mutex> hold(fLock);
    fOutput.clear();
    fDeliver = nullptr;
}

bool GStandInBlobDevice::Write(const uint8_t* bytes, int32_t count) {
    {
        std::lock_guard<std::mutex> hold(fLock);
        if (!fOpen || fVanished || bytes == nullptr || count < 0)
            return false;
        fInput.insert(fInput.end(), bytes, bytes + count);
        // Whole command packets are taken; bytes that cannot start one are dropped.
        for (;;) {
            while (!fInput.empty() && fInput[0] != kKindCommand)
                fInput.erase(fInput.begin());
            if (fInput.size() < 2)
                break;
            if (fInput[1] < 5) {
                fInput.erase(fInput.begin());
                continue;
            }
            if (fInput.size() < fInput[1])
                break;
            const Bytes packet(fInput.begin(), fInput.begin() + fInput[1]);
            fInput.erase(fInput.begin(), fInput.begin() + fInput[1]);
            if (packet[3] == Checksum(packet.data()))
                TakeCommand(packet);
        }
    }
    fWake.notify_all();
    return true;
}

void GStandInBlobDevice::TakeCommand(const Bytes& packet) {
    fCommands.push_back(packet);
    if (IsLost())
        return;
    const uint8_t command = packet[4];
    const uint8_t signature = packet[2];
    const uint8_t* payload = packet.data() + 5;
    const size_t length = packet.size() - 5;
    const auto scripted = fAnswers.find(command);
    const Answer answer = scripted != fAnswers.end() ? scripted->second : Answer::kAnswer;
    if (answer == Answer::kSilent)
        return;
    if (answer == Answer::kRefuse) {
        Bytes refused{
            uint8_t(kKindResponse | kFlagFirst | kFlagLast | kFlagFailed), 6, 0, 0, command, signature};
        refused[3] = Checksum(refused.data());
        Emit(refused);
        return;
    }
    Bytes reply;
    switch (command) {
    case kCmdSync: {
        // A sync command without the agreed pattern is not answered.
        if (length < size_t(kPatternLength) ||
            !std::equal(payload, payload + kPatternLength, kSyncCommandPattern))
            return;
        Bytes sync{uint8_t(kKindSyncResponse | kFlagFirst | kFlagLast), 26, 0, 0, kCmdSync, signature};
        sync.insert(sync.end(), kSyncResponsePattern, kSyncResponsePattern + kPatternLength);
        sync[3] = Checksum(sync.data());
        Emit(sync);
        return;
    }
    case kCmdStop:
        // What was measured before the stop goes out before its answer.
        MakeSamples(fClock());
        fMeasuring = false;
        break;
    case kCmdSetPeriod:
        if (length >= 4)
            fPeriodTicks = ReadU32(payload);
        break;
    case kCmdGetPeriod:
        PutU32(reply, EffectiveTicks());
        break;
    case kCmdStartConfiguration:
        if (length >= 26) {
            fMask = payload[18];
            fConfigTicks = ReadU32(payload + 22);
        }
        break;
    case kCmdStart:
        ++fRuns;
        fSamples = 0;
        fMeasuring = true;
        fStartTime = fClock();
        CheckLossAt(0);
        break;
    case kCmdStatus:
        reply = fStatus;
        break;
    case kCmdReadMemory:
        if (length >= 7) {
            const uint32_t address = ReadU32(payload + 1);
            const uint32_t count = uint32_t(payload[5]) | uint32_t(payload[6]) << 8;
            for (uint32_t k = 0; k < count && address + k < fMemory.size(); ++k)
                reply.push_back(fMemory[address + k]);
        }
        break;
    case kCmdWriteMemory:
        if (length >= 6) {
            const uint32_t address = ReadU32(payload + 1);
            const size_t count = std::min<size_t>(payload[5], length - 6);
            for (size_t k = 0; k < count && address + k < fMemory.size(); ++k)
                fMemory[address + k] = payload[6 + k];
        }
        break;
    default:
        break;
    }
    if (!IsLost())
        Respond(command, signature, reply);
}

void GStandInBlobDevice::Respond(uint8_t command, uint8_t signature, const Bytes& payload) {
    size_t at = 0;
    do {
        const size_t piece = std::min(kMaxResponsePayload, payload.size() - at);
        uint8_t kind = kKindResponse;
        if (at == 0)
            kind |= kFlagFirst;
        if (at + piece == payload.size())
            kind |= kFlagLast;
        Bytes packet{kind, uint8_t(6 + piece), 0, 0, command, signature};
        packet.insert(packet.end(), payload.begin() + long(at), payload.begin() + long(at + piece));
        packet[3] = Checksum(packet.data());
        Emit(packet);
        at += piece;
    } while (at < payload.size());
}

uint32_t GStandInBlobDevice::EffectiveTicks() const {
    return fConfigTicks != 0 ? fConfigTicks : fPeriodTicks;
}

uint8_t GStandInBlobDevice::StreamedMask() const {
    return uint8_t(fMask | (fChannel7Own ? 0x80 : 0));
}

void GStandInBlobDevice::CheckLossAt(int64_t samples) {
    if (fSilentAfter >= 0 && samples >= fSilentAfter)
        fSilent = true;
    // What was sent before is still delivered; nothing after it.
    if (fVanishAfter >= 0 && samples >= fVanishAfter)
        fVanished = true;
}

void GStandInBlobDevice::MakeSamples(double now) {
    if (!fMeasuring || IsLost())
        return;
    const uint8_t mask = StreamedMask();
    std::vector<int32_t> channels;
    for (int32_t c = 0; c < 8; ++c)
        if (mask & (1u << c))
            channels.push_back(c);
    const double period = EffectiveTicks() * kTick;
    if (channels.empty() || !(period > 0.0))
        return;
    int64_t due = int64_t(std::floor((now - fStartTime) / period + 1e-9)) + 1;
    if (fSilentAfter >= 0)
        due = std::min(due, fSilentAfter);
    if (fVanishAfter >= 0)
        due = std::min(due, fVanishAfter);
    const int64_t k = int64_t(channels.size());
    const int64_t perPacket = std::min<int64_t>(kMaxSamplesPerPacket, (int64_t(kMaxPacket) - 8) / (2 * k));
    while (fSamples < due) {
        const int64_t n = std::min(perPacket, due - fSamples);
        Bytes packet{kKindMeasurement, uint8_t(8 + 2 * k * n), 0, 0, 0, 0, mask, uint8_t(n)};
        for (int64_t j = 0; j < n; ++j)
            for (const int32_t channel : channels) {
                const uint16_t value = uint16_t(fSampleValue(fRuns, fSamples + j, channel));
                packet.push_back(uint8_t(value));
                packet.push_back(uint8_t(value >> 8));
            }
        packet[3] = Checksum(packet.data());
        Emit(packet);
        fSamples += n;
    }
    CheckLossAt(fSamples);
}

void GStandInBlobDevice::ReaderLoop() {
    std::unique_lock<std::mutex> hold(fLock);
    Bytes run;
    while (!fStopReader) {
        MakeSamples(fClock());
        if (fOutput.empty()) {
            fWake.wait_for(hold, std::chrono::milliseconds(1));
            continue;
        }
        size_t size = fOutput.size();
        if (!fDeliverySizes.empty()) {
            const int32_t scripted = fDeliverySizes[fNextDelivery++ % fDeliverySizes.size()];
            if (scripted > 0)
                size = std::min(size, size_t(scripted));
        }
        run.assign(fOutput.begin(), fOutput.begin() + long(size));
        fOutput.erase(fOutput.begin(), fOutput.begin() + long(size));
        Deliver deliver = fDeliver;
        fDelivering = run.size();
        hold.unlock();
        if (deliver)
            deliver(run.data(), int32_t(run.size()));
        hold.lock();
        fDelivering = 0;
    }
}

void GStandInBlobDevice::SetClock(Clock clock) {
    std::lock_guard<std::mutex> hold(fLock);
    fClock = clock ? std::move(clock) : Clock(SteadySeconds);
}

void GStandInBlobDevice::SetSampleValue(SampleValue value) {
    std::lock_guard<std::mutex> hold(fLock);
    fSampleValue = value ? std::move(value) : SampleValue(DefaultSampleValue);
}

void GStandInBlobDevice::SetDeliverySizes(const std::vector<int32_t>& sizes) {
    std::lock_guard<std::mutex> hold(fLock);
    fDeliverySizes = sizes;
    fNextDelivery = 0;
}

void GStandInBlobDevice::SetAnswer(uint8_t command, Answer answer) {
    std::lock_guard<std::mutex> hold(fLock);
    fAnswers[command] = answer;
}

void GStandInBlobDevice::SetStatusBytes(const Bytes& bytes) {
    std::lock_guard<std::mutex> hold(fLock);
    fStatus = bytes;
    if (fStatus.size() > kMaxResponsePayload)
        fStatus.resize(kMaxResponsePayload);
}

void GStandInBlobDevice::SetChannel7Own(bool own) {
    std::lock_guard<std::mutex> hold(fLock);
    fChannel7Own = own;
}

void GStandInBlobDevice::FallSilentAfterSamples(int64_t samples) {
    std::lock_guard<std::mutex> hold(fLock);
    fSilentAfter = samples;
    if (fMeasuring || samples == 0)
        CheckLossAt(samples == 0 ? 0 : fSamples);
}

void GStandInBlobDevice::VanishAfterSamples(int64_t samples) {
    std::lock_guard<std::mutex> hold(fLock);
    fVanishAfter = samples;
    if (fMeasuring || samples == 0)
        CheckLossAt(samples == 0 ? 0 : fSamples);
}

std::vector<GStandInBlobDevice::Bytes> GStandInBlobDevice::Commands() const {
    std::lock_guard<std::mutex> hold(fLock);
    return fCommands;
}

std::vector<uint8_t> GStandInBlobDevice::CommandCodes() const {
    std::lock_guard<std::mutex> hold(fLock);
    std::vector<uint8_t> codes;
    for (const Bytes& packet : fCommands)
        codes.push_back(packet[4]);
    return codes;
}

void GStandInBlobDevice::ClearCommands() {
    std::lock_guard<std::mutex> hold(fLock);
    fCommands.clear();
}

int64_t GStandInBlobDevice::Runs() const {
    std::lock_guard<std::mutex> hold(fLock);
    return fRuns;
}

int64_t GStandInBlobDevice::SamplesSent() const {
    std::lock_guard<std::mutex> hold(fLock);
    return fSamples;
}

bool GStandInBlobDevice::IsMeasuring() const {
    std::lock_guard<std::mutex> hold(fLock);
    return fMeasuring;
}

uint32_t GStandInBlobDevice::GetPeriodTicks() const {
    std::lock_guard<std::mutex> hold(fLock);
    return EffectiveTicks();
}

uint8_t GStandInBlobDevice::GetConfiguredMask() const {
    std::lock_guard<std::mutex> hold(fLock);
    return fMask;
}

size_t GStandInBlobDevice::PendingBytes() {
    std::lock_guard<std::mutex> hold(fLock);
    MakeSamples(fClock());
    return fOutput.size() + fDelivering;
}

GStandInBlobDevice::Bytes GStandInBlobDevice::Memory() const {
    std::lock_guard<std::mutex> hold(fLock);
    return fMemory;
}

void GStandInBlobDevice::SetMemory(const Bytes& bytes) {
    std::lock_guard<std::mutex> hold(fLock);
    fMemory = bytes;
    fMemory.resize(kMemoryBytes, 0);
}

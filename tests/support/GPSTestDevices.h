#pragma once
// Stand-in transports for the receiver-core tests and fuzz targets, and a small source that holds one:
// - GPSMemoryLine: a serial line in memory. What the program writes goes to the test's responder; what
//   the test queues is read back, one byte at a time or more.
// - GarminUSBQueue: a Garmin USB link whose received-packet queue the test fills; what the program
//   writes is unflattened into packets and handed to the responder.
// - GPSCoreTestSource: a measurement source on one of those (or a serial line to a pseudo-terminal); its
//   serial-port set-up applies the core's baud rate and resets the core's receive state.
// All queues are under locks.

#include "GPSReceiverScript.h"

#include "collect/framework/GKDXSource.h"
#include "collect/gps/GKDXGPSCore.h"
#include "collect/gps/GKDXGPSCoreGarminUSBLink.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The program's resource texts, loaded once for the test program.
inline void LoadGPSTexts() {
    std::wstring text;
    if (!FindStringByKey(L"IDSX_GPS_WAYPOINTS", text))
        OSInitResourceStrings();
}

// Garmin serial frames as a receiver builds and reads them.
namespace GarminFrames {
inline std::vector<uint8_t> Encode(int32_t id, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> body;
    body.push_back(static_cast<uint8_t>(id));
    body.push_back(static_cast<uint8_t>(data.size()));
    body.insert(body.end(), data.begin(), data.end());
    uint32_t sum = 0;
    for (uint8_t byte : body)
        sum += byte;
    body.push_back(static_cast<uint8_t>((256 - (sum & 0xFF)) & 0xFF));
    std::vector<uint8_t> frame{0x10};
    for (uint8_t byte : body) {
        frame.push_back(byte);
        if (byte == 0x10)
            frame.push_back(0x10);
    }
    frame.push_back(0x10);
    frame.push_back(0x03);
    return frame;
}

// Takes whole frames off the front of the bytes (noise before a frame is dropped).
inline std::vector<SScriptPacket> Decode(std::vector<uint8_t>& bytes) {
    std::vector<SScriptPacket> packets;
    size_t start = 0;
    while (true) {
        while (start < bytes.size() && bytes[start] != 0x10)
            ++start;
        std::vector<uint8_t> body;
        size_t i = start + 1;
        bool done = false;
        while (i < bytes.size()) {
            if (bytes[i] == 0x10) {
                if (i + 1 >= bytes.size())
                    break;
                if (bytes[i + 1] == 0x10) {
                    body.push_back(0x10);
                    i += 2;
                    continue;
                }
                if (bytes[i + 1] == 0x03) {
                    i += 2;
                    done = true;
                    break;
                }
            }
            body.push_back(bytes[i]);
            ++i;
        }
        if (!done)
            break;
        if (body.size() >= 3)
            packets.push_back(SScriptPacket{body[0], std::vector<uint8_t>(body.begin() + 2, body.end() - 1)});
        start = i;
    }
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(start, bytes.size())));
    return packets;
}
} // namespace GarminFrames

class GPSMemoryLine : public GDeviceIO {
public:
    using Responder = std::function<void(GPSMemoryLine& line, const std::vector<uint8_t>& written)>;
    // Called when the program reads and nothing waits (a receiver that talks on its own).
    using Talker = std::function<void(GPSMemoryLine& line)>;

    void SetResponder(Responder responder) { fResponder = std::move(responder); }
    void SetTalker(Talker talker) { fTalker = std::move(talker); }
    void Queue(const std::vector<uint8_t>& bytes) {
        std::lock_guard<std::mutex> lock(fQueueLock);
        fIncoming.insert(fIncoming.end(), bytes.begin(), bytes.end());
    }
    void Queue(const std::string& text) { Queue(std::vector<uint8_t>(text.begin(), text.end())); }
    std::vector<uint8_t> Written() const {
        std::lock_guard<std::mutex> lock(fQueueLock);
        return fWritten;
    }
    size_t Waiting() const {
        std::lock_guard<std::mutex> lock(fQueueLock);
        return fIncoming.size();
    }
    int32_t clears = 0;

protected:
    int32_t OSOpen(const GPortRef& /*port*/) override { return 0; }
    void OSClose() override {}
    int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t /*timeoutMS*/) override {
        if (Waiting() == 0 && fTalker)
            fTalker(*this);
        std::lock_guard<std::mutex> lock(fQueueLock);
        const int32_t n = std::min<int32_t>(*count, static_cast<int32_t>(fIncoming.size()));
        for (int32_t i = 0; i < n; ++i) {
            buffer[i] = fIncoming.front();
            fIncoming.pop_front();
        }
        *count = n;
        return 0;
    }
    int32_t OSWrite(const uint8_t* bytes, int32_t count) override {
        const std::vector<uint8_t> written(bytes, bytes + count);
        {
            std::lock_guard<std::mutex> lock(fQueueLock);
            fWritten.insert(fWritten.end(), written.begin(), written.end());
        }
        if (fResponder)
            fResponder(*this, written);
        return 0;
    }
    int32_t OSBytesAvailable() override {
        if (Waiting() == 0 && fTalker)
            fTalker(*this);
        return static_cast<int32_t>(Waiting());
    }
    int32_t OSClearIO() override {
        std::lock_guard<std::mutex> lock(fQueueLock);
        fIncoming.clear();
        ++clears;
        return 0;
    }

private:
    mutable std::mutex fQueueLock;
    std::deque<uint8_t> fIncoming;
    std::vector<uint8_t> fWritten;
    Responder fResponder;
    Talker fTalker;
};

// A Garmin receiver on the in-memory line: frames written are answered by the script; while position
// output is on, a read finding nothing gets the next PVT frame.
inline void ConnectGarminScript(GPSMemoryLine& line, GarminReceiverScript& script) {
    auto pending = std::make_shared<std::vector<uint8_t>>();
    line.SetResponder([&script, pending](GPSMemoryLine& to, const std::vector<uint8_t>& written) {
        pending->insert(pending->end(), written.begin(), written.end());
        for (const SScriptPacket& packet : GarminFrames::Decode(*pending))
            for (const SScriptPacket& reply : script.Answer(packet.m_id, packet.m_data))
                to.Queue(GarminFrames::Encode(reply.m_id, reply.m_data));
    });
    line.SetTalker([&script](GPSMemoryLine& to) {
        if (script.IsPositionOutputOn())
            to.Queue(GarminFrames::Encode(51, script.GetPVT()));
    });
}

class GarminUSBQueue : public GDeviceIO, public GKDXGPSCoreGarminUSBLink {
public:
    using Responder = std::function<void(GarminUSBQueue& link, const SGarminUSBPacket& sent)>;
    void SetResponder(Responder responder) { fResponder = std::move(responder); }
    void Push(int32_t id, const std::vector<uint8_t>& data) {
        auto packet = std::make_unique<SGarminUSBPacket>();
        packet->m_id = static_cast<uint16_t>(id);
        packet->m_data = data;
        std::lock_guard<std::mutex> lock(fQueueLock);
        fReceived.push_back(std::move(packet));
    }
    std::vector<SGarminUSBPacket> Sent() const {
        std::lock_guard<std::mutex> lock(fQueueLock);
        return fSent;
    }
    int32_t GetReceivedPacketCount() override {
        std::lock_guard<std::mutex> lock(fQueueLock);
        return static_cast<int32_t>(fReceived.size());
    }
    std::unique_ptr<SGarminUSBPacket> TakeNextPacket() override {
        std::lock_guard<std::mutex> lock(fQueueLock);
        if (fReceived.empty())
            return nullptr;
        std::unique_ptr<SGarminUSBPacket> packet = std::move(fReceived.front());
        fReceived.pop_front();
        return packet;
    }
    void StartSession() override { ++sessions; }
    int32_t sessions = 0;

protected:
    int32_t OSOpen(const GPortRef& /*port*/) override { return 0; }
    void OSClose() override {}
    int32_t OSWrite(const uint8_t* bytes, int32_t count) override {
        SGarminUSBPacket packet;
        if (!SGarminUSBPacket::Unflatten(bytes, static_cast<size_t>(count), &packet))
            return -1;
        {
            std::lock_guard<std::mutex> lock(fQueueLock);
            fSent.push_back(packet);
        }
        if (fResponder)
            fResponder(*this, packet);
        return 0;
    }

private:
    mutable std::mutex fQueueLock;
    std::deque<std::unique_ptr<SGarminUSBPacket>> fReceived;
    std::vector<SGarminUSBPacket> fSent;
    Responder fResponder;
};

inline void ConnectGarminScript(GarminUSBQueue& link, GarminReceiverScript& script) {
    link.SetResponder([&script](GarminUSBQueue& to, const SGarminUSBPacket& sent) {
        for (const SScriptPacket& reply : script.Answer(sent.m_id, sent.m_data))
            to.Push(reply.m_id, reply.m_data);
        if (script.IsPositionOutputOn() && sent.m_id == 10)
            to.Push(51, script.GetPVT());
    });
}

class GPSCoreTestSource : public GKDXSource {
public:
    // The transport is opened at once (a serial line on the port's path).
    GPSCoreTestSource(std::unique_ptr<GDeviceIO> device, const GPortRef& port = GPortRef())
        : GKDXSource(kTypeSourceKDXGPSGarmin, nullptr) {
        m_deviceIO = std::move(device);
        m_deviceIO->Open(port);
    }
    ~GPSCoreTestSource() override { core.reset(); }
    void ConfigureSerialDevice(GDeviceIO* device) override {
        ++configurations;
        auto* serial = dynamic_cast<GSerialDevice*>(device);
        if (serial != nullptr && core != nullptr)
            serial->SetBaudRate(core->GetBaudRate());
        if (core != nullptr)
            core->ResetReceiveState();
    }
    template <typename Core> Core* Install() {
        core = std::make_unique<Core>(this);
        return static_cast<Core*>(core.get());
    }
    std::unique_ptr<GKDXGPSCore> core;
    int32_t configurations = 0;
};

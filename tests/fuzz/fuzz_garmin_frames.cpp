// A Garmin receiver's bytes and packets: serial frames read back from a line in memory, the record
// readers on any packet, and the downloads fed from a USB packet queue. Nothing crashes or asserts; a
// frame read back carries no more data than a frame can, a text stays within its packet, lists grow
// by at most one entry per packet, and every point's altitude is NaN or inside the accepted range.
#include "FuzzSupport.h"
#include "GPSTestDevices.h"

#include "collect/gps/GKDXGPSCoreGarmin.h"
#include "core/GMessenger.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    FuzzUseOwnFoldersRemovedAtExit("/tmp/dpfuzz-garmin-XXXXXX");
    FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
}

SGarminPacket ToPacket(int32_t id, const std::vector<uint8_t>& data) {
    SGarminPacket packet;
    packet.m_id = id;
    packet.m_length = static_cast<uint32_t>(std::min<size_t>(data.size(), SGarminPacket::kMaxData));
    std::copy(data.begin(), data.begin() + packet.m_length, packet.m_data);
    return packet;
}

void CheckPoint(const SGPSPoint& point, double low, double high) {
    if (!std::isnan(point.m_altitude) && (point.m_altitude < low || point.m_altitude > high))
        FuzzFail("an altitude outside the accepted range", static_cast<long long>(point.m_altitude), 0);
}

// The bytes as frames on a serial line.
void ReadFrames(const uint8_t* data, size_t size) {
    auto line = std::make_unique<GPSMemoryLine>();
    GPSMemoryLine* raw = line.get();
    GPSCoreTestSource source(std::move(line));
    GKDXGPSCoreGarmin* core = source.Install<GKDXGPSCoreGarmin>();
    raw->Queue(std::vector<uint8_t>(data, data + size));
    SGarminPacket packet;
    // Each call passes over at most 520 bytes of noise or reads one frame.
    for (size_t calls = 0; calls < size / 4 + 4 && raw->Waiting() > 0; ++calls) {
        if (core->ReceiveGarminFrame(0, &packet) && packet.m_length > 255)
            FuzzFail("a frame with more data than its size byte can give", packet.m_length, packet.m_id);
    }
}

// The bytes as packets: id, length (two bytes), data; each through the record readers, then all of
// them through the three downloads over USB.
void ReadPackets(FuzzInput& in) {
    std::vector<SScriptPacket> packets;
    while (!in.Empty() && packets.size() < 200) {
        SScriptPacket packet;
        packet.m_id = in.Byte();
        const size_t length = (static_cast<size_t>(in.Byte()) << 8 | in.Byte()) % 300;
        for (size_t i = 0; i < length && !in.Empty(); ++i)
            packet.m_data.push_back(in.Byte());
        packets.push_back(packet);
    }
    auto link = std::make_unique<GarminUSBQueue>();
    GarminUSBQueue* raw = link.get();
    GPSCoreTestSource source(std::move(link));
    GKDXGPSCoreGarmin* core = source.Install<GKDXGPSCoreGarmin>();
    for (const SScriptPacket& packet : packets) {
        const SGarminPacket record = ToPacket(packet.m_id, packet.m_data);
        core->ParsePVTData(record);
        core->ParseRadianPosition(record);
        for (int32_t format : {108, 109, 110, 0}) {
            SGPSPoint point;
            if (GKDXGPSCoreGarmin::ParseGarminWaypoint(record, format, &point))
                CheckPoint(point, -100000, 100000);
        }
        SGPSPoint point;
        if (core->ParseTrackPoint(record, &point)) {
            CheckPoint(point, -10000, 50000);
            core->InsertTrackPoint(point);
        }
        core->BuildCapabilityText(record.m_data, record.m_length);
        const std::wstring text =
            GKDXGPSCoreGarmin::PacketText(record, packet.m_data.empty() ? 0 : packet.m_data[0]);
        if (text.size() > record.m_length)
            FuzzFail("a text longer than its packet", static_cast<long long>(text.size()), record.m_length);
    }
    // The downloads: a packet of id 0 ends each kind, so that no wait runs out its time.
    for (int32_t kind = 0; kind < 3; ++kind) {
        for (const SScriptPacket& packet : packets)
            raw->Push(packet.m_id, packet.m_data);
        raw->Push(0, {});
        std::wstring status;
        uint32_t received = 0, total = 0;
        int32_t answer = 1;
        while (answer == 1 && raw->GetReceivedPacketCount() > 0) {
            if (kind == 0)
                answer = core->GetWaypointData(&status, &received, &total);
            else if (kind == 1)
                answer = core->GetRouteData(&status, &received, &total);
            else
                answer = core->GetTrackData(&status, &received, &total);
        }
        while (raw->TakeNextPacket() != nullptr) {
        }
        core->BeginRemoteRetrieval();
        if (received > total)
            FuzzFail("more records received than announced", received, total);
    }
    if (core->m_waypoints.size() > packets.size() || core->m_routes.size() > packets.size() ||
        core->m_tracks.size() > packets.size())
        FuzzFail("a list with more entries than packets", static_cast<long long>(core->m_waypoints.size()),
                 static_cast<long long>(packets.size()));
    for (const SGPSPointList& track : core->m_tracks)
        for (const SGPSPoint& point : track.m_points)
            CheckPoint(point, -10000, 50000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    SetUpOnce();
    FuzzAbortOnFailedAssertions();
    ReadFrames(data, size);
    FuzzInput in(data, size);
    ReadPackets(in);
    DeliverAllPendingMessages();
    return 0;
}

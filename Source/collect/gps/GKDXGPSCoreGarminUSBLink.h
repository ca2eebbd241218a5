#pragma once
// The packet side of a Garmin USB link, as the Garmin core sees it: a device transport that speaks
// Garmin USB packets derives from GDeviceIO and from this interface. The core writes flattened packets
// through the source's raw writes and takes received packets from the link's queue. This platform has
// no such transport; tests fill a queue behind the interface.

#include <cstdint>
#include <memory>
#include <vector>

// One Garmin USB packet: the layer type (20 for application packets), the packet id and the data.
struct SGarminUSBPacket {
    static constexpr uint8_t kApplicationLayer = 20;
    // The flattened header: type, three reserved bytes, 16-bit id, two reserved bytes, 32-bit size.
    static constexpr size_t kHeaderSize = 12;

    uint8_t m_type = kApplicationLayer;
    uint16_t m_id = 0;
    std::vector<uint8_t> m_data;

    // The header (little-endian) followed by the data.
    std::vector<uint8_t> Flatten() const;
    // The packet in flattened bytes; false when they are shorter than the header or than the size
    // the header gives.
    static bool Unflatten(const uint8_t* bytes, size_t count, SGarminUSBPacket* packet);
};

class GKDXGPSCoreGarminUSBLink {
public:
    virtual ~GKDXGPSCoreGarminUSBLink() = default;
    // Packets received and not yet taken.
    virtual int32_t GetReceivedPacketCount() = 0;
    // The oldest received packet, taken off the queue; null when there is none.
    virtual std::unique_ptr<SGarminUSBPacket> TakeNextPacket() = 0;
    // Starts the link's session after the receiver identified itself.
    virtual void StartSession() = 0;
};

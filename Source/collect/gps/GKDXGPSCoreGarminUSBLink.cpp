// The flattened form of a Garmin USB packet.
#include "collect/gps/GKDXGPSCoreGarminUSBLink.h"

// Converts a USB packet to and from one run of bytes, with the id at offset 4, the size at offset
// 8 and the data from offset 12, low bytes first; id 255 becomes FF 00.
std::vector<uint8_t> SGarminUSBPacket::Flatten() const {
    std::vector<uint8_t> bytes(kHeaderSize + m_data.size(), 0);
    const uint32_t size = static_cast<uint32_t>(m_data.size());
    bytes[0] = m_type;
    bytes[4] = static_cast<uint8_t>(m_id & 0xFF);
    bytes[5] = static_cast<uint8_t>(m_id >> 8);
    for (int32_t i = 0; i < 4; ++i)
        bytes[8 + i] = static_cast<uint8_t>((size >> (8 * i)) & 0xFF);
    for (size_t i = 0; i < m_data.size(); ++i)
        bytes[kHeaderSize + i] = m_data[i];
    return bytes;
}

bool SGarminUSBPacket::Unflatten(const uint8_t* bytes, size_t count, SGarminUSBPacket* packet) {
    if (bytes == nullptr || packet == nullptr || count < kHeaderSize)
        return false;
    uint32_t size = 0;
    for (int32_t i = 3; i >= 0; --i)
        size = (size << 8) | bytes[8 + i];
    // The header check above keeps this subtraction from wrapping. Bytes beyond the stated size
    // are ignored, and a refused packet leaves the output untouched.
    if (size > count - kHeaderSize)
        return false;
    packet->m_type = bytes[0];
    packet->m_id = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
    packet->m_data.assign(bytes + kHeaderSize, bytes + kHeaderSize + size);
    return true;
}

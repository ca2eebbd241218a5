// The Garmin core's packets: serial frames and USB packets out and in, acknowledgements and commands.
#include "collect/gps/GKDXGPSCoreGarmin.h"

#include "collect/framework/GKDXSource.h"
#include "collect/gps/GKDXGPSCoreGarminUSBLink.h"
#include "core/GUtils.h"
#include "core/OSThreads.h"
#include "devices/GDeviceIO.h"
#include "devices/StReadTimeout.h"

#include <algorithm>
#include <cstring>

namespace {
// Turns packet ids and data into link bytes and back. Outgoing packets pass through
// SendGarminPacket, which builds a serial frame or a flattened USB packet according to m_usbMode.
// WaitForNextGarminData takes incoming ones from the USB queue or from ReceiveGarminFrame and
// sends the serial acknowledgements, so callers should wait there and not read frames directly.
// The serial reader keeps its place in m_inFrame, m_escape, m_receiveCount and the receive buffer,
// so a frame interrupted by a time-out is continued by the next call.
const char* const kFramesFile = "GKDXGPSCoreGarmin_Frames";

// The largest application packet a frame or USB packet carries out.
constexpr uint32_t kMaxSendData = 255;
// A USB packet of this many data bytes or more is not a packet of the link protocol.
constexpr uint32_t kMaxUSBData = 256;
// Bytes of noise passed over outside a frame before a read gives up.
constexpr uint32_t kMaxNoiseBytes = 519;
// The receive buffer's last usable place: a frame that reaches it without its end is dropped.
constexpr uint32_t kMaxFrameBytes = 999;
// DLE, id, size, checksum, DLE, ETX around the data of a received frame.
constexpr uint32_t kFrameOverhead = 6;

double NowMS() {
    return OSGetTickSeconds() * 1000.0;
}
} // namespace

uint8_t GKDXGPSCoreGarmin::GarminChecksum(int32_t id, uint32_t size, const uint8_t* data) {
    uint32_t sum = static_cast<uint32_t>(id) + size;
    for (uint32_t i = 0; i < size && data != nullptr; ++i)
        sum += data[i];
    // For the acknowledgement of packet 255 the sum is 6 + 2 + 255 + 0 = 263, its low byte 07 and
    // the checksum F9. The last mask turns 0x100 into 0 when the low byte is 0.
    return static_cast<uint8_t>((0x100u - (sum & 0xFFu)) & 0xFFu);
}

std::vector<uint8_t> GKDXGPSCoreGarmin::BuildGarminFrame(int32_t id, uint32_t size, const uint8_t* data) {
    size = std::min(size, kMaxSendData);
    std::vector<uint8_t> body;
    body.reserve(size + 3);
    body.push_back(static_cast<uint8_t>(id));
    body.push_back(static_cast<uint8_t>(size));
    for (uint32_t i = 0; i < size && data != nullptr; ++i)
        body.push_back(data[i]);
    body.push_back(GarminChecksum(id & 0xFF, size, data));
    std::vector<uint8_t> frame;
    frame.reserve(2 * body.size() + 3);
    frame.push_back(kDLE);
    // Size and checksum are doubled too: 16 data bytes send their size as 10 10. Without this a 10
    // 03 inside the body would read as the frame's end. The checksum covers the bytes before
    // doubling.
    for (uint8_t byte : body) {
        frame.push_back(byte);
        if (byte == kDLE)
            frame.push_back(kDLE);
    }
    frame.push_back(kDLE);
    frame.push_back(kETX);
    return frame;
}

int32_t GKDXGPSCoreGarmin::SendGarminPacket(int32_t id, uint32_t size, const uint8_t* data) {
    GKDXSource* source = GetSource();
    if (source == nullptr)
        return -1;
    if (size > kMaxSendData) {
        Assert(false, kFramesFile, "SendGarminPacket", __LINE__, L"A packet holds at most 255 data bytes");
        return -1;
    }
    std::vector<uint8_t> bytes;
    if (m_usbMode) {
        SGarminUSBPacket packet;
        packet.m_id = static_cast<uint16_t>(id);
        if (data != nullptr)
            packet.m_data.assign(data, data + size);
        bytes = packet.Flatten();
    } else {
        bytes = BuildGarminFrame(id, size, data);
    }
    int32_t count = static_cast<int32_t>(bytes.size());
    return source->KDXRawBytesToInterface(bytes.data(), &count);
}

bool GKDXGPSCoreGarmin::ReceiveGarminFrame(int32_t timeoutMS, SGarminPacket* packet) {
    packet->m_id = 0;
    packet->m_length = 0;
    GKDXSource* source = GetSource();
    GDeviceIO* device = source != nullptr ? source->GetDeviceIO() : nullptr;
    if (device == nullptr || !device->IsOpen())
        return false;
    const StReadTimeout readTimeout(device, 1);
    const double deadline = NowMS() + timeoutMS + 1;
    while (true) {
        // Checked before each read, so the byte stored below lands at index 999 at most.
        if (m_receiveCount > kMaxFrameBytes) {
            // A frame without its end filled the buffer: drop it and look for the next one.
            Trace(L"*** Garmin frame overran the receive buffer; dropped.", kFramesFile, "ReceiveGarminFrame",
                  __LINE__);
            ResetReceiveState();
        }
        uint8_t byte = 0;
        int32_t count = 1;
        const int32_t result = device->Read(&byte, &count, 1, 1);
        if (result == -1)
            return false;
        if (result != 0 || count <= 0) {
            // The deadline counts only when no byte came, so a frame that is still flowing is not
            // cut off; noise is limited by its own byte count.
            if (NowMS() > deadline)
                return false;
            continue;
        }
        if (!m_inFrame) {
            if (byte == kDLE && !m_escape) {
                m_receiveCount = 0;
                m_receiveBuffer[0] = kDLE;
                m_inFrame = true;
            } else {
                m_inFrame = false;
            }
            // The count has two uses: outside a frame it counts noise, and after an opening DLE it
            // goes from 0 to 1, so the next byte is stored behind the DLE.
            ++m_receiveCount;
            if (m_receiveCount > kMaxNoiseBytes) {
                m_receiveCount = 0;
                return false;
            }
            continue;
        }
        // The first DLE of the pair is already stored, so skipping this one keeps the value once.
        if (m_escape && byte == kDLE) {
            // The second of a doubled DLE.
            m_escape = false;
            continue;
        }
        m_receiveBuffer[m_receiveCount++] = byte;
        if (!m_escape) {
            m_escape = byte == kDLE;
            continue;
        }
        m_escape = false;
        // Another byte after a single DLE stays in the buffer and the read goes on; the size and
        // checksum test decides about the frame later.
        if (byte != kETX)
            continue;
        // DLE ETX: the frame is whole. It holds DLE, id, size, the data, checksum, DLE, ETX.
        const uint32_t frameBytes = m_receiveCount;
        // The count is saved before the reset, but the bytes are read from the buffer after it, so
        // the base class's reset must leave the buffer's contents alone.
        ResetReceiveState();
        if (frameBytes < kFrameOverhead) {
            Trace(L"*** Garmin frame too short; dropped.", kFramesFile, "ReceiveGarminFrame", __LINE__);
            continue;
        }
        const uint32_t length = frameBytes - kFrameOverhead;
        const int32_t id = m_receiveBuffer[1];
        const uint32_t size = m_receiveBuffer[2];
        // For the frame 10 06 02 FF 00 F9 10 03, eight bytes give a length of 2 and the checksum
        // at index 5.
        const uint8_t checksum = m_receiveBuffer[3 + length];
        // Reading that begins mid-frame can take a closing DLE for an opening one; such a mix is
        // normally caught here. The size is compared first, so the checksum runs only over
        // received data. As the size is one byte, a frame that passes has at most 255 data bytes
        // and fits m_data.
        if (size != length || GarminChecksum(id, size, m_receiveBuffer + 3) != checksum) {
            Trace(L"*** Garmin frame with a wrong size or checksum; dropped.", kFramesFile,
                  "ReceiveGarminFrame", __LINE__);
            continue;
        }
        packet->m_id = id;
        packet->m_length = length;
        std::memcpy(packet->m_data, m_receiveBuffer + 3, length);
        m_lastValidInput = OSGetTickSeconds();
        return true;
    }
}

// The packet is emptied first, so after a time-out its id is 0. On the serial link the time-out
// applies to each frame: a skipped acknowledgement starts it anew.
int32_t GKDXGPSCoreGarmin::WaitForNextGarminData(int32_t timeoutMS, SGarminPacket* packet) {
    packet->m_id = 0;
    packet->m_length = 0;
    if (m_usbMode) {
        GKDXGPSCoreGarminUSBLink* link = USBLink();
        if (link == nullptr) {
            Assert(false, kFramesFile, "WaitForNextGarminData", __LINE__, L"The USB mode needs a USB link");
            return -1;
        }
        const double deadline = NowMS() + timeoutMS + 1;
        while (true) {
            std::unique_ptr<SGarminUSBPacket> received;
            if (link->GetReceivedPacketCount() != 0)
                received = link->TakeNextPacket();
            if (received == nullptr) {
                if (NowMS() >= deadline)
                    return -1;
                continue;
            }
            if (received->m_data.size() >= kMaxUSBData) {
                // Not a link-protocol packet: dropped, the wait goes on.
                Trace(L"*** Garmin USB packet of 256 bytes or more; dropped.", kFramesFile,
                      "WaitForNextGarminData", __LINE__);
                continue;
            }
            packet->m_id = received->m_id;
            packet->m_length = static_cast<uint32_t>(received->m_data.size());
            std::copy(received->m_data.begin(), received->m_data.end(), packet->m_data);
            // Set before the id is tested, so even a packet with id 0, which is returned as -1,
            // counts as input for the attachment check.
            m_lastValidInput = OSGetTickSeconds();
            return packet->m_id != 0 ? 0 : -1;
        }
    }
    while (true) {
        if (!ReceiveGarminFrame(timeoutMS, packet))
            return -1;
        switch (packet->m_id) {
        case 0:
        case kPidNak:
            return -1;
        // Acknowledgements of our own packets are passed over, so a sender does not learn from
        // here whether its packet was acknowledged.
        case kPidAck:
            continue;
        case kPidPVT:
            return 0;
        default:
            // Sent before the caller sees the packet, so callers must not acknowledge it again.
            SendGarminAck(packet->m_id);
            return 0;
        }
    }
}

void GKDXGPSCoreGarmin::SendGarminAck(int32_t id) {
    const uint8_t data[2] = {static_cast<uint8_t>(id), 0};
    SendGarminPacket(kPidAck, 2, data);
}

void GKDXGPSCoreGarmin::SendGarminNak(int32_t id) {
    const uint8_t data[2] = {static_cast<uint8_t>(id), 0};
    SendGarminPacket(kPidNak, 2, data);
}

// Packets with other ids are consumed and lost, and each one starts the time-out anew, so the
// whole wait can be longer than timeoutMS.
int32_t GKDXGPSCoreGarmin::WaitForGarminPacketID(int32_t timeoutMS, SGarminPacket* packet, int32_t id) {
    while (true) {
        const int32_t result = WaitForNextGarminData(timeoutMS, packet);
        if (result != 0)
            return result;
        if (packet->m_id == id)
            return 0;
    }
}

int32_t GKDXGPSCoreGarmin::SendGarminCommand(int32_t number) {
    // The number goes out as two bytes, low byte first: command 49 is 31 00, and its serial frame
    // is 10 0A 02 31 00 C3 10 03.
    const uint8_t data[2] = {static_cast<uint8_t>(number), 0};
    return SendGarminPacket(kPidCommand, 2, data);
}

// Starting and stopping the position output also come through here and discard the current points
// and list name, so neither may happen in the middle of a download.
int32_t GKDXGPSCoreGarmin::StartGarminTransfer(int32_t number) {
    ResetTransferState();
    m_transferStarted = true;
    m_currentPoints.clear();
    m_currentListName.clear();
    return SendGarminCommand(number);
}

// The blob source's reader: scanning for the sync response, cutting the byte stream into packets,
// queueing responses and storing measurement packets in the channel rings.
#include "collect/framework/GKDXBlobSource.h"

#include "core/GUtils.h"

#include <algorithm>
#include <cstring>

int32_t GKDXBlobSource::BlobReadCallback(const uint8_t* bytes, int32_t count, void* user) {
    auto* source = static_cast<GKDXBlobSource*>(user);
    if (!source || !source->m_bufferLock || !source->m_responseBuffer || !source->m_syncScanBuffer ||
        !bytes || count <= 0)
        return 0;
    source->ReadDelivery(bytes, count);
    return 0;
}

void GKDXBlobSource::ReadDelivery(const uint8_t* bytes, int32_t count) {
    int32_t position = 0;
    while (position < count) {
        // One chunk at a time under the lock, so a long delivery does not starve the buffers' readers.
        // A chunk ends early rather than cut a packet that the next chunk can frame where it lies.
        const int32_t chunkStart = position;
        const int32_t chunkEnd = std::min(count, position + kMaxBlobLength);
        StBufferLock lock(m_bufferLock.get());
        if (!lock.IsHeld())
            return;
        while (position < chunkEnd) {
            if (!m_synchronized) {
                const uint8_t byte = bytes[position++];
                m_syncScanBuffer->Write(&byte, 1);
                if (ScanForSyncResponse())
                    break;
                continue;
            }
            if (fFrameFill == 0 && count - position >= 4) {
                // A packet that lies whole in the delivery is framed there, without a copy (a length
                // byte under 4 still takes the 4-byte header).
                const int32_t length = std::max<int32_t>(bytes[position + 1], 4);
                if (position + length <= chunkEnd) {
                    HandleFrame(bytes + position);
                    position += length;
                    continue;
                }
                if (position + length <= count && position > chunkStart)
                    break;
            }
            // A packet cut by the end of the delivery: as many bytes as it still lacks, kept in the
            // frame buffer until the next delivery completes it.
            const int32_t lacking = fFrameFill < 4 ? 4 - fFrameFill : fFrame[1] - fFrameFill;
            const int32_t take = std::min(lacking, chunkEnd - position);
            std::memcpy(fFrame + fFrameFill, bytes + position, size_t(take));
            fFrameFill += take;
            position += take;
            if (fFrameFill >= 4 && fFrameFill >= fFrame[1]) {
                HandleFrame(fFrame);
                fFrameFill = 0;
            }
        }
    }
}

bool GKDXBlobSource::ScanForSyncResponse() {
    const int32_t available = m_syncScanBuffer->GetNumBytesAvailable();
    if (available < kSyncResponseLength)
        return false;
    uint8_t tail[kSyncResponseLength];
    if (m_syncScanBuffer->Peek(tail, available - kSyncResponseLength, kSyncResponseLength) <
        kSyncResponseLength)
        return false;
    if ((tail[0] & kBlobKindMask) != kBlobKindResponseAlt || tail[1] != kSyncResponseLength ||
        tail[4] != kBlobCmdSync || tail[5] != fExpectedSyncCounter || ComputeBlobChecksum(tail) != tail[3] ||
        std::memcmp(tail + kBlobResponseHeader, kSyncResponsePattern, kSyncPatternLength) != 0)
        return false;
    m_synchronized = true;
    m_syncScanBuffer->Clear();
    m_responseBuffer->Write(tail, kSyncResponseLength);
    fFrameFill = 0;
    return true;
}

bool GKDXBlobSource::IsMeasurementBlobWhole(const uint8_t* packet) {
    const int32_t length = packet[1];
    if (length < kBlobMeasurementHeader)
        return false;
    int32_t channels = 0;
    for (int32_t bit = 0; bit < 8; ++bit)
        channels += (packet[6] >> bit) & 1;
    return kBlobMeasurementHeader + 2 * channels * int32_t(packet[7]) <= length;
}

void GKDXBlobSource::HandleFrame(const uint8_t* packet) {
    const int32_t length = packet[1];
    if (ComputeBlobChecksum(packet) != packet[3]) {
        BlobLog(L"Input blob discarded because of bad checksum.", __func__, __LINE__);
        return;
    }
    const uint8_t kind = packet[0] & kBlobKindMask;
    if (kind == kBlobKindResponse || kind == kBlobKindResponseAlt) {
        // The response ring takes whole packets only: a short one, or one the ring has no room
        // for, would leave its reader out of step with the packets behind it.
        if (length < kBlobResponseHeader) {
            Trace(L"Blob response discarded: length = " + BlobHex(uint32_t(length)) + L"h is too small.",
                  "GKDXBlobSource", __func__, __LINE__);
            return;
        }
        if (kResponseBufferSize - m_responseBuffer->GetNumBytesAvailable() < length) {
            Trace(L"Blob response discarded: the response buffer is full.", "GKDXBlobSource", __func__,
                  __LINE__);
            return;
        }
        m_responseBuffer->Write(packet, length);
    } else if (kind == kBlobKindMeasurement) {
        if (!IsMeasurementBlobWhole(packet)) {
            Trace(L"Measurement blob discarded: its samples run past its length = " +
                      BlobHex(uint32_t(length)) + L"h.",
                  "GKDXBlobSource", __func__, __LINE__);
            return;
        }
        ProcessMeasurementBlob(packet);
    } else {
        BlobLog(L"Unrecognized blob received: type = " + BlobHex(packet[0] & kBlobKindMask) +
                    L"h ; length = " + BlobHex(uint32_t(length)) + L"h",
                __func__, __LINE__);
    }
}

void GKDXBlobSource::ProcessMeasurementBlob(const uint8_t* packet) {
    if (!packet || !IsMeasurementBlobWhole(packet))
        return;
    int32_t channels[8];
    int32_t k = 0;
    for (int32_t bit = 0; bit < 8; ++bit)
        if (packet[6] & (1u << bit))
            channels[k++] = bit;
    const int32_t n = packet[7];
    if (k == 0 || n == 0 || channels[k - 1] >= int32_t(m_measurementBuffers.size()) ||
        !m_measurementBuffers[size_t(channels[k - 1])])
        return;
    // One lock for all the channels' rings (taken again, and at once, under the reader's lock).
    StBufferLock lock(m_bufferLock.get());
    if (!lock.IsHeld())
        return;
    // The samples row by row, as they lie in the packet, into one list per channel.
    constexpr int32_t kMostSamples = (kMaxBlobLength - kBlobMeasurementHeader) / 2;
    int32_t values[8][kMostSamples];
    const uint8_t* sample = packet + kBlobMeasurementHeader;
    for (int32_t j = 0; j < n; ++j)
        for (int32_t m = 0; m < k; ++m, sample += 2)
            values[m][j] = int32_t(int16_t(uint16_t(sample[0] | (sample[1] << 8))));
    for (int32_t m = 0; m < k; ++m) {
        const size_t channel = size_t(channels[m]);
        if (GCircularBuffer* buffer = m_measurementBuffers[channel].get())
            buffer->WriteHoldingLock(reinterpret_cast<const uint8_t*>(values[m]),
                                     int32_t(sizeof(int32_t)) * n);
        m_latestValues[channel] = values[m][n - 1];
    }
}

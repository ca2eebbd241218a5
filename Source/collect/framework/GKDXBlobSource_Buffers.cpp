// The blob source's channel rings, response queue and clearing, and the device's measurement period.
#include "collect/framework/GKDXBlobSource.h"

#include "devices/GDeviceIO.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// ReadAllMeasurements takes the rings in reads of at most this many values.
constexpr int32_t kReadAllPiece = 100;

} // namespace

// Serves the reading side of the channel rings that ProcessMeasurementBlob fills, and carries the
// measurement period to and from the device in ticks. Each ring stores its readings as 4-byte
// integers but counts in bytes, so the methods convert between byte counts and value counts.
// ReadAllMeasurements takes the waiting count first and then drains the ring through
// ReadMeasurements, while GetLatestRawMeasurement answers from the separately kept newest value
// and empties the ring. ClearIO clears the device first, then resets the queue, the rings and the
// packet framing under m_bufferLock, which the packet reader also holds.
double GKDXBlobSource::GetMeasurementPeriod(int32_t /*channel*/, int32_t timeoutMS) {
    uint8_t ticks[4] = {};
    int32_t length = int32_t(sizeof ticks);
    if (SendCmdAndGetResponse(kBlobCmdGetMeasurementPeriod, nullptr, 0, ticks, &length, timeoutMS, nullptr) !=
        0)
        return kNoMeasurementPeriod;
    // A shorter answer carries no tick count.
    if (length < int32_t(sizeof ticks))
        return kNoMeasurementPeriod;
    // The count arrives low byte first: the bytes 10 27 00 00 (hex) give 0x2710, 10000 ticks. Each
    // byte is widened before its shift, so a top byte of 0x80 or more cannot run into the sign of
    // an int.
    const uint32_t count =
        uint32_t(ticks[0]) | uint32_t(ticks[1]) << 8 | uint32_t(ticks[2]) << 16 | uint32_t(ticks[3]) << 24;
    return double(count) * GetMeasurementTick();
}

int32_t GKDXBlobSource::SetMeasurementPeriod(double period, int32_t channel, int32_t timeoutMS) {
    const double legal = CalculateNearestLegalMeasurementPeriod(period, channel);
    const double tick = GetMeasurementTick();
    // The device holds the period as 32 bits of ticks.
    double ticks = 0.0;
    // Adding 0.5 before the floor absorbs the error of the division: 499.9999 ticks becomes 500,
    // not 499. The clamp keeps the conversion to uint32_t below within its range.
    if (std::isfinite(tick) && tick > 0.0 && std::isfinite(legal))
        ticks = std::clamp(std::floor(legal / tick + 0.5), 0.0, double(std::numeric_limits<uint32_t>::max()));
    const uint32_t count = uint32_t(ticks);
    const uint8_t payload[4] = {uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16),
                                uint8_t(count >> 24)};
    return SendCmdAndGetResponse(kBlobCmdSetMeasurementPeriod, payload, int32_t(sizeof payload), nullptr,
                                 nullptr, timeoutMS, nullptr);
}

int32_t GKDXBlobSource::GetNumMeasurementsAvailable(int32_t channel) {
    if (channel < 0 || size_t(channel) >= m_measurementBuffers.size() ||
        !m_measurementBuffers[size_t(channel)])
        return 0;
    return m_measurementBuffers[size_t(channel)]->GetNumBytesAvailable() / int32_t(sizeof(int32_t));
}

int32_t GKDXBlobSource::ReadMeasurements(int32_t channel, int32_t* destination, double* /*timeStamps*/,
                                         int32_t maximum, int32_t* count) {
    // Zeroed before the checks, because ReadAllMeasurements ignores the result and relies on the
    // count alone.
    if (count)
        *count = 0;
    if (channel < 0 || size_t(channel) >= m_measurementBuffers.size() ||
        !m_measurementBuffers[size_t(channel)])
        return -1;
    // A null destination is accepted only with a maximum of 0.
    if (maximum < 0 || (maximum > 0 && !destination))
        return -1;
    // The byte count stays within 32 bits; the ring holds far fewer values anyway.
    const int32_t wanted = std::min(maximum, std::numeric_limits<int32_t>::max() / int32_t(sizeof(int32_t)));
    const int32_t bytes = m_measurementBuffers[size_t(channel)]->Read(reinterpret_cast<uint8_t*>(destination),
                                                                      wanted * int32_t(sizeof(int32_t)));
    if (count)
        *count = bytes / int32_t(sizeof(int32_t));
    return 0;
}

std::vector<int32_t> GKDXBlobSource::ReadAllMeasurements(int32_t channel, int32_t maximum) {
    int32_t target = GetNumMeasurementsAvailable(channel);
    if (maximum >= 0 && maximum < target)
        target = maximum;
    std::vector<int32_t> values(size_t(std::max(target, 0)));
    int32_t got = 0;
    while (got < target) {
        // A target of 250 is taken in reads of 100, 100 and 50.
        const int32_t asked = std::min(target - got, kReadAllPiece);
        int32_t read = 0;
        ReadMeasurements(channel, values.data() + got, nullptr, asked, &read);
        got += std::clamp(read, 0, asked);
        // A short read means the ring holds less than was counted at the start; asking again could
        // loop without progress.
        if (read < asked)
            break;
    }
    values.resize(size_t(got));
    return values;
}

int32_t GKDXBlobSource::GetLatestRawMeasurement(int32_t channel) {
    if (channel < 0 || size_t(channel) >= m_latestValues.size())
        return 0;
    // Held over both steps, so that no packet is stored between taking the value and clearing the
    // ring; its readings would be cleared without being returned.
    StBufferLock lock(m_bufferLock.get());
    if (!lock.IsHeld())
        return 0;
    const int32_t value = m_latestValues[size_t(channel)];
    ClearMeasurements(channel);
    return value;
}

int32_t GKDXBlobSource::ClearIO() {
    if (m_deviceIO) {
        const int32_t result = m_deviceIO->ClearIO();
        if (result != 0)
            return result;
    }
    // Without the lock the buffers are left alone, and the device's success stands as the result.
    if (!m_bufferLock)
        return 0;
    StBufferLock lock(m_bufferLock.get());
    if (!lock.IsHeld())
        return -1;
    ClearResponses();
    ClearMeasurements(-1);
    if (m_syncScanBuffer)
        m_syncScanBuffer->Clear();
    // The partial packet is dropped: the next byte received starts a packet.
    fFrameFill = 0;
    return 0;
}

int32_t GKDXBlobSource::ClearMeasurements(int32_t channel) {
    if (channel == -1) {
        // The first ring that is missing or fails to clear ends the pass, and the rings after it
        // keep their readings.
        for (const auto& buffer : m_measurementBuffers)
            if (!buffer || !buffer->Clear())
                return -1;
        return 0;
    }
    if (channel < 0 || size_t(channel) >= m_measurementBuffers.size() ||
        !m_measurementBuffers[size_t(channel)])
        return -1;
    return m_measurementBuffers[size_t(channel)]->Clear() ? 0 : -1;
}

int32_t GKDXBlobSource::ClearResponses() {
    return m_responseBuffer && m_responseBuffer->Clear() ? 0 : -1;
}

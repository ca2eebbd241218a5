// The buffered measurement source: period rounding to the device tick and the memory update.
#include "collect/framework/GKDXBufferedMeasurementSource.h"

#include "core/GUtils.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// Rounds a requested period to one the device can hold and supplies the defaults for sources
// without a non-volatile memory. The rounding takes its tick and limits from virtual methods, so
// each family's own values apply. UpdateNonVolatileMemory likewise goes through the virtual read
// and write, and so works with a family's overrides unchanged.
GKDXBufferedMeasurementSource::GKDXBufferedMeasurementSource(int32_t interfaceKind, GStdObject* parent)
    : GKDXSource(interfaceKind, parent) {}

GKDXBufferedMeasurementSource::~GKDXBufferedMeasurementSource() = default;

double GKDXBufferedMeasurementSource::GetShortestSamplePeriod(double /*duration*/, bool /*sampleAtZero*/,
                                                              bool /*triggered*/) const {
    return GetMinimumMeasurementPeriod(1);
}

double GKDXBufferedMeasurementSource::CalculateNearestLegalMeasurementPeriod(double period,
                                                                             int32_t channel) const {
    GASSERT(period >= 0.0, L"The measurement period is negative.");
    double result = period;
    const double tick = GetMeasurementTick();
    if (std::isfinite(tick) && tick > 0.0) {
        // A whole number of ticks, as the device holds it: 32 bits, never negative.
        const double ticks = std::floor(period / tick + 0.5);
        double count = 0.0;
        // A NaN fails this test and leaves 0 ticks, while an infinite quotient fails the next one
        // and gets the 32-bit maximum.
        if (ticks > 0.0)
            count = ticks < double(std::numeric_limits<uint32_t>::max())
                        ? ticks
                        : double(std::numeric_limits<uint32_t>::max());
        // With a tick of 0.001 s, a period of 0.0126 s gives floor(13.1) = 13 ticks, so 0.013 s.
        result = double(uint32_t(count)) * tick;
    } else {
        Trace(L"The device's measurement tick is not a positive number; the period is not rounded.", __FILE__,
              __func__, __LINE__);
        // The negated comparison catches a NaN as well as a negative period.
        if (!(result >= 0.0))
            result = 0.0;
    }
    // The limits come after the rounding, so a period outside them becomes the limit itself, even
    // where that is no whole number of ticks. The minimum is tested first and wins if the two ever
    // cross.
    if (GetMinimumMeasurementPeriod(channel) > result)
        result = GetMinimumMeasurementPeriod(channel);
    else if (GetMaximumMeasurementPeriod(channel) < result)
        result = GetMaximumMeasurementPeriod(channel);
    return result;
}

int32_t GKDXBufferedMeasurementSource::ReadNonVolatileMemory(int32_t /*channel*/, uint8_t* /*buffer*/,
                                                             uint32_t /*address*/, int32_t /*count*/,
                                                             int32_t /*timeoutMS*/, bool /*flag*/) {
    GASSERT(false, L"This source has no non-volatile memory to read.");
    return -1;
}

int32_t GKDXBufferedMeasurementSource::WriteNonVolatileMemory(int32_t /*channel*/, const uint8_t* /*data*/,
                                                              uint32_t /*address*/, int32_t /*count*/,
                                                              int32_t /*timeoutMS*/, bool /*flag*/) {
    GASSERT(false, L"This source has no non-volatile memory to write.");
    return -1;
}

int32_t GKDXBufferedMeasurementSource::GetMaxNonVolatileMemAddr(int32_t /*channel*/) {
    return 0;
}

int32_t GKDXBufferedMeasurementSource::UpdateNonVolatileMemory(int32_t channel, const uint8_t* data,
                                                               uint32_t address, int32_t count,
                                                               int32_t timeoutMS, bool flag) {
    if (!GASSERT(count >= 0 && (data || count == 0), L"Bad data for the non-volatile memory."))
        return -1;
    // The extra byte keeps the vector from being empty, so the read gets a non-null buffer even
    // for a count of 0.
    std::vector<uint8_t> stored(size_t(count) + 1, 0);
    int32_t result = ReadNonVolatileMemory(channel, stored.data(), address, count, timeoutMS, flag);
    // The test of count keeps a null data pointer, allowed for a count of 0, away from memcmp. A
    // failed read skips the write and its result is returned.
    if (result == 0 && count > 0 && std::memcmp(stored.data(), data, size_t(count)) != 0)
        result = WriteNonVolatileMemory(channel, data, address, count, timeoutMS, flag);
    return result;
}

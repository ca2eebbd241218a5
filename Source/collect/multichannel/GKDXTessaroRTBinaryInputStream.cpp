// The real-time binary stream: a list per record, or per group of records averaged.
#include "collect/multichannel/GKDXTessaroRTBinaryInputStream.h"

#include "devices/GKDXInputStreamBinaryConverter.h"
#include "devices/GKDXInputStreamBinaryConverterFourBytesToSignedCount.h"
#include "devices/GKDXInputStreamBinaryConverterFourBytesToTime.h"
#include "devices/GKDXInputStreamBinaryConverterFourBytesToUnsignedCount.h"
#include "devices/GKDXInputStreamBinaryConverterTwoBytesTo10Voltage.h"
#include "devices/GKDXInputStreamBinaryConverterTwoBytesToMeters.h"
#include "devices/GKDXInputStreamBinaryConverterTwoBytesToVoltage.h"

#include <algorithm>

GKDXTessaroRTBinaryInputStream::GKDXTessaroRTBinaryInputStream(GKDXSource* source)
    : GKDXTessaroBinaryInputStream(source) {}

int32_t GKDXTessaroRTBinaryInputStream::FilterIncomingBytes(uint8_t* /*bytes*/, int32_t count) {
    return count;
}

inline double GKDXTessaroRTBinaryInputStream::DecodeColumn(const SColumnDecode& decode,
                                                           GKDXInputStreamBinaryConverter* converter,
                                                           const uint8_t* p) {
    switch (decode.kind) {
    case kDecodeVolts5:
        return GKDXInputStreamBinaryConverterTwoBytesToVoltage::Decode(p);
    case kDecodeVolts10:
        return GKDXInputStreamBinaryConverterTwoBytesTo10Voltage::Decode(p);
    case kDecodeRaw16:
        return GKDXInputStreamBinaryConverterTwoBytesToMeters::Decode(p);
    case kDecodeTime:
        return GKDXInputStreamBinaryConverterFourBytesToTime::Decode(p);
    case kDecodeUnsigned32:
        return GKDXInputStreamBinaryConverterFourBytesToUnsignedCount::Decode(p);
    case kDecodeSigned32:
        return GKDXInputStreamBinaryConverterFourBytesToSignedCount::Decode(p);
    case kDecodeThroughConverter:
        break;
    }
    return converter->Convert(p);
}

int32_t GKDXTessaroRTBinaryInputStream::ProcessNextRecord(std::vector<double>* values) {
    if (values == nullptr)
        return 0;
    const auto& converters = Converters();
    const uint32_t group = RecordsPerGroup();
    const uint32_t bytes = GroupBytes();
    // The count was made over these bytes; a group that is not all there is left for later.
    if (RecordsAvailable() <= 0 || converters.empty() || ColumnDecoders().size() != converters.size() ||
        bytes == 0 || GetDataLength() < bytes) {
        values->clear();
        return 0;
    }
    // Every record of a run goes through here: the list keeps its room, the converters are reached
    // directly.
    const size_t columns = converters.size();
    values->resize(columns);
    double* out = values->data();
    const uint8_t* p = GetDataStart();
    const uint32_t trailing = HasTrailingByte() ? 1 : 0;
    const std::vector<SColumnDecode>& decoders = ColumnDecoders();
    // With the time first every column's value goes one place on, and the last (the time) to the
    // front. The first record of the group gives the values, the others add to them.
    const size_t shift = fTimeFirst ? 1 : 0;
    if (group == 1 && IsAnalogLayout()) {
        double* channels = out + shift;
        for (size_t column = 0; column + 1 < columns; ++column, p += 2)
            channels[column] = decoders[column].volts[PtrToUnsignedShort(p) >> 4];
        out[fTimeFirst ? 0 : columns - 1] = GKDXInputStreamBinaryConverterFourBytesToTime::Decode(p);
        SetFirstRecordRead(true);
        ConsumeFront(bytes, 1);
        return static_cast<int32_t>(columns);
    }
    for (size_t column = 0; column < columns; ++column) {
        const size_t at = column + shift == columns ? 0 : column + shift;
        out[at] = DecodeColumn(decoders[column], converters[column].get(), p);
        p += decoders[column].size;
    }
    p += trailing;
    for (uint32_t record = 1; record < group; ++record) {
        for (size_t column = 0; column < columns; ++column) {
            const size_t at = column + shift == columns ? 0 : column + shift;
            out[at] += DecodeColumn(decoders[column], converters[column].get(), p);
            p += decoders[column].size;
        }
        p += trailing;
    }
    // The time column is an increment: the group's time is the sum of its records'.
    if (group > 1) {
        const size_t timeAt = fTimeFirst ? 0 : columns - 1;
        for (size_t at = 0; at < columns; ++at)
            if (at != timeAt)
                out[at] /= static_cast<double>(group);
    }
    SetFirstRecordRead(true);
    ConsumeFront(bytes, 1);
    return static_cast<int32_t>(columns);
}

// The real-time binary stream: a list per record, or per group of records averaged.
#include "collect/GKDXTessaroRTBinaryInputStream.h"

#include "devices/GKDXInputStreamBinaryConverter.h"

#include <algorithm>

GKDXTessaroRTBinaryInputStream::GKDXTessaroRTBinaryInputStream(GKDXSource* source)
    : GKDXTessaroBinaryInputStream(source) {}

int32_t GKDXTessaroRTBinaryInputStream::FilterIncomingBytes(uint8_t* /*bytes*/, int32_t count) {
    return count;
}

int32_t GKDXTessaroRTBinaryInputStream::ProcessNextRecord(std::vector<double>* values) {
    if (values == nullptr)
        return 0;
    values->clear();
    if (GetNumRecordsAvailable() <= 0 || CountConverters() == 0)
        return 0;
    const uint32_t group = RecordsPerGroup();
    const uint32_t bytes = GroupBytes();
    // The count was made over these bytes; a group that is not all there is left for later.
    if (bytes == 0 || GetDataLength() < bytes)
        return 0;
    values->assign(CountConverters(), 0.0);
    const uint8_t* p = GetDataStart();
    for (uint32_t record = 0; record < group; ++record) {
        for (size_t column = 0; column < CountConverters(); ++column) {
            GKDXInputStreamBinaryConverter* converter = GetConverter(column);
            (*values)[column] += converter->Convert(p);
            p += converter->GetDataSize();
        }
        if (HasTrailingByte())
            ++p;
    }
    // The time column is an increment: the group's time is the sum of its records'.
    for (size_t column = 0; column + 1 < values->size(); ++column)
        (*values)[column] /= static_cast<double>(group);
    SetFirstRecordRead(true);
    if (fTimeFirst)
        std::rotate(values->rbegin(), values->rbegin() + 1, values->rend());
    SetStartOfDataPointer(GetDataStart() + bytes, 1);
    return static_cast<int32_t>(values->size());
}

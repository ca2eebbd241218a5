// The non-real-time binary stream: one block of one column's samples a record.
#include "collect/multichannel/GKDXTessaroNRTBinaryInputStream.h"

#include "core/GUtils.h"
#include "devices/GKDXInputStreamBinaryConverter.h"

namespace {
// Decodes one column's stored samples, received as a single binary block, into a list of doubles.
// The column is set first, because SetBlockPoints takes the sample size from that column's
// converter and turns the point count into the record size by which arriving bytes are counted.
// ProcessNextRecord then converts a waiting block and moves the data start past it. Column, point
// count and record size must agree, so both are set before each request.
const char* const kNRTFile = "GKDXTessaroNRTBinaryInputStream";
constexpr int32_t kTimeColumnType = 1;
} // namespace

GKDXTessaroNRTBinaryInputStream::GKDXTessaroNRTBinaryInputStream(GKDXSource* source)
    : GKDXTessaroBinaryInputStream(source) {}

// Sample bytes can have any value, so dropping one here would shift every sample after it.
int32_t GKDXTessaroNRTBinaryInputStream::FilterIncomingBytes(uint8_t* /*bytes*/, int32_t count) {
    return count;
}

void GKDXTessaroNRTBinaryInputStream::Reset() {
    GKDXTessaroBinaryInputStream::Reset();
    if (fPoints == 0)
        return;
    const GKDXInputStreamBinaryConverter* converter = GetConverter(fColumn);
    const uint32_t sampleSize = converter != nullptr ? converter->GetDataSize() : 0;
    // The size follows the column set now: 100 points take 200 bytes at 2 bytes a sample but 400
    // at 4, plus the trailing byte if there is one.
    SetRecordSize(fPoints * sampleSize + (HasTrailingByte() ? 1 : 0));
}

void GKDXTessaroNRTBinaryInputStream::SetBlockPoints(uint32_t points) {
    Reset();
    const GKDXInputStreamBinaryConverter* converter = GetConverter(fColumn);
    const uint32_t sampleSize = converter != nullptr ? converter->GetDataSize() : 0;
    if (converter == nullptr)
        Assert(false, kNRTFile, "SetBlockPoints", __LINE__, L"A column that exists");
    const uint32_t trailing = HasTrailingByte() ? 1 : 0;
    if (points > kMostBlockPoints) {
        Trace(L"A block of " + std::to_wstring(points) + L" points is more than the interface stores",
              kNRTFile, "SetBlockPoints", __LINE__);
        points = kMostBlockPoints;
    }
    // A block must fit the buffer, or it would never be counted and the query would wait for ever.
    const uint32_t room = kCapacity - 1 - trailing;
    // Without a converter sampleSize is 0; testing it first keeps the division below from dividing
    // by zero.
    if (sampleSize > 0 && static_cast<uint64_t>(points) * sampleSize > room) {
        Trace(L"A block of " + std::to_wstring(points) + L" points does not fit the stream", kNRTFile,
              "SetBlockPoints", __LINE__);
        points = room / sampleSize;
    }
    fPoints = points;
    SetRecordSize(points * sampleSize + trailing);
    ResetFilter();
}

int32_t GKDXTessaroNRTBinaryInputStream::ProcessNextRecord(std::vector<double>* values) {
    if (values == nullptr)
        return 0;
    values->clear();
    if (GetNumRecordsAvailable() <= 0)
        return 0;
    GKDXInputStreamBinaryConverter* converter = GetConverter(fColumn);
    if (converter == nullptr || GetDataLength() < GetRecordSize()) {
        Assert(false, kNRTFile, "ReadOneBinaryBlock", __LINE__, L"A whole block");
        return 0;
    }
    const uint32_t group = RecordsPerGroup();
    const uint32_t size = converter->GetDataSize();
    const uint64_t sampleBytes = static_cast<uint64_t>(fPoints) * group * size;
    if (static_cast<uint64_t>(GroupBytes()) > GetDataLength() || sampleBytes > GroupBytes()) {
        Assert(false, kNRTFile, "ReadOneBinaryBlock", __LINE__, L"A whole block");
        return 0;
    }
    // Time samples are increments, so a group's time is their sum, while other columns give the
    // mean: with two records a group, times 0.01 and 0.01 give 0.02, readings 1 and 3 give 2.
    const bool sums = converter->GetType() == kTimeColumnType;
    values->assign(fPoints, 0.0);
    const uint8_t* p = GetDataStart();
    for (uint32_t i = 0; i < fPoints; ++i) {
        double sum = 0.0;
        for (uint32_t k = 0; k < group; ++k, p += size)
            sum += converter->Convert(p);
        (*values)[i] = sums ? sum : sum / static_cast<double>(group);
    }
    SetFirstRecordRead(true);
    // Moves on by the whole group, not to where p stopped, so bytes the loop did not read, such as
    // a trailing byte, are passed over.
    SetStartOfDataPointer(GetDataStart() + GroupBytes(), 1);
    return static_cast<int32_t>(values->size());
}

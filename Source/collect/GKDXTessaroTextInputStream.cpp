// The text input stream: one record per reply block.
#include "collect/GKDXTessaroTextInputStream.h"

#include "devices/GTessaroCommon.h"

#include <algorithm>

GKDXTessaroTextInputStream::GKDXTessaroTextInputStream(GKDXSource* source) : GKDXInputStream(source) {}

int32_t GKDXTessaroTextInputStream::CountBlocks() {
    return CountFullBlocksAvailable(GetTextStart());
}

int32_t GKDXTessaroTextInputStream::FilterIncomingBytes(uint8_t* bytes, int32_t count) {
    if (bytes == nullptr || count <= 0)
        return 0;
    return static_cast<int32_t>(std::remove(bytes, bytes + count, uint8_t{0}) - bytes);
}

int32_t GKDXTessaroTextInputStream::ProcessNextRecord(std::vector<double>* values) {
    if (values == nullptr)
        return 0;
    values->clear();
    if (GetNumRecordsAvailable() <= 0)
        return 0;
    const char* start = GetTextStart();
    const char* end = ParseNextTessaroBlock(start, values);
    const char* next = FindStartOfBlock(end);
    if (next == start) {
        // The first block starts the data and does not parse to its end: it holds no numbers ("{}")
        // or a token that is none. Left where it is, it would be met again on every call; it goes as an
        // empty record.
        values->clear();
        const char* blockEnd = FindFullBlockEnd(start);
        next = blockEnd != nullptr ? FindStartOfBlock(blockEnd + 1) : nullptr;
    }
    if (next != nullptr)
        SetStartOfDataPointer(reinterpret_cast<const uint8_t*>(next), 1);
    else
        Reset();
    return static_cast<int32_t>(values->size());
}

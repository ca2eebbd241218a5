// The text input stream: one record per reply block.
#include "collect/multichannel/GKDXTessaroTextInputStream.h"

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
    // The record is the first whole block; what comes before it is no record and goes with it.
    const char* start = FindStartOfBlock(GetTextStart());
    const char* close = start != nullptr ? FindFullBlockEnd(start) : nullptr;
    if (close == nullptr) {
        // Counted blocks are whole: this is only met when the count is stale.
        Reset();
        return 0;
    }
    // A block that does not parse (no numbers, "{}", or a token that is none) is an empty record.
    if (ParseNextTessaroBlock(start, values) == start)
        values->clear();
    if (const char* next = FindStartOfBlock(close + 1))
        SetStartOfDataPointer(reinterpret_cast<const uint8_t*>(next), 1);
    else
        Reset();
    return static_cast<int32_t>(values->size());
}

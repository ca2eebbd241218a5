#pragma once
// The non-real-time binary stream: one record is a block of all samples of one column of a run stored
// in the interface, fetched with "g\r"; the column and the block's point count are set before each
// request.

#include "collect/multichannel/GKDXTessaroBinaryInputStream.h"

class GKDXTessaroNRTBinaryInputStream : public GKDXTessaroBinaryInputStream {
public:
    explicit GKDXTessaroNRTBinaryInputStream(GKDXSource* source);
    int32_t ProcessNextRecord(std::vector<double>* values) override;
    // Empties the buffer; a block size once set is kept: bytes that follow a block are counted in
    // blocks of the size its points are read in, never in records shorter than what a block reads.
    void Reset() override;
    void ResetFilter() override {}
    int32_t FilterIncomingBytes(uint8_t* bytes, int32_t count) override;
    // Samples the interface stores, all columns together: no block holds more.
    static constexpr uint32_t kMostBlockPoints = 12287;

    // points samples of the current column make one record. The count comes from the interface: one
    // above what it stores, or a block larger than the buffer (which could never be counted), is
    // traced and lowered to what it can be.
    void SetBlockPoints(uint32_t points);
    uint32_t GetBlockPoints() const { return fPoints; }
    uint32_t GetColumn() const { return fColumn; }
    void SetColumn(uint32_t column) { fColumn = column; }

private:
    uint32_t fColumn = 0;
    uint32_t fPoints = 0;
};

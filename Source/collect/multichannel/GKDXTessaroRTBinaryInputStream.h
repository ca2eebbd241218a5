#pragma once
// The real-time binary stream: records of one sample per column, as the interface streams them while
// it samples; a list is one record, or the mean of a group of records (the time column, an increment,
// summed). With time first the time value leads the list.

#include "collect/multichannel/GKDXTessaroBinaryInputStream.h"

class GKDXTessaroRTBinaryInputStream : public GKDXTessaroBinaryInputStream {
public:
    explicit GKDXTessaroRTBinaryInputStream(GKDXSource* source);
    int32_t ProcessNextRecord(std::vector<double>* values) override;
    void ResetFilter() override {}
    int32_t FilterIncomingBytes(uint8_t* bytes, int32_t count) override;
    bool GetTimeFirst() const { return fTimeFirst; }
    void SetTimeFirst(bool on) { fTimeFirst = on; }

private:
    // One sample of the column at p.
    static double DecodeColumn(const SColumnDecode& decode, GKDXInputStreamBinaryConverter* converter,
                               const uint8_t* p);

    bool fTimeFirst = false;
};

// The single-column query of a run stored in the older interface.
#include "collect/multichannel/GKDXTessaroNRTQuery.h"

#include "collect/multichannel/GKDXInputStream.h"
#include "collect/multichannel/GKDXTessaroNRTBinaryInputStream.h"
#include "core/GUtils.h"

#include <string>

namespace {
// Sends the current column of the stored run.
const char* const kGetColumnCommand = "g\r";
} // namespace

GKDXTessaroNRTQuery::GKDXTessaroNRTQuery(GKDXInputStream* stream) : fStream(stream) {}

// The command carries no column number, so column only selects how a binary reply is decoded and
// what the trace names. The binary stream is prepared before sending, since SetBlockPoints empties
// the buffer and would discard a reply already there.
void GKDXTessaroNRTQuery::Request(uint32_t column, uint32_t points) {
    fPoints = points;
    fRequested = true;
    fColumn = column;
    if (fStream == nullptr)
        return;
    if (auto* binary = dynamic_cast<GKDXTessaroNRTBinaryInputStream*>(fStream)) {
        binary->SetColumn(column);
        binary->ResetFilter();
        binary->SetBlockPoints(points);
    }
    fStream->SendCommand(kGetColumnCommand);
}

bool GKDXTessaroNRTQuery::HasData() {
    if (fStream == nullptr)
        return false;
    // Records are counted over buffered bytes, so new bytes are taken in first.
    fStream->AppendAvailableBytes();
    return fStream->GetNumRecordsAvailable() > 0;
}

bool GKDXTessaroNRTQuery::GetData(std::vector<double>* column) {
    if (column == nullptr || !HasData())
        return false;
    const int32_t count = fStream->ProcessNextRecord(column);
    // The sign is tested before the cast, which would turn -1 into 4294967295. The comparison uses
    // the count asked for, even if the binary stream lowered it: 13000 asked yields at most 12287
    // and answers false.
    if (count < 0 || static_cast<uint32_t>(count) != fPoints) {
        Trace(L"Stored run: column " + std::to_wstring(fColumn) + L" came with " + std::to_wstring(count) +
                  L" points, not " + std::to_wstring(fPoints),
              __FILE__, __func__, __LINE__);
        return false;
    }
    return true;
}

// One column of a stored run: its request and its block.
#include "collect/GKDXTessaroNRTQuery.h"

#include "collect/GKDXInputStream.h"
#include "collect/GKDXTessaroNRTBinaryInputStream.h"
#include "core/GUtils.h"

#include <string>

namespace {
// Asks a stream for one stored column and hands back its values. Request readies a binary stream
// and sends the fetch command, HasData pulls in what has arrived, and GetData takes the waiting
// block. The stream pointer is borrowed and may be null, in which case nothing is sent and no data
// is reported.
const char* const kQueryFile = "GKDXTessaroNRTQuery";
const char* const kFetchCommand = "g\r";
} // namespace

GKDXTessaroNRTQuery::GKDXTessaroNRTQuery(GKDXInputStream* stream) : fStream(stream) {}

void GKDXTessaroNRTQuery::Request(uint32_t column, uint32_t points) {
    fPoints = points;
    fRequested = true;
    fColumn = column;
    if (fStream == nullptr)
        return;
    // The stream must know column and block size before the command goes out, because the reply is
    // cut by them. A text stream needs no such set-up.
    if (auto* binary = dynamic_cast<GKDXTessaroNRTBinaryInputStream*>(fStream)) {
        binary->SetColumn(column);
        binary->ResetFilter();
        binary->SetBlockPoints(points);
    }
    fStream->SendCommand(kFetchCommand);
}

bool GKDXTessaroNRTQuery::HasData() {
    if (fStream == nullptr)
        return false;
    fStream->AppendAvailableBytes();
    return fStream->GetNumRecordsAvailable() > 0;
}

bool GKDXTessaroNRTQuery::GetData(std::vector<double>* values) {
    if (values == nullptr || !HasData())
        return false;
    fStream->ProcessNextRecord(values);
    // The block is used up even when its size is wrong, so a second call cannot fetch it again.
    if (values->size() != fPoints) {
        // The interface's block is outside input: a short one is reported, not trusted.
        Trace(L"A stored column of " + std::to_wstring(values->size()) + L" points, not " +
                  std::to_wstring(fPoints),
              kQueryFile, "GetData", __LINE__);
        return false;
    }
    return true;
}

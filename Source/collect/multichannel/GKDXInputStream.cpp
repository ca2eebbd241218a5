// The input stream's buffer: pulling the device's bytes, counting and consuming records.
#include "collect/multichannel/GKDXInputStream.h"

#include "collect/framework/GKDXSource.h"
#include "core/GUtils.h"

#include <algorithm>
#include <cstring>

namespace {
const char* const kStreamFile = "GKDXInputStream";
} // namespace

GKDXInputStream::GKDXInputStream(GKDXSource* source) : fSource(source) {
    // Reset is virtual; the base's own reset is what a constructor can reach. Derived streams reset
    // again in their constructors.
    GKDXInputStream::Reset();
}

void GKDXInputStream::ConfigureForSensors(const std::vector<GKDXSensor*>& /*sensors*/) {}

int32_t GKDXInputStream::AppendAvailableBytes() {
    if (fSource == nullptr)
        return 0;
    int32_t waiting = fSource->KDXBytesAvailableFromInterface();
    if (waiting < 0) {
        Trace(L"The interface is gone", kStreamFile, "AppendAvailableBytes", __LINE__);
        return -1;
    }
    if (waiting == 0)
        return 0;
    if (GetFreeSpace() < static_cast<uint32_t>(waiting)) {
        if (fStart > 0) {
            std::memmove(fBuffer.data(), fBuffer.data() + fStart, fLength);
            fStart = 0;
            fBuffer[fLength] = 0;
        }
        // A full buffer that holds no whole record never will: its bytes go, or the stream would stop
        // taking the interface's bytes for good.
        if (GetFreeSpace() == 0 && fRecords == 0) {
            Trace(L"The stream's buffer filled with no whole record in it: its bytes are dropped",
                  kStreamFile, "AppendAvailableBytes", __LINE__);
            Reset();
        }
        waiting = static_cast<int32_t>(std::min<uint32_t>(static_cast<uint32_t>(waiting), GetFreeSpace()));
        if (waiting == 0)
            return 0;
    }
    uint8_t* end = fBuffer.data() + fStart + fLength;
    int32_t count = waiting;
    const int32_t result =
        fSource->KDXRawBytesFromInterface(end, &count, static_cast<int32_t>(GetFreeSpace()), kReadTimeoutMS);
    if (result == -1) {
        // A device that stops answering (unplugged, line closed) is the interface's doing, not the
        // program's: the source notices it; the stream keeps what it holds and reports the failure.
        Trace(L"The interface's bytes could not be read", kStreamFile, "AppendAvailableBytes", __LINE__);
        return result;
    }
    // The read never reports more than the room it was given.
    count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(GetFreeSpace()));
    const int32_t kept = std::clamp<int32_t>(FilterIncomingBytes(end, count), 0, count);
    if (kept != 0) {
        fLength += static_cast<uint32_t>(kept);
        fBuffer[fStart + fLength] = 0;
    }
    fRecords = CountBlocks();
    return result;
}

int32_t GKDXInputStream::GetNumRecordsAvailable() const {
    return fRecords;
}

int32_t GKDXInputStream::ProcessNextRecord(std::vector<double>* /*values*/) {
    Assert(false, kStreamFile, "ProcessNextRecord", __LINE__, L"The stream kind reads no records");
    return 0;
}

int32_t GKDXInputStream::ProcessAllRecords(std::vector<std::vector<double>>* records) {
    if (records == nullptr)
        return 0;
    records->clear();
    // The count is bounded by the buffer's size: one allocation, not a copy of every record read so far.
    records->reserve(static_cast<size_t>(std::max(0, GetNumRecordsAvailable())));
    while (GetNumRecordsAvailable() > 0) {
        const int32_t before = GetNumRecordsAvailable();
        records->emplace_back();
        ProcessNextRecord(&records->back());
        // Every record read lowers the count; a stream that did not is left, not looped on.
        if (GetNumRecordsAvailable() >= before)
            break;
    }
    return static_cast<int32_t>(records->size());
}

void GKDXInputStream::Restart() {}

void GKDXInputStream::Reset() {
    fBuffer[0] = 0;
    fStart = 0;
    fLength = 0;
    fRecords = 0;
}

void GKDXInputStream::ResetFilter() {}

int32_t GKDXInputStream::CountBlocks() {
    Assert(false, kStreamFile, "CountBlocks", __LINE__, L"The stream kind counts no records");
    return 0;
}

int32_t GKDXInputStream::FilterIncomingBytes(uint8_t* /*bytes*/, int32_t count) {
    return count;
}

void GKDXInputStream::SetStartOfDataPointer(const uint8_t* newStart, int32_t recordsConsumed) {
    const uint8_t* start = GetDataStart();
    const uint8_t* end = GetDataEnd();
    if (newStart < start || newStart > end) {
        Assert(false, kStreamFile, "SetStartOfDataPointer", __LINE__, L"A position outside the unread data");
        return;
    }
    const auto consumed = static_cast<uint32_t>(newStart - start);
    fStart += consumed;
    fLength -= consumed;
    fRecords = std::max(0, fRecords - recordsConsumed);
    if (fLength == 0)
        Reset();
}

void GKDXInputStream::SendCommand(const std::string& text) {
    if (fSource != nullptr)
        fSource->KDXCommandToInterface(text, 0);
}

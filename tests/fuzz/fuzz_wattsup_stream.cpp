// The power meter's bytes on its line, split anywhere: the records assembled from the pieces equal
// those of the whole, no partial record outgrows its cap, a data report reads only with its 21
// fields; through the source on a line in memory, the reply and data queues never pass their caps.
// Nothing crashes or asserts.
#include "FuzzSupport.h"

#include "collect/powermeter/GKDXWattsUpSource.h"
#include "collect/powermeter/GWattsUpRecordAssembler.h"
#include "devices/GPortRef.h"
#include "devices/GSerialDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fields = GWattsUpRecordAssembler::Fields;

// The flag is set before the work, so the folders and strings are prepared on the first input
// only, however many inputs one process runs.
void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    FuzzUseOwnFoldersRemovedAtExit("/tmp/dpfuzz-wattsup-XXXXXX");
    FuzzLoadSourceStrings({"LocalizableStrings.txt", "UserSettings.txt", "EnglishStrings.txt"});
}

// A serial line in memory: what it holds is waiting, read in the pieces the fuzzer chose.
class MemoryLine : public GSerialDevice {
public:
    std::string bytes;
    size_t at = 0;
    // Starts at 1 because a piece of 0 would make the line report nothing waiting while bytes
    // remain.
    size_t piece = 1;

protected:
    int32_t OSOpen(const GPortRef&) override { return 0; }
    void OSClose() override {}
    // The subtraction cannot wrap, since OSRead moves the position by no more than what is left.
    // With 40 bytes, 36 of them read and a piece of 17, it reports 4.
    int32_t OSBytesAvailable() override { return static_cast<int32_t>(std::min(piece, bytes.size() - at)); }
    // The count is the room in the buffer on entry and the bytes copied on return. The piece is
    // not applied here: it limits a read only through what OSBytesAvailable reports. At the end of
    // the bytes the read succeeds with a count of 0.
    int32_t OSRead(uint8_t* buffer, int32_t* count, int32_t) override {
        const size_t n = std::min(static_cast<size_t>(*count), bytes.size() - at);
        std::copy_n(bytes.data() + at, n, buffer);
        at += n;
        *count = static_cast<int32_t>(n);
        return 0;
    }
    int32_t OSWrite(const uint8_t*, int32_t) override { return 0; }
    int32_t OSClearIO() override { return 0; }
};

class MemoryMeter : public GKDXWattsUpSource {
public:
    MemoryMeter() : GKDXWattsUpSource(nullptr) {
        auto line = std::make_unique<MemoryLine>();
        // Taken before the move below, which leaves the local pointer empty. The device pointer
        // owns the line, so this one is good only while that line stays in place.
        fLine = line.get();
        m_deviceIO = std::move(line);
        m_deviceIO->Open(GPortRef());
    }
    MemoryLine* fLine;
};

// The cuts are offsets from the start of the bytes, not piece lengths. With no cuts the last Feed
// delivers everything at once.
std::vector<Fields> Assemble(const std::string& bytes, const std::vector<size_t>& cuts) {
    GWattsUpRecordAssembler assembler;
    std::vector<Fields> records;
    size_t from = 0;
    for (size_t cut : cuts) {
        // Keeps each cut between the previous one and the end, so the length passed to Feed cannot
        // wrap below zero.
        cut = std::min(std::max(cut, from), bytes.size());
        assembler.Feed(reinterpret_cast<const uint8_t*>(bytes.data()) + from, cut - from, &records);
        from = cut;
        if (assembler.GetPartialRecord().size() > GWattsUpRecordAssembler::kMaxRecordChars)
            FuzzFail("a partial record past its cap",
                     static_cast<long long>(assembler.GetPartialRecord().size()), 0);
    }
    assembler.Feed(reinterpret_cast<const uint8_t*>(bytes.data()) + from, bytes.size() - from, &records);
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    SetUpOnce();
    FuzzAbortOnFailedAssertions();
    if (size == 0)
        return 0;
    // The first byte chooses the pieces; the rest is the line.
    const size_t step = 1 + data[0] % 17;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::vector<size_t> cuts;
    // The remainder varies the piece lengths: a step of 5 cuts at 5, 12, 17 and 24.
    for (size_t at = step; at < bytes.size(); at += step + (at % 3))
        cuts.push_back(at);
    const std::vector<Fields> whole = Assemble(bytes, {});
    if (Assemble(bytes, cuts) != whole)
        FuzzFail("records differ with the bytes split", static_cast<long long>(step), 0);
    size_t reports = 0;
    for (const Fields& fields : whole) {
        // Counts one separator between neighbouring fields, so fields of 1 and 2 characters make a
        // length of 4. A record without fields wraps to a huge length and fails the check below.
        size_t length = fields.size() - 1;
        for (const std::string& field : fields) {
            length += field.size();
            if (field.find_first_of("#;\r\n") != std::string::npos)
                FuzzFail("a field holds a record mark", 0, 0);
        }
        if (length == 0 || length > GWattsUpRecordAssembler::kMaxRecordChars)
            FuzzFail("a record of the wrong length", static_cast<long long>(length), 0);
        SWattsUpReading reading;
        const bool read = GWattsUpRecordAssembler::ParseDataReport(fields, &reading);
        if (read != (fields.size() == GWattsUpRecordAssembler::kDataReportFields))
            FuzzFail("a report read by the wrong field count", static_cast<long long>(fields.size()), 0);
        if (GWattsUpRecordAssembler::IsDataReport(fields) && read)
            ++reports;
    }

    // Through the source, with the line handing over a piece at a time.
    MemoryMeter meter;
    meter.fLine->bytes = bytes;
    meter.fLine->piece = step;
    // The second condition ends the loop even if reads stop taking bytes; one byte per read is
    // enough to finish within it.
    for (size_t reads = 0; meter.fLine->at < bytes.size() && reads <= bytes.size(); ++reads) {
        meter.ReadMeterInput();
        if (meter.GetQueuedReplyCount() > GKDXWattsUpSource::kMaxQueuedReplies ||
            meter.GetQueuedReadingCount() > GKDXWattsUpSource::kMaxQueuedReadings)
            FuzzFail("a queue past its cap", static_cast<long long>(meter.GetQueuedReplyCount()),
                     static_cast<long long>(meter.GetQueuedReadingCount()));
    }
    // The source must queue as many readings as the assembler found reports in the unsplit bytes,
    // up to the queue's cap.
    if (meter.GetQueuedReadingCount() != std::min<size_t>(reports, GKDXWattsUpSource::kMaxQueuedReadings))
        FuzzFail("readings lost or made up", static_cast<long long>(meter.GetQueuedReadingCount()),
                 static_cast<long long>(reports));
    GKDXWattsUpSource::Fields reply;
    // The replies are already queued, so a wait of 0 must do; the loop ends only as calls take
    // them off the queue.
    while (meter.GetQueuedReplyCount() > 0)
        if (!meter.WaitForReply(&reply, 0))
            FuzzFail("a queued reply not taken", 0, 0);
    return 0;
}

// An older multi-channel interface's reply text: as the block functions read it, as the text input
// stream reads it in pulls split anywhere (where the text is cut changes no record), as the stream
// takes it in deliveries of up to 64 KB on a serial line or USB, and as the source's status request
// reads it. Nothing crashes or asserts; a parse ends inside the text at a closing brace or gives no
// values; the buffer is never written; the stream keeps its bounds and its NUL; every pull leaves no
// record unread; a status record is held only whole, with its marker.
#include "FuzzCollectWorld.h"
#include "FuzzSupport.h"
#include "FuzzTessaroInterface.h"
#include "StSourceServer.h"
#include "TessaroTestDevice.h"
#include "TessaroTestSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroTextInputStream.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GDataWorld.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Well inside the input stream's buffer, so that no pull is cut short by its capacity.
constexpr size_t kMostText = 8192;
constexpr size_t kMostDeliveries = 64;
// What all the deliveries of one input bring at most: four buffers' worth, enough for every way the
// buffer fills, runs over and empties. More only repeats the same records, and an input would take
// seconds.
constexpr size_t kMostBytesDelivered = 4 * GKDXInputStream::kCapacity;

void CheckBounds(const GKDXInputStream& stream) {
    if (stream.GetStartOffset() + stream.GetDataLength() + 1 > GKDXInputStream::kCapacity)
        FuzzFail("the unread data passed the buffer", stream.GetStartOffset(), stream.GetDataLength());
    if (*stream.GetDataEnd() != 0)
        FuzzFail("the unread data lost its NUL", stream.GetDataLength(), 0);
    if (stream.GetNumRecordsAvailable() < 0)
        FuzzFail("a negative record count", stream.GetNumRecordsAvailable(), 0);
}

// Deliveries read from the text: a count byte and that many bytes, or with its high bit a byte
// repeated up to 64 KB times (a buffer's worth and more). Every record is read after each one.
void ReadDeliveries(TessaroTestDevice* device, GKDXSource* source, const std::string& text) {
    FuzzInput in(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    GKDXTessaroTextInputStream stream(source);
    CheckBounds(stream);
    size_t delivered = 0;
    for (size_t step = 0; step < kMostDeliveries && !in.Empty(); ++step) {
        const uint8_t code = in.Byte();
        std::string bytes;
        if ((code & 0x80) != 0) {
            bytes.assign(static_cast<size_t>(in.Byte()) * 256 + in.Byte(), static_cast<char>(in.Byte()));
        } else {
            for (size_t i = 0, n = code; i < n && !in.Empty(); ++i)
                bytes.push_back(static_cast<char>(in.Byte()));
        }
        bytes.resize(std::min(bytes.size(), kMostBytesDelivered - delivered));
        delivered += bytes.size();
        device->PushInput(bytes);
        stream.AppendAvailableBytes();
        CheckBounds(stream);
        const int32_t available = stream.GetNumRecordsAvailable();
        std::vector<std::vector<double>> records;
        const int32_t read = stream.ProcessAllRecords(&records);
        CheckBounds(stream);
        if (read != available || stream.GetNumRecordsAvailable() != 0)
            FuzzFail("records were left unread", read, available);
    }
}

void CheckBlocks(const std::string& text) {
    const char* start = text.c_str();
    const size_t length = std::strlen(start);
    const std::string before(start, length);
    const int32_t count = CountFullBlocksAvailable(start);
    if (count < 0 || (count > 0) != FullBlockAvailable(start))
        FuzzFail("the block count and the block test disagree", count, FullBlockAvailable(start));
    // Walk block by block as a reader does: each parse ends at its own closing brace or gives nothing.
    int32_t walked = 0;
    for (const char* at = FindStartOfBlock(start); at != nullptr; ++walked) {
        const char* close = FindFullBlockEnd(at);
        if (close == nullptr)
            break;
        std::vector<double> values{1.0};
        const char* end = ParseNextTessaroBlock(at, &values);
        if (end != at && end != close)
            FuzzFail("a parse ended elsewhere than its block's brace", end - start, close - start);
        if (end == at && !values.empty())
            FuzzFail("a block that did not parse gave values", static_cast<long long>(values.size()), 0);
        for (double value : values) {
            const int32_t byte = ConvertTessaroMemoryNumber(value);
            if (byte < -1 || byte > 255 || (byte >= 0 && static_cast<double>(byte) != value))
                FuzzFail("a memory number outside a byte", byte, 0);
        }
        at = FindStartOfBlock(close + 1);
    }
    if (walked != count)
        FuzzFail("the walk met another number of blocks than the count", walked, count);
    if (std::strlen(start) != length || before != std::string(start, length))
        FuzzFail("the parse wrote into the text", static_cast<long long>(length), 0);
}

// The records of the text delivered in the pieces (the last one takes what is left).
std::vector<std::vector<double>> ReadInPulls(TessaroTestDevice* device, GKDXSource* source,
                                             const std::string& text, const std::vector<size_t>& pieces) {
    GKDXTessaroTextInputStream stream(source);
    std::vector<std::vector<double>> all;
    size_t at = 0;
    for (size_t i = 0; i <= pieces.size() && at <= text.size(); ++i) {
        const size_t n = i < pieces.size() ? std::min(pieces[i], text.size() - at) : text.size() - at;
        device->PushInput(text.substr(at, n));
        at += n;
        stream.AppendAvailableBytes();
        std::vector<std::vector<double>> records;
        const int32_t available = stream.GetNumRecordsAvailable();
        if (stream.ProcessAllRecords(&records) != available || stream.GetNumRecordsAvailable() != 0)
            FuzzFail("records were left unread", available, stream.GetNumRecordsAvailable());
        all.insert(all.end(), records.begin(), records.end());
    }
    return all;
}

void CheckStatus(GKDXTessaroSource* source, TessaroTestDevice* device, const std::string& first,
                 const std::string& second) {
    device->QueueReply("s{7}\r", first);
    device->QueueReply("s{7}\r", second);
    const bool held = source->GetStatus();
    // A held record has its marker; after a failed request none is held.
    if (held && source->GetLastStatusValue(3) != 8888.0)
        FuzzFail("a record held without its marker", 0, 0);
    if (!held && !std::isnan(source->GetLastStatusValue(0)))
        FuzzFail("a failed request left a record", 0, 0);
    source->IsBatteryStatusOK();
    source->HasOlderRemoteFirmware();
    source->GetDeviceID();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    FuzzInput in(data, size);
    // The first bytes choose the port and the pulls; the rest is the interface's text.
    const uint8_t setup = in.Byte();
    std::vector<size_t> pieces;
    for (size_t i = 0, n = setup % 8; i < n; ++i)
        pieces.push_back(in.Byte());
    const size_t used = std::min<size_t>(size, 1 + pieces.size());
    const std::string text(reinterpret_cast<const char*>(data) + used, std::min(size - used, kMostText));
    CheckBlocks(text);

    FuzzCollectWorld collect;
    GKDXBrain& brain = collect.brain;
    TessaroTestDevice* device = nullptr;
    TessaroTestSource* source =
        OpenFuzzTessaro(brain, (setup & 8) != 0 ? GPortRef::kPortSerial : GPortRef::kPortUSB, &device);

    // Both readings keep the stream's bounds and leave nothing unread (checked inside).
    const auto whole = ReadInPulls(device, source, text, {});
    const auto split = ReadInPulls(device, source, text, pieces);
    // Where the text is cut makes no difference to the records read from it (a NaN the text reads as
    // one is the same value in both).
    auto same = [](const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t r = 0; r < a.size(); ++r) {
            if (a[r].size() != b[r].size())
                return false;
            for (size_t v = 0; v < a[r].size(); ++v)
                if (!(a[r][v] == b[r][v] || (std::isnan(a[r][v]) && std::isnan(b[r][v]))))
                    return false;
        }
        return true;
    };
    if (!same(whole, split))
        FuzzFail("split pulls gave other records than one pull", static_cast<long long>(split.size()),
                 static_cast<long long>(whole.size()));

    ReadDeliveries(device, source, text);

    // The status reply: the text as the first answer, and what follows 243 bytes as the second.
    const size_t cut = std::min<size_t>(text.size(), 243);
    CheckStatus(source, device, text.substr(0, cut), text.substr(cut));
    return 0;
}

// The text an older multi-channel interface sends its collect handler, in any deliveries, through the
// text input stream; and the same bytes as reply text for the block functions. Nothing crashes or
// asserts; the buffer keeps its bounds and its NUL; every record read is consumed. (The binary
// streams have their own target.)
#include "FuzzCollectWorld.h"
#include "FuzzSupport.h"
#include "FuzzTessaroInterface.h"
#include "StSourceServer.h"
#include "TessaroTestDevice.h"
#include "TessaroTestSource.h"

#include "collect/GKDXBrain.h"
#include "collect/GKDXTessaroTextInputStream.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GDataWorld.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kMostSteps = 64;

void CheckBounds(const GKDXInputStream& stream) {
    if (stream.GetStartOffset() + stream.GetDataLength() + 1 > GKDXInputStream::kCapacity)
        FuzzFail("the unread data passed the buffer", stream.GetStartOffset(), stream.GetDataLength());
    if (*stream.GetDataEnd() != 0)
        FuzzFail("the unread data lost its NUL", stream.GetDataLength(), 0);
    if (stream.GetNumRecordsAvailable() < 0)
        FuzzFail("a negative record count", stream.GetNumRecordsAvailable(), 0);
}

void CheckBlockFunctions(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* start = text.c_str();
    const size_t length = std::strlen(start);
    if (CountFullBlocksAvailable(start) < 0)
        FuzzFail("a negative block count", 0, 0);
    std::vector<double> values;
    const char* end = ParseNextTessaroBlock(start, &values);
    if (end < start || end > start + length)
        FuzzFail("the parse ended outside the text", end - start, static_cast<long long>(length));
    if (end == start && !values.empty())
        FuzzFail("a block that did not parse gave values", static_cast<long long>(values.size()), 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    CheckBlockFunctions(data, size);
    FuzzInput in(data, size);
    FuzzCollectWorld collect;
    GKDXBrain& brain = collect.brain;
    const uint8_t setup = in.Byte();
    TessaroTestDevice* device = nullptr;
    TessaroTestSource* source =
        OpenFuzzTessaro(brain, (setup & 1) != 0 ? GPortRef::kPortSerial : GPortRef::kPortUSB, &device);

    GKDXTessaroTextInputStream stream(source);
    CheckBounds(stream);

    for (size_t step = 0; step < kMostSteps && !in.Empty(); ++step) {
        // A delivery of up to 64 KB, a byte repeated when the high bit says so.
        const uint8_t code = in.Byte();
        std::string bytes;
        if ((code & 0x80) != 0) {
            bytes.assign(static_cast<size_t>(in.Byte()) * 256 + in.Byte(), static_cast<char>(in.Byte()));
        } else {
            for (size_t i = 0, n = code; i < n && !in.Empty(); ++i)
                bytes.push_back(static_cast<char>(in.Byte()));
        }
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
    return 0;
}

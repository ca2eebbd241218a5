// The bytes an older multi-channel interface sends its collect handler, in any deliveries, through
// each kind of input stream: text records, real-time binary records (any sensors, oversampling, time
// first, undersampled motion detectors) and non-real-time blocks of any announced size; and the same
// bytes as reply text for the block functions. Nothing crashes or asserts; the buffer keeps its bounds
// and its NUL; every record read is consumed, and a binary record holds one value a column (a block
// one a point).
#include "FuzzSupport.h"
#include "StSourceServer.h"
#include "TessaroTestDevice.h"
#include "TessaroTestSource.h"

#include "collect/GKDXBrain.h"
#include "collect/GKDXSensor.h"
#include "collect/GKDXTessaroNRTBinaryInputStream.h"
#include "collect/GKDXTessaroRTBinaryInputStream.h"
#include "collect/GKDXTessaroTextInputStream.h"
#include "collect/SCalibrationRecord.h"
#include "collect/SSensorRecord.h"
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
    GStdObject app(kTypeAppBrain, nullptr);
    GStdObject document(kTypeDocument, &app);
    GDataWorld world(&app);
    StSourceServer server;
    GKDXBrain brain(&app);
    auto owned = std::make_unique<TessaroTestDevice>();
    TessaroTestDevice* device = owned.get();
    auto* source = static_cast<TessaroTestSource*>(
        brain.AddSource(std::make_unique<TessaroTestSource>(&brain, std::move(owned))));
    const uint8_t setup = in.Byte();
    const GPortRef port((setup & 1) != 0 ? GPortRef::kPortSerial : GPortRef::kPortUSB, L"fuzz", L"fuzz",
                        GPortRef::kMakerVendorID, 1);
    source->SetPortRef(port);
    source->OpenDevice(port);
    if (!source->IsDeviceOpen())
        FuzzFail("the interface did not open", 0, 0);

    // The sensors of a binary stream: any types on any kinds of channel.
    std::vector<std::unique_ptr<GKDXSensor>> sensors;
    std::vector<GKDXSensor*> list;
    for (size_t i = 0, n = in.Byte() % 6; i < n; ++i) {
        SSensorRecord record;
        record.m_IDName = L"FuzzSensor";
        record.m_SensorType = in.Byte() % 14;
        record.m_ChannelKind = in.Byte() % 3;
        sensors.push_back(std::make_unique<GKDXSensor>(record, source->GetID(), static_cast<int32_t>(i + 1),
                                                       SCalibrationRecord()));
        list.push_back(sensors.back().get());
    }
    // A type without a converter is no input the stream takes; the handler never configures one.
    std::vector<GKDXSensor*> known;
    for (GKDXSensor* sensor : list) {
        const int32_t type = sensor->GetSensorType();
        if (type == 2 || type == 3 || type == 4 || type == 5 || type == 6 || type == 7 || type == 10 ||
            type == 11 || sensor->GetSensorRecord().m_ChannelKind == kChannelKindDigitalOut)
            known.push_back(sensor);
    }

    std::unique_ptr<GKDXInputStream> stream;
    GKDXTessaroRTBinaryInputStream* rt = nullptr;
    GKDXTessaroNRTBinaryInputStream* nrt = nullptr;
    switch ((setup >> 1) % 3) {
    case 0:
        stream = std::make_unique<GKDXTessaroTextInputStream>(source);
        break;
    case 1: {
        auto made = std::make_unique<GKDXTessaroRTBinaryInputStream>(source);
        rt = made.get();
        stream = std::move(made);
        rt->ConfigureForSensors(known);
        const uint8_t options = in.Byte();
        rt->SetOversampling(options % 5, (options & 0x10) != 0);
        rt->SetTimeFirst((options & 0x20) != 0);
        if ((options & 0x40) != 0)
            rt->WrapConvertersOfType(6, in.Byte() % 8 + 1);
        rt->Restart();
        break;
    }
    default: {
        auto made = std::make_unique<GKDXTessaroNRTBinaryInputStream>(source);
        nrt = made.get();
        stream = std::move(made);
        nrt->ConfigureForSensors(known);
        nrt->SetColumn(in.Byte() % static_cast<uint32_t>(nrt->CountConverters()));
        nrt->SetOversampling(in.Byte() % 3, false);
        // The block size comes from the interface's own count.
        nrt->SetBlockPoints(static_cast<uint32_t>(in.Int()));
        break;
    }
    }
    CheckBounds(*stream);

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
        stream->AppendAvailableBytes();
        CheckBounds(*stream);
        const int32_t available = stream->GetNumRecordsAvailable();
        std::vector<std::vector<double>> records;
        const int32_t read = stream->ProcessAllRecords(&records);
        CheckBounds(*stream);
        if (read != available || stream->GetNumRecordsAvailable() != 0)
            FuzzFail("records were left unread", read, available);
        for (const std::vector<double>& record : records) {
            if (rt != nullptr && record.size() != rt->CountConverters())
                FuzzFail("a real-time record without a value a column", static_cast<long long>(record.size()),
                         static_cast<long long>(rt->CountConverters()));
            if (nrt != nullptr && record.size() != nrt->GetBlockPoints())
                FuzzFail("a block without a value a point", static_cast<long long>(record.size()),
                         static_cast<long long>(nrt->GetBlockPoints()));
        }
    }
    return 0;
}

// The bytes an older multi-channel interface sends in binary data mode, in any deliveries, through its
// real-time stream (any sensors, time-based columns with or without the leading voltage, oversampling,
// time first, photogate time flags, undersampled columns, restarts) and its non-real-time stream
// (any column, any announced block size, set again before each request); and the same bytes through
// every sample converter, bare and wrapped. Nothing crashes or asserts; the buffer keeps its bounds
// and its NUL; every record read is consumed and none whose bytes are all there is left behind; a
// real-time record holds one value a column and a block one a point, never more than the interface
// stores or the buffer holds; converters keep to their scales.
#include "FuzzCollectWorld.h"
#include "FuzzSupport.h"
#include "FuzzTessaroInterface.h"
#include "StSourceServer.h"
#include "TessaroTestDevice.h"
#include "TessaroTestSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/multichannel/GKDXTessaroNRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroRTBinaryInputStream.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GObjectTypes.h"
#include "core/GStdObject.h"
#include "data/GDataWorld.h"
#include "devices/GKDXInputStreamBinaryConverter.h"
#include "devices/GKDXInputStreamBinaryConverterUndersample.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kMostSteps = 64;
// What all the deliveries of one input bring at most: four buffers' worth, enough for every way the
// buffer fills, runs over and empties. More only repeats the same records (millions of them from a
// few hundred input bytes), and an input would take seconds.
constexpr size_t kMostBytesDelivered = 4 * GKDXInputStream::kCapacity;
// The sensor types the factory has a converter for.
constexpr int32_t kConvertedTypes[] = {1, 2, 3, 4, 5, 6, 7, 10, 11};

bool HasConverter(int32_t type) {
    for (int32_t known : kConvertedTypes)
        if (known == type)
            return true;
    return false;
}

void CheckBounds(const GKDXInputStream& stream) {
    if (stream.GetStartOffset() + stream.GetDataLength() + 1 > GKDXInputStream::kCapacity)
        FuzzFail("the unread data passed the buffer", stream.GetStartOffset(), stream.GetDataLength());
    if (*stream.GetDataEnd() != 0)
        FuzzFail("the unread data lost its NUL", stream.GetDataLength(), 0);
    if (stream.GetNumRecordsAvailable() < 0)
        FuzzFail("a negative record count", stream.GetNumRecordsAvailable(), 0);
}

// Each converter, bare and wrapped, over the bytes: values on the converter's own scale.
void CheckConverters(const uint8_t* data, size_t size) {
    if (size < 4)
        return;
    for (int32_t type : kConvertedTypes) {
        std::unique_ptr<GKDXInputStreamBinaryConverter> converter = MakeInputStreamBinaryConverter(type);
        converter->SetTimeFlag((data[0] & 1) != 0);
        const double value = converter->Convert(data);
        const bool allSet = data[0] == 0xFF && data[1] == 0xFF && data[2] == 0xFF && data[3] == 0xFF;
        if (std::isnan(value) != (type == 7 && converter->GetTimeFlag() && allSet))
            FuzzFail("a converter gave NaN for a reading, or a number for no event", type, 0);
        const bool inScale = (type == 2 || type == 4 || type == 5)   ? value >= 0.0 && value <= 5.0
                             : type == 3                             ? value >= -10.0 && value <= 10.0
                             : type == 6                             ? value >= 0.0 && value <= 65535.0
                             : type == 1                             ? std::fabs(value) <= 214748.3648
                             : type == 11                            ? std::fabs(value) <= 2147483648.0
                             : type == 7 && converter->GetTimeFlag() ? std::isnan(value) || value >= 0.0
                                                                     : value >= 0.0 && value <= 4294967295.0;
        if (!inScale)
            FuzzFail("a converter left its scale", type, static_cast<long long>(value));
        GKDXInputStreamBinaryConverterUndersample wrapped(MakeInputStreamBinaryConverter(type), data[1] % 9);
        const double kept = wrapped.Convert(data);
        if (!std::isnan(kept) && (kept < 20.0 || kept > 60000.0))
            FuzzFail("an undersampled reading out of the detector's range was kept", type,
                     static_cast<long long>(kept));
        if (wrapped.GetDataSize() != converter->GetDataSize() || wrapped.GetType() != type)
            FuzzFail("a wrapper does not take its inner converter's bytes", type, wrapped.GetDataSize());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetUpOnce();
    FuzzAbortOnFailedAssertions();
    CheckConverters(data, size);
    FuzzInput in(data, size);
    FuzzCollectWorld collect;
    GKDXBrain& brain = collect.brain;
    const uint8_t setup = in.Byte();
    TessaroTestDevice* device = nullptr;
    TessaroTestSource* source =
        OpenFuzzTessaro(brain, (setup & 1) != 0 ? GPortRef::kPortSerial : GPortRef::kPortUSB, &device);

    // The sensors: any types with a converter (the handler configures no other) on any kind of
    // channel; outputs take no column.
    std::vector<std::unique_ptr<GKDXSensor>> sensors;
    std::vector<GKDXSensor*> list;
    for (size_t i = 0, n = in.Byte() % 7; i < n; ++i) {
        SSensorRecord record;
        record.m_IDName = L"FuzzSensor";
        record.m_SensorType = in.Byte() % 14;
        record.m_ChannelKind = in.Byte() % 3;
        if (!HasConverter(record.m_SensorType) && record.m_ChannelKind != kChannelKindDigitalOut)
            continue;
        sensors.push_back(std::make_unique<GKDXSensor>(record, source->GetID(), static_cast<int32_t>(i + 1),
                                                       SCalibrationRecord()));
        list.push_back(sensors.back().get());
    }

    std::unique_ptr<GKDXTessaroBinaryInputStream> stream;
    GKDXTessaroRTBinaryInputStream* rt = nullptr;
    GKDXTessaroNRTBinaryInputStream* nrt = nullptr;
    const uint8_t options = in.Byte();
    if ((setup & 2) == 0) {
        auto made = std::make_unique<GKDXTessaroRTBinaryInputStream>(source);
        rt = made.get();
        stream = std::move(made);
        if ((options & 1) != 0)
            rt->ConfigureForTimeBasedSensors(list, (options & 2) != 0);
        else
            rt->ConfigureForSensors(list);
        rt->SetOversampling(options % 5, (options & 0x10) != 0);
        rt->SetTimeFirst((options & 0x20) != 0);
        if ((options & 0x40) != 0)
            rt->WrapConvertersOfType(in.Byte() % 12, in.Byte() % 8);
        if ((options & 0x80) != 0)
            rt->SetColumnTimeFlag(in.Byte() % static_cast<uint32_t>(rt->CountConverters()), true);
        rt->Restart();
    } else {
        auto made = std::make_unique<GKDXTessaroNRTBinaryInputStream>(source);
        nrt = made.get();
        stream = std::move(made);
        nrt->ConfigureForSensors(list);
        nrt->SetOversampling(options % 3, false);
    }
    CheckBounds(*stream);

    size_t delivered = 0;
    for (size_t step = 0; step < kMostSteps && !in.Empty(); ++step) {
        const uint8_t code = in.Byte();
        if (nrt != nullptr && (code & 0x40) != 0) {
            // A request: the column and the block size the interface announced, set again.
            nrt->SetColumn(in.Byte() % static_cast<uint32_t>(nrt->CountConverters()));
            nrt->ResetFilter();
            nrt->SetBlockPoints(static_cast<uint32_t>(in.Int()));
            if (nrt->GetBlockPoints() > GKDXTessaroNRTBinaryInputStream::kMostBlockPoints ||
                nrt->GetRecordSize() + 1 > GKDXInputStream::kCapacity)
                FuzzFail("a block the stream could never hold", nrt->GetBlockPoints(), nrt->GetRecordSize());
        }
        if (rt != nullptr && (code & 0x40) != 0 && (code & 0x20) != 0)
            rt->Restart();
        // A delivery of up to 64 KB, a byte repeated when the high bit says so.
        std::string bytes;
        if ((code & 0x80) != 0) {
            bytes.assign(static_cast<size_t>(in.Byte()) * 256 + in.Byte(), static_cast<char>(in.Byte()));
        } else {
            for (size_t i = 0, n = code & 0x3F; i < n && !in.Empty(); ++i)
                bytes.push_back(static_cast<char>(in.Byte()));
        }
        bytes.resize(std::min(bytes.size(), kMostBytesDelivered - delivered));
        delivered += bytes.size();
        device->PushInput(bytes);
        stream->AppendAvailableBytes();
        CheckBounds(*stream);
        const int32_t available = stream->GetNumRecordsAvailable();
        std::vector<std::vector<double>> records;
        const int32_t read = stream->ProcessAllRecords(&records);
        CheckBounds(*stream);
        if (read != available || stream->GetNumRecordsAvailable() != 0)
            FuzzFail("records were left unread", read, available);
        // What is left is less than a record: nothing whose bytes are all there waits for ever.
        if (stream->CountBlocks() != 0)
            FuzzFail("a whole record was left in the buffer", stream->CountBlocks(), stream->GetDataLength());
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

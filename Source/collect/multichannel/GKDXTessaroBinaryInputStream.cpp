// The binary streams' converters, record size, oversampling and record counting.
#include "collect/multichannel/GKDXTessaroBinaryInputStream.h"

#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GUtils.h"
#include "devices/GDeviceIO.h"
#include "devices/GKDXInputStreamBinaryConverter.h"
#include "devices/GKDXInputStreamBinaryConverterFourBytesToSignedCount.h"
#include "devices/GKDXInputStreamBinaryConverterFourBytesToTime.h"
#include "devices/GKDXInputStreamBinaryConverterFourBytesToUnsignedCount.h"
#include "devices/GKDXInputStreamBinaryConverterTwoBytesTo10Voltage.h"
#include "devices/GKDXInputStreamBinaryConverterTwoBytesToMeters.h"
#include "devices/GKDXInputStreamBinaryConverterTwoBytesToVoltage.h"
#include "devices/GKDXInputStreamBinaryConverterUndersample.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <typeinfo>

namespace {
const char* const kBinaryFile = "GKDXTessaroBinaryInputStream";
constexpr int32_t kTimeColumnType = 1;
constexpr int32_t kLeadingVoltageType = 2;
} // namespace

GKDXTessaroBinaryInputStream::GKDXTessaroBinaryInputStream(GKDXSource* source) : GKDXInputStream(source) {
    // The qualified name makes plain that the constructor runs this class's own Reset, as virtual
    // calls do not reach a derived class here. With no converters yet, the record size becomes 1
    // if a trailing byte counts, else 0.
    GKDXTessaroBinaryInputStream::Reset();
}

GKDXTessaroBinaryInputStream::~GKDXTessaroBinaryInputStream() = default;

void GKDXTessaroBinaryInputStream::ConfigureForSensors(const std::vector<GKDXSensor*>& sensors) {
    fConverters.clear();
    AddConvertersForSensors(sensors, false);
}

void GKDXTessaroBinaryInputStream::ConfigureForTimeBasedSensors(const std::vector<GKDXSensor*>& sensors,
                                                                bool leadingVoltage) {
    fConverters.clear();
    // The leading column must be pushed before the sensors' columns, because the order of
    // fConverters is the order in which the samples are laid out in a record.
    if (leadingVoltage)
        if (auto converter = MakeInputStreamBinaryConverter(kLeadingVoltageType))
            fConverters.push_back(std::move(converter));
    AddConvertersForSensors(sensors, true);
}

void GKDXTessaroBinaryInputStream::AddConvertersForSensors(const std::vector<GKDXSensor*>& sensors,
                                                           bool timeBasedOnly) {
    for (const GKDXSensor* sensor : sensors) {
        // A sensor passed over here gets no column and adds no bytes to the record. Null entries
        // are dropped here too, so they do not reach the assertion in AddProbeConverterForSensor.
        if (sensor == nullptr || sensor->GetSensorRecord().m_ChannelKind == kChannelKindDigitalOut)
            continue;
        if (timeBasedOnly && !GetTessaroOperationFlagA(sensor->GetSensorType()))
            continue;
        AddProbeConverterForSensor(sensor);
    }
    // The time column goes last. RefreshColumnDecoders recognises the analog layout only when the
    // last decoder is the time.
    if (auto time = MakeInputStreamBinaryConverter(kTimeColumnType))
        fConverters.push_back(std::move(time));
    // Needed although each added sensor has already reset the stream: the time converter came
    // after those calls, and its bytes must enter the record size.
    Reset();
}

void GKDXTessaroBinaryInputStream::AddProbeConverterForSensor(const GKDXSensor* sensor) {
    if (sensor == nullptr) {
        Assert(false, kBinaryFile, "AddProbeConverterForSensor", __LINE__, L"A sensor");
        return;
    }
    // A type for which no converter is made adds no column, so column numbers can fall behind the
    // positions in the sensor list.
    if (auto converter = MakeInputStreamBinaryConverter(sensor->GetSensorType()))
        fConverters.push_back(std::move(converter));
    Reset();
}

void GKDXTessaroBinaryInputStream::DeleteConverters() {
    fConverters.clear();
    Reset();
}

// Rebuilds what is derived from the converters and the port, so it must follow each change to the
// list of converters. In this class it leaves fFirstRead alone; putting that back is Restart's
// work.
void GKDXTessaroBinaryInputStream::Reset() {
    GKDXInputStream::Reset();
    const GKDXSource* source = GetSource();
    // Only the family's USB transport strips the byte that ends every record on a serial line.
    fTrailingByte =
        source == nullptr || source->GetDeviceIO() == nullptr || source->GetPortType() != GPortRef::kPortUSB;
    // fTrailingByte must be settled first, since the sum includes it. Columns of 2, 2 and 4 bytes
    // make a record of 8 bytes, or 9 with the trailing byte.
    fRecordSize = ComputeRecordSize();
    RefreshColumnDecoders();
}

uint32_t GKDXTessaroBinaryInputStream::ComputeRecordSize() const {
    uint32_t size = 0;
    for (const auto& converter : fConverters)
        size += converter->GetDataSize();
    return size + (fTrailingByte ? 1 : 0);
}

void GKDXTessaroBinaryInputStream::Restart() {
    for (const auto& converter : fConverters)
        converter->Reset();
    // False means that the single first record is still to come, and RecordsPerGroup then answers
    // 1. Without a single first record the flag starts true, so full groups are read from the
    // beginning.
    fFirstRead = !fSingleFirst;
    Reset();
    ResetFilter();
}

// fOversample stays at least 1, so a group is never empty because of the count. A count of 1 needs
// no single first record, as each list already holds one record. fFirstRead is not touched here;
// Restart derives it from fSingleFirst.
void GKDXTessaroBinaryInputStream::SetOversampling(uint32_t count, bool sampleAtZero) {
    if (count == 0) {
        fOversample = 1;
        fSingleFirst = false;
    } else {
        fOversample = count;
        fSingleFirst = count >= 2 && sampleAtZero;
    }
    Reset();
}

void GKDXTessaroBinaryInputStream::SetColumnTimeFlag(uint32_t column, bool on) {
    if (column >= fConverters.size()) {
        Assert(false, kBinaryFile, "SetColumnTimeFlag", __LINE__, L"A column that exists");
        return;
    }
    fConverters[column]->SetTimeFlag(on);
    ResetFilter();
}

// Each match is replaced in its own slot: the old converter moves into the wrapper, which takes
// over its ownership, and the column order stays the same.
void GKDXTessaroBinaryInputStream::WrapConvertersOfType(int32_t sensorType, uint32_t factor) {
    for (auto& converter : fConverters)
        if (converter->GetType() == sensorType)
            converter =
                std::make_unique<GKDXInputStreamBinaryConverterUndersample>(std::move(converter), factor);
    // A wrapped column no longer matches a plain converter's type and falls back to
    // kDecodeThroughConverter. With the old decoder entry the hot path would read past the
    // wrapper.
    RefreshColumnDecoders();
}

uint32_t GKDXTessaroBinaryInputStream::DataSize(uint32_t column) const {
    if (column >= fConverters.size()) {
        Assert(false, kBinaryFile, "DataSize", __LINE__, L"A column that exists");
        return 0;
    }
    return fConverters[column]->GetDataSize();
}

// The stream keeps ownership. The pointer ends with the converter, for instance when the stream is
// configured again or DeleteConverters runs.
GKDXInputStreamBinaryConverter* GKDXTessaroBinaryInputStream::GetConverter(size_t column) const {
    return column < fConverters.size() ? fConverters[column].get() : nullptr;
}

void GKDXTessaroBinaryInputStream::RefreshColumnDecoders() {
    fDecoders.clear();
    for (const auto& converter : fConverters) {
        const GKDXInputStreamBinaryConverter& c = *converter;
        EColumnDecode kind = kDecodeThroughConverter;
        // typeid compares the exact dynamic type, so a class derived from a plain converter is not
        // decoded inline but goes through its own Convert.
        if (typeid(c) == typeid(GKDXInputStreamBinaryConverterTwoBytesToVoltage))
            kind = kDecodeVolts5;
        else if (typeid(c) == typeid(GKDXInputStreamBinaryConverterTwoBytesTo10Voltage))
            kind = kDecodeVolts10;
        else if (typeid(c) == typeid(GKDXInputStreamBinaryConverterTwoBytesToMeters))
            kind = kDecodeRaw16;
        else if (typeid(c) == typeid(GKDXInputStreamBinaryConverterFourBytesToTime))
            kind = kDecodeTime;
        else if (typeid(c) == typeid(GKDXInputStreamBinaryConverterFourBytesToUnsignedCount))
            kind = kDecodeUnsigned32;
        else if (typeid(c) == typeid(GKDXInputStreamBinaryConverterFourBytesToSignedCount))
            kind = kDecodeSigned32;
        // The tables are static members of the converter classes, so the pointer stays valid when
        // the converter itself is replaced. A non-null pointer also marks the column as analog for
        // the layout test below.
        const double* volts =
            kind == kDecodeVolts5    ? GKDXInputStreamBinaryConverterTwoBytesToVoltage::kVolts.data()
            : kind == kDecodeVolts10 ? GKDXInputStreamBinaryConverterTwoBytesTo10Voltage::kVolts.data()
                                     : nullptr;
        fDecoders.push_back({kind, c.GetDataSize(), volts});
    }
    // Two voltage columns and the time give true; a voltage, a raw 16-bit column and the time give
    // false. The time alone also gives true, because the loop then has nothing to check. Writing
    // column + 1 < size keeps an empty list from wrapping below zero.
    fAnalogLayout = !fDecoders.empty() && fDecoders.back().kind == kDecodeTime;
    for (size_t column = 0; column + 1 < fDecoders.size(); ++column)
        fAnalogLayout = fAnalogLayout && fDecoders[column].volts != nullptr;
}

// Counts the complete lists in the waiting data. With records of 9 bytes, 4 records a list, 100
// bytes waiting and the single first record still due, the first takes 9 bytes, the other 91 hold
// two groups of 36, and the answer is 3. The 19 bytes left over are not counted.
int32_t GKDXTessaroBinaryInputStream::CountBlocks() {
    uint64_t length = GetDataLength();
    const uint64_t size = fRecordSize;
    const uint64_t group = size * fOversample;
    uint64_t count = 0;
    if (fSingleFirst && !fFirstRead && size > 0 && length >= size) {
        count = 1;
        length -= size;
    }
    // The group is 0 when there are no converters and no trailing byte, and the division must then
    // be skipped.
    if (group > 0)
        count += length / group;
    return static_cast<int32_t>(count);
}

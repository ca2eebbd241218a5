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
    GKDXTessaroBinaryInputStream::Reset();
}

GKDXTessaroBinaryInputStream::~GKDXTessaroBinaryInputStream() = default;

void GKDXTessaroBinaryInputStream::ConfigureForSensors(const std::vector<GKDXSensor*>& sensors) {
    m_converters.clear();
    AddConvertersForSensors(sensors, false);
}

void GKDXTessaroBinaryInputStream::ConfigureForTimeBasedSensors(const std::vector<GKDXSensor*>& sensors,
                                                                bool leadingVoltage) {
    m_converters.clear();
    if (leadingVoltage)
        if (auto converter = MakeInputStreamBinaryConverter(kLeadingVoltageType))
            m_converters.push_back(std::move(converter));
    AddConvertersForSensors(sensors, true);
}

void GKDXTessaroBinaryInputStream::AddConvertersForSensors(const std::vector<GKDXSensor*>& sensors,
                                                           bool timeBasedOnly) {
    for (const GKDXSensor* sensor : sensors) {
        if (sensor == nullptr || sensor->GetSensorRecord().m_ChannelKind == kChannelKindDigitalOut)
            continue;
        if (timeBasedOnly && !GetTessaroOperationFlagA(sensor->GetSensorType()))
            continue;
        AddProbeConverterForSensor(sensor);
    }
    if (auto time = MakeInputStreamBinaryConverter(kTimeColumnType))
        m_converters.push_back(std::move(time));
    Reset();
}

void GKDXTessaroBinaryInputStream::AddProbeConverterForSensor(const GKDXSensor* sensor) {
    if (sensor == nullptr) {
        Assert(false, kBinaryFile, "AddProbeConverterForSensor", __LINE__, L"A sensor");
        return;
    }
    if (auto converter = MakeInputStreamBinaryConverter(sensor->GetSensorType()))
        m_converters.push_back(std::move(converter));
    Reset();
}

void GKDXTessaroBinaryInputStream::DeleteConverters() {
    m_converters.clear();
    Reset();
}

void GKDXTessaroBinaryInputStream::Reset() {
    GKDXInputStream::Reset();
    const GKDXSource* source = GetSource();
    // Only the family's USB transport strips the byte that ends every record on a serial line.
    m_trailingByte =
        source == nullptr || source->GetDeviceIO() == nullptr || source->GetPortType() != GPortRef::kPortUSB;
    m_recordSize = ComputeRecordSize();
    RefreshColumnDecoders();
}

uint32_t GKDXTessaroBinaryInputStream::ComputeRecordSize() const {
    uint32_t size = 0;
    for (const auto& converter : m_converters)
        size += converter->GetDataSize();
    return size + (m_trailingByte ? 1 : 0);
}

void GKDXTessaroBinaryInputStream::Restart() {
    for (const auto& converter : m_converters)
        converter->Reset();
    m_firstRead = !m_singleFirst;
    Reset();
    ResetFilter();
}

void GKDXTessaroBinaryInputStream::SetOversampling(uint32_t count, bool sampleAtZero) {
    if (count == 0) {
        m_oversample = 1;
        m_singleFirst = false;
    } else {
        m_oversample = count;
        m_singleFirst = count >= 2 && sampleAtZero;
    }
    Reset();
}

void GKDXTessaroBinaryInputStream::SetColumnTimeFlag(uint32_t column, bool on) {
    if (column >= m_converters.size()) {
        Assert(false, kBinaryFile, "SetColumnTimeFlag", __LINE__, L"A column that exists");
        return;
    }
    m_converters[column]->SetTimeFlag(on);
    ResetFilter();
}

void GKDXTessaroBinaryInputStream::WrapConvertersOfType(int32_t sensorType, uint32_t factor) {
    for (auto& converter : m_converters)
        if (converter->GetType() == sensorType)
            converter =
                std::make_unique<GKDXInputStreamBinaryConverterUndersample>(std::move(converter), factor);
    RefreshColumnDecoders();
}

uint32_t GKDXTessaroBinaryInputStream::DataSize(uint32_t column) const {
    if (column >= m_converters.size()) {
        Assert(false, kBinaryFile, "DataSize", __LINE__, L"A column that exists");
        return 0;
    }
    return m_converters[column]->GetDataSize();
}

GKDXInputStreamBinaryConverter* GKDXTessaroBinaryInputStream::GetConverter(size_t column) const {
    return column < m_converters.size() ? m_converters[column].get() : nullptr;
}

void GKDXTessaroBinaryInputStream::RefreshColumnDecoders() {
    m_decoders.clear();
    for (const auto& converter : m_converters) {
        const GKDXInputStreamBinaryConverter& c = *converter;
        EColumnDecode kind = kDecodeThroughConverter;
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
        const double* volts =
            kind == kDecodeVolts5    ? GKDXInputStreamBinaryConverterTwoBytesToVoltage::kVolts.data()
            : kind == kDecodeVolts10 ? GKDXInputStreamBinaryConverterTwoBytesTo10Voltage::kVolts.data()
                                     : nullptr;
        m_decoders.push_back({kind, c.GetDataSize(), volts});
    }
    m_analogLayout = !m_decoders.empty() && m_decoders.back().kind == kDecodeTime;
    for (size_t column = 0; column + 1 < m_decoders.size(); ++column)
        m_analogLayout = m_analogLayout && m_decoders[column].volts != nullptr;
}

int32_t GKDXTessaroBinaryInputStream::CountBlocks() {
    uint64_t length = GetDataLength();
    const uint64_t size = m_recordSize;
    const uint64_t group = size * m_oversample;
    uint64_t count = 0;
    if (m_singleFirst && !m_firstRead && size > 0 && length >= size) {
        count = 1;
        length -= size;
    }
    if (group > 0)
        count += length / group;
    return static_cast<int32_t>(count);
}

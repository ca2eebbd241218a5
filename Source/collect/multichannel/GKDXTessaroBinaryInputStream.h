#pragma once
// The base of the binary input streams: one owned sample converter per column, in column order, the
// record size they make (plus one trailing byte a record on a serial line), oversampling (records
// averaged into one list) and the single first record read alone after a restart.

#include "collect/multichannel/GKDXInputStream.h"

#include <memory>
#include <vector>

class GKDXInputStreamBinaryConverter;

class GKDXTessaroBinaryInputStream : public GKDXInputStream {
public:
    explicit GKDXTessaroBinaryInputStream(GKDXSource* source);
    ~GKDXTessaroBinaryInputStream() override;

    void ConfigureForSensors(const std::vector<GKDXSensor*>& sensors) override;
    void Restart() override;
    void Reset() override;
    int32_t CountBlocks() override;
    // Converters for the sensors of one sample per period only, after a leading 0-5 V column when
    // asked, then the time column.
    virtual void ConfigureForTimeBasedSensors(const std::vector<GKDXSensor*>& sensors, bool leadingVoltage);
    // The sensor type's converter as the next column (none for a type without one).
    virtual void AddProbeConverterForSensor(const GKDXSensor* sensor);

    // For each sensor not on a digital-output channel (and, time based only, of one sample per period)
    // its converter; then the time column.
    void AddConvertersForSensors(const std::vector<GKDXSensor*>& sensors, bool timeBasedOnly);
    void DeleteConverters();
    // count 0: one record a list; else count records a list, the first alone after a restart when
    // count >= 2 and the run samples at zero.
    void SetOversampling(uint32_t count, bool sampleAtZero);
    void SetColumnTimeFlag(uint32_t column, bool on);
    // Every converter of the type is wrapped in an undersampling converter of the factor.
    void WrapConvertersOfType(int32_t sensorType, uint32_t factor);
    // Bytes of the column's samples; 0, reported, for a column that does not exist.
    uint32_t DataSize(uint32_t column) const;

    uint32_t GetRecordSize() const { return fRecordSize; }
    uint32_t GetOversampleCount() const { return fOversample; }
    bool HasTrailingByte() const { return fTrailingByte; }
    bool IsSingleFirstRecord() const { return fSingleFirst; }
    bool IsFirstRecordRead() const { return fFirstRead; }
    size_t CountConverters() const { return fConverters.size(); }
    GKDXInputStreamBinaryConverter* GetConverter(size_t column) const;

protected:
    // How a column's samples are read on the hot path: the plain converters' decoding inline, any
    // other converter (photogate, undersampled) through its Convert. Kept in step with the converters
    // by Reset and WrapConvertersOfType.
    enum EColumnDecode : uint8_t {
        kDecodeThroughConverter,
        kDecodeVolts5,
        kDecodeVolts10,
        kDecodeRaw16,
        kDecodeTime,
        kDecodeUnsigned32,
        kDecodeSigned32,
    };
    struct SColumnDecode {
        EColumnDecode kind;
        uint32_t size;
        // The volts of every 12-bit reading, for the analog columns; else null.
        const double* volts;
    };
    const std::vector<SColumnDecode>& ColumnDecoders() const { return fDecoders; }
    // Every column but the last is an analog one and the last is the time: the common layout, read
    // without choosing a decoding per column.
    bool IsAnalogLayout() const { return fAnalogLayout; }

    // Records in the next list: the oversample count, or 1 for the single first record.
    uint32_t RecordsPerGroup() const { return fSingleFirst && !fFirstRead ? 1 : fOversample; }
    uint32_t GroupBytes() const { return fRecordSize * RecordsPerGroup(); }
    void SetRecordSize(uint32_t size) { fRecordSize = size; }
    void SetFirstRecordRead(bool read) { fFirstRead = read; }
    // The sum of the converters' sizes plus the trailing byte.
    uint32_t ComputeRecordSize() const;
    std::vector<std::unique_ptr<GKDXInputStreamBinaryConverter>>& Converters() { return fConverters; }

private:
    void RefreshColumnDecoders();

    std::vector<std::unique_ptr<GKDXInputStreamBinaryConverter>> fConverters;
    std::vector<SColumnDecode> fDecoders;
    bool fAnalogLayout = false;
    bool fTrailingByte = true;
    uint32_t fRecordSize = 0;
    uint32_t fOversample = 1;
    bool fSingleFirst = false;
    bool fFirstRead = false;
};

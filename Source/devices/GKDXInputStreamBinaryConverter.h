#pragma once
// A binary sample converter of the older multi-channel interface: turns the big-endian raw bytes of
// one column of a binary record into a double (volts, raw counts or seconds); the calibration into the
// sensor's units comes later, through the sensor. The binary input streams own one per column.
//
// The converters of the family are in their own files; MakeInputStreamBinaryConverter makes the one
// for a sensor type. A converter belongs to one stream, used by one thread.

#include <cstdint>
#include <memory>

class GKDXInputStreamBinaryConverter {
public:
    explicit GKDXInputStreamBinaryConverter(int32_t sensorType) : fType(sensorType) {}
    virtual ~GKDXInputStreamBinaryConverter() = default;
    GKDXInputStreamBinaryConverter(const GKDXInputStreamBinaryConverter&) = delete;
    GKDXInputStreamBinaryConverter& operator=(const GKDXInputStreamBinaryConverter&) = delete;

    virtual void Reset() {}
    virtual int32_t GetType() const { return fType; }
    // Bytes per sample.
    virtual uint32_t GetDataSize() const { return 0; }
    // The sample at bytes (GetDataSize bytes readable there).
    virtual double Convert(const uint8_t* bytes);
    virtual void SetTimeFlag(bool on) { fTimeFlag = on; }
    bool GetTimeFlag() const { return fTimeFlag; }

private:
    int32_t fType;
    bool fTimeFlag = false;
};

// The converter for a sensor type (1 the time column); null, reported, for a type without one.
std::unique_ptr<GKDXInputStreamBinaryConverter> MakeInputStreamBinaryConverter(int32_t sensorType);

// Big-endian reads of two and four bytes; inline, since every sample of a stream goes through one.
inline uint32_t PtrToUnsignedShort(const uint8_t* bytes) {
    return (static_cast<uint32_t>(bytes[0]) << 8) | bytes[1];
}
inline uint32_t PtrToUnsignedInt(const uint8_t* bytes) {
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}
inline int32_t PtrToInteger(const uint8_t* bytes) {
    return static_cast<int32_t>(PtrToUnsignedInt(bytes));
}

// The converter base and the factory by sensor type.
#include "devices/GKDXInputStreamBinaryConverter.h"

#include "core/GUtils.h"
#include "devices/GKDXInputStreamBinaryConverterFourBytesToPhotogate.h"
#include "devices/GKDXInputStreamBinaryConverterFourBytesToSignedCount.h"
#include "devices/GKDXInputStreamBinaryConverterFourBytesToTime.h"
#include "devices/GKDXInputStreamBinaryConverterFourBytesToUnsignedCount.h"
#include "devices/GKDXInputStreamBinaryConverterTwoBytesTo10Voltage.h"
#include "devices/GKDXInputStreamBinaryConverterTwoBytesToMeters.h"
#include "devices/GKDXInputStreamBinaryConverterTwoBytesToVoltage.h"

#include <limits>

// Gives the converter family its fallback reading and chooses the concrete converter for a
// column's sensor type. The fallback is NaN and goes with the base data size of 0, so a converter
// overriding neither takes no bytes and yields no number. The factory hands ownership to the
// caller and passes the type to the constructor, so GetType answers the number asked for.
double GKDXInputStreamBinaryConverter::Convert(const uint8_t* /*bytes*/) {
    return std::numeric_limits<double>::quiet_NaN();
}

std::unique_ptr<GKDXInputStreamBinaryConverter> MakeInputStreamBinaryConverter(int32_t sensorType) {
    switch (sensorType) {
    case 1:
        return std::make_unique<GKDXInputStreamBinaryConverterFourBytesToTime>(sensorType);
    // These three types share one scaling; they stay distinguishable only through GetType.
    case 2:
    case 4:
    case 5:
        return std::make_unique<GKDXInputStreamBinaryConverterTwoBytesToVoltage>(sensorType);
    case 3:
        return std::make_unique<GKDXInputStreamBinaryConverterTwoBytesTo10Voltage>(sensorType);
    case 6:
        return std::make_unique<GKDXInputStreamBinaryConverterTwoBytesToMeters>(sensorType);
    case 7:
        return std::make_unique<GKDXInputStreamBinaryConverterFourBytesToPhotogate>(sensorType);
    case 10:
        return std::make_unique<GKDXInputStreamBinaryConverterFourBytesToUnsignedCount>(sensorType);
    case 11:
        return std::make_unique<GKDXInputStreamBinaryConverterFourBytesToSignedCount>(sensorType);
    default:
        Assert(false, "GKDXInputStreamBinaryConverter", "MakeInputStreamBinaryConverter", __LINE__,
               L"No converter for the sensor type " + std::to_wstring(sensorType));
        // The caller has to check for null: 0, 8 and 9, for example, have no case above.
        return nullptr;
    }
}

// The older interface's channel set-up command for a sensor.
#include "collect/GTessaroSensorCommands.h"

#include "collect/GKDXSensor.h"
#include "collect/SCalibrationRecord.h"
#include "core/GUtils.h"
#include "devices/GTessaroCommon.h"

namespace {
// Turns a sensor's type, channel and calibration into the text of one set-up command. The
// calibration is fetched first for the types that need it, then a switch on the type picks the
// command builder. An empty string means there is nothing to send.
const char* const kCommandsFile = "GTessaroSensorCommands";
} // namespace

std::string MakeSetupCommandForSensor(const GKDXSensor* sensor, bool flag) {
    if (sensor == nullptr) {
        Assert(false, kCommandsFile, "MakeSetupCommandForSensor", __LINE__, L"A sensor");
        return std::string();
    }
    const int32_t type = sensor->GetSensorType();
    const int32_t channel = sensor->GetChannelIndex();
    // Type 11 must have a calibration as well, though its command takes no value from it.
    const bool needsCalibration = type == 2 || type == 3 || type == 6 || type == 7 || type == 11;
    SCalibrationRecord calibration;
    if (needsCalibration && !sensor->GetCurrentCalibrationRecord(&calibration)) {
        Assert(false, kCommandsFile, "MakeSetupCommandForSensor", __LINE__, L"A sensor with a calibration");
        return std::string();
    }
    // For types that need no calibration this comes from a default record, and their cases do not
    // use it.
    const int32_t operation = calibration.m_InterfaceOp;
    switch (type) {
    case 0:
        return std::string();
    case 2:
    case 3:
    case 6: {
        // The calibration's own operation goes first; the fallback serves when it is 0 or
        // negative. Type 2 with operation 0 sends 14, with operation 5 it sends 5.
        const int32_t fallback = type == 2 ? 14 : (type == 3 ? 2 : 1);
        return MakeChannelSetupCommand(channel, operation > 0 ? operation : fallback);
    }
    case 4:
    case 12:
        // These types work on channel indexes 5 and 6 alone, each with its own command number.
        if (channel == 5)
            return MakeTessaroCommand({2011.0, 0.0});
        if (channel == 6)
            return MakeTessaroCommand({2012.0, 0.0});
        Assert(false, kCommandsFile, "MakeSetupCommandForSensor", __LINE__, L"A digital-output channel");
        return std::string();
    case 7:
        // This is the one case that passes the caller's flag on.
        return MakeSetupDigitalPhotogateCollectCommand(channel, operation > 0 ? operation : 1001, flag);
    case 10:
        return MakeDigitalCountSetupCommand(channel);
    case 11:
        // The last argument runs opposite to the getter: X4 mode sends 0, otherwise 1.
        return MakeRotaryMotionSetupCommand(channel, sensor->GetResetOnCollect() ? 1 : 0,
                                            sensor->GetX4Mode() ? 0 : 1);
    default:
        Assert(false, kCommandsFile, "MakeSetupCommandForSensor", __LINE__,
               L"No set-up for the sensor type " + std::to_wstring(type));
        return std::string();
    }
}

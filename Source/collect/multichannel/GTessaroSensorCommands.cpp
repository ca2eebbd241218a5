// The older interface's commands built from a sensor or a collection-layer setting: channel set-up,
// the stand-alone logging set-up and equation, and the analog output.
#include "collect/multichannel/GTessaroSensorCommands.h"

#include "collect/brain/GCollectHost.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/settings/SAnalogOutSettings.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GTessaroCommon.h"

namespace {
const char* const kCommandsFile = "GTessaroSensorCommands";
// Calibration equation types the logging run names by number.
constexpr int32_t kEquationLinear = 1;
constexpr int32_t kEquationThermistor = 12;
constexpr int32_t kEquationMotion = 13;

double ChannelID(const GKDXSensor* sensor) {
    return static_cast<double>(ConvertChannelIndexToID(static_cast<uint32_t>(sensor->GetChannelIndex())));
}
} // namespace

std::string MakeSetupCommandForSensor(const GKDXSensor* sensor, bool flag) {
    if (sensor == nullptr) {
        Assert(false, kCommandsFile, "MakeSetupCommandForSensor", __LINE__, L"A sensor");
        return std::string();
    }
    const int32_t type = sensor->GetSensorType();
    const int32_t channel = sensor->GetChannelIndex();
    const bool needsCalibration = type == 2 || type == 3 || type == 6 || type == 7 || type == 11;
    SCalibrationRecord calibration;
    if (needsCalibration && !sensor->GetCurrentCalibrationRecord(&calibration)) {
        Assert(false, kCommandsFile, "MakeSetupCommandForSensor", __LINE__, L"A sensor with a calibration");
        return std::string();
    }
    const int32_t operation = calibration.m_InterfaceOp;
    switch (type) {
    case 0:
        return std::string();
    case 2:
    case 3:
    case 6: {
        const int32_t fallback = type == 2 ? 14 : (type == 3 ? 2 : 1);
        return MakeChannelSetupCommand(channel, operation > 0 ? operation : fallback);
    }
    case 4:
    case 12:
        if (channel == 5)
            return MakeTessaroCommand({2011.0, 0.0});
        if (channel == 6)
            return MakeTessaroCommand({2012.0, 0.0});
        Assert(false, kCommandsFile, "MakeSetupCommandForSensor", __LINE__, L"A digital-output channel");
        return std::string();
    case 7:
        return MakeSetupDigitalPhotogateCollectCommand(channel, operation > 0 ? operation : 1001, flag);
    case 10:
        return MakeDigitalCountSetupCommand(channel);
    case 11:
        return MakeRotaryMotionSetupCommand(channel, sensor->GetResetOnCollect() ? 1 : 0,
                                            sensor->GetX4Mode() ? 0 : 1);
    default:
        Assert(false, kCommandsFile, "MakeSetupCommandForSensor", __LINE__,
               L"No set-up for the sensor type " + std::to_wstring(type));
        return std::string();
    }
}

std::string MakeRemoteSetupCommandForSensor(const GKDXSensor* sensor) {
    if (sensor == nullptr) {
        Assert(false, kCommandsFile, "MakeRemoteSetupCommandForSensor", __LINE__, L"A sensor");
        return std::string();
    }
    const double id = ChannelID(sensor);
    SCalibrationRecord calibration;
    const bool calibrated = sensor->GetCurrentCalibrationRecord(&calibration);
    switch (sensor->GetSensorType()) {
    case 3:
        return MakeTessaroCommand({1.0, id, 2.0, 0.0, 0.0, 1.0});
    case 6:
        return MakeTessaroCommand({1.0, id, calibrated && calibration.m_IDName == L"MDFT" ? 3.0 : 2.0, 1.0});
    case 2:
        if (!calibrated || calibration.m_EquationType != kEquationThermistor)
            return MakeTessaroCommand({1.0, id, 14.0, 0.0, 0.0, 1.0});
        if (calibration.m_Units == L"C")
            return MakeTessaroCommand({1.0, id, 10.0, 0.0, 0.0, 0.0});
        if (calibration.m_Units == L"F")
            return MakeTessaroCommand({1.0, id, 11.0, 0.0, 0.0, 0.0});
        if (calibration.m_Units == L"K") {
            MessageBox(GetStringByKey(L"IDSX_DONT_SUPPORT_KELVINS"));
            return MakeTessaroCommand({1.0, id, 10.0, 0.0, 0.0, 0.0});
        }
        return MakeTessaroCommand({1.0, id, 0.0, 0.0, 0.0});
    default:
        Trace(L"not yet implemented remote probe-type", kCommandsFile, "MakeRemoteSetupCommandForSensor",
              __LINE__);
        return kTessaroBareCommand;
    }
}

std::string MakeRemoteEquationCommandForSensor(const GKDXSensor* sensor) {
    if (sensor == nullptr)
        return std::string();
    SCalibrationRecord calibration;
    const int32_t equation =
        sensor->GetCurrentCalibrationRecord(&calibration) ? calibration.m_EquationType : 0;
    std::vector<double> numbers{4.0, ChannelID(sensor)};
    if (equation == kEquationMotion) {
        numbers.insert(numbers.end(), {13.0, GetCollectHost().GetTemperatureInCelsius(), 2.0});
        return MakeTessaroCommand(numbers);
    }
    if (equation != kEquationLinear && (equation < 3 || equation > kEquationThermistor)) {
        Trace(L"Remote Equation for this probe equation type not implemented", kCommandsFile,
              "MakeRemoteEquationCommandForSensor", __LINE__);
        return std::string();
    }
    numbers.push_back(static_cast<double>(equation));
    if (equation == kEquationLinear)
        numbers.push_back(1.0);
    // A document may hold fewer coefficients than the equation uses: a missing one reads 0.
    const int32_t count = GKDXDataCalibration::GetNumCalibrationCoefficients(equation);
    for (int32_t i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(i);
        numbers.push_back(k < calibration.m_Coefficients.size() ? calibration.m_Coefficients[k] : 0.0);
    }
    return MakeTessaroCommand(numbers);
}

std::string MakeAnalogOutCommand(const SAnalogOutSettings& setting) {
    return MakeAnalogOutCommand(setting.m_waveform, setting.m_frequency, setting.m_amplitude);
}

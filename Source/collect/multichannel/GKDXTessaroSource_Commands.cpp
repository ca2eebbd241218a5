// The older interface's commands its collect handlers send: the bare and stop commands, channel set-up
// and clearing, motion-detector undersampling and the deferred sampling command.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GTessaroSensorCommands.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GUtils.h"
#include "devices/GDeviceIO.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <string>

namespace {
const char* const kCommandsFile = "GKDXTessaroSource_Commands";
constexpr int32_t kUSBCommandPauseMS = 5;
constexpr int32_t kStopPauseMS = 100;
constexpr int32_t kMotionDetectorType = 6;
} // namespace

int32_t GKDXTessaroSource::GetCommandPause() const {
    if (GetDeviceIO() == nullptr || GetPortType() != GPortRef::kPortSerial)
        return kUSBCommandPauseMS;
    return fSerialCommandPause;
}

int32_t GKDXTessaroSource::SendBareCommand() {
    return KDXCommandToInterface(kTessaroBareCommand, GetCommandPause());
}

void GKDXTessaroSource::SendStopCommand() {
    KDXCommandToInterface(kTessaroStopSamplingCommand, kStopPauseMS);
}

void GKDXTessaroSource::SetupSensor(GKDXSensor* sensor) {
    const std::string command = MakeSetupCommandForSensor(sensor, false);
    if (!command.empty())
        SendCommandsOffGUIThread({command});
}

int32_t GKDXTessaroSource::ClearChannel(int32_t channel, bool force) {
    if (!IsTessaroProbeChannel(channel)) {
        Assert(false, kCommandsFile, "ClearChannel", __LINE__, L"A channel 1 to 6");
        return -1;
    }
    if (!force && channel == kAnalogOutSharedChannel)
        return 0;
    return KDXCommandToInterface(MakeChannelSetupCommand(channel, 0), GetCommandPause());
}

void GKDXTessaroSource::SetMotionDetectorUndersample(int32_t channel, int32_t factor) {
    const GKDXBrain* brain = FindKDXBrain();
    GKDXSensor* sensor = brain != nullptr ? brain->GetSensorForChannelIndex(GetID(), channel) : nullptr;
    if (sensor == nullptr || sensor->GetSensorType() != kMotionDetectorType)
        return;
    sensor->SetMDUndersampled(factor > 1);
    KDXCommandToInterface(MakeMotionDetectorUndersampleCommand(channel, factor), GetCommandPause());
}

void GKDXTessaroSource::ProcessDeferredCommand(const SDeferredCommand& command) {
    std::string text;
    switch (command.m_kind) {
    case kDeferredDigitalOut:
    case kDeferredHeatPulseOn:
    case kDeferredLineOff: {
        // The channel can come from a document (a digital control unit's line): one the interface
        // does not have is traced and nothing is sent.
        if (!IsTessaroDigitalChannel(command.m_channel)) {
            Trace(L"A digital command for channel " + std::to_wstring(command.m_channel) +
                      L", which is no digital channel",
                  kCommandsFile, "ProcessDeferredCommand", __LINE__);
            return;
        }
        // The four lines of a digital channel are one nibble of the output byte.
        int32_t nibble = command.m_value;
        if (command.m_kind == kDeferredHeatPulseOn)
            nibble = 2;
        else if (command.m_kind == kDeferredLineOff)
            nibble = 0;
        text = MakeDigitalOutControlNibble(command.m_channel, nibble);
        break;
    }
    case kDeferredTessaroSampling:
        text = MakeRealTimeSamplingCommand(command.m_realDeltaT);
        break;
    default:
        // The analog-output changes the framework queues for every source have no deferred form here.
        Trace(L"A deferred command this interface does not take: " + std::to_wstring(command.m_kind),
              kCommandsFile, "ProcessDeferredCommand", __LINE__);
        return;
    }
    KDXCommandToInterface(text, command.m_timeoutMS);
}

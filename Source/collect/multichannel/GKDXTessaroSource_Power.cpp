// The older interface's power modes, its identify show, its digital outputs going off and the device
// number it keeps.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/multichannel/GTessaroSensorCommands.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GTextUtils_Convert.h"
#include "devices/GPortRef.h"
#include "devices/GTessaroCommon.h"

#include <string>
#include <vector>

namespace {
// The identify show: passes of colours, each followed by the three lamps blinking in turn.
constexpr int32_t kIdentifyPasses = 10;
constexpr int32_t kIdentifyLamps = 3;
constexpr int32_t kLampOnMS = 100;
// How long a command beyond its pause may take at most (the progress bar's length).
constexpr int32_t kCommandExpectedMS = 50;
} // namespace

void GKDXTessaroSource::SavePowerMode() {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr && brain->IsCollecting())
        return;
    StStopKDXActivity stopActivity;
    bool alwaysOn = m_bEnhancedTiming || fAnalogOutOn;
    if (!alwaysOn && brain != nullptr)
        for (const GKDXSensor* sensor : brain->GetSensorPtrVector(std::wstring(), GetID())) {
            const SSensorRecord& record = sensor->GetSensorRecord();
            if (record.m_WarmUpTime > 0.0 || record.m_ChannelKind == kChannelKindDigitalOut) {
                alwaysOn = true;
                break;
            }
        }
    fPowerKeptOn = alwaysOn;
    KDXCommandToInterface(alwaysOn ? kTessaroPowerAlwaysOn : kTessaroPowerSaving, 0);
}

void GKDXTessaroSource::PowerAlwaysOn() {
    if (GetPortType() == GPortRef::kPortOffline || !IsDeviceOpen())
        return;
    SendBareCommand();
    KDXCommandToInterface(kTessaroPowerAlwaysOn, 0);
    fPowerKeptOn = true;
}

void GKDXTessaroSource::SendCommandsOffGUIThread(const std::vector<std::string>& commands) {
    if (commands.empty())
        return;
    const int32_t pause = GetCommandPause();
    RunOffGUIThread(
        [this, &commands, pause] {
            for (const std::string& command : commands)
                KDXCommandToInterface(command, pause);
            return 0;
        },
        static_cast<int32_t>(commands.size()) * (pause + kCommandExpectedMS));
}

void GKDXTessaroSource::StopAllDigitalOut() {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return;
    // A control unit only ever drives a digital channel; one that a document put elsewhere has no
    // outputs to switch off.
    std::vector<std::string> commands;
    for (const GKDXSensor* sensor : brain->GetSensorPtrVector(L"Pylox", GetID()))
        if (IsTessaroDigitalChannel(sensor->GetChannelIndex()))
            commands.push_back(MakeDigitalOutControlNibble(sensor->GetChannelIndex(), 0));
    SendCommandsOffGUIThread(commands);
}

void GKDXTessaroSource::SetSleepTime(const std::wstring& text) {
    SendCommandsOffGUIThread({MakeDeviceIDCommand(StringToDouble(text))});
}

void GKDXTessaroSource::Identify() {
    if (IsCollecting())
        return;
    StStopKDXActivity stopActivity;
    const int32_t pause = GetCommandPause();
    auto show = [this, pause] {
        for (int32_t pass = 0; pass < kIdentifyPasses; ++pass) {
            KDXCommandToInterface(MakeIdentifyColourCommand(pass), pause);
            for (int32_t lamp = 1; lamp <= kIdentifyLamps; ++lamp) {
                // The lamp stays lit for its pause before it goes off again.
                KDXCommandToInterface(MakeIdentifyLampCommand(lamp, 1), pause + kLampOnMS);
                KDXCommandToInterface(MakeIdentifyLampCommand(lamp, 0), pause);
            }
        }
        return 0;
    };
    // On a serial line the show's pauses (seconds in all) pass off the GUI thread.
    RunOffGUIThread(show, kIdentifyPasses * (pause + kIdentifyLamps * (2 * pause + kLampOnMS)));
}

void GKDXTessaroSource::SendAnalogOut() {
    StStopKDXActivity stopActivity;
    SendCommandsOffGUIThread({kTessaroBareCommand, MakeAnalogOutCommand(m_analogOut)});
    fAnalogOutOn = m_analogOut.m_waveform != 0;
}

void GKDXTessaroSource::StopAnalogOut() {
    StStopKDXActivity stopActivity;
    SAnalogOutSettings off;
    off.m_waveform = 0;
    off.m_amplitude = 1.0;
    off.m_frequency = 2.0;
    off.m_createConstant = false;
    SendCommandsOffGUIThread({kTessaroBareCommand, MakeAnalogOutCommand(off)});
    fAnalogOutOn = false;
}

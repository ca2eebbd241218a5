// The analog-out and digital-out commands of the interfaces, and the move of a document's analog-out
// settings onto the connected interfaces.
#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/GKDXPyloxSource.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/SDigitalOutSettings.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GDataHost.h"
#include "data/GSourceServer.h"
#include "data/SMathConstant.h"

#include <deque>
#include <string>

namespace {
// Drives the analog and digital outputs of the interfaces from two dialogs, and hands analog-out
// settings from sources without a port to connected ones. For an analog output, the settings go to
// the source first and are sent from there, and on request the amplitude and frequency become
// document constants. A digital-out line is a child source of the source server that listens to
// the column it watches, so changing or deleting it means ending that link first. The transfer
// ranks the receiving interfaces by the sensor on their output channel.
constexpr const char* kSourceFile = "GKDXBrain_Outputs.cpp";
constexpr double kAmplitudeConstantStep = 1.0;
constexpr double kFrequencyConstantStep = 0.5;
// Waveform 1 is the one without a frequency.
constexpr int32_t kWaveformWithoutFrequency = 1;

// The analog output's document constant of the key's name: an existing one takes the value, keeps
// its step and loses its units; else one is added with its units and shown on the current page.
void SetAnalogOutConstant(const wchar_t* nameKey, const wchar_t* unitsKey, double value, double step) {
    const std::wstring name = GetStringByKey(nameKey);
    GCollectHost& host = GetCollectHost();
    SMathConstant existing;
    // The lookup goes by the text from the string resources, so a constant stored under any other
    // name is not found and a second one is added.
    if (GetDataHost().GetMathConstant(name, &existing)) {
        host.SetMathConstantValue(name, value, existing.increment, std::wstring());
        return;
    }
    // The constant is shown under the name the host returns, and an empty name means there is
    // nothing to show.
    const std::wstring made = host.AddMathConstant(name, value, step, GetStringByKey(unitsKey));
    if (!made.empty())
        host.ShowConstantOnCurrentPage(made);
}

// Null when the output channel holds no sensor; both callers test for that.
GKDXSensor* AnalogOutSensor(const GKDXBrain& brain, const GKDXSource& source) {
    return brain.GetSensorForChannelIndex(source.GetID(), source.GetAnalogOutChannel());
}
} // namespace

void GKDXBrain::UserAnalogOut(uint32_t sourceID) {
    GKDXSource* source = GetSourceByID(sourceID);
    if (!Assert(source != nullptr && source->SupportsAnalogOut(), kSourceFile, "UserAnalogOut", __LINE__,
                L"Analog out on a source without an analog output"))
        return;
    // Lives until the function returns, so it spans the dialog, the sensor change and the sending,
    // on the early returns too.
    StStopKDXActivity stopped;
    // The dialog edits a local copy, so cancelling leaves the source's settings as they were.
    SAnalogOutSettings settings = source->GetAnalogOutSettings();
    if (!OSAnalogOutDialog(settings))
        return;

    const GKDXSensor* sensor = AnalogOutSensor(*this, *source);
    // Waveform 0 skips the question, as does a channel that is empty or already holds the 10 V
    // sensor. Any answer but yes keeps the present sensor, and the output is still set.
    if (settings.m_waveform != 0 && sensor != nullptr && sensor->GetSensorType() != kSensorTypeAnalog10V &&
        YesNo(GetStringByKey(L"IDSX_ANALOG_OUT_ENABLE_WITH_NON_10V_SENSOR_WARNING"))) {
        // The channel's sensor is replaced by the +/-10 V one, which reads the output back.
        ConnectSensorToChannel(sourceID, source->GetAnalogOutChannel(), kSensorIDVoltage10V, 0, false);
        SetCollectionDefaultsFromSensors();
    }

    // SendAnalogOut takes no arguments, so the new settings must be in the source before it is
    // called.
    source->SetAnalogOutSettings(settings);
    SendMessageToID(kMainWindowObjectID, kMsgSourceLiveValues, nullptr);
    source->SendAnalogOut();

    if (!settings.m_createConstant)
        return;
    SetAnalogOutConstant(L"IDSX_AMPLITUDE_CONSTANT", L"IDSX_AMPLITUDE_CONSTANT_UNITS", settings.m_amplitude,
                         kAmplitudeConstantStep);
    if (settings.m_waveform != kWaveformWithoutFrequency)
        SetAnalogOutConstant(L"IDSX_FREQUENCY_CONSTANT", L"IDSX_FREQUENCY_CONSTANT_UNITS",
                             settings.m_frequency, kFrequencyConstantStep);
}

void GKDXBrain::UserDigitalOut(uint32_t sourceID, int32_t channelIndex) {
    StStopKDXActivity stopped;
    GSourceServer* server = GetSourceServer();
    if (!Assert(server != nullptr, kSourceFile, "UserDigitalOut", __LINE__, L"No source server"))
        return;

    GKDXPyloxSource* line = nullptr;
    // The first line source with this channel index is the one edited; without one, the dialog
    // opens on default settings.
    for (GStdObject* child : server->GetChildVectorOfType(kTypeSourceKDXPylox)) {
        auto* candidate = dynamic_cast<GKDXPyloxSource*>(child);
        if (candidate != nullptr && candidate->GetDigitalChannelIndex() == channelIndex) {
            line = candidate;
            break;
        }
    }
    SDigitalOutSettings settings;
    if (line != nullptr) {
        settings.m_on = line->GetEnabled();
        settings.m_line = line->GetDigitalChannelIndex();
        settings.m_columnID = line->GetWatchedColumnID();
        settings.m_above = line->GetOnAbove();
        settings.m_useConstant = line->GetUseConstant();
        settings.m_constantName = line->GetConstantName();
        settings.m_threshold = line->GetValue();
        settings.m_pattern = line->GetOutputPatternIndex();
    }
    if (!OSDigitalOutDialog(settings))
        return;
    // The caller's channel wins over whatever line number the dialog left in the settings.
    settings.m_line = channelIndex;

    // Must come before SetWatchedColumnID and before the deletion, while the line still knows its
    // old column; otherwise that column would keep the line's ID as a listener.
    if (line != nullptr)
        if (GStdObject* column = GetObjectByID(line->GetWatchedColumnID()))
            column->RemoveListener(line->GetID());

    // Switched on, an existing line is reused and a missing one made; switched off, an existing
    // line is deleted and a missing one needs nothing.
    if (settings.m_on) {
        if (line == nullptr) {
            line = dynamic_cast<GKDXPyloxSource*>(
                GetObjectByID(NewKDXSource(server, kTypeSourceKDXPylox, nullptr)));
            if (!Assert(line != nullptr, kSourceFile, "UserDigitalOut", __LINE__,
                        L"No digital-out line source made"))
                return;
        }
        line->SetEnabled(true);
        line->SetDigitalChannelIndex(settings.m_line);
        line->SetWatchedColumnID(settings.m_columnID);
        line->SetOnAbove(settings.m_above);
        line->SetUseConstant(settings.m_useConstant);
        line->SetConstantName(settings.m_constantName);
        line->SetValue(settings.m_threshold);
        line->SetOutputPatternIndex(settings.m_pattern);
        line->SetTargetSourceID(sourceID);
        line->SetForceSend(true);
        // Registers with the newly chosen column; an ID that leads to no object leaves the line
        // without one to listen to.
        if (GStdObject* column = GetObjectByID(settings.m_columnID))
            column->AddListener(line->GetID());
    } else if (line != nullptr) {
        DeleteDescendantByID(server, line->GetID());
    }
}

void GKDXBrain::TransferAnalogOutSettings() {
    std::vector<GKDXSource*> senders;
    // The connected interfaces with an analog output: those whose output channel holds a +/-10 V
    // sensor, those whose channel holds none, and those whose channel holds another sensor.
    std::deque<GKDXSource*> tenVolt, noSensor, otherSensor;
    for (uint32_t id : GetKDXSourceIDs(0)) {
        GKDXSource* source = GetSourceByID(id);
        if (source == nullptr || !source->SupportsAnalogOut())
            continue;
        // A source with port type -1 can only give settings, and only if its waveform is not 0; it
        // is never a receiver.
        if (source->GetPortType() == -1) {
            if (source->GetAnalogOutSettings().m_waveform != 0)
                senders.push_back(source);
            continue;
        }
        const GKDXSensor* sensor = AnalogOutSensor(*this, *source);
        if (sensor == nullptr)
            noSensor.push_back(source);
        else if (sensor->GetSensorType() == kSensorTypeAnalog10V)
            tenVolt.push_back(source);
        else
            otherSensor.push_back(source);
    }

    bool asked = false;
    for (GKDXSource* sender : senders) {
        // Chosen afresh for each sender, as the queues shrink. With no 10 V interface, one without
        // a sensor and one with another sensor, the first sender takes the empty channel and the
        // second reaches otherSensor and the question.
        std::deque<GKDXSource*>* from = !tenVolt.empty()    ? &tenVolt
                                        : !noSensor.empty() ? &noSensor
                                                            : &otherSensor;
        // True only when all three queues are empty; the senders still left then pass nothing on.
        if (from->empty())
            continue;
        // Asked at most once per transfer, and only when the better queues have run out. A yes
        // ends the transfer, but receivers already served keep their new settings.
        if (from == &otherSensor && !asked) {
            asked = true;
            if (YesNo(GetStringByKey(L"IDSX_ANALOG_OUT_NON_10V_SENSOR_PLUGIN_WARNING")))
                return;
        }
        GKDXSource* receiver = from->front();
        // Taking the receiver off its queue keeps a later sender from overwriting what it was just
        // given.
        from->pop_front();
        receiver->SetAnalogOutSettings(sender->GetAnalogOutSettings());
        receiver->SendAnalogOut();
    }
}

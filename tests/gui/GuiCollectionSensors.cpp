// Sensors and sources for the collection set-up window's tests and benchmark.
#include "GuiCollectionSensors.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/SCalibrationRecord.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"

#include <algorithm>
#include <memory>
#include <string>

namespace guicollect {

namespace {

// A source that can sample as fast as asked and samples exactly as asked.
class LiveSource : public GKDXSource {
public:
    explicit LiveSource(GStdObject* parent) : GKDXSource(kTypeSourceKDXZandle, parent) {}
    double GetShortestSamplePeriod(double, bool, bool) const override { return 0.0; }
    double GetRealSamplePeriod(const GCollectionRecord& record) const override { return record.m_deltaT; }
};

// A source that samples no faster than once in its period.
class LimitedSource : public GKDXSource {
public:
    LimitedSource(int32_t type, GStdObject* parent, double shortest)
        : GKDXSource(type, parent), fShortest(shortest) {}
    double GetShortestSamplePeriod(double, bool, bool) const override { return fShortest; }
    double GetRealSamplePeriod(const GCollectionRecord& record) const override {
        // The slower of the two periods wins: with a shortest period of 0.01, a request for 0.001
        // becomes 0.01, while a request for 0.5 stays 0.5.
        return std::max(record.m_deltaT, fShortest);
    }

private:
    // In the same unit as the record's m_deltaT, since the two are compared directly.
    double fShortest;
};

// Says what a photogate interface says of the event modes, naming its source; nothing of the others.
class PhotogateHandler : public GKDXCollectHandler {
public:
    using GKDXCollectHandler::GKDXCollectHandler;
    std::wstring CheckConfigForCollect(const GCollectionRecord& record) override {
        // Stays null only until a case sets it; the default case returns first, so the lookup
        // below is never given a null key.
        const wchar_t* key = nullptr;
        switch (record.m_collectionMode) {
        case GCollectionRecord::kModeEventsWithEntry:
            key = L"IDSX_DIGRT_ERROR_EWE";
            break;
        case GCollectionRecord::kModeSelectedEvents:
            key = L"IDSX_DIGRT_ERROR_SELECTED_EVENTS";
            break;
        case GCollectionRecord::kModeDigitalEvents:
            key = L"IDSX_DIGRT_ERROR_TOO_MANY_PG";
            break;
        default:
            return std::wstring();
        }
        // The placeholder is filled when the check runs, so the text carries the description the
        // source has at that moment. The closing newline is part of the answer, and an exact
        // comparison has to include it.
        return ReplaceAllInString(GetStringByKey(key), L"{SOURCE}",
                                  GetSource()->GetSourceDescription(false)) +
               L"\n";
    }
};

// Builds the record behind both public sensor helpers and AddLiveSources, which differ only in
// name, place and whether zeroing is allowed. The channel is passed on as given, with no range
// check here.
void AddAnalogSensor(GKDXBrain& brain, const std::wstring& name, uint32_t sourceID, int32_t channel,
                     bool zeroable = false) {
    SCalibrationRecord calibration;
    calibration.m_IDName = L"C";
    calibration.m_PrettyUnits = L"°C";
    calibration.m_YMin = 0;
    calibration.m_YMax = 50;
    SSensorRecord sensor;
    sensor.m_IDName = name;
    sensor.m_LocalName = name;
    sensor.m_ChannelKind = kChannelKindAnalogIn;
    sensor.m_ChannelClass = kChannelClassAnalog;
    // The one calibration is both the sole entry of the record's list and the one handed to the
    // sensor below, so the two agree.
    sensor.m_Calibrations = {calibration};
    sensor.m_ZeroSupported = zeroable;
    brain.AddSensor(std::make_unique<GKDXSensor>(sensor, sourceID, channel, calibration));
}

} // namespace

void AddTriggerSensor(GKDXBrain& brain, uint32_t sourceID, int32_t channel, const std::wstring& name) {
    AddAnalogSensor(brain, name, sourceID, channel);
}

void AddZeroableSensor(GKDXBrain& brain, uint32_t sourceID, int32_t channel) {
    AddAnalogSensor(brain, L"Force", sourceID, channel, true);
}

// The result can be shorter than the number asked for, because a source the brain does not accept
// is skipped.
std::vector<uint32_t> AddLiveSources(GKDXBrain& brain, int32_t sources, int32_t sensors) {
    std::vector<uint32_t> ids;
    for (int32_t i = 0; i < sources; ++i) {
        auto made = std::make_unique<LiveSource>(&brain);
        // Taken before the move, which leaves the unique_ptr empty; it is used only once AddSource
        // has answered non-null.
        LiveSource* source = made.get();
        if (brain.AddSource(std::move(made)) == nullptr)
            continue;
        // Named by loop index, not by position in the result: if the second of three sources is
        // skipped, the ports are USB0 and USB2.
        source->SetPortName(L"USB" + std::to_wstring(i));
        source->SetPortType(0);
        source->KDXAddCollectHandler(std::make_unique<GKDXCollectHandler>(source));
        ids.push_back(source->GetID());
    }
    // Sensors are dealt out in turn while channel numbers keep counting across sources: with two
    // sources and five sensors, the first gets channels 1, 3 and 5, the second 2 and 4. The check
    // for an empty list also keeps the remainder from dividing by zero.
    for (int32_t i = 0; i < sensors && !ids.empty(); ++i)
        AddAnalogSensor(brain, L"Sensor " + std::to_wstring(i + 1), ids[static_cast<size_t>(i) % ids.size()],
                        i + 1);
    return ids;
}

uint32_t AddLimitedSource(GKDXBrain& brain, int32_t type, const std::wstring& port, double shortestPeriod) {
    auto made = std::make_unique<LimitedSource>(type, &brain, shortestPeriod);
    LimitedSource* source = made.get();
    if (brain.AddSource(std::move(made)) == nullptr)
        return 0;
    source->SetPortName(port);
    source->SetPortType(0);
    // The handler is built on this source because its messages take the name from GetSource().
    source->KDXAddCollectHandler(std::make_unique<PhotogateHandler>(source));
    return source->GetID();
}

uint32_t AddInterfaceWithPhotogates(GKDXBrain& brain, const std::wstring& port) {
    const uint32_t id = brain.CreateOfflineSource(kTypeSourceKDXTessaro);
    GKDXSource* source = brain.GetSourceByID(id);
    if (source == nullptr)
        return 0;
    source->SetPortName(port);
    source->SetPortType(0);
    // Both photogates must connect for the id to be returned.
    for (int32_t channel : {5, 6})
        if (!brain.ConnectSensorToChannel(id, channel, L"KPG", 0, false))
            return 0;
    return id;
}

std::wstring SourceDescription(GKDXBrain& brain, uint32_t source) {
    // An unknown id gives an empty string. The false argument matches the one in PhotogateHandler,
    // so a test can look for this text in the handler's messages.
    const GKDXSource* found = brain.GetSourceByID(source);
    return found != nullptr ? found->GetSourceDescription(false) : std::wstring();
}

void RemoveSources(GKDXBrain& brain, const std::vector<uint32_t>& sources) {
    // Sensors go first, so none is left with the id of a source already removed.
    brain.DeleteAllSensors();
    for (uint32_t id : sources)
        brain.RemoveSource(id);
}

} // namespace guicollect

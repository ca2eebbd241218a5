// The handheld family's digital-events handler: preparing and the retrieval cycle.
#include "collect/handheld/GKDXCollectHandlerOmbrixDigitalEvents.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/handheld/GKDXOmbrixBaseSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataWorld.h"

#include <algorithm>
#include <limits>

namespace {
const char* const kSourceFile = "GKDXCollectHandlerOmbrixDigitalEvents";
constexpr double kDefaultDropCounterDelta = 0.02;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsDropCounter(const GKDXSensor* sensor) {
    return sensor != nullptr && sensor->GetSensorIDName() == kSensorIDDropCounter;
}
bool IsPhotogate(const GKDXSensor* sensor) {
    return sensor != nullptr && sensor->GetSensorIDName() == kSensorIDPhotogate;
}
} // namespace

GKDXCollectHandlerOmbrixDigitalEvents::GKDXCollectHandlerOmbrixDigitalEvents(GKDXOmbrixBaseSource* source)
    : GKDXCollectHandlerOmbrix(source) {}

GKDXCollectHandlerOmbrixDigitalEvents::~GKDXCollectHandlerOmbrixDigitalEvents() {
    // The worker reads this handler's members: it ends before they go.
    StopRetrievalThread();
}

void GKDXCollectHandlerOmbrixDigitalEvents::BuildSensorLists() {
    GKDXCollectHandlerOmbrix::BuildSensorLists();
    std::vector<GKDXSensor*> analog;
    std::vector<GKDXSensor*> digital;
    // The input order keeps the analog sensors before the digital ones.
    for (GKDXSensor* sensor : GetInputSensors()) {
        const bool inAnalog = std::find(GetAnalogSensors().begin(), GetAnalogSensors().end(), sensor) !=
                              GetAnalogSensors().end();
        const bool inDigital = std::find(GetDigitalSensors().begin(), GetDigitalSensors().end(), sensor) !=
                               GetDigitalSensors().end();
        if (inDigital || (inAnalog && IsDropCounter(sensor)))
            digital.push_back(sensor);
        else if (inAnalog)
            analog.push_back(sensor);
    }
    std::vector<GKDXSensor*> input = GetInputSensors();
    SetSensorLists(std::move(analog), std::move(digital), std::move(input));
}

int32_t GKDXCollectHandlerOmbrixDigitalEvents::PrepareForStart() {
    if (!PrepareAndClearDevice())
        return -1;
    GKDXOmbrixBaseSource* source = GetOmbrixSource();
    fLatestAnalog.clear();
    fBaseTime = -1.0;
    fFirstEvent = true;
    fDropCounts.clear();
    fHasPhotogate = false;
    for (const GKDXSensor* sensor : GetDigitalSensors()) {
        fHasPhotogate = fHasPhotogate || IsPhotogate(sensor);
        if (!IsDropCounter(sensor))
            continue;
        // The worker counts on from here: it never reads the column the GUI thread fills.
        const std::vector<uint32_t> columns = sensor->GetColumnIDs();
        const GColumn* column = columns.empty() ? nullptr : GetColumnFromID(columns.front());
        fDropCounts[sensor] = column != nullptr ? int64_t{column->GetNumValidCells()} : 0;
    }
    source->SetupSensorsBeforeCollection();
    const int32_t result = source->SetMeasurementPeriodForRun(
        GetStringNumberByKey(L"IDSX_OMBRIX_DROP_COUNTER_DELTA", kDefaultDropCounterDelta), 1, 0.02, 0.04,
        false);
    // Rows of this handler are not stamped from a sample period.
    SetRealDeltaT(0.0);
    return EnableChannelsAfterPeriod(result);
}

double GKDXCollectHandlerOmbrixDigitalEvents::LatestAnalog(int32_t channel) const {
    const auto found = fLatestAnalog.find(channel);
    return found != fLatestAnalog.end() ? found->second : 0.0;
}

int32_t GKDXCollectHandlerOmbrixDigitalEvents::RefreshAnalogValues() {
    for (GKDXSensor* sensor : GetAnalogSensors()) {
        if (sensor == nullptr)
            continue;
        const int32_t channel = sensor->GetChannelIndex();
        const int32_t n = WaitingCount(channel);
        if (n < 0)
            return -1;
        if (n == 0)
            continue;
        if (!ReadWaiting(channel, n, &fStates, nullptr))
            return -1;
        fLatestAnalog[channel] = Calibrated(sensor, fStates.back());
    }
    return 0;
}

int32_t GKDXCollectHandlerOmbrixDigitalEvents::ReadEvents(std::vector<double>* batch) {
    GKDXOmbrixBaseSource* source = GetOmbrixSource();
    const std::vector<GKDXSensor*>& digital = GetDigitalSensors();
    const std::vector<GKDXSensor*>& inputs = GetInputSensors();
    for (GKDXSensor* eventSensor : digital) {
        if (eventSensor == nullptr)
            continue;
        const int32_t channel = eventSensor->GetChannelIndex();
        const int32_t n = WaitingCount(channel);
        if (n < 0)
            return -1;
        if (n == 0)
            continue;
        const double tick = source->GetMeasurementTick(channel);
        if (!ReadWaiting(channel, n, &fStates, &fTimes))
            return -1;
        const bool dropCounter = IsDropCounter(eventSensor);
        const bool photogate = IsPhotogate(eventSensor);
        for (int32_t i = 0; i < n; ++i) {
            if (fTimes[size_t(i)] <= 0)
                continue;
            const int32_t state = fStates[size_t(i)];
            if (!dropCounter && !photogate) {
                Trace(L"Dig Events with a dig sensor that's not a potogate or Drop Counter", kSourceFile,
                      "DoRetrieveData", __LINE__);
                continue;
            }
            if (dropCounter && state != 1)
                continue;
            double value = static_cast<double>(state);
            if (dropCounter)
                value = eventSensor->CalibrateValue(static_cast<double>(++fDropCounts[eventSensor]));
            fRow.clear();
            if (fHasPhotogate) {
                const double time = static_cast<double>(fTimes[size_t(i)]) * tick;
                if (fFirstEvent) {
                    fBaseTime = GetLastTime() == 0.0 ? time - GetRealDeltaTOfRun() : -GetLastTime();
                    fFirstEvent = false;
                }
                fRow.push_back(time - fBaseTime);
            }
            for (const GKDXSensor* sensor : inputs) {
                if (sensor == eventSensor)
                    fRow.push_back(value);
                else if (std::find(digital.begin(), digital.end(), sensor) != digital.end())
                    fRow.push_back(kNaN);
                else
                    fRow.push_back(sensor != nullptr ? LatestAnalog(sensor->GetChannelIndex()) : kNaN);
            }
            batch->insert(batch->end(), fRow.begin(), fRow.end());
        }
    }
    return 0;
}

int32_t GKDXCollectHandlerOmbrixDigitalEvents::DoRetrieveData() {
    GKDXOmbrixBaseSource* source = GetOmbrixSource();
    if (!Assert(source != nullptr, kSourceFile, "DoRetrieveData", __LINE__))
        return -1;
    std::vector<double> batch;
    int32_t result = RefreshAnalogValues();
    if (result == 0)
        result = ReadEvents(&batch);
    if (result != 0)
        FailedRead("DoRetrieveData");
    else if (!batch.empty())
        DoProcessMultiplePoints(batch, fHasPhotogate, false);
    ProcessDeferredCommands();
    return result;
}

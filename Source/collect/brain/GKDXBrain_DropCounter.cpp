// The data-collection brain's drop-counter calibration: counting drops on the drop counter's source
// in digital-events mode outside any collection, the dialog and the calibration it confirms.
#include "collect/brain/GKDXBrain.h"

#include "collect/calibration/SDropCounterCalibration.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"

#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"

#include <cmath>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_DropCounter.cpp";
// About 10 ms: the worker must not be kept from its rows.
constexpr int32_t kDropLockRetries = 10;

} // namespace

void GKDXBrain::StartDropCounterCalibration(uint32_t sourceID, int32_t channel) {
    // A second start would save mode 3 as the mode to restore.
    if (!Assert(!m_bCalibratingDropCounter, kSourceFile, "StartDropCounterCalibration", __LINE__,
                L"A drop count runs already"))
        return;
    GKDXSource* source = GetSourceByID(sourceID, true);
    if (source == nullptr)
        return;
    GCollectionRecord& record = *fCollectionRecord;
    m_savedCollectionMode = record.m_collectionMode;
    record.m_collectionMode = GCollectionRecord::kModeDigitalEvents;
    source->KDXCreateCollectHandler();
    m_dropCounterSourceID = sourceID;
    m_dropCounterChannel = channel;
    m_bCollecting = true;
    m_bCalibratingDropCounter = true;
    const bool ready =
        Assert(source->GetCollectHandler(0) != nullptr, kSourceFile, "StartDropCounterCalibration", __LINE__,
               L"The drop counter's source has no collect handler");
    if (!ready || source->KDXPrepareForCollection() != 0) {
        // Nothing counts: the mode goes back at once.
        Trace(L"The drop count could not start", kSourceFile, "StartDropCounterCalibration", __LINE__);
        StopDropCounterCalibration();
        return;
    }
    SynchronizedStartSources({source});
    source->KDXStartCollection();
}

// The drops counted since the last call; 0 when the handler's data stays locked for 10 ms (the
// drops then come with the next call).
int32_t GKDXBrain::GetDropCounterNumDrops() {
    if (!Assert(m_dropCounterSourceID != 0, kSourceFile, "GetDropCounterNumDrops", __LINE__,
                L"No drop count"))
        return 0;
    // The device may have gone while the dialog counts.
    GKDXSource* source = GetSourceByID(m_dropCounterSourceID);
    GKDXCollectHandler* handler = source != nullptr ? source->GetCollectHandler(0) : nullptr;
    if (handler == nullptr) {
        Trace(L"The drop counter's source or handler is gone", kSourceFile, "GetDropCounterNumDrops",
              __LINE__);
        return 0;
    }
    StLockSharedData lock(handler, kDropLockRetries);
    if (!lock.Locked())
        return 0; // the drops wait for the next call
    const std::vector<SSharedColumnData>& shared = handler->GetSharedData();
    const size_t drops = shared.empty() ? 0 : shared.front().m_values.size();
    handler->ClearSharedData();
    return static_cast<int32_t>(drops);
}

// Ends a drop-counter calibration and restores the collection mode (nothing when none runs).
void GKDXBrain::StopDropCounterCalibration() {
    if (!m_bCalibratingDropCounter)
        return;
    GKDXSource* source = GetSourceByID(m_dropCounterSourceID);
    if (source == nullptr)
        Trace(L"The drop counter's source is gone", kSourceFile, "StopDropCounterCalibration", __LINE__);
    else
        source->KDXStopCollection();
    m_bCalibratingDropCounter = false;
    GCollectionRecord& record = *fCollectionRecord;
    if (Assert(m_savedCollectionMode != -1, kSourceFile, "StopDropCounterCalibration", __LINE__,
               L"No collection mode to restore"))
        record.m_collectionMode = m_savedCollectionMode;
    else
        record.m_collectionMode = GCollectionRecord::kModeTime;
    m_savedCollectionMode = -1;
    if (source != nullptr) {
        source->KDXCreateCollectHandler();
        Assert(source->GetCollectHandler(0) != nullptr, kSourceFile, "StopDropCounterCalibration", __LINE__,
               L"The drop counter's source has no collect handler");
    }
    m_bCollecting = false;
}

// Runs the drop-counter dialog for the sensor on the channel and calibrates it with the drops
// per unit volume confirmed; the count ends either way.
void GKDXBrain::DoDropCounterCalibration(uint32_t sourceID, int32_t channel) {
    GKDXSensor* sensor = GetSensorForChannelIndex(sourceID, channel);
    if (!Assert(sensor != nullptr, kSourceFile, "DoDropCounterCalibration", __LINE__,
                L"No sensor on the channel"))
        return;
    const uint32_t sensorID = sensor->GetID();
    SDropCounterCalibration calibration;
    const std::vector<double> coefficients = sensor->GetCalibrationCoefficients();
    calibration.m_dropsPerUnitVolume = coefficients.size() >= 2 ? coefficients[1] : 0.0;
    calibration.m_sourceID = sourceID;
    calibration.m_channel = channel;

    const bool confirmed = OSCalibrateDropCounterDialog(calibration);
    // An unplugged device may have taken the sensor while the dialog was open.
    sensor = GetSensorForChannelIndex(sourceID, channel);
    if (confirmed && (sensor == nullptr || sensor->GetID() != sensorID)) {
        MessageBox(GetStringByKey(L"IDSX_SENSOR_GONE_DURING_DIALOG"));
    } else if (confirmed) {
        const double drops = calibration.m_dropsPerUnitVolume;
        // No drops per unit volume (no volume typed) would give every count an infinite volume.
        if (!std::isfinite(drops) || drops <= 0.0)
            MessageBox(GetStringByKey(L"IDSX_DROP_COUNTER_NO_RATE"));
        else
            sensor->CalibrateToPoints({SCalibrationPoint{drops, 1.0}}, sensor->GetUnits());
    }
    StopDropCounterCalibration();
}

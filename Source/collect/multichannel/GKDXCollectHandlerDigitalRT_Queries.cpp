// The older interface's real-time digital handler: sending the digital queries, the switch between
// text records and binary answer blocks, and the stop that fetches the events still in the interface.
#include "collect/multichannel/GKDXCollectHandlerDigitalRT.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXMultiChannelQuery.h"
#include "collect/multichannel/GKDXTessaroDigitalQuery.h"
#include "collect/multichannel/GKDXTessaroNRTBinaryInputStream.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GDataSet.h"
#include "devices/GDeviceIO.h"
#include "devices/GTessaroCommon.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kPhotogateType = 7;
// A photogate calibration whose rows of the blocked state are removed after the run.
constexpr int32_t kGateStateInterfaceOp = 1005;
constexpr int32_t kDrainRounds = 2000;
// Bytes per value of a binary answer block.
constexpr int32_t kAnswerValueBytes = 4;

} // namespace

int32_t GKDXCollectHandlerDigitalRT::SendPendingQueries() {
    if (fDigitalQueries == nullptr || fDigitalQueries->IsEmpty() || fQueriesHeldToStop || !fFirstRecordSeen ||
        !fDigitalQueries->NeedsCommand())
        return 0;
    if (fDigitalQueries->IsIdle() || (!fQueryMode && !fQueryBlockMode))
        LeaveQueryBlockMode();
    else
        EnterQueryBlockMode();
    fDigitalQueries->SendCommand(GetSource());
    if (IsNonRealTimeBinary()) {
        const int32_t answer = std::max(fDigitalQueries->GetAnswerSize(), 0);
        // The transport counts the block's bytes in 16 bits.
        const int32_t bytes =
            std::min<int32_t>(answer * kAnswerValueBytes, std::numeric_limits<int16_t>::max());
        int16_t expected = static_cast<int16_t>(bytes);
        SendDeviceMessage(kMsgDeviceIOExpectSubPackets, &expected);
        if (GKDXTessaroNRTBinaryInputStream* stream = GetNRTBinaryInputStream())
            stream->SetBlockPoints(static_cast<uint32_t>(answer));
    }
    return 0;
}

void GKDXCollectHandlerDigitalRT::EnterQueryBlockMode() {
    if (IsNonRealTimeBinary()) {
        if (GKDXTessaroNRTBinaryInputStream* stream = GetNRTBinaryInputStream())
            stream->SetColumnTimeFlag(0, fDigitalQueries->IsWaitingForTimes());
    } else {
        fDigitalQueries->SetAnswerSize(-1);
        ResetInputStream(true, true);
        EnterRealTimeBinaryMode(0);
        SetupNRTConverters();
        if (GetSource() != nullptr)
            GetSource()->KDXCommandToInterface(kTessaroBinaryOutputOn, 0);
        if (GDeviceIO* device = GetSource() != nullptr ? GetSource()->GetDeviceIO() : nullptr)
            device->ClearIO();
    }
    if (GKDXInputStream* stream = GetInputStream())
        stream->ResetFilter();
}

void GKDXCollectHandlerDigitalRT::LeaveQueryBlockMode() {
    if (!IsBinaryMode())
        return;
    fDigitalQueries->SetAnswerSize(fRecordSize);
    ResetInputStream(false, false);
    EnterTextMode();
    if (GDeviceIO* device = GetSource() != nullptr ? GetSource()->GetDeviceIO() : nullptr)
        device->ClearIO();
}

void GKDXCollectHandlerDigitalRT::SetupNRTConverters() {
    if (fBlockConverterSensor == nullptr)
        return;
    GKDXTessaroNRTBinaryInputStream* stream = GetNRTBinaryInputStream();
    if (Assert(stream != nullptr, __FILE__, __func__, __LINE__, L"answer blocks need the block stream"))
        stream->AddProbeConverterForSensor(fBlockConverterSensor);
}

void GKDXCollectHandlerDigitalRT::DrainDigitalQueries() {
    if (!fFirstRecordSeen)
        return;
    // An interface that no longer takes commands has nothing more to give.
    for (int32_t round = 0; round < kDrainRounds && !fDigitalQueries->AllFinished() &&
                            (GetSource() == nullptr || !GetSource()->IsTroubleReported());
         ++round) {
        SendPendingQueries();
        if (round % 4 == 0) {
            OSShortSleep();
            OSSleepMilliseconds(1);
        }
        CollectNRTQueryData();
    }
}

void GKDXCollectHandlerDigitalRT::FinishDigitalQueries() {
    if (!fStopping)
        return;
    if (auto* tessaro = dynamic_cast<GKDXTessaroSource*>(GetSource())) {
        tessaro->SendBareCommand();
        tessaro->SendStopCommand();
    }
    fDigitalQueries->StopAll();
    fQueriesHeldToStop = false;
    DrainDigitalQueries();
}

void GKDXCollectHandlerDigitalRT::StopCollection() {
    // With a worker the queries are asked to stop once it is joined (AfterSourceStopped): they are
    // the worker's while it runs.
    if (GetThread() == nullptr)
        fDigitalQueries->StopAll();
    GKDXCollectHandlerTessaro::StopCollection();
    ClearPhotogateStateRows();
}

void GKDXCollectHandlerDigitalRT::AfterSourceStopped() {
    fDigitalQueries->StopAll();
    if (!fQueriesHeldToStop && fDigitalQueries->AllFinished())
        return;
    // A run the user stopped never passed the first stop request: it is stopping now all the same,
    // or the events still in the interface would be lost.
    fStopping = true;
    FinishDigitalQueries();
    if (GetSource() != nullptr)
        GetSource()->KDXProcessCollectedData();
}

void GKDXCollectHandlerDigitalRT::ClearPhotogateStateRows() {
    if (!fPhotogateCleanupPending)
        return;
    fPhotogateCleanupPending = false;
    const GKDXBrain* brain = FindKDXBrain();
    GDataSet* latest = GetLatestDataSetPtr();
    if (brain == nullptr || latest == nullptr || GetSource() == nullptr)
        return;
    for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsAll, GetSource()->GetID())) {
        if (sensor->GetSensorType() != kPhotogateType ||
            sensor->GetCalibrationInterfaceOp() != kGateStateInterfaceOp)
            continue;
        const std::vector<uint32_t> columns = sensor->GetColumnIDs();
        if (!columns.empty())
            latest->EraseTimeForColAndValue(columns.front(), 1.0);
    }
}

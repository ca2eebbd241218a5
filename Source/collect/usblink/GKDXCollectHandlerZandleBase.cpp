// The single-sensor link's collect handler: preparing the device, the start sent to every link
// before the workers start, the stop, and the worker's reads.
#include "collect/usblink/GKDXCollectHandlerZandleBase.h"

#include "collect/usblink/GKDXZandleSource.h"
#include "core/GUtils.h"
#include "devices/GDeviceIO.h"

#include <limits>

namespace {
const char* const kSourceFile = "GKDXCollectHandlerZandleBase";
} // namespace

GKDXCollectHandlerZandleBase::GKDXCollectHandlerZandleBase(GKDXZandleSource* source)
    : GKDXCollectHandler(source), fZandle(source) {}

GKDXCollectHandlerZandleBase::~GKDXCollectHandlerZandleBase() {
    // The worker runs DoRetrieveData on this object's buffers, so it has to end while they still
    // exist.
    StopRetrievalThread();
}

int32_t GKDXCollectHandlerZandleBase::PrepareForStart() {
    const int32_t prepared = GKDXCollectHandler::PrepareForStart();
    if (prepared != 0 || fZandle == nullptr)
        return -1;
    // Reset here, before SynchronizedStartCleanup starts the worker, so the count covers a single
    // run.
    fSamplesHandedOver = 0;
    // Stopping comes before clearing, or a device still measuring could refill what was just
    // emptied. The clearing is done even if the stop failed; the period is set only after a
    // successful stop.
    int32_t result = fZandle->SendCmdAndGetResponse(GKDXZandleSource::kCmdStopMeasurements, nullptr, 0,
                                                    nullptr, nullptr, GKDXZandleSource::kCommandTimeoutMS);
    if (GDeviceIO* device = fZandle->GetDeviceIO())
        device->ClearIO();
    if (result == 0)
        result = SetMeasurementPeriod(GetRealDeltaTOfRun());
    if (result != 0)
        Trace(L"The link could not be prepared for the run", kSourceFile, "PrepareForStart", __LINE__);
    return result == 0 ? 0 : -1;
}

void GKDXCollectHandlerZandleBase::StopCollection() {
    GKDXCollectHandler::StopCollection();
    // A handle of 0 means that the device is not open, so there is nothing to stop and nothing to
    // trace.
    if (fZandle != nullptr && fZandle->GetDeviceHandle() != 0 && !fZandle->StopAndClear())
        Trace(L"Problem with StopAndClear", kSourceFile, "StopCollection", __LINE__);
}

void GKDXCollectHandlerZandleBase::SynchronizedStart() {
    // The answer is left for SynchronizedStartCleanup to collect. Waiting for it here could hold
    // back the next link's start by up to 1000 ms.
    if (fZandle == nullptr || fZandle->SendCmd(GKDXZandleSource::kCmdStartMeasurements, nullptr, 0) != 0)
        Trace(L"The link's start command was not sent", kSourceFile, "SynchronizedStart", __LINE__);
}

void GKDXCollectHandlerZandleBase::SynchronizedStartCleanup() {
    if (fZandle == nullptr)
        return;
    if (fZandle->GetCmdResponse(GKDXZandleSource::kCmdStartMeasurements, kStartAnswerMS) != 0)
        Trace(L"The link did not answer its start command", kSourceFile, "SynchronizedStartCleanup",
              __LINE__);
    // A missing answer is traced but does not keep the worker from being started.
    if (!StartRetrievalThread(false))
        Trace(L"The link's collect thread did not start", kSourceFile, "SynchronizedStartCleanup", __LINE__);
}

int32_t GKDXCollectHandlerZandleBase::SetMeasurementPeriod(double seconds) {
    return fZandle != nullptr ? fZandle->SetMeasurementPeriod(seconds) : -1;
}

// Returns 0 when the cycle ends normally, with or without data, and -1 when a read failed.
int32_t GKDXCollectHandlerZandleBase::DoRetrieveData() {
    const uint32_t channels = GetChannelCount();
    // One cycle takes at most 16 x 4096 = 65536 measurements.
    for (int32_t batch = 0; batch < kBatchesPerCycle; ++batch) {
        // ReadRawMeasurements appends, so the previous batch has to be removed first.
        fCounts.clear();
        if (fZandle == nullptr || fZandle->ReadRawMeasurements(kBatchSamples, &fCounts) != 0) {
            if (fZandle != nullptr)
                fZandle->HandleTroubleCommunicating();
            return -1;
        }
        if (fCounts.empty() || channels == 0)
            return 0;
        // The link measures its one sensor; any further input channel reads NaN.
        fRows.clear();
        // The rows lie one after another, a value per channel: counts 5, 6, 7 on two channels
        // become 5, NaN, 6, NaN, 7, NaN.
        fRows.reserve(fCounts.size() * channels);
        for (const int32_t count : fCounts) {
            fRows.push_back(static_cast<double>(count));
            for (uint32_t c = 1; c < channels; ++c)
                fRows.push_back(std::numeric_limits<double>::quiet_NaN());
        }
        DoProcessMultiplePoints(fRows, false, false);
        fSamplesHandedOver += static_cast<int64_t>(fCounts.size());
        // A batch that is not full means that the device has run dry. With 5000 measurements
        // waiting, the first read takes 4096, the second 904, and the cycle ends there.
        if (fCounts.size() < static_cast<size_t>(kBatchSamples))
            return 0;
    }
    return 0;
}

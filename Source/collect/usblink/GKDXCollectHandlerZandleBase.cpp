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
    : GKDXCollectHandler(source), m_zandle(source) {}

GKDXCollectHandlerZandleBase::~GKDXCollectHandlerZandleBase() {
    StopRetrievalThread();
}

int32_t GKDXCollectHandlerZandleBase::PrepareForStart() {
    const int32_t prepared = GKDXCollectHandler::PrepareForStart();
    if (prepared != 0 || m_zandle == nullptr)
        return -1;
    m_samplesHandedOver = 0;
    int32_t result = m_zandle->SendCmdAndGetResponse(GKDXZandleSource::kCmdStopMeasurements, nullptr, 0,
                                                     nullptr, nullptr, GKDXZandleSource::kCommandTimeoutMS);
    if (GDeviceIO* device = m_zandle->GetDeviceIO())
        device->ClearIO();
    if (result == 0)
        result = SetMeasurementPeriod(GetRealDeltaTOfRun());
    if (result != 0)
        Trace(L"The link could not be prepared for the run", kSourceFile, "PrepareForStart", __LINE__);
    return result == 0 ? 0 : -1;
}

void GKDXCollectHandlerZandleBase::StopCollection() {
    GKDXCollectHandler::StopCollection();
    if (m_zandle != nullptr && m_zandle->GetDeviceHandle() != 0 && !m_zandle->StopAndClear())
        Trace(L"Problem with StopAndClear", kSourceFile, "StopCollection", __LINE__);
}

void GKDXCollectHandlerZandleBase::SynchronizedStart() {
    if (m_zandle == nullptr || m_zandle->SendCmd(GKDXZandleSource::kCmdStartMeasurements, nullptr, 0) != 0)
        Trace(L"The link's start command was not sent", kSourceFile, "SynchronizedStart", __LINE__);
}

void GKDXCollectHandlerZandleBase::SynchronizedStartCleanup() {
    if (m_zandle == nullptr)
        return;
    if (m_zandle->GetCmdResponse(GKDXZandleSource::kCmdStartMeasurements, kStartAnswerMS) != 0)
        Trace(L"The link did not answer its start command", kSourceFile, "SynchronizedStartCleanup",
              __LINE__);
    if (!StartRetrievalThread(false))
        Trace(L"The link's collect thread did not start", kSourceFile, "SynchronizedStartCleanup", __LINE__);
}

int32_t GKDXCollectHandlerZandleBase::SetMeasurementPeriod(double seconds) {
    return m_zandle != nullptr ? m_zandle->SetMeasurementPeriod(seconds) : -1;
}

int32_t GKDXCollectHandlerZandleBase::DoRetrieveData() {
    const uint32_t channels = GetChannelCount();
    for (int32_t batch = 0; batch < kBatchesPerCycle; ++batch) {
        m_counts.clear();
        if (m_zandle == nullptr || m_zandle->ReadRawMeasurements(kBatchSamples, &m_counts) != 0) {
            if (m_zandle != nullptr)
                m_zandle->HandleTroubleCommunicating();
            return -1;
        }
        if (m_counts.empty() || channels == 0)
            return 0;
        // The link measures its one sensor; any further input channel reads NaN.
        m_rows.clear();
        m_rows.reserve(m_counts.size() * channels);
        for (const int32_t count : m_counts) {
            m_rows.push_back(static_cast<double>(count));
            for (uint32_t c = 1; c < channels; ++c)
                m_rows.push_back(std::numeric_limits<double>::quiet_NaN());
        }
        DoProcessMultiplePoints(m_rows, false, false);
        m_samplesHandedOver += static_cast<int64_t>(m_counts.size());
        if (m_counts.size() < static_cast<size_t>(kBatchSamples))
            return 0;
    }
    return 0;
}

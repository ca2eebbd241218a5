// The power meter's protocol state: reading the line into records, the reply wait, data reports and
// the two queues.
#include "collect/powermeter/GKDXWattsUpSource.h"

#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GSerialDevice.h"

#include <algorithm>
#include <string>

namespace {
const char* const kSourceFile = "GKDXWattsUpSource_Protocol";
} // namespace

void GKDXWattsUpSource::ReadMeterInput() {
    GDeviceIO* device = GetDeviceIO();
    if (device == nullptr || dynamic_cast<GSerialDevice*>(device) == nullptr)
        return;
    const int32_t waiting = KDXBytesAvailableFromInterface();
    if (waiting <= 0)
        return;
    fIdleWatch.Heard();
    // One piece of what is waiting, at most the receive buffer's size: the rest comes next time.
    const int32_t capacity = std::min<int32_t>(waiting, kReceiveBufferSize);
    std::vector<Fields> records;
    {
        std::lock_guard<std::mutex> lock(fProtocolLock);
        fInput.resize(static_cast<size_t>(capacity));
        int32_t count = capacity;
        if (KDXRawBytesFromInterface(fInput.data(), &count, capacity, -1) != 0) {
            HandleTroubleCommunicating();
            return;
        }
        if (count < 0 || count > capacity)
            count = 0;
        fAssembler.Feed(fInput.data(), static_cast<size_t>(count), &records);
    }
    for (Fields& fields : records) {
        if (GWattsUpRecordAssembler::IsDataReport(fields)) {
            ParseDataValue(fields);
            continue;
        }
        std::lock_guard<std::mutex> lock(fProtocolLock);
        if (fReplies.size() >= kMaxQueuedReplies) {
            fReplies.pop_front();
            if (fDroppedReplies++ == 0)
                Trace(L"Meter replies nobody waited for were dropped", kSourceFile, "ReadMeterInput",
                      __LINE__);
        }
        fReplies.push_back(std::move(fields));
    }
}

void GKDXWattsUpSource::WatchRunStream(double intervalSeconds) {
    if (IsTroubleReported())
        return;
    // The silence counts from the first look that found nothing since the meter last sent bytes.
    fIdleWatch.Asked();
    const double intervalMS = std::clamp(intervalSeconds * 1000.0, 0.0, 24.0 * 3600.0 * 1000.0);
    if (fIdleWatch.IsSilent(kSilentMS + static_cast<int32_t>(intervalMS))) {
        Trace(L"The power meter has sent nothing for longer than its report interval and " +
                  std::to_wstring(kSilentMS / 1000) + L" s: " + GetSourceDescription(false),
              kSourceFile, "WatchRunStream", __LINE__);
        HandleTroubleCommunicating();
    }
}

void GKDXWattsUpSource::ParseDataValue(const Fields& fields) {
    SWattsUpReading reading;
    if (!GWattsUpRecordAssembler::ParseDataReport(fields, &reading)) {
        Trace(L"*** GKDXWattsUpSource::ParseDataValue missing fields in data report.", kSourceFile,
              "ParseDataValue", __LINE__);
        return;
    }
    std::lock_guard<std::mutex> lock(fProtocolLock);
    if (fReadings.size() >= kMaxQueuedReadings) {
        fReadings.pop_front();
        if (fDroppedReadings++ == 0)
            Trace(L"Meter readings nobody took were dropped", kSourceFile, "ParseDataValue", __LINE__);
    }
    fReadings.push_back(reading);
}

void GKDXWattsUpSource::PollPause(int32_t milliseconds) {
    OSSleepMilliseconds(milliseconds);
}

bool GKDXWattsUpSource::WaitForReply(Fields* fields, int32_t timeoutMS) {
    if (fields == nullptr || IsTroubleReported())
        return false;
    fields->clear();
    const int32_t polls = timeoutMS >= kReplyPollMS ? timeoutMS / kReplyPollMS : 1;
    for (int32_t poll = 0; poll < polls; ++poll) {
        ReadMeterInput();
        {
            std::lock_guard<std::mutex> lock(fProtocolLock);
            if (!fReplies.empty()) {
                *fields = std::move(fReplies.front());
                fReplies.pop_front();
                return true;
            }
        }
        if (IsTroubleReported())
            return false;
        PollPause(kReplyPollMS);
    }
    return false;
}

size_t GKDXWattsUpSource::GetQueuedReadingCount() const {
    std::lock_guard<std::mutex> lock(fProtocolLock);
    return fReadings.size();
}

size_t GKDXWattsUpSource::GetQueuedReplyCount() const {
    std::lock_guard<std::mutex> lock(fProtocolLock);
    return fReplies.size();
}

bool GKDXWattsUpSource::TakeOldestReading(SWattsUpReading* reading) {
    std::lock_guard<std::mutex> lock(fProtocolLock);
    if (fReadings.empty())
        return false;
    if (reading != nullptr)
        *reading = fReadings.front();
    fReadings.pop_front();
    return true;
}

void GKDXWattsUpSource::DiscardReplies() {
    std::lock_guard<std::mutex> lock(fProtocolLock);
    fReplies.clear();
}

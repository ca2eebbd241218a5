// The measuring-device source: the locked copy of its auto-ID values, the identification of one
// channel, the sensor-poll window and the cached remote-data answer.
#include "collect/framework/GKDXSource.h"

#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GUtils.h"

namespace {

// Hands auto-ID values between callers as whole vectors under one lock, and turns a channel's
// queried ID into a sensor record by a map lookup. The poll timer is created once, and the
// remote-data answer is kept after the first completed check.
const char* const kSourceFile = "GKDXSource_AutoID";
// The copy's lock is tried this many times, 1 ms apart.
constexpr int32_t kAutoIDCopyLockTries = 1000;

} // namespace

// On true the caller holds the lock and must unlock it; 1000 tries at 1 ms give up after about a
// second.
bool GKDXSource::LockAutoIDCopy(const char* function) const {
    if (OSTryLockMutex(m_autoIDCopyLock, kAutoIDCopyLockTries))
        return true;
    Trace(L"Can't get mutex.", kSourceFile, function, __LINE__);
    Assert(false, kSourceFile, function, __LINE__, fAutoIDCopyLockName + L" not had within a second");
    return false;
}

// If the lock is not had, the new values are dropped and the previous copy stays.
void GKDXSource::SetAutoIDValuesCopy(const std::vector<SAutoIDValue>& values) {
    if (!LockAutoIDCopy("SetAutoIDValuesCopy"))
        return;
    m_autoIDValuesCopy = values;
    OSUnlockMutex(m_autoIDCopyLock);
}

// An empty result can mean no values or a lock that was not had.
std::vector<SAutoIDValue> GKDXSource::GetAutoIDValuesCopy() const {
    if (!LockAutoIDCopy("GetAutoIDValuesCopy"))
        return {};
    // Copied before the unlock, since a setter could otherwise replace the vector mid-read.
    std::vector<SAutoIDValue> copy = m_autoIDValuesCopy;
    OSUnlockMutex(m_autoIDCopyLock);
    return copy;
}

// A failed query leaves the value untouched; an ID without a record clears the name but keeps the
// old m_autoID.
void GKDXSource::AutoIDOneChannel(SAutoIDValue* value) {
    if (value == nullptr)
        return;
    int32_t autoID = -1;
    if (!QueryChannelForID(value->m_channel, &autoID))
        return;
    value->m_sensorIDName.clear();
    SSensorRecord record;
    if (FindSensorRecordByAutoID(autoID, IsDigitalChannel(value->m_channel), &record)) {
        value->m_sensorIDName = record.m_IDName;
        value->m_autoID = autoID;
    }
}

std::wstring GKDXSource::GetSensorIDNameForChannel(int32_t channel) {
    int32_t autoID = -1;
    if (!QueryChannelForID(channel, &autoID))
        return {};
    SSensorRecord record;
    return FindSensorRecordByAutoID(autoID, IsDigitalChannel(channel), &record) ? record.m_IDName
                                                                                : std::wstring();
}

bool GKDXSource::IsSensorPollingAllowed() const {
    return fSensorPollingAllowed;
}

void GKDXSource::StartPollTimer() {
    if (m_pollTimer)
        return;
    m_pollTimerRunning = true;
    m_pollTimer = std::make_unique<GKRXTimer>();
    m_pollTimer->Init(kSourcePollPeriodMS, this, kMsgSourcePollTimerExpired, nullptr);
    OSStartTimer(m_pollTimer.get());
}

bool GKDXSource::HasRemoteData() {
    if (GetPortType() == GPortRef::kPortOffline)
        return false;
    // Reached only when not offline, so a kept answer is never given for an offline port.
    if (m_remoteDataChecked)
        return m_remoteDataAvailable;
    CheckRemoteDataAvailable();
    // A check that did not complete gives false, and the next call checks again.
    return m_remoteDataChecked && m_remoteDataAvailable;
}

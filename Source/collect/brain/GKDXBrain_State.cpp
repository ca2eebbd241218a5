// The data-collection brain's state: collection settings, sensors as children, removed interfaces
// and sensors, firmware-update progress records and the message timers.
#include "collect/brain/GKDXBrain.h"

#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"

#include "core/GFileIO.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GDataSource.h"
#include "data/GSourceServer.h"

#include <algorithm>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_State.cpp";

// The bounded tries of a progress record's lock, in milliseconds.
constexpr int32_t kProgressLongTryMS = 500;
constexpr int32_t kProgressMaximumTryMS = 200;
constexpr int32_t kProgressShortTryMS = 50;

// One attempt per millisecond, as many as the milliseconds.
bool TryLockFor(SOSMutex* lock, int32_t timeoutMS) {
    return OSTryLockMutex(lock, timeoutMS - 1);
}

} // namespace

// ---- Collection settings.

void GKDXBrain::CreateDefaultCollectionRecord() {
    fCollectionRecord = std::make_unique<GCollectionRecord>();
    Assert(fCollectionRecord != nullptr, kSourceFile, "CreateDefaultCollectionRecord", __LINE__);
    m_bDefaultsFollowSensors = true;
    m_bCollectionSettingsFromDocument = false;
}

GCollectionRecord* GKDXBrain::GetCollectionRecord(bool assertMissing) {
    if (assertMissing)
        Assert(fCollectionRecord != nullptr, kSourceFile, "GetCollectionRecord", __LINE__,
               L"No collection settings");
    return fCollectionRecord.get();
}

// ---- Sensors.

// Appends the sensor to the children (null is reported).
void GKDXBrain::InsertSensor(GKDXSensor* sensor) {
    if (!Assert(sensor != nullptr, kSourceFile, "InsertSensor", __LINE__, L"No sensor"))
        return;
    InsertObject(sensor);
}

GKDXSensor* GKDXBrain::AddSensor(std::unique_ptr<GKDXSensor> sensor) {
    GKDXSensor* added = sensor.release();
    InsertSensor(added);
    return added;
}

void GKDXBrain::DeleteAllSensors() {
    for (GStdObject* child : std::vector<GStdObject*>(GetChildList()))
        if (dynamic_cast<GKDXSensor*>(child) != nullptr) {
            RemoveChildByID(child->GetID());
            delete child;
        }
}

// ---- Removed interfaces and sensors.

// Replaces a record of the same source and channel with another identifier (an equal one stays
// as it is) and appends the new one.
void GKDXBrain::RememberRemovedSensor(const SRemovedSensor& removed) {
    for (auto it = m_removedSensors.begin(); it != m_removedSensors.end(); ++it) {
        if (it->m_sourceID != removed.m_sourceID || it->m_channelIndex != removed.m_channelIndex)
            continue;
        if (it->m_identifier == removed.m_identifier)
            return;
        m_removedSensors.erase(it);
        break;
    }
    m_removedSensors.push_back(removed);
}

void GKDXBrain::ForgetRemovedSensorsOfSource(uint32_t sourceID) {
    m_removedSensors.erase(
        std::remove_if(m_removedSensors.begin(), m_removedSensors.end(),
                       [sourceID](const SRemovedSensor& r) { return r.m_sourceID == sourceID; }),
        m_removedSensors.end());
}

void GKDXBrain::RememberRemovedInterface(const std::wstring& location) {
    if (!IsRemovedInterfaceLocation(location))
        m_removedInterfaceLocations.push_back(location);
}

void GKDXBrain::ForgetRemovedInterface(const std::wstring& location) {
    auto& list = m_removedInterfaceLocations;
    list.erase(std::remove(list.begin(), list.end(), location), list.end());
}

// Exact comparison.
bool GKDXBrain::IsRemovedInterfaceLocation(const std::wstring& location) const {
    const auto& list = m_removedInterfaceLocations;
    return std::find(list.begin(), list.end(), location) != list.end();
}

// ---- Firmware-update progress.

void GKDXBrain::AddProgressRecord(GKDXSource* source) {
    if (FindProgressIndex(source) >= 0)
        return;
    auto entry = std::make_unique<SProgressEntry>();
    entry->lock = OSNewMutex();
    entry->record.m_source = source;
    m_progressRecords.push_back(std::move(entry));
}

int32_t GKDXBrain::FindProgressIndex(const GKDXSource* source) const {
    for (size_t i = 0; i < m_progressRecords.size(); ++i)
        if (m_progressRecords[i]->record.m_source == source)
            return static_cast<int32_t>(i);
    return -1;
}

// Takes the source's record lock within the time and runs change on the record.
template <class Change>
void GKDXBrain::ChangeProgress(const GKDXSource* source, int32_t timeoutMS, Change&& change) {
    const int32_t index = FindProgressIndex(source);
    if (index < 0)
        return;
    SProgressEntry& entry = *m_progressRecords[static_cast<size_t>(index)];
    if (!TryLockFor(entry.lock, timeoutMS))
        return; // the worker tries again with its next step
    change(entry.record);
    entry.record.m_changed = true;
    OSUnlockMutex(entry.lock);
}

void GKDXBrain::SetProgressState(const GKDXSource* source, int32_t state) {
    ChangeProgress(source, kProgressLongTryMS, [state](SFirmwareProgress& r) { r.m_state = state; });
}

void GKDXBrain::SetProgressMaximum(const GKDXSource* source, uint32_t maximum) {
    ChangeProgress(source, kProgressMaximumTryMS, [maximum](SFirmwareProgress& r) { r.m_maximum = maximum; });
}

void GKDXBrain::SetProgressValue(const GKDXSource* source, int32_t value) {
    ChangeProgress(source, kProgressShortTryMS, [value](SFirmwareProgress& r) { r.m_value = value; });
}

void GKDXBrain::SetProgressMessage(const GKDXSource* source, const std::wstring& message) {
    ChangeProgress(source, kProgressShortTryMS, [&message](SFirmwareProgress& r) { r.m_message = message; });
}

// Stores the title and empties the message.
void GKDXBrain::SetProgressText(const GKDXSource* source, const std::wstring& title) {
    ChangeProgress(source, kProgressLongTryMS, [&title](SFirmwareProgress& r) {
        r.m_title = title;
        r.m_message.clear();
    });
}

// A copy taken under a 500 ms try; a fresh record (no source) without a record or the lock.
SFirmwareProgress GKDXBrain::GetProgressRecord(const GKDXSource* source) const {
    const int32_t index = FindProgressIndex(source);
    if (index < 0)
        return SFirmwareProgress();
    const SProgressEntry& entry = *m_progressRecords[static_cast<size_t>(index)];
    if (!TryLockFor(entry.lock, kProgressLongTryMS))
        return SFirmwareProgress();
    SFirmwareProgress copy = entry.record;
    OSUnlockMutex(entry.lock);
    return copy;
}

// The record's lock, which the update window holds while it reads the record (null: no record).
SOSMutex* GKDXBrain::GetProgressLock(const GKDXSource* source) const {
    const int32_t index = FindProgressIndex(source);
    return index < 0 ? nullptr : m_progressRecords[static_cast<size_t>(index)]->lock;
}

// ---- Timers.

// Stops both display timers, then starts the live-readout timer (true) or the collection display
// timer (false).
void GKDXBrain::StartDisplayTimer(bool liveReadouts) {
    StopDisplayTimers();
    OSStartTimer(liveReadouts ? &m_liveReadoutTimer : &m_collectionDisplayTimer);
}

void GKDXBrain::StopDisplayTimers() {
    m_liveReadoutTimer.Stop();
    m_collectionDisplayTimer.Stop();
}

// Also deletes the averaging progress window.
void GKDXBrain::StopAveragingTimer() {
    m_averagingTimer.Stop();
    m_averagingProgress.reset();
}

void GKDXBrain::StartStartupTimer() {
    StopStartupTimer();
    m_startupTimer = std::make_unique<GKRXTimer>();
    m_startupTimer->Init(kStartupPeriodMS, this, kMsgKDXStartupDone, nullptr);
    OSStartTimer(m_startupTimer.get());
}

void GKDXBrain::StopStartupTimer() {
    if (m_startupTimer)
        m_startupTimer->Stop();
    m_startupTimer.reset();
}

// A 5000 ms timer that sends kMsgKDXOpenAutoIDFile to the brain; StopOpenAutoIDFileTimer stops and deletes
// it. Starting it while one exists is reported (the callers stop it first); it then starts afresh.
void GKDXBrain::StartOpenAutoIDFileTimer() {
    Assert(m_openAutoIDFileTimer == nullptr, kSourceFile, "StartOpenAutoIDFileTimer", __LINE__,
           L"The auto-ID document timer runs already");
    StopOpenAutoIDFileTimer();
    m_openAutoIDFileTimer = std::make_unique<GKRXTimer>();
    m_openAutoIDFileTimer->Init(kOpenAutoIDFilePeriodMS, this, kMsgKDXOpenAutoIDFile, nullptr);
    OSStartTimer(m_openAutoIDFileTimer.get());
}

void GKDXBrain::StopOpenAutoIDFileTimer() {
    if (m_openAutoIDFileTimer)
        m_openAutoIDFileTimer->Stop();
    m_openAutoIDFileTimer.reset();
}

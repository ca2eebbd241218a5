// Firmware updates of the connected interfaces, their progress, and the low-battery question.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GKDXSource.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GStdObject.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/SSelectNamesDlgOptions.h"
#include "devices/GPortRef.h"

#include <sstream>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Firmware.cpp";
constexpr uint32_t kFirmwareHelpTopic = 117;
constexpr int32_t kProgressReadTryMS = 200;

// General form, at most 12 significant digits: 6.1 shows as 6.1.
std::wstring VersionText(double version) {
    return FormatNumber(version, 12, 0);
}

std::wstring HexText(uint32_t value) {
    std::wostringstream out;
    out << std::hex << value;
    return out.str();
}

} // namespace

// Some source is in the middle of a firmware update.
bool GKDXBrain::IsAnyFirmwareUpdateRunning() const {
    for (uint32_t id : GetKDXSourceIDs(0))
        if (const GKDXSource* source = GetSourceByID(id); source != nullptr && source->IsFirmwareUpdating())
            return true;
    return false;
}

// Offers the online interfaces (all, or the one of the ID) whose firmware is older than the
// newest file beside the program (requiredOnly: than the version the program needs), or every one
// when IDSX_FORCE_DEBUG_UPGRADE is "yes"; the chosen ones are updated, each on its own thread.
// True when no update was started and none runs.
bool GKDXBrain::UpdateFirmware(uint32_t sourceID, bool requiredOnly) {
    const std::vector<uint32_t> ids = GetKDXSourceIDs(0);
    StStopKDXActivity stopActivity;
    if (fForceFirmwareUpdate < 0)
        fForceFirmwareUpdate = GetStringByKey(L"IDSX_FORCE_DEBUG_UPGRADE") == L"yes" ? 1 : 0;
    const bool force = fForceFirmwareUpdate == 1;

    std::vector<GKDXSource*> candidates;
    SSelectNamesDlgOptions choice;
    for (uint32_t id : ids) {
        GKDXSource* source = GetSourceByID(id);
        if (source == nullptr || source->GetPortType() == GPortRef::kPortOffline ||
            !source->SupportsFirmwareUpdate() || source->IsFirmwareUpdating() ||
            (sourceID != 0 && sourceID != id))
            continue;
        // The automatic set-up asks for required updates only: an interface whose firmware is good
        // enough needs no file, and its user is not told at every connection that there is none.
        const double onDevice = source->GetVersionNumber();
        if (requiredOnly && !force && onDevice != -1.0 && !(onDevice < source->GetRequiredFirmwareVersion()))
            continue;
        const double newest = source->GetFirmwareFileVersion();
        if (!(newest > 0.0)) {
            MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_NO_FIRMWARE_FILE_FOUND"),
                                          GetStringByKey(L"IDSX_NO_FIRMWARE_FILE_FOUND_SUB"),
                                          source->GetFirmwareFilePattern()));
            continue;
        }
        const double required = source->GetRequiredFirmwareVersion();
        // The firmware that comes with the program is too old to help.
        if (newest < required)
            continue;
        if (onDevice == -1.0) {
            Trace(L"*** Invalid firmware version. Get status failed? (source 0x" + HexText(id) +
                      L") Continuing with other sources.",
                  kSourceFile, "UpdateFirmware", __LINE__);
            continue;
        }
        const double threshold = requiredOnly ? required : newest;
        if (!(onDevice < threshold) && !force)
            continue;
        std::wstring line = GetStringByKey(L"IDSX_UPDATE_FIRMWARE_MSG");
        line = ReplaceAllInString(line, GetStringByKey(L"IDSX_UPDATE_FIRMWARE_MSG_SOURCE"),
                                  source->GetSourceDescription(false));
        line = ReplaceAllInString(line, GetStringByKey(L"IDSX_UPDATE_FIRMWARE_MSG_ONDEVICE"),
                                  VersionText(onDevice));
        line = ReplaceAllInString(line, GetStringByKey(L"IDSX_UPDATE_FIRMWARE_MSG_REQUIRED"),
                                  VersionText(required));
        line =
            ReplaceAllInString(line, GetStringByKey(L"IDSX_UPDATE_FIRMWARE_MSG_LATEST"), VersionText(newest));
        candidates.push_back(source);
        choice.m_names.push_back(line);
    }
    if (candidates.empty())
        return !IsAnyFirmwareUpdateRunning();

    choice.m_bSingleChoice = false;
    choice.m_bAllowEmptyChoice = true;
    choice.m_title = GetStringByKey(L"IDSX_FIRMWAREUPDATER_UPDATE_FIRMWARE");
    choice.m_instructions = GetStringByKey(L"IDSX_UPDATE_FIRMWARE_MSG_HEADER");
    choice.m_helpTopic = kFirmwareHelpTopic;
    if (!OSSelectNamesDialog(choice))
        return true;
    std::vector<GKDXSource*> chosen;
    for (int32_t index : choice.m_chosen)
        if (index >= 0 && static_cast<size_t>(index) < candidates.size())
            chosen.push_back(candidates[static_cast<size_t>(index)]);

    GetCollectHost().PreventSleep();
    StopAllActivity();
    SendAppMessage(kMsgHideSensorSetupWindows, nullptr);
    OSCreateFirmwareUpdateWindow();
    // Each firmware thread lets the queue deliver again as it ends; with none started nothing would,
    // so the queue is held back only when an update starts.
    if (!chosen.empty())
        gMessageDeliveryEnabled = false;
    for (GKDXSource* source : chosen) {
        AddProgressRecord(source);
        OSAddDeviceForUpdating(source);
        source->StartFirmwareUpdate();
    }
    if (m_firmwarePollTimer)
        m_firmwarePollTimer->Stop();
    m_firmwarePollTimer = std::make_unique<GKRXTimer>();
    m_firmwarePollTimer->Init(kFirmwarePollPeriodMS, this, kMsgKDXFirmwarePoll, nullptr);
    OSStartTimer(m_firmwarePollTimer.get());
    PostAsyncMessageNoData(kTypeKDXBrain, kMsgKDXEnableLiveReadouts, kSourceFile, "UpdateFirmware", __LINE__);
    return false;
}

// The 300 ms firmware progress (313): changed records go to the window; once no update runs the
// timer goes, the window is waited for, the records are emptied and sleep is allowed again.
void GKDXBrain::UpdateFirmwareProgress() {
    for (auto& entry : m_progressRecords) {
        if (!OSTryLockMutex(entry->lock, kProgressReadTryMS - 1))
            continue;
        if (entry->record.m_changed) {
            OSShowFirmwareProgress(entry->record);
            entry->record.m_changed = false;
        }
        OSUnlockMutex(entry->lock);
    }
    if (IsAnyFirmwareUpdateRunning())
        return;
    if (m_firmwarePollTimer)
        m_firmwarePollTimer->Stop();
    m_firmwarePollTimer.reset();
    OSWaitForFirmwareUpdateWindow();
    for (auto& entry : m_progressRecords)
        OSDisposeMutex(entry->lock);
    m_progressRecords.clear();
    GetCollectHost().AllowSleep();
}

// Asks once per online source whose battery is low whether to go on with it (No destroys it);
// nothing while collecting or updating firmware, nor while a progress window shows: the timer then
// fires among the events a wait handles, and a wait on a device (a connection test on its worker)
// may be talking on the line the status request would take.
void GKDXBrain::CheckBatteryStatus() {
    if (m_bCollecting || IsAnyFirmwareUpdateRunning() || GProgressMonitor::IsAnyMonitorShown())
        return;
    StStopKDXActivity stopActivity;
    for (uint32_t id : GetKDXSourceIDs(0)) {
        GKDXSource* source = GetSourceByID(id, true);
        if (source == nullptr || source->GetPortType() == GPortRef::kPortOffline ||
            source->IsBatteryWarningShown() || source->IsBatteryStatusOK())
            continue;
        source->SetBatteryWarningShown(true);
        const std::wstring question = ReplaceAllInString(GetStringByKey(L"IDSX_BAD_BATTERY_DISCONNECT"),
                                                         GetStringByKey(L"IDSX_BAD_BATTERY_DISCONNECT_SUB"),
                                                         source->GetSourceDescription(false));
        if (!YesNo(question))
            DestroyKDXSource(id, true);
    }
}

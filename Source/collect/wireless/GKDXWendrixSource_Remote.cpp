// The wireless dynamics sensor's logged runs (retrieval and deletion), the texts of its remote
// set-up, its disable-stop setting and the probe of a port when its connection is retried.
#include "collect/wireless/GKDXWendrixSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "collect/wireless/OSWendrixDialogs.h"
#include "collect/wireless/SWendrixRetrieveDlgRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "devices/GPortRef.h"

namespace {
const char* const kRemoteFile = "GKDXWendrixSource_Remote";

// Each occurrence of the placeholder's text in the looked-up pattern is replaced, so a pattern
// that lacks it comes back unchanged and without the value.
std::wstring WithValue(const wchar_t* key, const wchar_t* placeholderKey, const std::wstring& value) {
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(placeholderKey), value);
}
} // namespace

// True means that the user confirmed the dialog, not that each run was handled: a run that fails
// is only traced. False comes from an unread list, an unsound one or a cancelled dialog, and in
// these cases nothing is retrieved or deleted.
bool GKDXWendrixSource::DoRetrieve(int32_t mode, std::vector<uint32_t>* retrieved, const std::wstring* name) {
    SWendrixRetrieveDlgRecord record;
    if (!ReadLoggedRuns(&record)) {
        Trace(L"The wireless sensor gave no list of its logged runs", kRemoteFile, "DoRetrieve", __LINE__);
        return false;
    }
    // The list is the device's reply: one that does not add up is not shown or acted on.
    std::wstring reason;
    if (!record.IsRunListSound(&reason)) {
        Trace(L"Refused the wireless sensor's run list: " + reason, kRemoteFile, "DoRetrieve", __LINE__);
        return false;
    }
    record.m_sourceName = name != nullptr ? *name : GetSourceDescription(false);
    // Any mode other than kRetrieveModeManageMemory counts as retrieving.
    record.m_retrieveMode = mode != kRetrieveModeManageMemory;
    if (!OSWendrixRetrieveRemoteDataDialog(&record))
        return false;
    const size_t runs = record.GetRunCount();
    // Remembers the runs whose retrieval failed, so that the deletion loop below spares their only
    // copy even when the user marked them.
    std::vector<bool> failed(runs, false);
    for (size_t run = 0; run < runs; ++run) {
        // The soundness check does not cover the mark lists, so their length is tested here; a run
        // beyond the end of the list counts as unmarked.
        if (!record.m_retrieveMode || run >= record.m_retrieveMarks.size() || !record.m_retrieveMarks[run])
            continue;
        if (RetrieveLoggedRun(run)) {
            // Indices are appended in ascending order to whatever the caller's vector already
            // holds.
            if (retrieved != nullptr)
                retrieved->push_back(static_cast<uint32_t>(run));
        } else {
            failed[run] = true;
            Trace(L"A logged run could not be retrieved; it stays in the sensor", kRemoteFile, "DoRetrieve",
                  __LINE__);
        }
    }
    // The last run first, so that the device's numbers of the runs still to go stay as listed.
    for (size_t run = runs; run-- > 0;) {
        // With runs 1 and 3 of four marked, 3 goes first and then 1. In the other order, deleting
        // 1 would turn run 3 into run 2 on the device, and the second deletion would miss it.
        if (run >= record.m_deleteMarks.size() || !record.m_deleteMarks[run] || failed[run])
            continue;
        if (!DeleteLoggedRun(run))
            Trace(L"A logged run could not be deleted", kRemoteFile, "DoRetrieve", __LINE__);
    }
    return true;
}

bool GKDXWendrixSource::ReadLoggedRuns(SWendrixRetrieveDlgRecord* /*record*/) {
    // No transport on this platform reaches the sensor's memory.
    return false;
}

bool GKDXWendrixSource::RetrieveLoggedRun(size_t /*run*/) {
    return false;
}

bool GKDXWendrixSource::DeleteLoggedRun(size_t /*run*/) {
    return false;
}

bool GKDXWendrixSource::RunRemoteSetupDialog() {
    return OSWendrixRemoteSetupDialog(this);
}

std::wstring GKDXWendrixSource::GetDescriptionForRemoteSettings() const {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return {};
    const GCollectionRecord& record = brain->GetCollectionRecord();
    // The rate is the reciprocal of the period: 0.5 gives 2. A period of zero or less would give
    // no usable rate, so the text then stays empty.
    const double period = GetRealSamplePeriod(record);
    std::wstring text;
    if (period > 0.0)
        text =
            ReplaceCountInString(GetStringByKey(L"IDSX_REMOTE_RATE"),
                                 GetStringByKey(L"IDSX_REMOTE_RATE_SUB1"), FormatNumber(1.0 / period, 3, 0));
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_REMOTE_RATE_SUB2"),
                              GetStringByKey(L"IDSX_WNX_SECOND"));
    return text;
}

std::wstring GKDXWendrixSource::GetDescriptionForRemoteTrigger() const {
    const GKDXBrain* brain = FindKDXBrain();
    // Without a brain the trigger is described as off.
    const bool triggered = brain != nullptr && brain->GetCollectionRecord().m_bTriggerEnabled;
    return GetStringByKey(triggered ? L"IDSX_WNX_REMOTE_TRIGGER_ON" : L"IDSX_WNX_REMOTE_TRIGGER_OFF");
}

std::wstring GKDXWendrixSource::GetBatteryStatusText() {
    return WithValue(L"IDSX_WNX_BATTERY_STATUS", L"IDSX_WNX_BATTERY_STATUS_SUB",
                     GetStringByKey(IsBatteryStatusOK() ? L"IDSX_BATTERY_OK" : L"IDSX_BATTERY_LOW"));
}

std::wstring GKDXWendrixSource::GetRemoteSensorNamesText() const {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return {};
    std::wstring text;
    // Each sensor ends its own line, so a text that is not empty closes with a newline.
    for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, GetID()))
        text += sensor->GetSensorRecord().m_LocalName + sensor->GetParenthesizedUnits() + L"\n";
    return text;
}

bool GKDXWendrixSource::ReadDisableStopSetting() {
    return fDisableStop;
}

// Tells whether a synchronized device answers at the port. The source's own port is copied first
// and put back last, whatever the outcome.
bool GKDXWendrixSource::ProbeDeviceAt(const GPortRef& port) {
    // The source stays as it was (disconnected): the sensor found is given a source of its own.
    const GPortRef kept = GetPortRef();
    InitDevice(port);
    OpenDevice(port);
    // The answer has to be taken while the device is open, before the close and delete below.
    const bool answered = IsDeviceOpen() && IsSynchronized();
    CloseDevice();
    DeleteDevice();
    SetPortRef(kept);
    return answered;
}

// Ports are matched by location alone. A failed scan and a scan without that location both give
// false.
bool GKDXWendrixSource::FindPortBySearch(const GPortRef& port) {
    std::vector<GPortRef> found;
    if (!ScanForDevices(&found))
        return false;
    for (const GPortRef& each : found)
        if (each.GetLocation() == port.GetLocation())
            return true;
    return false;
}

// The brain's answers to devices coming and going: a USB device plugged in (316) or unplugged (317),
// a wireless device that lost its signal (319), a source that stopped answering (267) and the
// connection watch that finds a connected device silent or gone outside a run (627). A device
// lost in the middle of a run stops the run; the rows read so far stay in the latest run and the user
// is told once. A lost device of a family that comes back (through its Connect menu, or plugged in
// again) leaves its source offline with its sensors, so that on its return, on any port, it takes up
// the document's set-up where it was left.
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SDeviceFamily.h"

#include "collect/brain/GCollectHost.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"

#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GProgressMonitor.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The match tag of the run's time column.
const wchar_t* const kTimeMatchTag = L"Time";

constexpr char kSourceFile[] = "GKDXBrain_HotPlug.cpp";
constexpr int32_t kPlugRetries = 10;
constexpr int32_t kPlugWaitMS = 1000;

// The families whose lost sources are kept for the device's return, on the same port or another:
// those connected again from their Connect menu (a GPS receiver, a balance, the power meter, the older
// interface on a serial line) and the USB devices that come back by themselves when plugged in (the
// older interface on USB, the single-sensor link, the temperature link, the motion detector). The
// source made for the returning device pairs with the kept one in the automatic set-up that its
// connection starts.
bool KeepsSourceWhenLost(int32_t type) {
    const SDeviceFamily* family = FindDeviceFamily(type);
    return family != nullptr && family->keepsSourceWhenLost;
}

} // namespace

GKDXBrainState::SPlugWait::~SPlugWait() {
    timer.Stop();
    delete port;
}

// 316: a device was plugged in. One whose family waits after plugging (the older interface) is
// made after a 1000 ms wait; a device whose new source reports no version while it is ready is made
// again after 1000 ms, up to ten times.
// The waits are one-shot message timers (318), so the window goes on meanwhile.
void GKDXBrain::HandleUSBPlugged(const GPortRef* port) {
    // Every plug starts the document-matching count again.
    if (m_startupTimer)
        StartStartupTimer();
    // Plugs before the initial connection, or while the application sleeps, are not kept.
    if (!m_bHotPlugHandling || GetCollectHost().IsApplicationAsleep())
        return;
    if (!Assert(port != nullptr, kSourceFile, "HandleUSBPlugged", __LINE__, L"A plug without its port"))
        return;
    if (IsTraceStreamOpen())
        LogToFile(L": USB Device Plugged IN = \"" + port->GetLocation() + L"\"", kSourceFile,
                  "HandleUSBPlugged", __LINE__);
    if (GKDXSource* existing = FindSourceByPortRef(*port)) {
        if (existing->GetPortType() != GPortRef::kPortOffline)
            return;
        DestroyKDXSource(existing->GetID(), true);
    }
    if (m_bCollecting)
        StopCollection();
    const int32_t type = DetermineSourceTypeFromPortRef(*port);
    if (type == 0) {
        Trace(L"*** Could not resolve source type for a given port ref.", kSourceFile, "HandleUSBPlugged",
              __LINE__);
        return;
    }
    // A device that answers only a moment after it appears (the older interface) is made after it.
    const SDeviceFamily* family = FindDeviceFamily(type);
    if (family != nullptr && family->waitsAfterPlugging) {
        StartPlugWait(*port, false, 0);
        return;
    }
    CreatePluggedSource(type, *port);
}

// Creates the source for a plugged device and checks the version it reports.
void GKDXBrain::CreatePluggedSource(int32_t type, const GPortRef& port) {
    const uint32_t sourceID = CreateKDXSource(type, port);
    if (GKDXSource* source = GetSourceByID(sourceID)) {
        const double version = source->GetVersionNumber();
        if (version == -1.0) {
            // A device that is still starting up gets a few more chances to answer.
            const bool ready = source->IsDeviceReady();
            DestroyKDXSource(sourceID, true);
            if (ready) {
                StartPlugWait(port, true, kPlugRetries);
                return;
            }
        } else if ((source->IsFirmwareUpdating() || source->GetRequiredFirmwareVersion() > version) &&
                   m_bConflictDialogShown) {
            DestroyKDXSource(sourceID, true);
        }
    }
    PostDefaultPageText("CreatePluggedSource");
}

// One more try of a device that did not report its version; false when it is to be tried again.
bool GKDXBrain::RetryPluggedDevice(const GPortRef& port) {
    const int32_t type = DetermineSourceTypeFromPortRef(port);
    const uint32_t sourceID = type != 0 ? CreateKDXSource(type, port) : 0;
    const GKDXSource* source = GetSourceByID(sourceID);
    if (source == nullptr)
        return false;
    if (source->GetVersionNumber() == -1.0)
        DestroyKDXSource(sourceID, true);
    return true;
}

void GKDXBrain::StartPlugWait(const GPortRef& port, bool retry, int32_t triesLeft) {
    auto wait = std::make_unique<SPlugWait>();
    wait->port = new GPortRef(port);
    wait->retry = retry;
    wait->triesLeft = triesLeft;
    wait->timer.Init(kPlugWaitMS, this, kMsgKDXPlugWaitOver, wait.get());
    OSStartTimer(&wait->timer);
    fPlugWaits.push_back(std::move(wait));
}

// 318: the wait of the record is over.
void GKDXBrain::HandlePlugWaitOver(void* record) {
    const auto found =
        std::find_if(fPlugWaits.begin(), fPlugWaits.end(),
                     [record](const std::unique_ptr<SPlugWait>& w) { return w.get() == record; });
    if (found == fPlugWaits.end()) {
        Trace(L"A plug wait that is no longer kept", kSourceFile, "HandlePlugWaitOver", __LINE__);
        return;
    }
    // Each wait fires once; the record goes with this handler.
    const std::unique_ptr<SPlugWait> wait = std::move(*found);
    fPlugWaits.erase(found);
    wait->timer.Stop();
    // A wait that ends while the application sleeps goes as a plug would: the wake-up finds the
    // devices present itself.
    if (GetCollectHost().IsApplicationAsleep()) {
        Trace(L"A plugged device's wait ended during sleep; it is dropped", kSourceFile, "HandlePlugWaitOver",
              __LINE__);
        return;
    }
    const GPortRef& port = *wait->port;
    if (!wait->retry) {
        const int32_t type = DetermineSourceTypeFromPortRef(port);
        if (type != 0)
            CreatePluggedSource(type, port);
        return;
    }
    const int32_t triesLeft = wait->triesLeft - 1;
    if (!RetryPluggedDevice(port) && triesLeft > 0) {
        StartPlugWait(port, true, triesLeft);
        return;
    }
    PostDefaultPageText("HandlePlugWaitOver");
}

void GKDXBrain::PostDefaultPageText(const char* function) {
    if (!GetCollectHost().IsInModalDialog())
        PostAsyncMessageNoData(kBrainObjectID, kMsgKDXChooseDefaultPageText, kSourceFile, function, __LINE__);
}

// 317: a device was unplugged; 319: a wireless device lost its signal.
void GKDXBrain::HandleUSBUnplugged(int32_t messageID, const GPortRef* port) {
    if (IsTraceStreamOpen())
        LogToFile(L"GMsg::kUSBUnplugMessage received", kSourceFile, "HandleUSBUnplugged", __LINE__);
    if (!m_bHotPlugHandling) {
        // An unplug that comes before the initial connection is done waits for it when it is on its
        // way; otherwise it is dropped.
        if (port != nullptr && IsMessageIdQueued(kMsgKDXInitialConnectionDone))
            PostAsyncMessage(
                SAsyncMessage(kBrainObjectID, messageID, static_cast<GFileRef*>(new GPortRef(*port)), true),
                kSourceFile, "HandleUSBUnplugged", __LINE__);
        return;
    }
    if (GetCollectHost().IsApplicationAsleep() || port == nullptr)
        return;
    if (IsTraceStreamOpen())
        LogToFile(L": USB Device UNPlugged = \"" + port->GetLocation() + L"\"", kSourceFile,
                  "HandleUSBUnplugged", __LINE__);
    GKDXSource* source = FindSourceByPortRef(*port);
    if (source != nullptr && !source->IsFirmwareUpdating()) {
        if (messageID == kMsgKDXWirelessSignalLost)
            OSWendrixLostSignalDialog(source);
        else
            LoseSource(source->GetID(), false);
    }
    PostDefaultPageText("HandleUSBUnplugged");
}

// 267: a source stopped answering.
void GKDXBrain::HandleSourceStoppedAnswering(uint32_t sourceID) {
    const GKDXSource* source = GetSourceByID(sourceID);
    if (source == nullptr) {
        Trace(L"Trouble reported for a source that is gone", kSourceFile, "HandleSourceStoppedAnswering",
              __LINE__);
        return;
    }
    // The unplug the program asked for: the remote set-up disconnects the source itself, and one it
    // has disconnected already is lost to no one.
    const auto unplugged = std::find(fUnpluggedOnRequest.begin(), fUnpluggedOnRequest.end(), sourceID);
    const bool offlineAfterUnplug =
        unplugged != fUnpluggedOnRequest.end() && source->GetPortType() == GPortRef::kPortOffline;
    if (unplugged != fUnpluggedOnRequest.end())
        fUnpluggedOnRequest.erase(unplugged);
    if (sourceID == fAwaitedUnplugSourceID || offlineAfterUnplug) {
        Trace(L"A source stopped answering as it was meant to: it was to be unplugged", kSourceFile,
              "HandleSourceStoppedAnswering", __LINE__);
        return;
    }
    LoseSource(sourceID, true);
}

void GKDXBrain::WatchIdleConnections() {
    // A wait on a device (an exchange on a worker, a progress window) may be talking on a line.
    if (m_bCollecting || GProgressMonitor::IsAnyMonitorShown() || GetCollectHost().IsApplicationAsleep())
        return;
    for (uint32_t id : GetKDXSourceIDs(0)) {
        GKDXSource* source = GetSourceByID(id);
        if (source == nullptr || source->IsFirmwareUpdating() ||
            source->GetPortType() == GPortRef::kPortOffline)
            continue;
        GKDXCollectHandler* handler = source->GetCollectHandler(0);
        if (handler != nullptr && handler->WatchIdleConnection() != 0)
            source->HandleTroubleCommunicating();
    }
}

// The device of a source was lost: every activity stops, the source goes (or, for a family whose
// device comes back, stays offline with its sensors), and the user is told once, with the cause
// (the device or its cable unplugged, or the device silent): that the run was stopped and its data is
// kept when a run was going, else (stoppedAnswering) that it was unplugged or stopped answering.
void GKDXBrain::LoseSource(uint32_t sourceID, bool stoppedAnswering) {
    GKDXSource* source = GetSourceByID(sourceID);
    if (source == nullptr)
        return;
    // A device that is kept waits for its return; a report the source did not make itself (the
    // firmware worker's of an update that failed) ends the source.
    const bool lostDevice = !stoppedAnswering || source->IsTroubleReported();
    const bool keep = lostDevice && KeepsSourceWhenLost(source->GetType());
    // A source kept offline from an earlier loss has nothing more to lose.
    if (keep && source->GetPortType() == GPortRef::kPortOffline)
        return;
    const auto endedRun = std::find(fSourcesLostInRun.begin(), fSourcesLostInRun.end(), sourceID);
    const bool inRun = endedRun != fSourcesLostInRun.end() ||
                       (m_bCollecting && std::find(m_collectingSourceIDs.begin(), m_collectingSourceIDs.end(),
                                                   sourceID) != m_collectingSourceIDs.end());
    if (endedRun != fSourcesLostInRun.end())
        fSourcesLostInRun.erase(endedRun);
    // A run going stops with the loss, whether or not the device took part in it: the notice then
    // tells that the run was stopped and how to keep it.
    const bool stopsRun = inRun || m_bCollecting;
    const std::wstring description = source->GetSourceDescription(false);
    // The lost device's part of the run stops first, its rows handed over; the run then stops as the
    // user's Stop stops it: a device still connected that hands its readings over late gives the last
    // row its reading of that moment, so the lost device's last readings keep their rows. Then every
    // activity stops, each source's rows in the latest run's columns.
    if (m_bCollecting) {
        StopSourceActivity(sourceID);
        StopCollection();
    }
    StopSourceActivity(0);
    // Its line is looked at before it is closed: an unplug the poll reported is one by itself.
    const bool unplugged =
        !stoppedAnswering || source->GetTroubleCause() == GKDXSource::ELossCause::kUnplugged;
    if (inRun)
        TrimUnmeasuredLastRows(sourceID);
    if (keep && !GetSensorPtrVector(std::wstring(), sourceID).empty())
        KeepLostSourceOffline(sourceID);
    else
        DestroyKDXSource(sourceID, true);
    // One notice per device, whichever of its losses (unplugged, no answer) comes first.
    if (std::find(fLostSourceNotices.begin(), fLostSourceNotices.end(), sourceID) != fLostSourceNotices.end())
        return;
    if (!stopsRun && !stoppedAnswering)
        return;
    fLostSourceNotices.push_back(sourceID);
    const std::wstring key = stopsRun
                                 ? (unplugged ? L"IDSX_DEVICE_UNPLUGGED_DURING_COLLECTION"
                                              : L"IDSX_DEVICE_STOPPED_ANSWERING_DURING_COLLECTION")
                                 : (unplugged ? L"IDSX_SOURCE_UNPLUGGED" : L"IDSX_SOURCE_STOPPED_ANSWERING");
    MessageBox(ReplaceAllInString(GetStringByKey(key), GetStringByKey(key + L"_SUB"), description));
}

// The lost device's source lets its line go and stays, offline, with its sensors and their columns;
// the collection set-up stays the document's own. The device connected again, from its Connect menu
// (AddOnlineSource) or plugged in, pairs with it in the automatic set-up and takes its sensors over.
void GKDXBrain::KeepLostSourceOffline(uint32_t sourceID) {
    GKDXSource* source = GetSourceByID(sourceID);
    if (source == nullptr)
        return;
    // Disconnected as the user's Disconnect does: the live-readout bar lets the device's button go,
    // and the source's setup window goes out of sight as the Disconnect's goes with its source, so no
    // stale reading stays on show.
    DisconnectKDXSource(sourceID);
    GetCollectHost().HideSensorSetupWindow(sourceID);
    // Named as an offline source is: the Disconnect and Sensor Setup menus no longer list it on the
    // port it let go, which another device may take.
    NameNewSource(source);
    m_bCollectionSettingsFromDocument = true;
    Trace(L"The lost device's source is kept offline with its sensors: " +
              source->GetSourceDescription(false),
          kSourceFile, "KeepLostSourceOffline", __LINE__);
    PostAsyncMessageNoData(kApplicationObjectID, kMsgKDXRefreshWindows, kSourceFile, "KeepLostSourceOffline",
                           __LINE__);
    PostAsyncMessageNoData(kBrainObjectID, kMsgKDXResumeLiveReadouts, kSourceFile, "KeepLostSourceOffline",
                           __LINE__);
}

void GKDXBrain::TrimUnmeasuredLastRows(uint32_t lostSourceID) {
    GDataSet* latest = GetLatestDataSetPtr();
    if (latest == nullptr)
        return;
    GColumn* time = latest->GetColumn(latest->GetColumnIDFromMatchTag(kTimeMatchTag));
    // The run's sensor columns, and those of each device still connected.
    std::vector<GColumn*> measured;
    std::map<uint32_t, std::vector<GColumn*>> kept;
    for (GKDXSensor* sensor : GetSensorPtrVector(std::wstring()))
        for (uint32_t id : sensor->GetColumnIDs())
            if (GColumn* column = latest->GetColumn(id)) {
                measured.push_back(column);
                const uint32_t sourceID = sensor->GetSourceID();
                const GKDXSource* source = GetSourceByID(sourceID);
                if (sourceID != lostSourceID && source != nullptr && !source->IsTroubleReported() &&
                    source->GetPortType() != GPortRef::kPortOffline)
                    kept[sourceID].push_back(column);
            }
    if (measured.empty())
        return;
    const auto valueAt = [](const GColumn* column, size_t row) {
        double value = NAN;
        return row < column->GetNumRows() && column->GetValue(static_cast<uint32_t>(row), value, true) &&
               std::isfinite(value);
    };
    const auto timeAt = [time](size_t row) {
        double value = NAN;
        return time != nullptr && row < time->GetNumRows() &&
                       time->GetValue(static_cast<uint32_t>(row), value, true)
                   ? value
                   : NAN;
    };
    // Each device still connected: the time of its last reading and the time between its last two
    // (its own pace, which may be slower than the run's); unknown with fewer than two readings.
    struct SPace {
        std::vector<GColumn*> columns;
        double last = NAN;
        double step = NAN;
    };
    std::vector<SPace> paces;
    for (auto& [sourceID, columns] : kept) {
        SPace pace{columns};
        size_t rows = 0;
        for (const GColumn* column : columns)
            rows = std::max(rows, column->GetNumRows());
        for (size_t r = rows; r > 0; --r) {
            const bool any = std::any_of(columns.begin(), columns.end(),
                                         [&](const GColumn* c) { return valueAt(c, r - 1); });
            if (!any)
                continue;
            if (std::isnan(pace.last)) {
                pace.last = timeAt(r - 1);
            } else {
                pace.step = pace.last - timeAt(r - 1);
                break;
            }
        }
        if (std::isfinite(pace.last) && std::isfinite(pace.step) && pace.step > 0.0)
            paces.push_back(pace);
    }
    // A row is kept only with what was measured: the last rows go while none of the run's sensors
    // holds a number in them, or while a device still connected, due to read at the row's time by its
    // own pace, did not (its reading of that moment never came: the run ended before it) and only the
    // lost device's reading stands in them.
    size_t rows = 0;
    for (const GColumn* column : measured)
        rows = std::max(rows, column->GetNumRows());
    if (time != nullptr)
        rows = std::max(rows, time->GetNumRows());
    while (rows > 0) {
        const size_t row = rows - 1;
        bool keep =
            std::any_of(measured.begin(), measured.end(), [&](const GColumn* c) { return valueAt(c, row); });
        // A row that a device still connected measured stays, whatever another one had not handed
        // over yet: a reading taken is never dropped.
        const bool keptMeasured = std::any_of(kept.begin(), kept.end(), [&](const auto& entry) {
            return std::any_of(entry.second.begin(), entry.second.end(),
                               [&](const GColumn* c) { return valueAt(c, row); });
        });
        const double t = timeAt(row);
        for (const SPace& pace : paces) {
            if (!keep || keptMeasured || !std::isfinite(t))
                break;
            const bool due = t >= pace.last + pace.step * 0.9;
            if (due && std::none_of(pace.columns.begin(), pace.columns.end(),
                                    [&](const GColumn* c) { return valueAt(c, row); }))
                keep = false;
        }
        if (keep)
            break;
        --rows;
    }
    std::vector<GColumn*> trimmed = measured;
    if (time != nullptr)
        trimmed.push_back(time);
    for (GColumn* column : trimmed)
        if (column->GetNumRows() > rows)
            column->DeleteRows(static_cast<uint32_t>(rows), kNoRow);
}

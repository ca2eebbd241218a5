// The brain's answers to devices coming and going: a USB device plugged in (316) or unplugged (317),
// and a source that stopped answering (267). A device lost in the middle of a run stops the run; the
// rows read so far stay in the latest run and the user is told once.
#include "collect/GKDXBrain.h"

#include "collect/GCollectHost.h"
#include "collect/GKDXSource.h"

#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_HotPlug.cpp";
constexpr int32_t kPlugRetries = 10;
constexpr int32_t kTessaroSettleMS = 1000;

std::atomic<int32_t> gPlugRetryWaitMS{1000};

} // namespace

void GKDXBrain::SetPlugRetryWaitMS(int32_t milliseconds) {
    gPlugRetryWaitMS = std::max(milliseconds, 0);
}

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
    int32_t type = DetermineSourceTypeFromPortRef(*port);
    if (type == 0) {
        Trace(L"*** Could not resolve source type for a given port ref.", kSourceFile, "HandleUSBPlugged",
              __LINE__);
    } else {
        if (type == kTypeSourceKDXTessaro)
            OSSleepMilliseconds(kTessaroSettleMS);
        const uint32_t sourceID = CreateKDXSource(type, *port);
        if (GKDXSource* source = GetSourceByID(sourceID)) {
            const double version = source->GetVersionNumber();
            if (version == -1.0) {
                // A device that is still starting up gets a few more chances to answer.
                const bool ready = source->IsDeviceReady();
                DestroyKDXSource(sourceID, true);
                for (int32_t i = 0; ready && i < kPlugRetries; ++i) {
                    OSSleepMilliseconds(gPlugRetryWaitMS);
                    type = DetermineSourceTypeFromPortRef(*port);
                    const uint32_t againID = type != 0 ? CreateKDXSource(type, *port) : 0;
                    GKDXSource* again = GetSourceByID(againID);
                    if (again == nullptr)
                        continue;
                    if (again->GetVersionNumber() == -1.0)
                        DestroyKDXSource(againID, true);
                    break;
                }
            } else if ((source->IsFirmwareUpdating() || source->GetRequiredFirmwareVersion() > version) &&
                       m_bConflictDialogShown) {
                DestroyKDXSource(sourceID, true);
            }
        }
    }
    if (!GetCollectHost().IsInModalDialog())
        PostAsyncMessageNoData(kBrainObjectID, kMsgKDXChooseDefaultPageText, kSourceFile, "HandleUSBPlugged",
                               __LINE__);
}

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
    if (source != nullptr && !source->IsFirmwareUpdating())
        LoseSource(source->GetID(), false);
    if (!GetCollectHost().IsInModalDialog())
        PostAsyncMessageNoData(kBrainObjectID, kMsgKDXChooseDefaultPageText, kSourceFile,
                               "HandleUSBUnplugged", __LINE__);
}

void GKDXBrain::HandleSourceStoppedAnswering(uint32_t sourceID) {
    if (GetSourceByID(sourceID) == nullptr) {
        Trace(L"Trouble reported for a source that is gone", kSourceFile, "HandleSourceStoppedAnswering",
              __LINE__);
        return;
    }
    LoseSource(sourceID, true);
}

void GKDXBrain::LoseSource(uint32_t sourceID, bool stoppedAnswering) {
    GKDXSource* source = GetSourceByID(sourceID);
    if (source == nullptr)
        return;
    const bool inRun = m_bCollecting && std::find(m_collectingSourceIDs.begin(), m_collectingSourceIDs.end(),
                                                  sourceID) != m_collectingSourceIDs.end();
    const std::wstring description = source->GetSourceDescription(false);
    // The run stops: each source hands the rows it read to the latest run's columns first.
    StopSourceActivity(0);
    DestroyKDXSource(sourceID, true);
    // One notice per device, whichever of its losses (unplugged, no answer) comes first.
    if (std::find(fLostSourceNotices.begin(), fLostSourceNotices.end(), sourceID) != fLostSourceNotices.end())
        return;
    if (inRun) {
        fLostSourceNotices.push_back(sourceID);
        MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_DEVICE_LOST_DURING_COLLECTION"),
                                      GetStringByKey(L"IDSX_DEVICE_LOST_DURING_COLLECTION_SUB"),
                                      description));
    } else if (stoppedAnswering) {
        fLostSourceNotices.push_back(sourceID);
        MessageBox(ReplaceAllInString(GetStringByKey(L"IDSX_SOURCE_STOPPED_ANSWERING"),
                                      GetStringByKey(L"IDSX_SOURCE_STOPPED_ANSWERING_SUB"), description));
    }
}

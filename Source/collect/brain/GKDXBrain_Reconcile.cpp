// The brain settles the sensor conflict list: silently, by a question or through the dialog.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SAutoIDValue.h"
#include "collect/sensors/SSensorConflictDialogRecord.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogs.h"
#include "core/OSServices.h"
#include "devices/GPortRef.h"

#include <algorithm>
#include <any>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Reconcile.cpp";

bool AllSettled(const SSensorConflictList& conflicts) {
    return std::all_of(conflicts.begin(), conflicts.end(), [](const SSensorConflict& record) {
        return record.m_kind == SSensorConflict::kSettled;
    });
}

bool AnyNeedsDecision(const SSensorConflictList& conflicts) {
    return std::any_of(conflicts.begin(), conflicts.end(), [](const SSensorConflict& record) {
        return record.m_kind == SSensorConflict::kNeedsDecision;
    });
}

// The sensor the record proposes for a document sensor's channel stands for that sensor: the same
// name, or two catalogue records of one (named) family.
bool IsRelatedSensor(const std::wstring& documentName, const std::wstring& proposedName) {
    if (documentName == proposedName)
        return true;
    SSensorRecord document;
    SSensorRecord proposed;
    if (!FindSensorRecordByIDName(documentName, &document) ||
        !FindSensorRecordByIDName(proposedName, &proposed))
        return false;
    return !document.m_SensorFamily.empty() && document.m_SensorFamily == proposed.m_SensorFamily;
}

} // namespace

// Every live source's full identification of its channels, in live-source order.
bool GKDXBrain::GetFullIdentificationOfAllSources(std::vector<std::vector<SAutoIDValue>>* lists) {
    if (!Assert(lists != nullptr, kSourceFile, "GetFullIdentificationOfAllSources", __LINE__, L"No list"))
        return true;
    lists->clear();
    for (uint32_t id : GetLiveSourceIDs(0)) {
        std::vector<SAutoIDValue> values;
        // Every live source keeps its place in the lists, even one that has gone meanwhile.
        if (GKDXSource* source = GetSourceByID(id, true))
            source->FullIdentifyAllChannels(&values);
        lists->push_back(std::move(values));
    }
    return true;
}

// True: apply the (possibly changed) list; false: keep the document's set-up.
bool GKDXBrain::ReconcileSensorConflicts(std::vector<std::vector<SAutoIDValue>>* primary,
                                         SSensorConflictList* conflicts) {
    if (!Assert(primary != nullptr && conflicts != nullptr, kSourceFile, "ReconcileSensorConflicts", __LINE__,
                L"No lists"))
        return false;
    KeepSensorsOfAbsentDevices(conflicts);
    if (AllSettled(*conflicts))
        return true;
    if (m_autoSetupCount > 0) {
        ResolveAllConflicts(conflicts);
        return true;
    }

    GCollectHost& host = GetCollectHost();
    if (GetSensorPtrVector(kSensorsAll).empty()) {
        if (host.IsDocumentOpenedAsTemplate()) {
            ResolveAllConflicts(conflicts);
            return true;
        }
        if (!host.IsDocumentSensorConflictEnabled())
            return false;
        const int button = CustomMessageBox(
            GetStringByKey(L"IDSX_SENSOR_CONFLICT_TITLE"), GetStringByKey(L"IDSX_EMPTY_FILE_CONFLICT"),
            {GetStringByKey(L"IDSX_USE_FILE_ASIS"), GetStringByKey(L"IDSX_SETUP_USING_SENSORS")});
        if (button == 0)
            return false;
        m_bSensorFollowUpSuppressed = false;
        ResolveAllConflicts(conflicts);
        return true;
    }
    if (!AnyNeedsDecision(*conflicts))
        return true;

    // While the dialog is open no live readouts start and no newly connected source asks for
    // another set-up; both come back as they were when it closes.
    struct StConflictDialogScope {
        StConflictDialogScope(GKDXBrain& brain, GCollectHost& host)
            : fBrain(brain), fHost(host), fAutoSetupAfterConnect(brain.m_bAutoSetupAfterConnect) {
            fHost.PreventSleep();
            fBrain.m_bLiveReadoutsHeld = true;
            fBrain.m_bAutoSetupAfterConnect = false;
        }
        ~StConflictDialogScope() {
            fBrain.m_bAutoSetupAfterConnect = fAutoSetupAfterConnect;
            fBrain.m_bLiveReadoutsHeld = false;
            fHost.AllowSleep();
        }
        StConflictDialogScope(const StConflictDialogScope&) = delete;
        StConflictDialogScope& operator=(const StConflictDialogScope&) = delete;

        GKDXBrain& fBrain;
        GCollectHost& fHost;
        const bool fAutoSetupAfterConnect;
    };
    StConflictDialogScope scope(*this, host);
    SSensorConflictDialogRecord record;
    record.m_conflicts = *conflicts;
    record.m_primaryLists = *primary;
    // The platform answers for this dialog by building its logic on the record: the dialog runs from
    // its constructor and leaves the user's decisions and whether every missing sensor was located in
    // the record.
    if (!AnswerDialog("LXSensorConflictDlg", std::any(&record)))
        return false;
    *conflicts = std::move(record.m_conflicts);
    return record.m_answer;
}

void GKDXBrain::KeepSensorsOfAbsentDevices(SSensorConflictList* conflicts) const {
    for (SSensorConflict& record : *conflicts) {
        if (record.m_kind != SSensorConflict::kNeedsDecision || !record.HasDocumentSide() ||
            record.HasLiveSide())
            continue;
        const GKDXSource* source = GetSourceByID(record.m_documentSourceID);
        if (source == nullptr || source->GetPortType() != GPortRef::kPortOffline ||
            !GetLiveSourceIDs(source->GetType()).empty())
            continue;
        record.m_liveSourceID = record.m_documentSourceID;
        record.m_liveChannel = record.m_documentChannel;
        record.m_sensorToUse = record.m_documentSensorName;
        record.m_kind = SSensorConflict::kSettled;
    }
}

void GKDXBrain::ResolveAllConflicts(SSensorConflictList* conflicts) {
    if (!Assert(conflicts != nullptr, kSourceFile, "ResolveAllConflicts", __LINE__, L"No list"))
        return;
    size_t i = 0;
    while (i < conflicts->size()) {
        if ((*conflicts)[i].m_kind != SSensorConflict::kNeedsDecision) {
            ++i;
            continue;
        }
        const SSensorConflict decided = (*conflicts)[i];
        bool related = false;
        bool removed = false;
        for (SSensorConflict& other : *conflicts) {
            if (other == decided || other.m_liveSourceID != decided.m_documentSourceID ||
                other.m_liveChannel != decided.m_documentChannel ||
                !IsRelatedSensor(decided.m_documentSensorName, other.m_sensorToUse))
                continue;
            related = true;
            if (!other.HasDocumentSide()) {
                // The identified sensor is the document's one: it takes the document sensor's place.
                other.m_documentSourceID = decided.m_documentSourceID;
                other.m_documentChannel = decided.m_documentChannel;
                removed = true;
            }
            break;
        }
        if (removed) {
            conflicts->erase(conflicts->begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!related) {
            const GKDXSensor* sensor =
                GetSensorForChannelIndex(decided.m_documentSourceID, decided.m_documentChannel);
            Assert(sensor != nullptr, kSourceFile, "ResolveAllConflicts", __LINE__,
                   L"A document sensor that needs a decision is not the brain's");
            // A sensor that cannot identify itself stays where the document had it.
            if (sensor != nullptr && sensor->GetReportedAutoID() == 0) {
                SSensorConflict& record = (*conflicts)[i];
                record.m_liveSourceID = record.m_documentSourceID;
                record.m_liveChannel = record.m_documentChannel;
                record.m_sensorToUse = record.m_documentSensorName;
            }
        }
        ++i;
    }
    for (SSensorConflict& record : *conflicts)
        if (record.HasLiveSide() || record.HasDocumentSide())
            record.m_kind = SSensorConflict::kSettled;
}

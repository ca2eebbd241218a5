// The collection set-up dialog and the application of the settings the user confirmed.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/OSCollectionDialogs.h"
#include "collect/framework/GKDXSource.h"
#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSServices.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>

namespace {

// Runs the set-up dialog on a copy of the collection settings and, once the user confirms, brings
// the latest run, its columns and the sources' collect handlers into line with the result.
// UserSetUpCollection compares the old and new records first, using the header helpers, and turns
// the differences into flags that decide whether the user is asked about storing the run and
// whether columns are rebuilt. The record behind fCollectionRecord is overwritten midway, so
// whatever is needed of the old settings must be read before that. The app messages about the run
// length and the display go out last, after the handlers are created anew.
constexpr char kSourceFile[] = "GKDXBrain_SetUpCollection";

// All three parts must match, so a change to the short name alone already counts as a different
// header.
bool SameHeader(const SColumnHeader& a, const SColumnHeader& b) {
    return a.m_name == b.m_name && a.m_shortName == b.m_shortName && a.m_units == b.m_units;
}

bool EWEHeadersDiffer(const GCollectionRecord& before, const GCollectionRecord& after) {
    if (before.m_numEWEColumns != after.m_numEWEColumns)
        return true;
    // Headers beyond the count in use are ignored: with 2 columns, headers 0 and 1 are compared
    // and an edit to header 2 changes nothing. The cap keeps the index within the stored headers
    // when the count is larger.
    const uint32_t used = std::min(after.m_numEWEColumns, GCollectionRecord::kEWEHeaderCount);
    for (uint32_t i = 0; i < used; ++i)
        if (!SameHeader(before.GetEWEColumnHeader(i), after.GetEWEColumnHeader(i)))
            return true;
    return false;
}

// GPS speed and direction mean nothing against entered or selected events.
void ShowGPSSpeedAndDirectionColumns(bool show) {
    auto* world = dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
    if (world == nullptr)
        return;
    // Walks the columns of the whole data world, not just those of the latest run; an ID that
    // resolves to no column is skipped.
    for (uint32_t id : world->GetColumnIDs()) {
        auto* column = dynamic_cast<GColumn*>(GetObjectByID(id));
        if (column != nullptr && (column->m_geoRole == kGeoSpeed || column->m_geoRole == kGeoDirection))
            column->SetVisible(show);
    }
}

} // namespace

// Returns 1 only when the dialog is cancelled while the mode is gas chromatograph. A confirmed
// dialog and a cancel in another mode both give 0, so 0 does not tell the caller that settings
// were applied.
int32_t GKDXBrain::UserSetUpCollection() {
    Trace(L"Entering UserSetUpCollection", kSourceFile, "UserSetUpCollection", __LINE__);
    GCollectionRecord& current = *fCollectionRecord;
    ValidateTriggerSourceAndChannel();
    const std::pair<uint32_t, int32_t> triggerSensor = GetTriggerSourceAndChannel();
    current.m_triggerRecord.m_triggerSourceID = static_cast<int32_t>(triggerSensor.first);
    current.m_triggerRecord.m_triggerChannel = triggerSensor.second;

    // Copied after the trigger sensor is filled in, so the dialog starts with the resolved sensor
    // and the later comparison has the same trigger on both sides unless the dialog changes it.
    GCollectionRecord working = current;
    const bool wasChromatograph = current.m_collectionMode == GCollectionRecord::kModeGasChromatograph;
    if (!OSDataCollectionDialog(&working)) {
        Trace(L"Leaving UserSetUpCollection: cancelled", kSourceFile, "UserSetUpCollection", __LINE__);
        return wasChromatograph ? 1 : 0;
    }
    // Only the modified mark depends on this comparison. Confirming without a change still
    // recreates the handlers and clears undo and redo below.
    if (!working.Equals(current))
        GetCollectHost().SetDocumentModified();

    SetTriggerSensor(static_cast<uint32_t>(working.m_triggerRecord.m_triggerSourceID),
                     working.m_triggerRecord.m_triggerChannel);
    if (working.m_collectionMode != GCollectionRecord::kModeTime)
        working.m_bTriggerEnabled = false;
    current.m_triggerRecord.m_triggerSourceID = 0;
    current.m_triggerRecord.m_triggerChannel = -1;

    const int32_t oldMode = current.m_collectionMode;
    const int32_t newMode = working.m_collectionMode;
    // Each length is converted with its own record's unit, so after a change of unit the two
    // numbers are on different scales.
    const double oldLength = ConvertSecondsToTimeUnits(current.m_maxDuration, current.m_timeUnit);
    const double newLength = ConvertSecondsToTimeUnits(working.m_maxDuration, working.m_timeUnit);
    const bool timeUnitDiffers = current.m_timeUnit != working.m_timeUnit;
    const bool oldUseTime = current.m_bSelectedEventUseTime;

    // Each of the three means the latest run's columns no longer fit and are rebuilt.
    bool headersChanged = false;
    bool unitChanged = false;
    bool timeUnitChanged = false;
    bool ask = false;
    if (oldMode == newMode) {
        const bool sameUseTime = oldUseTime == working.m_bSelectedEventUseTime;
        if (newMode == GCollectionRecord::kModeEventsWithEntry)
            headersChanged = EWEHeadersDiffer(current, working);
        else if (newMode == GCollectionRecord::kModeSelectedEvents && sameUseTime)
            unitChanged = working.m_bSelectedEventUseTime
                              ? timeUnitDiffers
                              : !SameHeader(current.m_selectedEventHeader, working.m_selectedEventHeader);
        else if (newMode == GCollectionRecord::kModeTime)
            timeUnitChanged = timeUnitDiffers;

        // Switching selected events between time and an entered header changes what the run's
        // columns mean, so it is treated like a change of mode.
        if (newMode == GCollectionRecord::kModeSelectedEvents && !sameUseTime) {
            ask = true;
        } else if ((newMode == GCollectionRecord::kModeTime && timeUnitDiffers) ||
                   (newMode == GCollectionRecord::kModeSelectedEvents && sameUseTime && timeUnitDiffers)) {
            // The run's times would read in the wrong unit: kept aside without a question.
            if (LatestRunHasData(false))
                StoreLatestRun(false);
            ClearLatestRunColumns(true);
        }
    } else {
        ShowGPSSpeedAndDirectionColumns(newMode != GCollectionRecord::kModeEventsWithEntry &&
                                        newMode != GCollectionRecord::kModeSelectedEvents);
        ask = true;
    }
    if (ask) {
        // The question appears only when there is data to lose. The columns are cleared whatever
        // the answer, so a "no" leaves the run unstored.
        if (LatestRunHasData(false) && YesNo(GetStringByKey(L"IDSX_STORE_LATEST_RUN")))
            StoreLatestRun(false);
        ClearLatestRunColumns(true);
    }

    // From here on current holds the new settings; the old ones survive only in the locals taken
    // above.
    current = working;
    std::fill(m_eweColumnIDs.begin(), m_eweColumnIDs.end(), 0);
    current.SetMaxDuration(current.m_maxDuration);
    PostAsyncMessageNoData(kTypeKDXBrain, kMsgKDXResumeLiveReadouts, kSourceFile, "UserSetUpCollection",
                           __LINE__);

    // Time-based and selected events that use the time share the time column.
    const bool sameColumns = !timeUnitDiffers && ((oldMode == GCollectionRecord::kModeTime &&
                                                   newMode == GCollectionRecord::kModeSelectedEvents &&
                                                   working.m_bSelectedEventUseTime) ||
                                                  (oldMode == GCollectionRecord::kModeSelectedEvents &&
                                                   newMode == GCollectionRecord::kModeTime && oldUseTime));
    const std::vector<uint32_t> sourceIDs = GetKDXSourceIDs(0);
    auto recreateHandlers = [this, &sourceIDs]() {
        for (uint32_t id : sourceIDs)
            if (GKDXSource* source = GetSourceByID(id, true))
                source->KDXCreateCollectHandler();
    };
    GDataSet* latest = GetLatestDataSetPtr();
    // A mode change alone need not rebuild: going from time-based to selected events that use the
    // time, with the same unit, sets ask but also sameColumns, and the columns stay.
    if ((ask && !sameColumns) || headersChanged || unitChanged || timeUnitChanged) {
        HandlePrimaryColumns(true, false);
    } else {
        recreateHandlers();
        if (latest != nullptr)
            if (auto* time = dynamic_cast<GColumn*>(GetObjectByID(latest->GetTimeColumnID())))
                time->m_bRecomputeTimePlaces = true;
    }
    recreateHandlers();

    if (newMode == GCollectionRecord::kModeTime || newMode == GCollectionRecord::kModeGasChromatograph) {
        SCollectionExtension change;
        // Column 0 stands for no latest run.
        change.m_timeColumnID = latest != nullptr ? latest->GetTimeColumnID() : 0;
        change.m_oldDuration = oldLength;
        change.m_newDuration = newLength;
        SendAppMessage(kMsgKDXCollectionExtended, &change);
    }
    GetCollectHost().ClearUndoAndRedo();
    SendAppMessage(kMsgRefreshDisplay, nullptr);
    Trace(L"Leaving UserSetUpCollection", kSourceFile, "UserSetUpCollection", __LINE__);
    return 0;
}

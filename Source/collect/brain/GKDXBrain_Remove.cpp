// The collection defaults from the sensors, the single-sensor update and a sensor's removal.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Turns the set of connected sensors into collection settings and keeps the latest run in step
// when a sensor arrives or leaves. An arriving single sensor goes through the defaults
// calculation, which writes mode, length and sample interval into the shared collection record,
// and then listeners are told the old and new length. A removal first settles the sensor's
// columns, then deletes the sensor, and tidies the run only if none of those columns was kept.
// Both paths fetch the latest run again after steps that may replace or delete it, so a pointer to
// it should not be carried across such steps.
constexpr char kSourceFile[] = "GKDXBrain_Remove.cpp";
constexpr int32_t kInsertCartesianGraph = 197;
// A new automatic graph of a time-based run of more samples shows no point protectors.
constexpr uint32_t kMostSamplesWithPointProtectors = 50;

bool IsManualSensorConfiguration() {
    // With no such key the fallback 0.0 counts as automatic; only exactly 1.0 means manual.
    return GetStringNumberByKey(L"IDSX_MANUAL_SENSOR_CONFIG", 0.0) == 1.0;
}

bool IsIndependentTag(const std::wstring& tag) {
    // Three tags must match exactly, while "EWE" counts anywhere in the tag, so "Time2" is not
    // independent but "xEWE1" is.
    return tag == L"Time" || tag == L"RowIndex" || tag == L"Wavelength" ||
           tag.find(L"EWE") != std::wstring::npos;
}

GDataWorld* DataWorld() {
    return dynamic_cast<GDataWorld*>(GetObjectByID(kTypeDataWorld));
}

bool AllHaveIDName(const std::vector<GKDXSensor*>& sensors, const wchar_t* idName) {
    // The empty test matters: all_of is true for an empty list, so without it having no sensors
    // would select the full spectrum mode.
    return !sensors.empty() &&
           std::all_of(sensors.begin(), sensors.end(),
                       [idName](const GKDXSensor* sensor) { return sensor->GetSensorIDName() == idName; });
}

// The page arranges its objects again, none of them selected.
void ArrangePage(uint32_t pageID) {
    GCollectHost& host = GetCollectHost();
    host.RequestAutoArrange(pageID);
    host.SelectAllOnPage(pageID, false);
}

// The pages that reported themselves, each once.
void ArrangePages(const std::vector<uint32_t>& pages) {
    // Zero ids are dropped and the first appearance keeps its place: 3, 0, 3, 5 arranges page 3,
    // then page 5.
    std::vector<uint32_t> unique;
    for (uint32_t id : pages)
        if (id != 0 && std::find(unique.begin(), unique.end(), id) == unique.end())
            unique.push_back(id);
    for (uint32_t id : unique)
        ArrangePage(id);
}

} // namespace

// The collection mode, length and time between samples from the connected sensors' defaults.
void GKDXBrain::SetCollectionDefaultsFromSensors() {
    GCollectionRecord& settings = *fCollectionRecord;
    // The special modes are decided on all sensors, but lengths and intervals come from the input
    // sensors alone, so both lists are needed.
    const std::vector<GKDXSensor*> all = GetSensorPtrVector(std::wstring());
    const std::vector<GKDXSensor*> inputs = GetSensorPtrVector(int32_t{kSensorsInput});
    // One sensor of another kind is enough to fall through to the time-based defaults below.
    if (AllHaveIDName(all, kSensorIDSpectrometerFullSpectrum)) {
        settings.m_collectionMode = GCollectionRecord::kModeFullSpectrum;
        HandlePrimaryColumns(true, false);
        m_bDefaultsFollowSensors = false;
        return;
    }
    if (AllHaveIDName(all, kSensorIDGasChromatograph)) {
        settings.m_collectionMode = GCollectionRecord::kModeGasChromatograph;
        // The unit is set before the axis and the decimal places are refreshed below. The length
        // is still handed over as samples times interval, without conversion to minutes.
        settings.m_timeUnit = kTimeUnitMinutes;
        if (!inputs.empty()) {
            const SSensorRecord& first = inputs.front()->GetSensorRecord();
            settings.SetMaxDuration(first.m_NumSamples * first.m_Delta);
            settings.SetDeltaT(first.m_Delta);
        }
        SetTimeAxisForGraphs();
        SetNumPlacesForTime();
        HandlePrimaryColumns(true, false);
        m_bDefaultsFollowSensors = false;
        return;
    }
    // A single input sensor always sets the defaults. Several do so only while
    // m_bDefaultsFollowSensors is set, and each completed pass clears it, so later calls with
    // several sensors leave the settings alone until it is set again elsewhere.
    if (inputs.empty() || (inputs.size() > 1 && !m_bDefaultsFollowSensors))
        return;
    double longest = 0.0;
    double smallestDelta = 100000.0;
    double largestMaxDelta = 0.0;
    for (const GKDXSensor* sensor : inputs) {
        const SSensorRecord& record = sensor->GetSensorRecord();
        longest = std::max(longest, record.m_NumSamples * record.m_Delta);
        smallestDelta = std::min(smallestDelta, record.m_Delta);
        largestMaxDelta = std::max(largestMaxDelta, record.m_MaxDelta);
    }
    if (!IsManualSensorConfiguration()) {
        settings.SetMaxDuration(longest);
        // The run is as long as the longest sensor needs, and the interval is the smallest default
        // but never below any sensor's m_MaxDelta. With 200 samples at 0.05 and 100 at 0.5, and
        // m_MaxDelta 0 and 0.1, the length is max(10, 50) = 50 and the interval max(0.1, 0.05) =
        // 0.1.
        settings.SetDeltaT(std::max(largestMaxDelta, smallestDelta));
        // The sources validate only after both the length and the interval are in the record.
        for (uint32_t id : GetKDXSourceIDs(0))
            if (GKDXSource* source = GetSourceByID(id))
                source->ValidateSettings();
        SetTimeAxisForGraphs();
        SetNumPlacesForTime();
    }
    m_bDefaultsFollowSensors = false;
}

// The one input sensor was dropped on a channel of the source.
void GKDXBrain::UpdateForSingleSensor(uint32_t sourceID) {
    GDataSet* latest = GetLatestDataSetPtr();
    Assert(latest != nullptr, kSourceFile, "UpdateForSingleSensor", __LINE__, L"No latest run");
    SCollectionExtension change;
    change.m_timeColumnID = latest != nullptr ? latest->GetTimeColumnID() : 0;
    // Must be taken before the defaults are set, because that call can overwrite both the length
    // and the unit it is expressed in.
    change.m_oldDuration =
        ConvertSecondsToTimeUnits(fCollectionRecord->m_maxDuration, fCollectionRecord->m_timeUnit);
    SetCollectionDefaultsFromSensors();
    HandlePrimaryColumns(!IsManualSensorConfiguration(), false);
    // The collect handler is made after the defaults and primary columns are settled, so it does
    // not start from the previous settings.
    if (GKDXSource* source = GetSourceByID(sourceID, true))
        source->KDXCreateCollectHandler();
    SetNumPlacesForTime();
    change.m_newDuration =
        ConvertSecondsToTimeUnits(fCollectionRecord->m_maxDuration, fCollectionRecord->m_timeUnit);
    // The message carries the address of a local, so a receiver must not keep the pointer after
    // the call.
    SendMessageToID(kTypeAppBrain, kMsgKDXCollectionExtended, &change);
    if (m_bLiveReadoutsEnabled)
        StartAllLiveReadouts();
    GetCollectHost().ClearUndoAndRedo();
}

// Takes the sensor off the channel: its columns with data stay, marked for a matching sensor;
// empty ones go unless keepColumns.
void GKDXBrain::RemoveSensorFromChannel(uint32_t sourceID, int32_t channel, bool evenWhileOpening,
                                        bool keepColumns) {
    Trace(L"Brain-RemoveSensorFromChannel");
    GDataWorld* world = DataWorld();
    Assert(world != nullptr, kSourceFile, "RemoveSensorFromChannel", __LINE__, L"No data world");
    GCollectHost& host = GetCollectHost();
    // Read before anything changes, and put back near the end, so removing a sensor does not by
    // itself alter the document's modified state.
    const bool wasModified = host.IsDocumentModified();
    // Lives until the method returns, by the early return as well, so it spans the column work,
    // the deletion and the tidying.
    StStopKDXActivity stopActivity;
    GKDXSensor* sensor = GetSensorForChannelIndex(sourceID, channel);
    if (!Assert(sensor != nullptr, kSourceFile, "RemoveSensorFromChannel", __LINE__,
                L"No sensor on the channel")) {
        Trace(L"Brain-RemoveSensorFromChannel-end");
        return;
    }
    if (sensor->GetTriggerFlag()) {
        fCollectionRecord->m_bTriggerEnabled = false;
        // NaN leaves no usable trigger level behind from the departing sensor.
        fCollectionRecord->m_triggerRecord.m_triggerValue = std::numeric_limits<double>::quiet_NaN();
    }

    // The sensor's columns: empty ones go (with automatic set-up), the others wait, marked with the
    // sensor's identity, for a matching sensor to take them over.
    GDataSet* latest = GetLatestDataSetPtr();
    const bool columnWork = latest != nullptr && (!m_bDocumentOpening || evenWhileOpening);
    // Starts true when the columns are not to be touched, which also keeps the tidying below from
    // running. Otherwise it stays false until a column is kept.
    bool keptAny = !columnWork;
    if (columnWork) {
        const bool automaticSetup = host.IsAutomaticSetupEnabled();
        const SSensorRecord& record = sensor->GetSensorRecord();
        const std::vector<uint32_t> ids = sensor->GetColumnIDs();
        // Deletion waits until the loop is done, so the run's columns do not change while they are
        // being looked up.
        std::vector<uint32_t> doomed;
        for (size_t i = 0; i < ids.size(); ++i) {
            GColumn* column = latest->GetColumn(ids[i]);
            if (!Assert(column != nullptr, kSourceFile, "RemoveSensorFromChannel", __LINE__,
                        L"A sensor column is missing"))
                continue;
            column->m_bAllowUserDelete = true;
            // All three conditions are needed for deletion: an empty column is still kept and
            // marked when keepColumns is set or automatic set-up is off.
            if (!column->HasValidValues() && !keepColumns && automaticSetup) {
                doomed.push_back(ids[i]);
                continue;
            }
            column->m_bSensorInputColumn = false;
            column->m_bSensorColumn = false;
            column->m_bFormerSensorColumn = true;
            column->m_formerSensorIDName = record.m_IDName;
            column->m_formerSensorText1 = record.m_SensorSubFamily;
            column->m_formerSensorText2 = record.m_SensorFamily;
            column->m_formerSensorUnits = sensor->GetUnits();
            // The position counts deleted and missing columns too: if the first of two columns is
            // empty and goes, the second is still marked with index 1.
            column->m_formerSensorColumnIndex = int32_t(i);
            keptAny = true;
        }
        if (!doomed.empty() && world != nullptr)
            world->DeleteDataObjects(&doomed);
    }

    // The zero button goes with the last sensor that wanted it, when it came by itself.
    if (sensor->GetSensorRecord().m_ShowZeroButton) {
        bool otherWantsZero = false;
        // The departing sensor is still in the list here, so it has to be excluded by pointer.
        for (const GKDXSensor* other : GetSensorPtrVector(std::wstring()))
            otherWantsZero = otherWantsZero || (other != sensor && other->GetSensorRecord().m_ShowZeroButton);
        if (!otherWantsZero)
            host.HideAutomaticZeroButton();
    }
    // Everything read from the sensor, its record included, must come before this call; the
    // pointer is cleared so that it cannot be used afterwards.
    DeleteSensorInChannel(sourceID, channel);
    sensor = nullptr;

    latest = GetLatestDataSetPtr();
    // With no input sensor left, every column of the run becomes deletable, not just those of the
    // removed sensor.
    if (latest != nullptr && GetSensorPtrVector(int32_t{kSensorsInput}).empty())
        for (uint32_t id : latest->GetColumnIDs(true))
            if (GColumn* column = latest->GetColumn(id))
                column->m_bAllowUserDelete = true;
    if (latest != nullptr && !keptAny)
        TidyLatestRunAfterRemoval();

    if (m_bReportEachSensorChange)
        SensorSetupHasChanged(true);
    SendMessageToID(kTypeMainWindow, kMsgRefreshDisplay, nullptr);
    host.RestoreDocumentModified(wasModified);
    PostAsyncMessageNoData(GetID(), kMsgKDXPrunePhotogateConstants, kSourceFile, "RemoveSensorFromChannel",
                           __LINE__);
    Trace(L"Brain-RemoveSensorFromChannel-end");
}

// The latest run after its last sensor columns went: independent columns, the spectrum mode and,
// when nothing is left, the default data set with its graph.
void GKDXBrain::TidyLatestRunAfterRemoval() {
    GDataWorld* world = DataWorld();
    GDataSet* latest = GetLatestDataSetPtr();
    if (world == nullptr || latest == nullptr)
        return;
    GCollectHost& host = GetCollectHost();
    if (GetSensorPtrVector(std::wstring(kSensorIDSpectrometerFullSpectrum)).empty() &&
        fCollectionRecord->m_collectionMode == GCollectionRecord::kModeFullSpectrum) {
        // The mode goes back to time before the primary columns are handled, and the run is
        // fetched again because that step may have changed it.
        fCollectionRecord->m_collectionMode = GCollectionRecord::kModeTime;
        HandlePrimaryColumns(true, false);
        latest = GetLatestDataSetPtr();
        if (latest == nullptr)
            return;
    }
    std::vector<uint32_t> independent;
    bool allIndependent = true;
    for (uint32_t id : latest->GetColumnIDs(true)) {
        GColumn* column = latest->GetColumn(id);
        // A missing column counts as not independent, so the ids gathered here all had a column.
        // One dependent column, such as a kept manual one, is enough to leave the independent
        // columns in place.
        if (column != nullptr && IsIndependentTag(column->m_matchTag))
            independent.push_back(id);
        else
            allIndependent = false;
    }
    if (allIndependent && !independent.empty()) {
        for (uint32_t id : independent)
            latest->GetColumn(id)->m_bAllowUserDelete = true;
        world->DeleteDataObjects(&independent);
    }
    // Receivers add the ids of affected pages to this list; repeats and zeros are harmless because
    // ArrangePages filters them.
    std::vector<uint32_t> pages;
    SendMessageToID(kTypeAppBrain, kMsgPageDeleteEmptyAutoCreated, &pages);
    ArrangePages(pages);

    latest = GetLatestDataSetPtr();
    if (latest == nullptr || !latest->GetColumnIDs(true).empty())
        return;
    // The run is taken out of the world before it is deleted, so the world no longer lists it;
    // latest must not be used after this.
    world->RemoveChildByID(latest->GetID());
    delete latest;
    if (!world->GetDeletableDataSetNames(true).empty())
        return;
    // Nothing is left to show: the default data set and a graph of it on the current page.
    const uint32_t dataSetID = world->NewDefaultDataSet();
    std::vector<uint32_t> added = {dataSetID};
    SendMessageToID(kTypeAppBrain, kMsgAppNewDataObjects, &added);
    auto* dataSet = dynamic_cast<GDataSet*>(world->FindChildByID(dataSetID));
    const uint32_t pageID = host.GetCurrentPageID();
    const uint32_t graphID = pageID != 0 ? host.CreatePageObjectOnPage(pageID, kInsertCartesianGraph) : 0;
    // Having no current page is accepted and ends quietly below; only a page on which no graph
    // could be made trips the assertion.
    if (!Assert(pageID == 0 || graphID != 0, kSourceFile, "TidyLatestRunAfterRemoval", __LINE__,
                L"No graph was made"))
        return;
    if (graphID == 0)
        return;
    host.ClearGraphColumns(graphID);
    AddAutomaticGraphID(graphID);
    // Exactly 50 samples keep the protectors; 51 in time mode turn them off.
    if (fCollectionRecord->m_collectionMode == GCollectionRecord::kModeTime &&
        fCollectionRecord->m_numSamples > kMostSamplesWithPointProtectors)
        host.SetGraphPointProtectors(graphID, false);
    host.SetGraphTitle(graphID, std::wstring());
    const std::vector<uint32_t> columns =
        dataSet != nullptr ? dataSet->GetColumnIDs(true) : std::vector<uint32_t>();
    // The first column becomes x and the second y, so any other count leaves the graph without
    // columns, though the page is still arranged.
    if (Assert(columns.size() == 2, kSourceFile, "TidyLatestRunAfterRemoval", __LINE__,
               L"The default data set has not two columns")) {
        host.SetGraphXColumn(graphID, columns[0]);
        host.SetGraphYColumns(graphID, {columns[1]});
    }
    ArrangePage(pageID);
}

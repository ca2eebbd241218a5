// The data-collection brain's columns for a sensor: the sensor's first column in the latest run,
// taken over from its earlier column or made, named and set up from its calibration.
#include "collect/GKDXBrain.h"

#include "collect/GKDXSensor.h"
#include "collect/GKDXSensorMap.h"
#include "collect/SSensorRecord.h"

#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "data/GColumn.h"
#include "data/GDataSet.h"
#include "data/GDataWorld.h"

#include <algorithm>

namespace {

// Gives a sensor one primary column in the latest run, either by taking over its earlier first
// column or by making a new one. The sensor's column list is emptied at the start and refilled
// once the column is known. The calibration then supplies name, units and precision, and the
// leftover earlier columns are deleted last.
constexpr char kSourceFile[] = "GKDXBrain_Columns.cpp";

} // namespace

void GKDXBrain::AddColumnsForSensor(GKDXSensor* sensor, bool /*setUpDisplays*/, bool keepExisting,
                                    bool /*updatePrimaryColumns*/) {
    Trace(L"Brain-AddColumnsForSensor");
    SSensorRecord record;
    GDataSet* latest = nullptr;
    // The order matters: the null check guards the sensor's use, and the latest run is found or
    // created only for a sensor whose record has calibrations, so a rejected sensor never causes a
    // new run.
    if (Assert(sensor != nullptr, kSourceFile, "AddColumnsForSensor", __LINE__, L"No sensor") &&
        FindSensorRecordByIDName(sensor->GetSensorIDName(), &record) && !record.m_Calibrations.empty())
        latest = FindOrCreateLatestDataSet();
    if (latest == nullptr) {
        Trace(L"Brain-AddColumnsForSensor-end");
        return;
    }
    // Copied before the list is cleared, because the old IDs are still needed for the takeover and
    // the clean-up.
    std::vector<uint32_t> old = sensor->GetColumnIDs();
    sensor->SetSensorColumnIDs({});
    SCalibrationRecord calibration;
    sensor->GetCurrentCalibrationRecord(&calibration);

    // The primary column: the sensor's earlier first column when the latest run still holds it.
    GColumn* column = nullptr;
    bool takenOver = false;
    if (!old.empty()) {
        // Held by value: std::replace takes its search value by reference, and a reference into
        // the list would turn to 0 at the first match.
        const uint32_t first = old.front();
        // Zero marks the ID as dealt with, so {12, 15, 16} becomes {0, 15, 16} and the deletion
        // loop passes over 12.
        std::replace(old.begin(), old.end(), first, 0u);
        column = latest->GetColumn(first);
        takenOver = column != nullptr;
    }
    std::vector<uint32_t> added;
    if (column == nullptr) {
        column = latest->CreateDefaultColumn();
        if (!Assert(column != nullptr, kSourceFile, "AddColumnsForSensor", __LINE__, L"No column made")) {
            Trace(L"Brain-AddColumnsForSensor-end");
            return;
        }
        column->m_bSensorColumn = true;
        // Set for new columns only; a column taken over keeps its own live-readout choice.
        column->SetShowLiveReadout(sensor->ShowsLiveReadout());
        added.push_back(column->GetID());
    }
    column->m_bSensorColumn = true;
    column->m_bSensorInputColumn = true;
    // Leaves the name, units and precision as they are, and also the sensor's other earlier
    // columns. A newly made column goes on to the full set-up even with keepExisting.
    if (takenOver && keepExisting) {
        sensor->SetSensorColumnIDs({column->GetID()});
        Trace(L"Brain-AddColumnsForSensor-end");
        return;
    }

    std::wstring name = calibration.m_ColumnName.empty() ? column->m_name : calibration.m_ColumnName;
    column->SetName(latest->MakeUniqueName(name, column->m_name), true);
    column->m_shortName = calibration.m_ShortColumnName;
    column->SetUnits(calibration.m_PrettyUnits);
    column->SetDisplayPrecision(calibration.m_NumPlaces);
    column->m_bProtected = true;
    column->m_bUserEditable = false;
    column->m_bThickLines = true;
    column->m_bUserCreated = false;
    column->m_bAllowUserDelete = false;
    column->m_dataSourceID = sensor->GetSourceID();
    column->m_matchTag = calibration.m_ColumnName;
    sensor->SetSensorColumnIDs({column->GetID()});

    // Notices, the brain listening to the new columns, and the earlier columns not taken over go.
    SendMessageToID(kTypeAppBrain, kMsgAppNewDataObjects, &added);
    uint32_t brainID = GetID();
    // Empty after a takeover, so only a new column gets the brain as listener here.
    for (uint32_t id : added)
        SendMessageToID(id, kMsgAddListener, &brainID);
    // Columns that the latest run doesn't hold are left alone.
    for (uint32_t id : old)
        if (id != 0 && latest->GetColumn(id) != nullptr)
            DeleteDescendantByID(latest, id);
    Trace(L"Brain-AddColumnsForSensor-end");
}

void GKDXBrain::SetNumPlacesForTime() {}

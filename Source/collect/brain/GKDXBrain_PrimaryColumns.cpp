// The data-collection brain's primary columns (time, row index, entry columns, wavelength) per
// collection mode, the time column's places, the numbering and order of the latest run's columns, and
// the column lookups of sensors and channels.
#include "collect/brain/GKDXBrain.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"

#include "core/GMessageIDs.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/GUtils_Numeric.h"
#include "core/GXColor.h"
#include "data/GColumn.h"
#include "data/GDataFilterSource.h"
#include "data/GDataSet.h"

#include <algorithm>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_PrimaryColumns.cpp";
constexpr int32_t kMsgAppColumnsChanged = 560;
constexpr int32_t kMsgAppOrderColumns = 604;
constexpr int32_t kNewPrimaryColor = 46;
constexpr int32_t kMostTimePlaces = 6;

const wchar_t* const kTagTime = L"Time";
const wchar_t* const kTagRowIndex = L"RowIndex";
const wchar_t* const kTagWavelength = L"Wavelength";

bool IsEWETag(const std::wstring& tag) {
    return tag == L"EWE1" || tag == L"EWE2" || tag == L"EWE3";
}

std::wstring EWETag(uint32_t index) {
    return L"EWE" + std::to_wstring(index + 1);
}

void AppendOnce(std::vector<uint32_t>& ids, uint32_t id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

} // namespace

// Entry column 0 to 2: the column's own header, else the settings'.
SColumnHeader GKDXBrain::GetEWEColumnHeader(uint32_t index) const {
    if (!Assert(index <= 2, kSourceFile, "GetEWEColumnHeader", __LINE__, L"No such entry column"))
        return {};
    if (m_eweColumnIDs[index] != 0)
        if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(m_eweColumnIDs[index])))
            return {column->m_name, column->m_shortName, column->GetUnits()};
    return fCollectionRecord->GetEWEColumnHeader(index);
}

// The latest run's time, row-index, entry or wavelength columns per mode: reused, made, deleted
// (keepNames: reused ones keep name and units); then the pages' automatic clean-up.
void GKDXBrain::HandlePrimaryColumns(bool deleteEmptyAutoCreated, bool keepNames) {
    StStopKDXActivity stop;
    std::vector<uint32_t> pages;
    GDataSet* latest = GetLatestDataSetPtr();
    if (latest != nullptr && !GetSensorPtrVector(int32_t{kSensorsInput}).empty()) {
        const GCollectionRecord& record = *fCollectionRecord;
        const int32_t mode = record.m_collectionMode;
        const bool time = CollectsTime();
        const bool row = mode == GCollectionRecord::kModeSelectedEvents && !record.m_bSelectedEventUseTime;
        bool ewe[3] = {};
        for (uint32_t i = 0; i < 3; ++i)
            ewe[i] = mode == GCollectionRecord::kModeEventsWithEntry && i < record.m_numEWEColumns;
        const bool wave = !time && !row && !ewe[0] && !ewe[1] && !ewe[2] &&
                          !GetSensorPtrVector(std::wstring(kSensorIDSpectrometerFullSpectrum)).empty();

        // The primary columns there are: every entry column, and the first time, row-index or
        // wavelength column.
        std::vector<uint32_t> existing;
        std::wstring oldTimeUnits;
        for (uint32_t id : latest->GetColumnIDs(true)) {
            GColumn* column = latest->GetColumn(id);
            if (column == nullptr)
                continue;
            if (IsEWETag(column->m_matchTag)) {
                existing.push_back(id);
                continue;
            }
            if (column->m_matchTag == kTagTime || column->m_matchTag == kTagRowIndex ||
                column->m_matchTag == kTagWavelength) {
                existing.push_back(id);
                if (column->m_matchTag == kTagTime)
                    oldTimeUnits = column->GetUnits();
                break;
            }
        }

        std::vector<uint32_t> kept;
        std::vector<uint32_t> created;
        // Takes existing entry `entry` or makes a column, and names it from the header.
        auto take = [&](size_t entry, const SColumnHeader& header, bool isTime) -> GColumn* {
            GColumn* column = nullptr;
            std::wstring currentName;
            bool reused = false;
            if (entry < existing.size() && existing[entry] != 0) {
                column = latest->GetColumn(existing[entry]);
                existing[entry] = 0;
                if (column != nullptr) {
                    reused = true;
                    kept.push_back(column->GetID());
                    currentName = column->m_name;
                }
            }
            if (column == nullptr) {
                column = latest->CreateDefaultColumn();
                if (!Assert(column != nullptr, kSourceFile, "HandlePrimaryColumns", __LINE__,
                            L"No column made"))
                    return nullptr;
                created.push_back(column->GetID());
                column->m_color = GetStandardColor(kNewPrimaryColor);
            }
            if (!reused || !keepNames) {
                const std::wstring oldShortName = column->m_shortName;
                const std::wstring oldUnits = column->GetUnits();
                std::wstring name = header.m_name;
                column->SetName(latest->MakeUniqueName(name, currentName), true);
                column->m_shortName = header.m_shortName;
                const bool keepTimeUnits = isTime && !m_bAutomaticSensorSetup && !oldTimeUnits.empty();
                column->SetUnits(keepTimeUnits ? oldTimeUnits : header.m_units);
                // A column kept with another short name or other units tells those who show them, as
                // the column's options window does: a fit box's equation names the X column's short
                // name, and its size is that of the lines it shows.
                if (reused && (column->m_shortName != oldShortName || column->GetUnits() != oldUnits))
                    column->Broadcast(kMsgColumnOptionsChanged, column);
            }
            column->m_bThickLines = true;
            column->m_bUserCreated = false;
            column->m_bAllowUserDelete = false;
            return column;
        };

        if (time) {
            const STimeColumnNames names = GetTimeColumnNames(record.m_timeUnit);
            if (GColumn* column = take(0, {names.longName, names.shortName, names.units}, true)) {
                column->m_bProtected = true;
                column->m_bUserEditable = false;
                column->m_bSensorInputColumn = true;
                column->SetShowLiveReadout(false);
                column->m_collectionTimeUnit = GetCollectionRecord().m_timeUnit;
                if (column->GetDataType() == kColumnText)
                    column->SetDataType(kColumnNumber);
                // Tagged before its places are set, which look the time column up by its tag.
                column->m_matchTag = kTagTime;
                if (m_bAutomaticSensorSetup)
                    SetNumPlacesForTime();
            }
        }
        if (row) {
            if (GColumn* column = take(0, record.m_selectedEventHeader, false)) {
                column->m_bProtected = true;
                column->m_bUserEditable = false;
                column->m_bSensorInputColumn = false;
                column->SetDisplayPrecision(0);
                column->m_matchTag = kTagRowIndex;
            }
        }
        for (uint32_t i = 0; i < 3; ++i) {
            if (!ewe[i])
                continue;
            if (GColumn* column = take(i, GetEWEColumnHeader(i), false)) {
                column->m_bProtected = false;
                column->m_bUserEditable = true;
                column->m_bSensorInputColumn = false;
                column->SetDisplayPrecision(-1);
                m_eweColumnIDs[i] = column->GetID();
                column->m_matchTag = EWETag(i);
            }
        }
        if (wave) {
            const SColumnHeader header{GetStringByKey(L"IDSX_SPECTROMETER_WAVELENGTH"),
                                       GetStringByKey(L"IDSX_SPECTROMETER_WAVELENGTH_SHORT"),
                                       GetStringByKey(L"IDSX_SPECTROMETER_WAVELENGTH_UNITS")};
            if (GColumn* column = take(0, header, false)) {
                column->m_bProtected = true;
                column->m_bUserEditable = false;
                column->m_bSensorInputColumn = true;
                column->SetShowLiveReadout(false);
                column->SetDisplayPrecision(1);
                column->m_matchTag = kTagWavelength;
            }
        }

        for (uint32_t id : existing) {
            if (id == 0)
                continue;
            for (uint32_t& eweID : m_eweColumnIDs)
                if (eweID == id)
                    eweID = 0;
            DeleteDescendantByID(latest, id);
        }
        for (uint32_t id : GetKDXSourceIDs(0))
            if (GKDXSource* source = GetSourceByID(id))
                source->KDXCreateCollectHandler();
        SendMessageToID(kTypeAppBrain, kMsgAppNewDataObjects, &created);
        SendMessageToID(kTypeAppBrain, kMsgAppColumnsChanged, &kept);
        if (!kept.empty() || !created.empty())
            ReorderColumnsInTables();
    }

    if (deleteEmptyAutoCreated && GetCollectHost().IsAutomaticSetupEnabled())
        SendMessageToID(kTypeAppBrain, kMsgPageDeleteEmptyAutoCreated, &pages);
    SendMessageToID(kTypeAppBrain, kMsgPageDeleteAutoCreatedText, &pages);
    std::vector<uint32_t> unique;
    for (uint32_t id : pages)
        AppendOnce(unique, id);
    PostAsyncMessageToIDs(unique, kMsgPageRequestAutoArrange, kSourceFile, "HandlePrimaryColumns", __LINE__);
}

// The time column's places from the time between samples or its unit, raised to forced places.
void GKDXBrain::SetNumPlacesForTime() {
    GDataSet* latest = GetLatestDataSetPtr();
    if (!Assert(latest != nullptr, kSourceFile, "SetNumPlacesForTime", __LINE__, L"No latest run"))
        return;
    GColumn* time = latest->GetColumn(latest->GetTimeColumnID());
    if (time == nullptr)
        return;
    const GCollectionRecord& record = *fCollectionRecord;
    int32_t places = 1;
    if (record.m_collectionMode == GCollectionRecord::kModeTime) {
        places = std::min(CountDecimalPlaces(ConvertSecondsToTimeUnits(record.m_deltaT, record.m_timeUnit)),
                          kMostTimePlaces);
    } else if (record.m_collectionMode == GCollectionRecord::kModeSelectedEvents) {
        static constexpr int32_t kPlacesOfUnit[] = {0, 1, 3, 7};
        const int32_t unit = GetTimeUnitsFromAbbreviation(time->GetUnits());
        places = unit >= 0 && unit <= 3 ? kPlacesOfUnit[unit] : 1;
    }
    // A catalogue's forced places below 0 force nothing (as an unsigned number it would be huge).
    for (GKDXSensor* sensor : GetSensorPtrVector(int32_t{kSensorsInput}))
        places = std::max(places, std::max(sensor->GetSensorRecord().m_ForceTimePlaces, 0));
    time->SetDisplayPrecision(places);
}

// Numbers same-named columns by sensor order ("name 1", "name 2"); one alone stays.
void GKDXBrain::AdjustColumnNames(const std::wstring& name, const std::wstring& shortName) {
    Trace(L"Brain-AdjustColumnNames");
    GDataSet* latest = GetLatestDataSetPtr();
    if (latest != nullptr && !name.empty() && GetCollectHost().IsAutomaticSetupEnabled()) {
        std::vector<GColumn*> matches;
        for (uint32_t id : latest->GetColumnIDs(true)) {
            GColumn* column = latest->GetColumn(id);
            if (column == nullptr)
                continue;
            const std::wstring& current = column->m_name;
            if (current == name) {
                matches.push_back(column);
                continue;
            }
            if (current.find(name) == std::wstring::npos)
                continue;
            std::wstring rest = ReplaceAllInString(current, name + L" ", std::wstring());
            int32_t number = 0;
            if (IsIntegerString(rest, &number) && number > 0)
                rest = ReplaceAllInString(rest, std::to_wstring(number), std::wstring());
            rest = ReplaceAllInString(rest, L" ", std::wstring());
            if (rest.empty())
                matches.push_back(column);
        }
        if (matches.size() >= 2) {
            std::vector<uint32_t> order;
            for (GColumn* column : matches)
                order.push_back(GetSensorIndex(column->GetID()));
            for (size_t i = 0; i < matches.size(); ++i)
                for (size_t j = i + 1; j < matches.size(); ++j)
                    if (order[j] < order[i]) {
                        std::swap(order[i], order[j]);
                        std::swap(matches[i], matches[j]);
                    }
            // Through names nobody uses, so that no final name meets one still in use.
            for (size_t k = 0; k < matches.size(); ++k) {
                std::wstring unique = L"UniqueName";
                matches[k]->SetName(latest->MakeUniqueName(unique, std::wstring()) + std::to_wstring(k),
                                    true);
            }
            for (size_t k = 0; k < matches.size(); ++k) {
                matches[k]->SetName(name + L" " + std::to_wstring(k + 1), true);
                matches[k]->m_shortName = shortName + L" " + std::to_wstring(k + 1);
            }
        }
    }
    Trace(L"AdjustColumnNames-end");
}

// The column's (or its inputs') sensor's place in the sorted sensors; kNoSensorIndex without.
uint32_t GKDXBrain::GetSensorIndex(uint32_t columnID) const {
    auto* column = dynamic_cast<GColumn*>(GetObjectByID(columnID));
    if (!Assert(column != nullptr, kSourceFile, "GetSensorIndex", __LINE__, L"No such column"))
        return kNoSensorIndex;
    std::vector<uint32_t> candidates{columnID};
    if (IsFromCalcColumnSource(column))
        if (auto* source = dynamic_cast<GDataFilterSource*>(column->GetDataSource())) {
            std::vector<uint32_t> inputs;
            source->GetInputColumnIDs(inputs, false);
            candidates.insert(candidates.end(), inputs.begin(), inputs.end());
        }
    for (uint32_t candidate : candidates) {
        const GKDXSensor* sensor = GetSensorForFirstColumn(candidate);
        if (sensor == nullptr)
            continue;
        const std::vector<GKDXSensor*> all = GetSensorPtrVector(std::wstring());
        const auto at = std::find(all.begin(), all.end(), sensor);
        return at == all.end() ? kNoSensorIndex : static_cast<uint32_t>(at - all.begin());
    }
    return kNoSensorIndex;
}

// The brain's columns, then the sensors', then the user's; the tables follow (604) when that
// changes the run's order. The sensors' columns come source by source, each source where its first
// column stands in the run now (a new source's columns were appended, so it comes last), each
// source's sensors in their own order. Source IDs are no order of their own: a document's sources
// come back under new IDs when it is opened again (a live interface takes over a document's), and
// its columns keep the order they were saved with; so does a table the person arranged. A column a
// removed sensor left keeps its place among the sensors' columns.
void GKDXBrain::ReorderColumnsInTables() {
    GDataSet* latest = GetLatestDataSetPtr();
    if (!Assert(latest != nullptr, kSourceFile, "ReorderColumnsInTables", __LINE__, L"No latest run"))
        return;
    const std::vector<uint32_t> all = latest->GetColumnIDs(true);
    struct SSourceColumns {
        uint32_t sourceID;
        size_t first; // the place of its first column in the run
        std::vector<uint32_t> ids;
    };
    std::vector<SSourceColumns> bySource;
    for (GKDXSensor* sensor : GetSensorPtrVector(std::wstring())) {
        auto group = std::find_if(bySource.begin(), bySource.end(), [sensor](const SSourceColumns& s) {
            return s.sourceID == sensor->GetSourceID();
        });
        if (group == bySource.end())
            group = bySource.insert(bySource.end(), SSourceColumns{sensor->GetSourceID(), all.size(), {}});
        for (uint32_t id : sensor->GetColumnIDs()) {
            if (latest->GetColumn(id) == nullptr)
                continue;
            group->ids.push_back(id);
            group->first = std::min(group->first,
                                    static_cast<size_t>(std::find(all.begin(), all.end(), id) - all.begin()));
        }
    }
    // A column a removed sensor left waits where it stands for a sensor to take it back (a device
    // disconnected and connected again finds its columns after those of the devices before it). The
    // document keeps no mark of the wait: opened again, such a column is one the brain made that no
    // sensor feeds and the user may delete, and it stays where it was saved.
    for (size_t i = 0; i < all.size(); ++i) {
        const GColumn* column = latest->GetColumn(all[i]);
        if (column == nullptr ||
            !(column->m_bFormerSensorColumn || (!column->m_bUserCreated && column->m_bAllowUserDelete)))
            continue;
        const bool held = std::any_of(bySource.begin(), bySource.end(), [&](const SSourceColumns& s) {
            return std::find(s.ids.begin(), s.ids.end(), all[i]) != s.ids.end();
        });
        if (!held)
            bySource.push_back(SSourceColumns{0, i, {all[i]}});
    }
    std::stable_sort(bySource.begin(), bySource.end(),
                     [](const SSourceColumns& a, const SSourceColumns& b) { return a.first < b.first; });
    std::vector<uint32_t> sensorColumns;
    for (const SSourceColumns& group : bySource)
        sensorColumns.insert(sensorColumns.end(), group.ids.begin(), group.ids.end());
    auto isSensorColumn = [&](uint32_t id) {
        return std::find(sensorColumns.begin(), sensorColumns.end(), id) != sensorColumns.end();
    };
    std::vector<uint32_t> order;
    for (uint32_t id : all) {
        GColumn* column = latest->GetColumn(id);
        if (column != nullptr && !isSensorColumn(id) && !column->m_bUserCreated)
            AppendOnce(order, id);
    }
    for (uint32_t id : sensorColumns)
        AppendOnce(order, id);
    for (uint32_t id : all)
        AppendOnce(order, id);
    if (order == all)
        return;
    latest->ReorderChildList(order);
    SendMessageToID(kTypeAppBrain, kMsgAppOrderColumns, &order);
}

uint32_t GKDXBrain::GetFirstColumnIDForChannel(uint32_t sourceID, int32_t channel) const {
    for (GKDXSensor* sensor : GetSensorPtrVector(std::wstring()))
        if (sensor->GetSourceID() == sourceID && sensor->GetChannelIndex() == channel) {
            const std::vector<uint32_t> ids = sensor->GetColumnIDs();
            return ids.empty() ? 0 : ids.front();
        }
    return 0;
}

// A gauge's or thermometer's default scale for the column.
void GKDXBrain::GetDefaultColumnRange(uint32_t columnID, double* minimum, double* maximum) const {
    if (minimum == nullptr || maximum == nullptr)
        return;
    if (GetSensorRange(columnID, minimum, maximum))
        return;
    const GDataSet* latest = GetLatestDataSetPtr();
    if (latest != nullptr && columnID != 0 && latest->GetTimeColumnID() == columnID) {
        const GCollectionRecord& record = *fCollectionRecord;
        *minimum = 0.0;
        *maximum = record.m_collectionMode == GCollectionRecord::kModeTime ? record.m_maxDuration
                                                                           : double(record.m_numSamples);
        return;
    }
    *minimum = 0.0;
    *maximum = 100.0;
}

// The time column, then each input sensor's first column (remoteOnly: remote-capable ones).
std::vector<GColumn*> GKDXBrain::GetInputColumnPtrs(uint32_t sourceID, bool remoteOnly) const {
    std::vector<GColumn*> columns;
    const GDataSet* latest = GetLatestDataSetPtr();
    if (latest == nullptr)
        return columns;
    if (GColumn* time = latest->GetColumn(latest->GetColumnIDFromMatchTag(kTagTime)))
        columns.push_back(time);
    for (GKDXSensor* sensor : GetSensorPtrVector(int32_t{kSensorsInput}, sourceID)) {
        if (remoteOnly && !sensor->GetSensorRecord().m_UserRemoteSupported)
            continue;
        const std::vector<uint32_t> ids = sensor->GetColumnIDs();
        GColumn* column = ids.empty() ? nullptr : dynamic_cast<GColumn*>(GetObjectByID(ids.front()));
        if (Assert(column != nullptr, kSourceFile, "GetInputColumnPtrs", __LINE__,
                   L"A sensor without column"))
            columns.push_back(column);
    }
    return columns;
}

std::vector<double> GKDXBrain::GetSensorMidRangeValues(int32_t selection, uint32_t sourceID) const {
    std::vector<double> values;
    for (GKDXSensor* sensor : GetSensorPtrVector(selection, sourceID))
        values.push_back(sensor->GetYMid());
    return values;
}

std::vector<std::wstring> GKDXBrain::GetSensorNames(int32_t selection, uint32_t sourceID) const {
    std::vector<std::wstring> names;
    for (GKDXSensor* sensor : GetSensorPtrVector(selection, sourceID))
        names.push_back(sensor->GetDisplayName(true, false));
    return names;
}

// The column's messages: passing on changes of what it depends on, answering its name and units,
// its row-count mark, quieting and waking the source that computes it, writing its element, forgetting
// deleted columns, remapped IDs; the completion after a document read; the debug text.

#include "data/GColumn.h"

#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils.h"
#include "core/GUtils.h"
#include "data/GBulkSource.h"
#include "data/GDataFilterSource.h"
#include "data/GDataHost.h"
#include "data/GDataSet.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

const char* const kSourceFile = "GColumn";

// Changes of an object a column may depend on; a column passes them on with itself as data.
constexpr int32_t kPassedOnChanges[] = {54, 83, 92, kMsgColumnDataChanged, kMsgObjectRead};

bool IsPassedOnChange(int32_t messageID) {
    return std::find(std::begin(kPassedOnChanges), std::end(kPassedOnChanges), messageID) !=
           std::end(kPassedOnChanges);
}

bool IsComputedColumn(const GColumn* column) {
    return IsFromCalcColumnSource(column) || IsFromFFTSource(column) || IsFromHistogramSource(column);
}

bool HoldsID(const void* data, uint32_t id) {
    const auto* ids = static_cast<const std::vector<uint32_t>*>(data);
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// Whether the name holds the localised or the English text of a GPS column name.
bool NameContainsKeyText(const std::wstring& name, const wchar_t* key, const wchar_t* englishKey) {
    for (const wchar_t* k : {key, englishKey}) {
        const std::wstring text = GetStringByKey(k);
        if (!text.empty() && name.find(text) != std::wstring::npos)
            return true;
    }
    return false;
}

// The GPS role a column's name suggests; the altitude only for a column with a data source.
int32_t GeoRoleFromName(const std::wstring& name, bool hasDataSource) {
    if (NameContainsKeyText(name, L"IDSX_SENSORMAP_GPS_LAT_COLUMN_NAME",
                            L"IDSX_SENSORMAP_GPS_LAT_COLUMN_NAME_ENGLISH"))
        return kGeoLatitude;
    if (NameContainsKeyText(name, L"IDSX_SENSORMAP_GPS_LONG_COLUMN_NAME",
                            L"IDSX_SENSORMAP_GPS_LONG_COLUMN_NAME_ENGLISH"))
        return kGeoLongitude;
    if (NameContainsKeyText(name, L"IDSX_SENSORMAP_GPS_SPEED_COLUMN_NAME",
                            L"IDSX_SENSORMAP_GPS_SPEED_COLUMN_NAME_ENGLISH"))
        return kGeoSpeed;
    if (NameContainsKeyText(name, L"IDSX_SENSORMAP_GPS_DIRECTION_COLUMN_NAME",
                            L"IDSX_SENSORMAP_GPS_DIRECTION_COLUMN_NAME_ENGLISH"))
        return kGeoDirection;
    if (hasDataSource && NameContainsKeyText(name, L"IDSX_SENSORMAP_GPS_ALT_COLUMN_NAME",
                                             L"IDSX_SENSORMAP_GPS_ALT_COLUMN_NAME_ENGLISH"))
        return kGeoAltitude;
    return kGeoNone;
}

} // namespace

int32_t GColumn::Message(int32_t messageID, void* data) {
    if (IsPassedOnChange(messageID)) {
        if (data != static_cast<GStdObject*>(this))
            Broadcast(messageID, this);
        return 0;
    }
    switch (messageID) {
    case kMsgColumnRangeChanged:
        if (data && GetObjectByID(*static_cast<const uint32_t*>(data)) != this) {
            // Listeners read a range record: the whole of this column. The record lives with the
            // column, so a broadcast that comes back to it is not repeated.
            fRangeRecord.m_columnID = GetID();
            fRangeRecord.m_firstRow = 0;
            fRangeRecord.m_lastRow = static_cast<int32_t>(m_cells.size()) - 1;
            fRangeRecord.m_flag = false;
            Broadcast(kMsgColumnRangeChanged, &fRangeRecord);
        }
        return 0;
    case kMsgDebugTrace:
        DebugTrace();
        return 0;
    case kMsgGetName:
    case 75:
        if (Assert(data != nullptr, kSourceFile, "Message", __LINE__, L""))
            *static_cast<std::wstring*>(data) = m_name;
        return 0;
    case kMsgGetUnits:
        if (Assert(data != nullptr, kSourceFile, "Message", __LINE__, L""))
            *static_cast<std::wstring*>(data) = GetUnits();
        return 0;
    case kMsgClearColumnCells:
        ClearCells(true);
        return 0;
    case kMsgMarkRowCount:
        m_rowCountMark = static_cast<int32_t>(m_cells.size());
        return 0;
    case kMsgClearRowCountMark:
        m_rowCountMark = 0;
        return 0;
    case kMsgFinishReading:
    case 148:
        FinishReading();
        return 0;
    case kMsgQuietComputedColumns:
        if (IsComputedColumn(this) && HoldsID(data, GetID()))
            if (GStdObject* source = GetObjectByID(m_dataSourceID))
                source->SetAcceptsBroadcasts(false);
        return 0;
    case kMsgWakeComputedColumns:
        if (IsComputedColumn(this) && HoldsID(data, GetID()))
            if (auto* source = dynamic_cast<GDataFilterSource*>(GetObjectByID(m_dataSourceID))) {
                source->SetAcceptsBroadcasts(true);
                source->FilterData(nullptr);
            }
        return 0;
    case kMsgCollectionModeChanged: {
        // A collection starts: the latest run's columns remember its mode.
        const auto* dataSet = dynamic_cast<const GDataSet*>(GetParent());
        int32_t mode = 0;
        if (dataSet != nullptr && dataSet->m_bLatest && GetDataHost().GetCollectionMode(&mode))
            m_lastDataCollectedMode = mode;
        return 0;
    }
    case kMsgWriteElement:
        if (data)
            WriteToXKDXStream(*static_cast<std::wostream*>(data));
        return 0;
    case kMsgObjectDeleted:
        if (data)
            ForgetColumnReference(*static_cast<const uint32_t*>(data));
        return 0;
    case kMsgAboutToDelete:
        // The source of this column alone goes with it; a spectrum or histogram source serves other
        // inputs too and forgets its outputs itself.
        if (auto* source = dynamic_cast<GDataFilterSource*>(GetObjectByID(m_dataSourceID)))
            if (!dynamic_cast<GBulkSource*>(source))
                source->DeleteSelf();
        return 0;
    case kMsgReplaceListenerID: {
        GKRXData::Message(messageID, data);
        if (!Assert(data != nullptr, kSourceFile, "Message", __LINE__, L""))
            return 0;
        const auto* pair = static_cast<const ObjectIDPair*>(data);
        if (m_errorColumnID == pair->first)
            m_errorColumnID = pair->second;
        if (m_pointColumnID == pair->first)
            m_pointColumnID = pair->second;
        return 0;
    }
    case kMsgStoreCells:
        m_bStoreCells = true;
        return 0;
    case kMsgStoreNoRows:
        if (data != nullptr)
            fStoreNoRows = *static_cast<const bool*>(data);
        return 0;
    case kMsgDoNotStoreCells:
        m_bStoreCells = false;
        return 0;
    default:
        return GKRXData::Message(messageID, data);
    }
}

void GColumn::FinishReading() {
    if (GetDataHost().IsFileVersionBefore(L"1.0", L"3.1", L"3.1"))
        m_bAllowUserDelete = m_matchTag.empty();

    if (m_geoRole != kGeoNone) {
        if (m_geoDisplay != GetGlobalGeoDisplayType())
            SetGlobalGeoDisplayType(m_geoDisplay, true, true);
        return;
    }
    if (fGeoRoleRead)
        return;
    const int32_t sourceType = GetDataSourceType();
    if (sourceType != 0 && sourceType != kTypeSourceKDXGPSGarmin && sourceType != kTypeSourceKDXKGPS)
        return;
    SetGeoRole(GeoRoleFromName(m_name, sourceType != 0), GetGlobalGeoDisplayType());
}

void GColumn::DebugTrace() {
    GKRXData::DebugTrace();
    std::wostringstream text;
    text.imbue(std::locale::classic());
    text << L"    Num Cells: " << m_cells.size() << L" Num Valid Cells: " << GetNumValidCells() << L"\r";
    text << L"    Min: " << m_minValue << L" Max: " << m_maxValue << L" CheckSorted: "
         << (m_bCheckSorted ? 1 : 0) << L" Sorted: " << (!m_bCheckSorted && fSortDescents == 0 ? 1 : 0)
         << L"\r";
    text << L"    Locked: " << (m_bProtected ? 1 : 0) << L" TreatAsText: "
         << (m_dataType == kColumnText ? 1 : 0) << L"\r";
    text << L"    NumDependentPoints: " << GetNumPointsNeededForColumn(this) << L"MatchTag " << m_matchTag
         << L"\r";
    text << L"    SensorColumn " << (m_bSensorColumn ? 1 : 0) << L" SensorInputColumn "
         << (m_bSensorInputColumn ? 1 : 0) << L"\r";
    if (m_dataSourceID != 0)
        text << L"    DataSourceID " << m_dataSourceID << L"\r";
    Trace(text.str(), nullptr, nullptr, -1);
}

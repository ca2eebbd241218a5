// The sensor-map fields of the sensor-setup widgets, read without GLib in sight.
#include "Linux/gtk/LXSensorListRows.h"

#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"

// Copies three strings of each record into plain rows that own their text, so they outlast the
// records, and tests a name by a trial lookup.
std::vector<SSensorListRow> ReadSensorListRows(const std::vector<SSensorRecord>& records) {
    std::vector<SSensorListRow> rows;
    rows.reserve(records.size());
    for (const SSensorRecord& record : records)
        rows.push_back({record.m_IDName, record.m_Product, record.m_LocalName});
    return rows;
}

bool IsSensorMapIDName(const std::wstring& name) {
    if (name.empty() || name.find(L'/') != std::wstring::npos)
        return false;
    // Only the lookup's verdict counts; the record it fills is dropped.
    SSensorRecord record;
    return FindSensorRecordByIDName(name, &record);
}

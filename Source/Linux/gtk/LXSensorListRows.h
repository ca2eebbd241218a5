#pragma once
// What the sensor-setup widgets read of the sensor map, in a unit of its own that sees no GLib: the
// sensor records' headers and GLib's both name a GTreeNode.
//
// GUI thread only.

#include <string>
#include <vector>

struct SSensorRecord;

// The three fields of a sensor record that a sensor list row shows.
struct SSensorListRow {
    std::wstring m_IDName;
    std::wstring m_Product;
    std::wstring m_LocalName;
};

// The rows of the records, in their order.
std::vector<SSensorListRow> ReadSensorListRows(const std::vector<SSensorRecord>& records);
// A sensor ID name the sensor map holds; one with a path separator never names a picture file.
bool IsSensorMapIDName(const std::wstring& name);

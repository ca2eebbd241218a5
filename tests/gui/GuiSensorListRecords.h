#pragma once
// Sensor records for the sensor list tests, made in a unit without gtkmm (the sensor records' headers
// and GLib's both name a GTreeNode): the tests pass them on by reference only.
#include "Linux/gtk/LXSensorListRows.h"

#include <cstdint>
#include <functional>
#include <vector>

using SensorRecordsUse = std::function<void(const std::vector<SSensorRecord>& records)>;

// Records with just those three fields, handed to use.
void WithSensorRecords(const std::vector<SSensorListRow>& rows, const SensorRecordsUse& use);
// The program's icons in the test program's top-level folder, where the sensor-setup widgets look.
void InstallIcons();

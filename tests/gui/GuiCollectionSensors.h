#pragma once
// Sensors and sources for the collection set-up window's tests and benchmark, made in a file of their
// own: the sensor records' headers and GLib's both name a GTreeNode, so they cannot meet the GTK
// headers in one file.

#include <cstdint>
#include <string>
#include <vector>

class GKDXBrain;

namespace guicollect {

// An analog sensor, one that can trigger, reading 0 to 50 °C.
void AddTriggerSensor(GKDXBrain& brain, uint32_t sourceID, int32_t channel,
                      const std::wstring& name = L"Temperature");
// An analog sensor whose catalogue record allows zeroing.
void AddZeroableSensor(GKDXBrain& brain, uint32_t sourceID, int32_t channel);
// Live sources whose sample periods allow any rate, each with a collect handler that has nothing to
// say, and analog sensors spread over them; answers the sources' ids.
std::vector<uint32_t> AddLiveSources(GKDXBrain& brain, int32_t sources, int32_t sensors);
// A live source of the type on the port that samples no faster than once in the period, with a collect
// handler that says what a photogate interface says of the event modes; answers the source's id.
uint32_t AddLimitedSource(GKDXBrain& brain, int32_t type, const std::wstring& port, double shortestPeriod);
// The older interface added without hardware, then on the port as a connected one is, with a
// photogate on each of its digital channels; answers the source's id, or 0.
uint32_t AddInterfaceWithPhotogates(GKDXBrain& brain, const std::wstring& port);
// How the program names the source in its messages.
std::wstring SourceDescription(GKDXBrain& brain, uint32_t source);
// Removes the sources and every sensor.
void RemoveSources(GKDXBrain& brain, const std::vector<uint32_t>& sources);

} // namespace guicollect

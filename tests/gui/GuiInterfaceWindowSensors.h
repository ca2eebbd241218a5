#pragma once
// Catalogue sensors for the sensor-setup windows' tests, made in a file of their own: the sensor
// records' headers and GLib's both name a GTreeNode, so they cannot meet the GTK headers in one file.

#include <cstdint>
#include <string>

class GKDXBrain;
class GKDXSensor;

namespace guiinterface {

// The program's texts and the sensor catalogue, loaded once; false when the catalogue did not load.
bool LoadCatalogue();
// The catalogue's sensor of the ID name on the channel of the source (-1: no channel), added to
// the brain.
GKDXSensor* AddCatalogueSensor(GKDXBrain& brain, const std::wstring& idName, uint32_t sourceID,
                               int32_t channel);
// The sensor feeds the column (its first).
void FeedColumn(GKDXSensor& sensor, uint32_t columnID);

} // namespace guiinterface

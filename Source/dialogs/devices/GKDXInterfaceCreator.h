#pragma once
// The sensor-setup window logic of each device family: a row for every family of the family table
// (SDeviceFamily), with the maker of its logic class, or none for a family that has no such window.
// Installs the makers in the main window's logic.

#include <cstdint>
#include <vector>

class GKDXInterface;
class GStdObject;

struct SSensorSetupWindowRow {
    int32_t family = 0; // the source's interface kind (kTypeSourceKDX…)
    // Makes the family's window logic for the source; null: the family has none.
    GKDXInterface* (*make)(GStdObject* mainWindow, uint32_t sourceID) = nullptr;
};

// A row for every family.
const std::vector<SSensorSetupWindowRow>& SensorSetupWindowRows();
// The family's row; null for a kind that is no family.
const SSensorSetupWindowRow* FindSensorSetupWindowRow(int32_t family);

// Called once at start-up, before the first source comes.
void InstallSensorSetupWindows();

#pragma once
// Installs the maker of each device family's sensor-setup window in the main window's logic.

// Called once at start-up, before the first source comes.
void InstallSensorSetupWindows();

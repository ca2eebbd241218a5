#pragma once
// The sensor-setup window of the older multi-channel interface. Its native window comes from the
// window host (the normal or the small-screen form, chosen once); a refresh request, new live
// readings and the start and end of a collection bring a shown window up to date, a sensor change
// redraws its channel buttons and then the rest (a hidden window is refreshed when it is shown).
// Also here: the enhanced-timing switch and the help page.

#include "app/GKDXInterface.h"

#include <cstdint>

class GKDXTessaroInterface : public GKDXInterface {
public:
    GKDXTessaroInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXTessaroInterface() override;

    // 337 redraws the channel buttons, then refreshes the window, and answers 0; every other message
    // is the family window's.
    int32_t Message(int32_t messageID, void* data) override;
    bool OSInitialize() override;
    void OSUpdateControls() override;
    // The window is not minimised (traced).
    void OSMinimize() override;
    // The window's sensitivity follows from its refresh.
    void OSEnable() override;
    void OSDisable() override;
    // The window's two sensor lists take the analog and the digital sensors the interface supports.
    void OSUpdateSensorCatalogs() override;
    // The channel buttons redraw their sensors while the window is shown.
    void OnSensorSetupChanged() override;
    void OnLiveDataChanged() override;
    void ShowHelp() override;

    // The enhanced-timing check box changed: the window's source takes the flag, when it still is
    // an older interface's source. Answers the flag.
    bool SetEnhancedTiming(bool on);
};

#pragma once
// The sensor-setup window of the older multi-channel interface: the family window with its
// enhanced-timing switch, its help page, and its refresh when the sensors change (the live readouts
// first, then the controls, only while the native window exists and is shown). The family's native
// window does not exist on this platform: its making is refused with a trace.

#include "app/GKDXInterface.h"

#include <cstdint>

class GKDXTessaroInterface : public GKDXInterface {
public:
    GKDXTessaroInterface(GStdObject* mainWindow, uint32_t sourceID);
    ~GKDXTessaroInterface() override;

    // 337 refreshes the window and answers 0; every other message is the family window's.
    int32_t Message(int32_t messageID, void* data) override;
    // The native window is not made on this platform (traced); false.
    bool OSInitialize() override;
    // The native window redraws its live readouts.
    virtual void OSUpdateLiveReadouts() {}

    void OnLiveDataChanged() override;
    void ShowHelp() override;

    // The enhanced-timing check box changed: the window's source takes the flag, when it still is
    // an older interface's source. Answers the flag.
    bool SetEnhancedTiming(bool on);
};

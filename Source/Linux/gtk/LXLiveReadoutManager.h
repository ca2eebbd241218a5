#pragma once
// The live-readout tool bar manager: the bar of live sensor readings below the tool bar. main makes
// it after the menu manager and destroys it before the menu manager. So far there are no live
// readouts to show, and the bar stays out of the main window.
//
// GUI thread only.

class LXLiveReadoutManager {
public:
    LXLiveReadoutManager();
    ~LXLiveReadoutManager();
    LXLiveReadoutManager(const LXLiveReadoutManager&) = delete;
    LXLiveReadoutManager& operator=(const LXLiveReadoutManager&) = delete;

    // The manager while it exists, or none.
    static LXLiveReadoutManager* Get();
};

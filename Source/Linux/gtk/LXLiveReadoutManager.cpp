#include "Linux/gtk/LXLiveReadoutManager.h"

namespace {
LXLiveReadoutManager* gLiveReadoutManager = nullptr;
} // namespace

LXLiveReadoutManager::LXLiveReadoutManager() {
    gLiveReadoutManager = this;
}

LXLiveReadoutManager::~LXLiveReadoutManager() {
    if (gLiveReadoutManager == this)
        gLiveReadoutManager = nullptr;
}

LXLiveReadoutManager* LXLiveReadoutManager::Get() {
    return gLiveReadoutManager;
}

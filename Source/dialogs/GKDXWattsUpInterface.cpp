// The sensor-setup window of the power meter.
#include "dialogs/GKDXWattsUpInterface.h"

#include "core/GHelpTopics.h"

namespace {
constexpr uint32_t kHelpTopic = 150;
}

GKDXWattsUpInterface::GKDXWattsUpInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {
    // Runs once the base constructor has taken the window and source ID, so the title is updated
    // before the creator gets the object.
    UpdateTitle();
}

GKDXWattsUpInterface::~GKDXWattsUpInterface() = default;

void GKDXWattsUpInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

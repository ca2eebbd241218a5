// The sensor-setup window of the wireless dynamics sensor.
#include "dialogs/GKDXWendrixInterface.h"

#include "core/GHelpTopics.h"

namespace {
// Handed to the help call by ShowHelp below; it is this window's own topic, since the base
// constructor is not given one.
constexpr uint32_t kHelpTopic = 142;
}

GKDXWendrixInterface::GKDXWendrixInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXWendrixInterface::~GKDXWendrixInterface() = default;

void GKDXWendrixInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

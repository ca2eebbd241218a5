// The sensor-setup window of the GPS receiver.
#include "dialogs/GKDXGPSGarminInterface.h"

#include "core/GHelpTopics.h"

namespace {
// Both constructor arguments go straight to the GKDXInterface base; this class adds no state and
// changes only which help page ShowHelp opens.
constexpr uint32_t kHelpTopic = 96;
}

GKDXGPSGarminInterface::GKDXGPSGarminInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXGPSGarminInterface::~GKDXGPSGarminInterface() = default;

void GKDXGPSGarminInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

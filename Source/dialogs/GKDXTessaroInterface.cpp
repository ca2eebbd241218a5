// The sensor-setup window of the older multi-channel interface.
#include "dialogs/GKDXTessaroInterface.h"

#include "core/GHelpTopics.h"

namespace {
constexpr uint32_t kHelpTopic = 90;
}

GKDXTessaroInterface::GKDXTessaroInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXTessaroInterface::~GKDXTessaroInterface() = default;

void GKDXTessaroInterface::OnLiveDataChanged() {
    OSUpdateControls();
}

void GKDXTessaroInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

// The sensor-setup window of the handheld interface and its mini sibling.
#include "dialogs/GKDXOmbrixInterface.h"

#include "core/GHelpTopics.h"

namespace {
constexpr uint32_t kHelpTopic = 98;
}

GKDXOmbrixInterface::GKDXOmbrixInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXOmbrixInterface::~GKDXOmbrixInterface() = default;

void GKDXOmbrixInterface::OnLiveDataChanged() {
    OSUpdateControls();
}

void GKDXOmbrixInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

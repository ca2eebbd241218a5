// The sensor-setup window of the balance.
#include "dialogs/GKDXOhausScoutProInterface.h"

#include "core/GHelpTopics.h"

namespace {
constexpr uint32_t kHelpTopic = 94;
}

GKDXOhausScoutProInterface::GKDXOhausScoutProInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXOhausScoutProInterface::~GKDXOhausScoutProInterface() = default;

// Replaces the family window's help with topic 94; the number is passed on unchanged, so it must
// stay matched to the balance's page.
void GKDXOhausScoutProInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

// The sensor-setup window of the balance.
#include "dialogs/devices/GKDXOhausScoutProInterface.h"

#include "core/GHelpTopics.h"
#include "core/GUtils.h"

namespace {
const char* const kSourceFile = "GKDXOhausScoutProInterface";
constexpr uint32_t kHelpTopic = 94;
} // namespace

GKDXOhausScoutProInterface::GKDXOhausScoutProInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {
    GKDXOhausScoutProInterface::OSInitialize();
}

GKDXOhausScoutProInterface::~GKDXOhausScoutProInterface() = default;

bool GKDXOhausScoutProInterface::OSInitialize() {
    Trace(L"The balance's sensor-setup window has no native window on this platform", kSourceFile,
          "OSInitialize", __LINE__);
    return false;
}

void GKDXOhausScoutProInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

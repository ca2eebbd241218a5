// The sensor-setup window of the older multi-channel interface: its refresh, help and enhanced timing.
#include "dialogs/GKDXTessaroInterface.h"

#include "collect/GKDXBrain.h"
#include "collect/GKDXTessaroSource.h"
#include "core/GHelpTopics.h"
#include "core/GUtils.h"

namespace {
const char* const kSourceFile = "GKDXTessaroInterface";
constexpr uint32_t kHelpTopic = 90;
} // namespace

GKDXTessaroInterface::GKDXTessaroInterface(GStdObject* mainWindow, uint32_t sourceID)
    : GKDXInterface(mainWindow, sourceID) {}

GKDXTessaroInterface::~GKDXTessaroInterface() = default;

int32_t GKDXTessaroInterface::Message(int32_t messageID, void* data) {
    if (messageID != kMsgSetupSensorsChanged)
        return GKDXInterface::Message(messageID, data);
    // A hidden window, or one whose native window is not made, is refreshed when it is shown.
    if (GetPlatformDialog() != nullptr && OSIsWindowVisible()) {
        OSUpdateLiveReadouts();
        OSUpdateControls();
    }
    return 0;
}

bool GKDXTessaroInterface::OSInitialize() {
    Trace(L"The older interface's sensor-setup window has no native window on this platform", kSourceFile,
          "OSInitialize", __LINE__);
    return false;
}

void GKDXTessaroInterface::OnLiveDataChanged() {
    OSUpdateControls();
}

void GKDXTessaroInterface::ShowHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

bool GKDXTessaroInterface::SetEnhancedTiming(bool on) {
    const GKDXBrain* brain = FindKDXBrain();
    // The interface may have been unplugged since the window was made.
    auto* source =
        dynamic_cast<GKDXTessaroSource*>(brain != nullptr ? brain->GetSourceByID(GetSourceID()) : nullptr);
    if (source != nullptr)
        source->SetEnhancedTiming(on);
    return on;
}

// The older multi-channel interface's window base: its refresh and the enhanced-timing box.
#include "Linux/gtk/LXKDXTessaroInterfaceWindow.h"

#include "app/GApplicationBrain.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/devices/GKDXTessaroInterface.h"

// Keeps a window's controls in step with its device source and passes a click on the timing box
// back to the logic. Each refresh looks the source up again instead of keeping a pointer, and
// leaves early when the application, the brain or the source is missing.
LXKDXTessaroInterfaceWindow::LXKDXTessaroInterfaceWindow(GKDXTessaroInterface& logic)
    : LXKDXMultiChannelInterfaceWindow(logic) {}

LXKDXTessaroInterfaceWindow::~LXKDXTessaroInterfaceWindow() = default;

GKDXTessaroInterface& LXKDXTessaroInterfaceWindow::GetTessaroInterface() const {
    // The constructor takes only the older interface's logic.
    return static_cast<GKDXTessaroInterface&>(GetInterface());
}

void LXKDXTessaroInterfaceWindow::UpdateControls() {
    LXKDXMultiChannelInterfaceWindow::UpdateControls();
    const GKDXBrain* brain = GetKDXBrain(false);
    // The multi-channel part has already run by now; the controls below simply keep their last
    // state.
    if (GetApplicationBrain() == nullptr || brain == nullptr)
        return;
    SPlatformDialog* dialog = GetHandle();
    OSSetControlText(dialog, kIDInterfaceInfo, GetInterface().GetVersionInfo());
    GKDXSource* found = FindSource("UpdateControls");
    const auto* source = dynamic_cast<const GKDXTessaroSource*>(found);
    // Both a missing source and one of another class end here, but this trace is only for the
    // second case.
    if (source == nullptr) {
        if (found != nullptr)
            Trace(L"The window's source is not an older interface's", "LXKDXTessaroInterfaceWindow",
                  "UpdateControls", __LINE__);
        return;
    }
    OSSetCheckState(dialog, kIDEnhancedTiming, source->GetEnhancedTiming());
    OSEnableControl(dialog, kIDEnhancedTiming, !brain->IsCollecting() && !source->IsFirmwareUpdating());
    const int32_t waveform = source->GetAnalogOutSettings().m_waveform;
    // With six pictures, waveform 3 hides the off text, while 0 or 7 shows it.
    ShowOutputOff(waveform < 1 || waveform > kAnalogOutPictures);
    UpdateSiteButtons();
}

void LXKDXTessaroInterfaceWindow::OnEnhancedTimingToggled() {
    // The new flag is read from the box itself, so this has to run after its state has changed.
    GetTessaroInterface().SetEnhancedTiming(OSGetCheckState(GetHandle(), kIDEnhancedTiming));
}

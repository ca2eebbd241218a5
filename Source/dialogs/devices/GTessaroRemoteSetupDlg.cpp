// The older interface's remote set-up dialog logic: its seven texts, OK and help.
#include "dialogs/devices/GTessaroRemoteSetupDlg.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/GKDXTessaroSource.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GHelpTopics.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"

namespace {
constexpr char kSourceFile[] = "GTessaroRemoteSetupDlg";
} // namespace

void GTessaroRemoteSetupDlg::Initialize(SPlatformDialog* dialog, GKDXTessaroSource* source) {
    m_dialog = dialog;
    m_source = source;
    // The dialog is opened only by its source, which passes itself.
    if (!Assert(source != nullptr, kSourceFile, "Initialize", __LINE__, L"No source"))
        return;
    const GKDXBrain* brain = FindKDXBrain();
    const int32_t mode = brain != nullptr ? brain->GetCollectionRecord().m_collectionMode : -1;
    OSSetControlText(dialog, kInstructionsText, source->GetRemoteSetupInstructions());
    OSSetControlText(dialog, kModeText, GetCollectionModeName(mode));
    OSSetControlText(dialog, kSettingsText, source->GetDescriptionForRemoteSettings());
    OSSetControlText(dialog, kSensorsText, source->GetRemoteSensorListText());
    OSSetControlText(dialog, kBatteryText, source->GetBatteryStatusText());
    OSSetControlText(dialog, kCurrentText, source->GetSensorCurrentRequirementsText());
    OSSetControlText(dialog, kWarmUpText, source->GetWarmupTimeText());
}

bool GTessaroRemoteSetupDlg::OnOK() {
    return true;
}

void GTessaroRemoteSetupDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

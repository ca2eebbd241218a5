// The wireless sensor's remote set-up dialog logic: its texts, the disable-stop box, Examine and help.
#include "dialogs/devices/GWendrixRemoteSetupDlg.h"

#include "collect/wireless/GKDXWendrixSource.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"

namespace {
// Shows the sensor's remote set-up and carries one choice back: Initialize fills the texts and the
// disable-stop box from the source, and OnOK writes the box to the source, both only where
// HasDisableStop allows it.
const char* const kSourceFile = "GWendrixRemoteSetupDlg";
} // namespace

GWendrixRemoteSetupDlg::~GWendrixRemoteSetupDlg() = default;

// The named version itself still lacks the setting, hence the strict comparison. A missing source
// gives false, which lets OnOK use m_source without a check of its own.
bool GWendrixRemoteSetupDlg::HasDisableStop() const {
    return m_source != nullptr && m_source->GetVersionNumber() > kLastVersionWithoutDisableStop;
}

void GWendrixRemoteSetupDlg::Initialize(SPlatformDialog* dialog, GKDXWendrixSource* source) {
    m_dialog = dialog;
    m_source = source;
    // The dialog is opened only by its source, which passes itself.
    if (!Assert(source != nullptr, kSourceFile, "Initialize", __LINE__, L"No source"))
        return;
    OSSetControlText(dialog, kIDInstructions,
                     ReplaceAllInString(GetStringByKey(L"IDSX_WENDRIX_REMOTE_SETUP_INSTRUCTIONS"),
                                        GetStringByKey(L"IDSX_WENDRIX_REMOTE_SETUP_INSTRUCTIONS_NAME_SUB"),
                                        source->GetSourceDescription(false)));
    OSSetControlText(dialog, kIDSettings, source->GetDescriptionForRemoteSettings());
    OSSetControlText(dialog, kIDSensors, source->GetRemoteSensorNamesText());
    OSSetControlText(dialog, kIDTrigger, source->GetDescriptionForRemoteTrigger());
    OSSetControlText(dialog, kIDBattery, source->GetBatteryStatusText());
    // The box starts from the setting read from the source, so OK without a click passes the same
    // state back. For versions without the setting it is hidden, and OnOK leaves the source alone.
    if (HasDisableStop())
        OSSetCheckState(dialog, kIDDisableStop, source->ReadDisableStopSetting());
    else
        OSShowControl(dialog, kIDDisableStop, false);
}

bool GWendrixRemoteSetupDlg::OnOK() {
    if (HasDisableStop())
        m_source->SetDisableStop(OSGetCheckState(m_dialog, kIDDisableStop));
    return true;
}

void GWendrixRemoteSetupDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

// Does not end the dialog or write the disable-stop box; that choice still waits for OK.
void GWendrixRemoteSetupDlg::OnExamine() {
    if (m_source != nullptr)
        m_source->DoRetrieve(GKDXWendrixSource::kRetrieveModeRetrieve, nullptr, nullptr);
}

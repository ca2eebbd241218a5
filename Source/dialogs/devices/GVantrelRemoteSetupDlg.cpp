// The motion detector's remote set-up dialog logic: its two texts, OK and help.
#include "dialogs/devices/GVantrelRemoteSetupDlg.h"

#include "collect/motion/GKDXVantrelSource.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"

namespace {
constexpr char kSourceFile[] = "GVantrelRemoteSetupDlg";
} // namespace

GVantrelRemoteSetupDlg::~GVantrelRemoteSetupDlg() = default;

void GVantrelRemoteSetupDlg::Initialize(SPlatformDialog* dialog, GKDXVantrelSource* source) {
    m_dialog = dialog;
    m_source = source;
    // The dialog is opened only by its source, which passes itself.
    if (!Assert(source != nullptr, kSourceFile, "Initialize", __LINE__, L"No source"))
        return;
    OSSetControlText(dialog, kIDInstructions, GetStringByKey(L"IDSX_VANTREL_REMOTE_SETUP_INSTRUCTIONS1"));
    OSSetControlText(dialog, kIDSettings, source->GetDescriptionForRemoteSettings());
    // The detector is set up only once the user chose OK (the brain does it then and reports a
    // refusal): opening the window, or cancelling it, leaves the detector as it was.
}

bool GVantrelRemoteSetupDlg::OnOK() {
    return true;
}

void GVantrelRemoteSetupDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

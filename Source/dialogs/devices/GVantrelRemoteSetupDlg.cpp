// The motion detector's remote set-up dialog logic: its two texts, the set-up, OK and help.
#include "dialogs/devices/GVantrelRemoteSetupDlg.h"

#include "collect/motion/GKDXVantrelSource.h"
#include "core/GHelpTopics.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"

namespace {
constexpr char kSourceFile[] = "GVantrelRemoteSetupDlg";
constexpr int32_t kOKButton = 10000;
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
    if (!source->DoRemoteSetup()) {
        MessageBox(GetStringByKey(L"IDSX_REMOTE_SETUP_ERROR"));
        OSEnableControl(dialog, kOKButton, false);
    }
}

bool GVantrelRemoteSetupDlg::OnOK() {
    return true;
}

void GVantrelRemoteSetupDlg::OnHelp() {
    OSDisplayHTMLHelpPage(kHelpTopic);
}

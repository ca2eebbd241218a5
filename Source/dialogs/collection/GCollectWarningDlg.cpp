// The keep-the-latest-run question's logic: the Append button's state and the three choices.
#include "dialogs/collection/GCollectWarningDlg.h"

#include "core/GUtils.h"
#include "core/OSDialogControls.h"

namespace {

constexpr char kSourceFile[] = "GCollectWarningDlg";

} // namespace

void GCollectWarningDlg::Initialize(SPlatformDialog* dialog, GKDXBrain::SCollectWarning* warning) {
    m_dialog = dialog;
    m_warning = warning;
    if (!Assert(warning != nullptr, kSourceFile, "Initialize", __LINE__, L"No warning record"))
        return;
    OSEnableControl(m_dialog, kAppendButton, warning->m_bAllowAppend);
}

void GCollectWarningDlg::Choose(int32_t choice) {
    if (m_warning == nullptr)
        return;
    m_warning->m_choice = choice;
    OSEndDialog(m_dialog, true);
}

void GCollectWarningDlg::OnStore() {
    Choose(GKDXBrain::kCollectWarningStore);
}

void GCollectWarningDlg::OnContinue() {
    Choose(GKDXBrain::kCollectWarningContinue);
}

void GCollectWarningDlg::OnAppend() {
    Choose(GKDXBrain::kCollectWarningAppend);
}

// The Cartesian graph options dialog's shell: OK, Help and the page remembered for the run.
#include "dialogs/graph/GGraphCartesianOptsDlg.h"

#include "core/GHelpTopics.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "page/graph/GUIGraphCartesian.h"

#include <atomic>

namespace {

// Code of the axes checks when the user let the right axis go without columns.
constexpr int32_t kTurnRightAxisOff = 9;

std::atomic<int32_t> sLastOptionsPage{0};

} // namespace

int32_t GGraphCartesianOptsDlg::GetLastOptionsPage() {
    return sLastOptionsPage.load();
}

void GGraphCartesianOptsDlg::SetLastOptionsPage(int32_t page) {
    sLastOptionsPage.store(page);
}

void GGraphCartesianOptsDlg::Initialize(SPlatformDialog* dialog, SGUIGraphCartesianMultiDlgOptions* options) {
    m_dialog = dialog;
    mOptions = options;
    Assert(dialog != nullptr && options != nullptr, "GGraphCartesianOptsDlg", "Initialize", __LINE__,
           L"No dialog or no options");
    if (dialog != nullptr)
        OSSetActivePageIndex(dialog, GetLastOptionsPage());
}

bool GGraphCartesianOptsDlg::OnOK() {
    if (mOptions == nullptr)
        return false;
    const int32_t code = ValidateSGUIGraphCartesianMultiDlgOptions(*mOptions);
    if (code == kTurnRightAxisOff)
        mOptions->m_RightYAxis.m_RightAxis = false;
    else if (code != 0)
        return false;
    SetLastOptionsPage(OSGetActivePageIndex(m_dialog));
    return true;
}

void GGraphCartesianOptsDlg::OnHelp() {
    const int32_t page = OSGetActivePageIndex(m_dialog);
    OSDisplayHTMLHelpPage(page == kGraphPage  ? kGraphHelpPage
                          : page == kAxesPage ? kAxesHelpPage
                                              : kNoHelpPage);
}
